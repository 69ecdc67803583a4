#include "platform/render/sdl/SdlSpriteCache.hpp"

#include "platform/engine/Log.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {
namespace {
constexpr int kStepsPerOctave = 4;
constexpr int kKeepFrames = 600;
constexpr int kMaxSide = 4096;
} // namespace

SdlSpriteCache::SdlSpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlSpriteCache::~SdlSpriteCache() {
    for (auto& [key, e] : textures_)
        SDL_DestroyTexture(e.texture);
}

const std::vector<char>* SdlSpriteCache::FileBytes(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end()) return &it->second;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return &files_.emplace(path, std::move(bytes)).first->second;
}

SDL_Texture* SdlSpriteCache::Get(const Sprite& sprite, float pictureScale) {
    const float wanted = std::max(pictureScale, 1.0f / 64.0f);
    const int step = static_cast<int>(std::ceil(std::log2(wanted) * kStepsPerOctave - 1e-3f));
    const auto key = std::make_tuple(sprite.file().string(), step);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    float scale = std::exp2(static_cast<float>(step) / kStepsPerOctave);
    const Vector2 picture = sprite.pictureSize();
    scale = std::min(scale, static_cast<float>(kMaxSide) / std::max(picture.x, picture.y));
    const int w = std::max(1, static_cast<int>(std::ceil(picture.x * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(picture.y * scale)));

    SDL_Texture* texture = nullptr;
    const std::vector<char>* bytes = FileBytes(std::get<0>(key));
    if (bytes && !bytes->empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        if (SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h)) {
            texture = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
        }
        SDL_RWclose(rw);
    }
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    else
        Debug::LogWarning("cannot rasterise " + sprite.file().string() + ": " + SDL_GetError());
    textures_[key] = {texture, frame_};
    return texture;
}

void SdlSpriteCache::EndFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
