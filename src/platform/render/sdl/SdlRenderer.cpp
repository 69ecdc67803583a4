/*
 * Turns draw lists into SDL calls, with pictures and texts supplied by two caches that share the
 * window's renderer. Warm asks the caches for a new scene's content and starts a hold; Present
 * then skips painting until FrameReady agrees or the hold runs out. Otherwise Present clears the
 * window and paints the commands in list order, so later ones cover earlier ones. Draw lists have
 * y pointing up and SDL has it pointing down, so the drawing methods flip y with outputHeight_,
 * which Present sets before any of them runs.
 */
#include "platform/render/sdl/SdlRenderer.hpp"

#include "platform/engine/Screen.hpp"
#include "platform/render/sdl/SdlSpriteCache.hpp"
#include "platform/render/sdl/SdlTextCache.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {
Uint8 Channel(float v) {
    // Clamping comes first so the value fits a byte; 0.5 gives 127.5, which rounds to 128.
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f));
}
SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Left, centre or right share and bottom, middle or top share of the free space.
Vector2 AlignmentShares(TextAnchor a) {
    // Relies on TextAnchor listing three columns per row from the top. MiddleRight is 5: column 2
    // gives 1.0 and row 1 gives 0.5.
    const int i = static_cast<int>(a);
    const float col = static_cast<float>(i % 3) * 0.5f;
    const float row = 1.0f - static_cast<float>(i / 3) * 0.5f;
    return {col, row};
}
} // namespace

SdlRenderer::SdlRenderer(const WindowOptions& options)
    : window_(std::make_unique<SdlWindow>(options)),
      sprites_(std::make_unique<SdlSpriteCache>(window_->renderer())),
      texts_(std::make_unique<SdlTextCache>(window_->renderer())) {}

SdlRenderer::~SdlRenderer() {
    // The textures belong to the window's renderer, so both caches go before the window.
    texts_.reset();
    sprites_.reset();
    window_.reset();
}

Vector2 SdlRenderer::MeasureText(const TextRun& run) {
    return texts_->Measure(run);
}

void SdlRenderer::Warm(const DrawList& shown, const DrawList& hidden) {
    // Old pins are dropped before the new scene's are set; what both scenes use is pinned again
    // below, and the rest can age out.
    sprites_->Unpin();
    texts_->Unpin();
    for (const DrawList* list : {&shown, &hidden})
        for (const DrawCommand& cmd : list->commands()) {
            if (cmd.text)
                texts_->Prefetch(*cmd.text);
            else if (cmd.sprite)
                sprites_->Prefetch(*cmd.sprite, cmd.pictureScale);
        }
    // Present checks this time and holds the last picture from here on.
    holdingSince_ = std::chrono::steady_clock::now();
}

bool SdlRenderer::FrameReady(const DrawList& frame) {
    bool ready = true;
    // The loop goes on after the first missing item, so one pass requests everything the frame
    // lacks.
    for (const DrawCommand& cmd : frame.commands()) {
        if (cmd.text) {
            if (!texts_->Ready(*cmd.text)) {
                texts_->Prefetch(*cmd.text);
                ready = false;
            }
        } else if (cmd.sprite && !sprites_->Ready(*cmd.sprite, cmd.pictureScale)) {
            sprites_->Prefetch(*cmd.sprite, cmd.pictureScale);
            ready = false;
        }
    }
    return ready;
}

void SdlRenderer::SetClip(const DrawCommand& cmd) {
    SDL_Renderer* r = window_->renderer();
    // SDL keeps the last clip rectangle, so a command without one has to clear what the command
    // before it set.
    if (!cmd.clip) {
        SDL_RenderSetClipRect(r, nullptr);
        return;
    }
    // SDL wants the top edge measured downwards: with an output height of 720, a clip whose yMax
    // is 150 starts at 570.
    const Rect& c = *cmd.clip;
    const SDL_Rect rect{static_cast<int>(std::floor(c.x)),
                        static_cast<int>(std::floor(static_cast<float>(outputHeight_) - c.yMax())),
                        static_cast<int>(std::ceil(c.width)),
                        static_cast<int>(std::ceil(c.height))};
    SDL_RenderSetClipRect(r, &rect);
}

