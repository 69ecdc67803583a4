/*
 * Sets text with SDL_ttf into white textures, which the painter tints, and keeps them by font,
 * size, outline, wrapping, alignment and text. Get returns a text as placed pieces: one texture
 * for most texts, or separate digit and word textures for a plain line with digits. Prefetch
 * queues texts, WarmFor sets them within a time budget, and Ready tells whether Get would find
 * everything. Font handles are shared and change size and direction from call to call, so code
 * here asks OpenFont again before relying on them. EndFrame ages textures and measured sizes.
 */
#include "platform/render/sdl/SdlTextCache.hpp"

#include "platform/engine/Log.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {
// Counted in EndFrame calls: 300 is five seconds at 60 frames a second.
constexpr int kKeepFrames = 300;

// Tried in this order when a run's own font lacks a character. A file that is not installed fails
// to open and is passed over.
const std::vector<std::string>& Fallbacks() {
    static const std::vector<std::string> paths = {
        "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf",
        "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Bold.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    };
    return paths;
}

// Decodes UTF-8 without validating it. The bytes C3 A9 give 3 shifted left by 6, plus 0x29, which
// is 0xE9. A sequence cut off by the end of the string yields a value from the bytes that are
// there.
std::vector<Uint32> CodePoints(const std::string& s) {
    std::vector<Uint32> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int len = 1;
        Uint32 cp = c;
        if (c >= 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else if (c >= 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xC0) {
            len = 2;
            cp = c & 0x1F;
        }
        for (int k = 1; k < len && i + static_cast<size_t>(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        i += static_cast<size_t>(len);
        out.push_back(cp);
    }
    return out;
}

// Arabic letters in reading order (not yet turned into presentation forms) are set right to
// left by HarfBuzz; shaped text arrives in display order and is set left to right.
bool NeedsRightToLeft(const std::string& text) {
    bool arabic = false;
    for (Uint32 cp : CodePoints(text)) {
        // One presentation form anywhere marks the text as already shaped and settles the answer,
        // even after plain Arabic letters.
        if ((cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF)) return false;
        if (cp >= 0x0600 && cp <= 0x06FF) arabic = true;
    }
    return arabic;
}

// Puts the font in the direction and script the text needs.
void PrepareFont(TTF_Font* font, const TextRun& run) {
    // Direction and script stay on the shared font handle, so they are set for each text;
    // otherwise a Latin text could inherit right to left from an Arabic one.
    const bool rtl = NeedsRightToLeft(run.text);
    TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, rtl ? "Arab" : "Zzzz"); // Zzzz: let HarfBuzz guess
}

// The outline of a set text: its coverage grown by `outline` pixels around, on a surface that
// much larger on each side. Lines of a wrapped text set with an outlined font break and space
// differently from the plain ones; grown from the plain surface, the outline stays under them.
SDL_Surface* GrownOutline(SDL_Surface* text, int outline) {
    // The conversion puts alpha in the top eight bits of each pixel, which the shift by 24 below
    // relies on. The given surface is left to the caller.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) return nullptr;
    const int w = src->w, h = src->h, ow = w + 2 * outline, oh = h + 2 * outline;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        SDL_FreeSurface(src);
        return nullptr;
    }
    std::vector<Uint8> alpha(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        // Rows are addressed by pitch, since SDL may pad them beyond the width; the copy in alpha
        // has no padding.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                          y * src->pitch);
        for (int x = 0; x < w; ++x)
            alpha[static_cast<size_t>(y * w + x)] = static_cast<Uint8>(row[x] >> 24);
    }
    std::vector<Uint8> grown(static_cast<size_t>(ow) * static_cast<size_t>(oh), 0);
    for (int dy = -outline; dy <= outline; ++dy)
        for (int dx = -outline; dx <= outline; ++dx) {
            // Keeps the offsets within a disc, which rounds the corners: an outline of 2 uses 13
            // of the 25 offsets.
            if (dx * dx + dy * dy > outline * outline) continue;
            for (int y = 0; y < h; ++y) {
                const Uint8* from = &alpha[static_cast<size_t>(y * w)];
                // Adding outline to both offsets keeps the index in range: dy runs from -outline
                // to outline, so rows run from 0 to oh - 1.
                Uint8* to = &grown[static_cast<size_t>((y + outline + dy) * ow + outline + dx)];
                for (int x = 0; x < w; ++x)
                    to[x] = std::max(to[x], from[x]);
            }
        }
    for (int y = 0; y < oh; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < ow; ++x)
            row[x] =
                (static_cast<Uint32>(grown[static_cast<size_t>(y * ow + x)]) << 24) | 0x00FFFFFFu;
    }
    SDL_FreeSurface(src);
    return out;
}

