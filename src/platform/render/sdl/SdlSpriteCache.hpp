#pragma once

#include "platform/render/Sprite.hpp"
#include "platform/render/sdl/SvgRasterWorker.hpp"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// SVG pictures rasterised by SDL2_image at the scale they are shown, in steps of a quarter
// octave, one texture per picture and step. Pictures asked for ahead (Prefetch) are
// rasterised on a thread of their own and kept until the next Unpin; others unused for a
// few seconds are freed.
class SdlSpriteCache {
  public:
    explicit SdlSpriteCache(SDL_Renderer* renderer);
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    // The picture of the sprite at about pictureScale screen pixels per SVG pixel; nullptr
    // when it cannot be read. When that step is missing but another step of the picture is
    // at hand, that one is returned (scaled by the painter) and the missing step is made in
    // the background, so a picture whose scale is animated never stalls a frame.
    SDL_Texture* Get(const Sprite& sprite, float pictureScale);
    // Starts rasterising the picture in the background, kept until the next Unpin.
    void Prefetch(const Sprite& sprite, float pictureScale);
    // Whether Get would return at once (this step or another is at hand).
    bool Ready(const Sprite& sprite, float pictureScale) const;
    // Lets the pictures asked for ahead be freed once unused.
    void Unpin();
    // Takes the background's finished pictures and frees the long unused ones.
    void EndFrame();

  private:
    using Key = SvgRasterWorker::Key;
    struct Entry {
        SDL_Texture* texture = nullptr;
        int lastUsed = 0;
        bool pinned = false;
    };
    struct Size {
        Key key;
        int width = 0, height = 0;
    };
    Size SizeFor(const Sprite& sprite, float pictureScale) const;
    std::shared_ptr<const std::vector<char>> FileBytes(const std::string& path);
    SDL_Texture* Store(const Key& key, SDL_Surface* surface, bool pinned);
    // Another step of the same picture: the nearest larger one, else the nearest smaller.
    const Entry* OtherStep(const Key& key) const;
    void AdoptFinished();

    SDL_Renderer* renderer_;
    std::map<Key, Entry> textures_;
    std::map<Key, bool> wanted_; // submitted to the worker: pinned?
    std::map<std::string, std::shared_ptr<const std::vector<char>>> files_;
    SvgRasterWorker worker_;
    int frame_ = 0;
};

} // namespace engine
