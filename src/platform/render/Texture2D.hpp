#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// A picture in memory: 8-bit RGBA pixels, rows from the top. Made by rasterising a sprite's
// SVG at its own size (one pixel per SVG pixel), for writing out as an image file.
class Texture2D {
  public:
    Texture2D(int width, int height, std::vector<std::uint8_t> pixels);

    // The sprite folder's <name>.svg; nullopt (logged) when it is missing or unreadable.
    static std::optional<Texture2D> Load(std::string_view spriteName);

    int width() const { return width_; }
    int height() const { return height_; }
    // width x height x 4 bytes.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Writes the picture as a PNG file, replacing any file there; false (logged) on failure.
    bool WritePng(const std::filesystem::path& file) const;

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace engine