// The glyph runs of a changing line: each digit alone, the text between digits whole. Empty
// unless the text is one line of printable ASCII with a digit (nothing is shaped across cuts).
std::vector<TextRun> GlyphRuns(const TextRun& run) {
    std::vector<TextRun> runs;
    // A single character has nothing to cut. Line breaks are turned down by the character check
    // below.
    if (run.wrapWidth > 0.0f || run.text.size() < 2) return runs;
    bool digit = false;
    for (const char c : run.text) {
        if (c < 0x20 || c > 0x7E) return runs;
        digit = digit || (c >= '0' && c <= '9');
    }
    if (!digit) return runs;
    for (size_t i = 0; i < run.text.size();) {
        size_t end = i + 1;
        // A digit ends its run at once, other characters extend theirs: "Score 12" becomes "Score
        // ", "1" and "2". A running counter then reuses the textures of the ten digits.
        if (run.text[i] < '0' || run.text[i] > '9')
            while (end < run.text.size() && (run.text[end] < '0' || run.text[end] > '9'))
                ++end;
        TextRun piece = run;
        piece.text = run.text.substr(i, end - i);
        runs.push_back(std::move(piece));
        i = end;
    }
    return runs;
}

int WrapAlign(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
        return TTF_WRAPPED_ALIGN_LEFT;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return TTF_WRAPPED_ALIGN_RIGHT;
    // The three centred anchors end up here; the vertical part of the anchor does not affect how
    // lines are set.
    default:
        return TTF_WRAPPED_ALIGN_CENTER;
    }
}
} // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

SdlTextCache::~SdlTextCache() {
    for (auto& [key, e] : textures_) {
        SDL_DestroyTexture(e.rendered.texture);
        SDL_DestroyTexture(e.rendered.outline);
    }
    // Fonts have to be closed while SDL_ttf is still running.
    for (auto& [key, f] : fonts_)
        TTF_CloseFont(f.font);
    TTF_Quit();
}

// Keeps one handle per path and outline and resizes it on request, so a pointer from an earlier
// call may change size under its holder. A font that failed to open is remembered as null and
// logged once.
TTF_Font* SdlTextCache::OpenFont(const std::string& path, int pixelSize, int outline) {
    const auto key = std::make_pair(path, outline);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        OpenedFont opened{TTF_OpenFont(path.c_str(), pixelSize), pixelSize};
        if (!opened.font)
            Debug::LogWarning("cannot open font " + path + ": " + TTF_GetError());
        else if (outline > 0)
            TTF_SetFontOutline(opened.font, outline);
        it = fonts_.emplace(key, opened).first;
    }
    OpenedFont& f = it->second;
    if (f.font && f.pixelSize != pixelSize && TTF_SetFontSize(f.font, pixelSize) == 0)
        f.pixelSize = pixelSize;
    // If resizing failed, null is returned in place of a font at the wrong size.
    return f.pixelSize == pixelSize ? f.font : nullptr;
}

const std::string& SdlTextCache::ChooseFontPath(const TextRun& run) {
    const std::string& wanted = run.font->path();
    const auto key = std::make_pair(wanted, run.text);
    if (auto it = fontChoice_.find(key); it != fontChoice_.end()) return it->second;
    const std::vector<Uint32> cps = CodePoints(run.text);
    auto covers = [&](const std::string& path) {
        // Size 16 is arbitrary here, as the glyphs a font holds do not depend on it. The call does
        // leave the shared handle at 16, so callers set their own size afterwards.
        TTF_Font* f = OpenFont(path, 16, 0);
        if (!f) return false;
        for (Uint32 cp : cps)
            if (cp > 0x20 && cp != 0xA0 && !(cp >= 0x200B && cp <= 0x200F) &&
                !TTF_GlyphIsProvided32(f, cp))
                return false;
        return true;
    };
    // If no fallback covers the text either, the wanted font stays.
    std::string chosen = wanted;
    if (!covers(wanted))
        for (const auto& path : Fallbacks())
            if (covers(path)) {
                chosen = path;
                break;
            }
    // Keeps texts that change all the time from growing the table without end. Clearing comes
    // before the insertion, so the returned reference is valid, but it may not outlast the next
    // call.
    if (fontChoice_.size() > 4096) fontChoice_.clear();
    return fontChoice_[key] = chosen;
}

