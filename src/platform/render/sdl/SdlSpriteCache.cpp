/*
 * Keeps one texture per picture file and scale step, and decides on which thread a missing one is
 * rasterised. Prefetch and Get submit work to the worker and note it in wanted_, whose flag
 * remembers whether the result is to be pinned. EndFrame adopts finished surfaces, because
 * textures are created here and not by the worker, and then frees unpinned entries that have gone
 * unused. EndFrame therefore has to be called regularly, also while nothing is painted.
 */
#include "platform/render/sdl/SdlSpriteCache.hpp"

#include "platform/engine/Log.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {
namespace {
// Neighbouring steps differ by a factor of 2^(1/4), about 1.19.
constexpr int kStepsPerOctave = 4;
// Counted in EndFrame calls: 600 is ten seconds at 60 frames a second.
constexpr int kKeepFrames = 600;
constexpr int kMaxSide = 4096;
} // namespace

SdlSpriteCache::SdlSpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlSpriteCache::~SdlSpriteCache() {
    for (auto& [key, e] : textures_)
        SDL_DestroyTexture(e.texture);
    // Surfaces that were finished but not yet adopted are still owned here.
    for (auto& finished : worker_.TakeFinished())
        SDL_FreeSurface(finished.surface);
}

// An unreadable file gives empty bytes, which are remembered too, so each path is read from disk
// once. The shared pointer lets the worker hold the same bytes.
std::shared_ptr<const std::vector<char>> SdlSpriteCache::FileBytes(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end()) return it->second;
    std::ifstream in(path, std::ios::binary);
    auto bytes = std::make_shared<const std::vector<char>>(std::istreambuf_iterator<char>(in),
                                                           std::istreambuf_iterator<char>());
    return files_.emplace(path, std::move(bytes)).first->second;
}

SdlSpriteCache::Size SdlSpriteCache::SizeFor(const Sprite& sprite, float pictureScale) const {
    const Vector2 picture = sprite.pictureSize();
    // A PNG is drawn from its own pixels at every scale: one texture, decoded once.
    if (sprite.file().extension() == ".png")
        return {{sprite.file().string(), 0},
                std::max(1, static_cast<int>(picture.x)),
                std::max(1, static_cast<int>(picture.y))};
    // The lower bound keeps log2 finite when the scale is zero.
    const float wanted = std::max(pictureScale, 1.0f / 64.0f);
    // Rounds up, so a picture is mostly shrunk and not enlarged: scale 1.1 gives 0.55, hence step
    // 1 and scale 1.19, and a 100 pixel side becomes 119. The small subtraction keeps a scale that
    // sits on a step, give or take rounding, from moving up to the next.
    const int step = static_cast<int>(std::ceil(std::log2(wanted) * kStepsPerOctave - 1e-3f));
    float scale = std::exp2(static_cast<float>(step) / kStepsPerOctave);
    // Limits the longer side: a 1024 pixel picture at step 12 would be scaled by 8 and is held to
    // 4.
    scale = std::min(scale, static_cast<float>(kMaxSide) / std::max(picture.x, picture.y));
    return {{sprite.file().string(), step},
            std::max(1, static_cast<int>(std::ceil(picture.x * scale))),
            std::max(1, static_cast<int>(std::ceil(picture.y * scale)))};
}

// Takes over the surface and frees it. A failure is stored as a null texture, so it is not tried
// and logged again every frame.
SDL_Texture* SdlSpriteCache::Store(const Key& key, SDL_Surface* surface, bool pinned) {
    SDL_Texture* texture = nullptr;
    if (surface) {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    else
        Debug::LogWarning("cannot rasterise " + std::get<0>(key) + ": " + SDL_GetError());
    textures_[key] = {texture, frame_, pinned};
    return texture;
}

const SdlSpriteCache::Entry* SdlSpriteCache::OtherStep(const Key& key) const {
    const auto& [file, step] = key;
    // Keys sort by file and then step, so the candidates are the entries on either side: with
    // steps 2 and 6 held, a request for 4 gets 6.
    const auto above = textures_.lower_bound({file, step});
    if (above != textures_.end() && std::get<0>(above->first) == file && above->second.texture)
        return &above->second;
    if (above != textures_.begin()) {
        const auto below = std::prev(above);
        if (std::get<0>(below->first) == file && below->second.texture) return &below->second;
    }
    return nullptr;
}

void SdlSpriteCache::AdoptFinished() {
    for (auto& finished : worker_.TakeFinished()) {
        const auto wanted = wanted_.find(finished.key);
        const bool pinned = wanted != wanted_.end() && wanted->second;
        if (wanted != wanted_.end()) wanted_.erase(wanted);
        Store(finished.key, finished.surface, pinned);
    }
}

SDL_Texture* SdlSpriteCache::Get(const Sprite& sprite, float pictureScale) {
    const Size size = SizeFor(sprite, pictureScale);
    if (auto it = textures_.find(size.key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    if (const Entry* other = OtherStep(size.key)) {
        // While the step is being made this branch runs every frame; the check keeps it from being
        // submitted again.
        if (!wanted_.contains(size.key)) {
            wanted_[size.key] = false;
            worker_.Submit(size.key, FileBytes(std::get<0>(size.key)), size.width, size.height);
        }
        return other->texture;
    }
    bool pinned = false;
    const auto wanted = wanted_.find(size.key);
    if (wanted != wanted_.end()) {
        pinned = wanted->second;
        wanted_.erase(wanted);
        const auto claim = worker_.ClaimKey(size.key);
        // A claim that is no longer queued brings the surface to store. Otherwise the picture is
        // rasterised right here, and the frame waits for it.
        if (claim && !claim->queued) return Store(size.key, claim->surface, pinned);
    }
    SDL_Surface* surface =
        SvgRasterWorker::Rasterise(*FileBytes(std::get<0>(size.key)), size.width, size.height);
    return Store(size.key, surface, pinned);
}

void SdlSpriteCache::Prefetch(const Sprite& sprite, float pictureScale) {
    const Size size = SizeFor(sprite, pictureScale);
    if (auto it = textures_.find(size.key); it != textures_.end()) {
        it->second.pinned = true;
        return;
    }
    if (auto it = wanted_.find(size.key); it != wanted_.end()) {
        // Already submitted, perhaps by Get without a pin; the flag is applied when the result is
        // adopted.
        it->second = true;
        return;
    }
    wanted_[size.key] = true;
    worker_.Submit(size.key, FileBytes(std::get<0>(size.key)), size.width, size.height);
}

bool SdlSpriteCache::Ready(const Sprite& sprite, float pictureScale) const {
    const Size size = SizeFor(sprite, pictureScale);
    // A stored failure counts as ready, so an unreadable picture does not prolong a hold.
    return textures_.contains(size.key) || OtherStep(size.key);
}

void SdlSpriteCache::Unpin() {
    for (auto& [key, e] : textures_)
        e.pinned = false;
    // Work under way is still adopted, but arrives unpinned.
    for (auto& [key, pinned] : wanted_)
        pinned = false;
}

void SdlSpriteCache::EndFrame() {
    ++frame_;
    AdoptFinished();
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!it->second.pinned && frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
