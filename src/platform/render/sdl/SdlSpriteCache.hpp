#pragma once

#include "platform/render/Sprite.hpp"

#include <map>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// SVG pictures rasterised by SDL2_image at the scale they are shown, in steps of a quarter
// octave, one texture per picture and step. Textures unused for a few seconds are freed.
class SdlSpriteCache {
  public:
    explicit SdlSpriteCache(SDL_Renderer* renderer);
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    // The whole picture of the sprite at about pictureScale screen pixels per SVG pixel;
    // nullptr when it cannot be read.
    SDL_Texture* Get(const Sprite& sprite, float pictureScale);
    void EndFrame();

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int lastUsed = 0;
    };
    const std::vector<char>* FileBytes(const std::string& path);

    SDL_Renderer* renderer_;
    std::map<std::tuple<std::string, int>, Entry> textures_;
    std::map<std::string, std::vector<char>> files_;
    int frame_ = 0;
};

} // namespace engine