void SdlRenderer::DrawGeometry(const DrawCommand& cmd) {
    if (cmd.vertices.empty() || cmd.indices.empty()) return;
    SDL_Texture* texture = nullptr;
    if (cmd.sprite) {
        texture = sprites_->Get(*cmd.sprite, cmd.pictureScale);
        // A picture that cannot be read leaves the shape out; going on with a null texture would
        // paint plain coloured triangles, which is how commands without a sprite are drawn.
        if (!texture) return;
    }
    std::vector<SDL_Vertex> verts;
    verts.reserve(cmd.vertices.size());
    const float h = static_cast<float>(outputHeight_);
    for (const DrawVertex& v : cmd.vertices)
        verts.push_back({{v.position.x, h - v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    SDL_RenderGeometry(window_->renderer(), texture, verts.data(), static_cast<int>(verts.size()),
                       cmd.indices.data(), static_cast<int>(cmd.indices.size()));
}

void SdlRenderer::DrawText(const DrawCommand& cmd) {
    // The result lives in the cache and is overwritten by the next Get, so it is used up within
    // this call.
    const SdlTextCache::Composed* t = texts_->Get(*cmd.text);
    if (!t) return;
    const bool upright = cmd.axisX == Vector2{1.0f, 0.0f} && cmd.axisY == Vector2{0.0f, 1.0f};
    const Vector2 share = AlignmentShares(cmd.text->alignment);
    // The text's bottom-left corner in the box's space.
    Vector2 at{(cmd.boxSize.x - static_cast<float>(t->width)) * share.x,
               (cmd.boxSize.y - static_cast<float>(t->height)) * share.y};
    // Unrotated, unscaled text is moved to whole pixels to stay sharp. The screen position is what
    // gets rounded, and the origin is taken off again because quad adds it: origin 10.3 and offset
    // 2.4 make 12.7, rounded to 13, so the offset becomes 2.7.
    if (upright)
        at = {std::round(cmd.origin.x + at.x) - cmd.origin.x,
              std::round(cmd.origin.y + at.y) - cmd.origin.y};
    const float h = static_cast<float>(outputHeight_);
    // Maps a rectangle in the box's space through the command's axes, so rotated and scaled text
    // works too. The bottom corners get texture v 1 because texture rows run from the top.
    auto quad = [&](SDL_Texture* tex, Vector2 min, float w, float hgt, Color c) {
        auto p = [&](float x, float y) {
            const Vector2 s = cmd.origin + cmd.axisX * x + cmd.axisY * y;
            return SDL_FPoint{s.x, h - s.y};
        };
        const SDL_Color col = ToSdl(c);
        const SDL_Vertex v[4] = {{p(min.x, min.y), col, {0.0f, 1.0f}},
                                 {p(min.x + w, min.y), col, {1.0f, 1.0f}},
                                 {p(min.x + w, min.y + hgt), col, {1.0f, 0.0f}},
                                 {p(min.x, min.y + hgt), col, {0.0f, 0.0f}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(window_->renderer(), tex, v, 4, idx, 6);
    };
    // An outline texture is larger than its text by this much on each side, hence the shift by -o.
    // All outlines are painted before any text, or one piece's outline would cover its neighbour's
    // glyphs.
    const float o = static_cast<float>(cmd.text->outlinePixels);
    for (const SdlTextCache::Piece& p : t->pieces)
        if (p.rendered->outline)
            quad(p.rendered->outline, at + Vector2{static_cast<float>(p.x) - o, -o},
                 static_cast<float>(p.rendered->outlineWidth),
                 static_cast<float>(p.rendered->outlineHeight), cmd.text->outlineColor);
    for (const SdlTextCache::Piece& p : t->pieces)
        quad(p.rendered->texture, at + Vector2{static_cast<float>(p.x), 0.0f},
             static_cast<float>(p.rendered->width), static_cast<float>(p.rendered->height),
             cmd.color);
}

void SdlRenderer::Present(const DrawList& frame) {
    constexpr auto kLongestHold = std::chrono::seconds(1);
    constexpr double kTextBudgetMilliseconds = 4.0;
    // Runs before FrameReady, so texts set in this call already count as ready.
    texts_->WarmFor(kTextBudgetMilliseconds);
    if (holdingSince_) {
        // EndFrame has to run during a hold as well: it is where finished background pictures
        // become textures, without which the frame might not become ready.
        if (!FrameReady(frame) &&
            std::chrono::steady_clock::now() - *holdingSince_ < kLongestHold) {
            sprites_->EndFrame();
            texts_->EndFrame();
            window_->PumpEvents();
            return;
        }
        // After a timeout, whatever is still missing is made on demand while painting.
        holdingSince_.reset();
    }
    SDL_Renderer* r = window_->renderer();
    const Letterbox& picture = window_->picture();
    outputHeight_ = picture.height;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderSetViewport(r, nullptr);
    // The whole window is cleared to black first, which leaves black bars around the picture.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // Drawing, and clip rectangles, are relative to the picture from here on.
    const SDL_Rect view{picture.x, picture.y, picture.width, picture.height};
    SDL_RenderSetViewport(r, &view);
    const SDL_Color bg = ToSdl(frame.background);
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
    // Fills just the viewport; SDL_RenderClear would ignore it and paint the bars as well.
    SDL_RenderFillRect(r, nullptr);
    for (const DrawCommand& cmd : frame.commands()) {
        SetClip(cmd);
        if (cmd.text)
            DrawText(cmd);
        else
            DrawGeometry(cmd);
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderPresent(r);
    ++framesShown_;
    sprites_->EndFrame();
    texts_->EndFrame();
}

void SdlRenderer::PumpEvents() {
    window_->PumpEvents();
}

} // namespace engine
