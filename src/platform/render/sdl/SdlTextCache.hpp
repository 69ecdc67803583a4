#pragma once

#include "platform/engine/Vector2.hpp"
#include "platform/render/TextRun.hpp"

#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Text set by SDL2_ttf (HarfBuzz shaping) into white textures, tinted when drawn. Fonts open
// lazily per file and outline, and are set to each text's pixel size. A text whose font lacks some
// of its characters is set in the first fallback font (Noto, DejaVu) that has them all. Texts asked
// for ahead (Prefetch) are set a few at a time between frames and kept until the next Unpin; others
// unused for a few seconds are freed. A line of plain text with digits is set a glyph run at a
// time (each digit alone), so a counter or a clock reuses what it showed before.
class SdlTextCache {
  public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        SDL_Texture* outline = nullptr; // the outline, outlinePixels larger on each side
        int outlineWidth = 0, outlineHeight = 0;
    };
    // A text as pieces side by side: x is a piece's left edge from the text's.
    struct Piece {
        const Rendered* rendered = nullptr;
        int x = 0;
    };
    struct Composed {
        int width = 0, height = 0;
        std::vector<Piece> pieces;
    };

    explicit SdlTextCache(SDL_Renderer* renderer);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The text's pieces (valid until the next call); nullptr when it cannot be set (no
    // usable font).
    const Composed* Get(const TextRun& run);
    Vector2 Measure(const TextRun& run);
    // Queues the text to be set ahead, kept until the next Unpin.
    void Prefetch(const TextRun& run);
    // Whether Get would return without setting the text.
    bool Ready(const TextRun& run);
    // Sets queued texts for about this many milliseconds; whether any are left.
    bool WarmFor(double milliseconds);
    // Lets the texts asked for ahead be freed once unused.
    void Unpin();
    void EndFrame();

  private:
    struct Entry {
        Rendered rendered;
        int lastUsed = 0;
        bool pinned = false;
    };
    using Key = std::tuple<std::string, int, int, int, int, std::string>;

    // The font of the file with this outline, set to pixelSize; nullptr when it cannot be
    // opened. Valid until the next call.
    TTF_Font* OpenFont(const std::string& path, int pixelSize, int outline);
    const std::string& ChooseFontPath(const TextRun& run);
    Key KeyOf(const TextRun& run);
    Entry& Render(const Key& key, const TextRun& run);
    // The text set whole, from the cache or now.
    Entry& Whole(const TextRun& run);

    SDL_Renderer* renderer_;
    struct OpenedFont {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    std::map<std::pair<std::string, int>, OpenedFont> fonts_;
    std::map<std::pair<std::string, std::string>, std::string> fontChoice_;
    std::map<Key, Entry> textures_;
    std::map<Key, std::pair<Vector2, int>> sizes_;
    std::deque<TextRun> queued_;
    Composed composed_;
    int frame_ = 0;
};

} // namespace engine