SdlTextCache::Key SdlTextCache::KeyOf(const TextRun& run) {
    // Colours are left out because they are applied when painting, so recolouring a text needs no
    // new texture. The wrap width counts in whole pixels.
    return {ChooseFontPath(run),      run.pixelSize,
            run.outlinePixels,        static_cast<int>(run.wrapWidth),
            WrapAlign(run.alignment), run.text};
}

Vector2 SdlTextCache::Measure(const TextRun& run) {
    const Key key = KeyOf(run);
    if (auto it = textures_.find(key); it != textures_.end())
        return {static_cast<float>(it->second.rendered.width),
                static_cast<float>(it->second.rendered.height)};
    if (auto it = sizes_.find(key); it != sizes_.end()) {
        // Renews the entry, so a text measured every frame keeps its size in the table.
        it->second.second = frame_;
        return it->second.first;
    }
    // One line is laid out without being painted; wrapped text is set (and kept).
    const bool oneLine = run.wrapWidth <= 0.0f && run.text.find('\n') == std::string::npos;
    if (!oneLine) {
        const Rendered& r = Whole(run).rendered;
        return {static_cast<float>(r.width), static_cast<float>(r.height)};
    }
    Vector2 size;
    if (TTF_Font* font = OpenFont(std::get<0>(key), run.pixelSize, 0)) {
        PrepareFont(font, run);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0)
            size = {static_cast<float>(w), static_cast<float>(h)};
    }
    // A size that could not be measured is stored as well, which saves trying again each frame.
    sizes_[key] = {size, frame_};
    return size;
}

SdlTextCache::Entry& SdlTextCache::Render(const Key& key, const TextRun& run) {
    auto set = [&](int outline) -> SDL_Surface* {
        TTF_Font* font = OpenFont(std::get<0>(key), run.pixelSize, outline);
        if (!font) return nullptr;
        PrepareFont(font, run);
        TTF_SetFontWrappedAlign(font, WrapAlign(run.alignment));
        // White lets the vertex colours decide the final colour. A wrap width of 0 makes SDL_ttf
        // break at line breaks alone.
        return TTF_RenderUTF8_Blended_Wrapped(font, run.text.c_str(), SDL_Color{255, 255, 255, 255},
                                              static_cast<Uint32>(std::max(0.0f, run.wrapWidth)));
    };
    auto upload = [&](SDL_Surface* s, SDL_Texture*& texture, int& w, int& h) {
        // Without a surface the texture stays null, which callers take as nothing to draw. Given
        // one, upload frees it.
        if (!s) return;
        texture = SDL_CreateTextureFromSurface(renderer_, s);
        w = s->w;
        h = s->h;
        SDL_FreeSurface(s);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    };
    Entry e;
    e.lastUsed = frame_;
    // Set first but uploaded last: GrownOutline reads this surface, and upload frees it.
    SDL_Surface* plain = set(0);
    if (run.outlinePixels > 0) {
        const bool lines = run.wrapWidth > 0.0f || run.text.find('\n') != std::string::npos;
        // A single line can use the font's own outline, since it has no line breaks or spacing
        // that could differ.
        SDL_Surface* outline = lines ? (plain ? GrownOutline(plain, run.outlinePixels) : nullptr)
                                     : set(run.outlinePixels);
        upload(outline, e.rendered.outline, e.rendered.outlineWidth, e.rendered.outlineHeight);
    }
    upload(plain, e.rendered.texture, e.rendered.width, e.rendered.height);
    // Failures are stored too, so a text that cannot be set is not retried on every use.
    return textures_[key] = e;
}

