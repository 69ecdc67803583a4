/*
 * Rasterises a sprite's SVG into tightly packed RGBA bytes and writes such bytes out as PNG. Load
 * goes from file bytes to an SDL surface, to a surface in RGBA order, to its own pixel vector;
 * WritePng wraps that vector in a surface again. SDL surfaces live only within these calls and are
 * freed by their owning pointer on each way out.
 */
#include "platform/render/Texture2D.hpp"

#include "platform/engine/Log.hpp"
#include "platform/render/Sprite.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace engine {
namespace {
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;
constexpr int kBytesPerPixel = 4;
} // namespace

// The sizes are not checked here: pixels must hold width x height x 4 bytes, because WritePng
// reads that many.
Texture2D::Texture2D(int width, int height, std::vector<std::uint8_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

std::optional<Texture2D> Texture2D::Load(std::string_view spriteName) {
    const std::filesystem::path file = Sprite::Folder() / (std::string(spriteName) + ".svg");
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    // A file that cannot be opened and an empty one both end up here.
    if (bytes.empty()) {
        Debug::LogWarning("no picture at " + file.string());
        return std::nullopt;
    }
    // The stream points into bytes without copying, so bytes has to outlive the reading.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Surface svg(IMG_LoadSVG_RW(rw));
    // IMG_LoadSVG_RW leaves the stream open, so it is closed here whether or not the load worked.
    SDL_RWclose(rw);
    // A failed load skips the conversion, so one check below covers both steps. RGBA32 means the
    // byte order R, G, B, A on any machine.
    Surface rgba(svg ? SDL_ConvertSurfaceFormat(svg.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba) {
        Debug::LogWarning("cannot rasterise " + file.string() + ": " + SDL_GetError());
        return std::nullopt;
    }
    const int rowBytes = rgba->w * kBytesPerPixel;
    std::vector<std::uint8_t> pixels(static_cast<size_t>(rowBytes) * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba.get());
    // Copied row by row because a surface's pitch may exceed the row's bytes: a picture 30 wide
    // needs 120 bytes per row, and any padding after them is left out.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(rowBytes),
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(rowBytes));
    SDL_UnlockSurface(rgba.get());
    return Texture2D(rgba->w, rgba->h, std::move(pixels));
}

bool Texture2D::WritePng(const std::filesystem::path& file) const {
    // SDL reads the pixels in place and never writes them.
    Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels_.data()),
                                                       width_, height_, 32, width_ * kBytesPerPixel,
                                                       SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        Debug::LogWarning("cannot write " + file.string() + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine
