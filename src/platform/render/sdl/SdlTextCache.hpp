#pragma once

#include "platform/engine/Vector2.hpp"
#include "platform/render/TextRun.hpp"

#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Text set by SDL2_ttf (HarfBuzz shaping) into white textures, tinted when drawn. Fonts open
// lazily per file, pixel size and outline. A text whose font lacks some of its characters
// is set in the first fallback font (Noto, DejaVu) that has them all. Textures unused for a
// few seconds are freed.
class SdlTextCache {
  public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        SDL_Texture* outline = nullptr; // the outline, outlinePixels larger on each side
        int outlineWidth = 0, outlineHeight = 0;
    };

    explicit SdlTextCache(SDL_Renderer* renderer);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // nullptr when the text cannot be set (no usable font).
    const Rendered* Get(const TextRun& run);
    Vector2 Measure(const TextRun& run);
    void EndFrame();

  private:
    struct Entry {
        Rendered rendered;
        int lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int, int, int, std::string>;

    TTF_Font* OpenFont(const std::string& path, int pixelSize, int outline);
    const std::string& ChooseFontPath(const TextRun& run);
    Key KeyOf(const TextRun& run);

    SDL_Renderer* renderer_;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::map<std::pair<std::string, std::string>, std::string> fontChoice_;
    std::map<Key, Entry> textures_;
    std::map<Key, std::pair<Vector2, int>> sizes_;
    int frame_ = 0;
};

} // namespace engine