SdlTextCache::Entry& SdlTextCache::Whole(const TextRun& run) {
    const Key key = KeyOf(run);
    auto it = textures_.find(key);
    Entry& e = it != textures_.end() ? it->second : Render(key, run);
    // Being used in this frame restarts the entry's countdown in EndFrame.
    e.lastUsed = frame_;
    return e;
}

const SdlTextCache::Composed* SdlTextCache::Get(const TextRun& run) {
    // The same object is refilled by every call, so a result lasts until the next Get.
    composed_.pieces.clear();
    const std::vector<TextRun> runs = GlyphRuns(run);
    if (runs.empty()) {
        const Entry& e = Whole(run);
        if (!e.rendered.texture) return nullptr;
        composed_.width = e.rendered.width;
        composed_.height = e.rendered.height;
        // The piece points into textures_, so it must not be kept beyond an EndFrame that may free
        // the entry.
        composed_.pieces.push_back({&e.rendered, 0});
        return &composed_;
    }
    TTF_Font* font = OpenFont(std::get<0>(KeyOf(run)), run.pixelSize, 0);
    if (!font) return nullptr;
    std::string prefix;
    int height = 0;
    for (const TextRun& piece : runs) {
        int x = 0, h = 0;
        // Each piece is placed at the measured width of all the text before it, not at a sum of
        // piece widths, so spacing between pieces is counted. In "Score 12" the "2" goes where
        // "Score 1" ends.
        if (!prefix.empty()) TTF_SizeUTF8(font, prefix.c_str(), &x, &h);
        prefix += piece.text;
        const Entry& e = Whole(piece);
        // One missing piece drops the whole text, so a number is not shown with a digit left out.
        if (!e.rendered.texture) return nullptr;
        // Whole() may have set the font to another size; set it back for the next prefix.
        font = OpenFont(std::get<0>(KeyOf(run)), run.pixelSize, 0);
        composed_.pieces.push_back({&e.rendered, x});
        height = std::max(height, e.rendered.height);
    }
    int width = 0, h = 0;
    // The width, too, is that of the uncut line, which keeps alignment the same as for text set
    // whole.
    TTF_SizeUTF8(font, run.text.c_str(), &width, &h);
    composed_.width = width;
    composed_.height = height;
    return &composed_;
}

void SdlTextCache::Prefetch(const TextRun& run) {
    std::vector<TextRun> runs = GlyphRuns(run);
    // Cuts the text as Get does, so the textures prepared here are the ones Get looks up.
    if (runs.empty()) runs.push_back(run);
    for (TextRun& piece : runs) {
        if (auto it = textures_.find(KeyOf(piece)); it != textures_.end())
            it->second.pinned = true;
        else
            queued_.push_back(std::move(piece));
    }
}

bool SdlTextCache::Ready(const TextRun& run) {
    std::vector<TextRun> runs = GlyphRuns(run);
    if (runs.empty()) runs.push_back(run);
    return std::all_of(runs.begin(), runs.end(),
                       [&](const TextRun& piece) { return textures_.contains(KeyOf(piece)); });
}

bool SdlTextCache::WarmFor(double milliseconds) {
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(milliseconds);
    // The clock is checked between texts, so one slow text can overrun the budget; with no time
    // given nothing is set.
    while (!queued_.empty() && std::chrono::steady_clock::now() < end) {
        const TextRun run = std::move(queued_.front());
        queued_.pop_front();
        const Key key = KeyOf(run);
        auto it = textures_.find(key);
        // A text may be queued more than once, as a held frame asks again; later copies find the
        // texture and just pin it.
        Entry& e = it != textures_.end() ? it->second : Render(key, run);
        e.pinned = true;
    }
    return !queued_.empty();
}

void SdlTextCache::Unpin() {
    // Texts still waiting from the last scene are dropped, so the budget goes to the new one.
    queued_.clear();
    for (auto& [key, e] : textures_)
        e.pinned = false;
}

void SdlTextCache::EndFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The lastUsed time is renewed by drawing and not by pinning, so a pinned text that was
        // not drawn for long can go soon after Unpin.
        if (!it->second.pinned && frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.rendered.texture);
            SDL_DestroyTexture(it->second.rendered.outline);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    // Measured sizes have no pins and expire by age alone.
    std::erase_if(sizes_, [&](const auto& kv) { return frame_ - kv.second.second > kKeepFrames; });
}

} // namespace engine
