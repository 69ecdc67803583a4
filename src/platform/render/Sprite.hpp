#pragma once

#include "platform/engine/Vector2.hpp"
#include "platform/render/PngFile.hpp"
#include "platform/render/Rect.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A picture to draw: an SVG file under the sprite folder, or a part of one (a frame of a
// sprite sheet), or a PNG file. Sizes are in SVG pixels; 100 of them make one world unit, so an SVG
// drawn 200 x 100 is a 2 x 1 sprite. The window backend rasterises the SVG at the scale it is
// drawn; headless runs only read its size.
class Sprite {
  public:
    static constexpr float kPixelsPerUnit = 100.0f;

    Sprite(std::string name, std::filesystem::path file, Vector2 pictureSize, Rect area);

    // "bow" -> <sprite folder>/bow.svg. Loads of one name share one sprite; a missing or
    // unreadable file gives nullptr and one warning.
    static std::shared_ptr<const Sprite> Load(std::string_view name);
    // A PNG file (a downloaded picture) at its own size in pixels, read from its header: the
    // pixels are decoded once, where the picture is drawn. nullptr (logged) when the file is
    // larger than max pixels either way or is not laid out as a whole PNG
    // (PngFile::CheckLayout). Not shared: each call reads the file again.
    static std::shared_ptr<const Sprite> LoadPng(const std::filesystem::path& file,
                                                 PngFile::Size max);
    // A part of another sprite's picture, in its SVG pixels from the picture's top left.
    static std::shared_ptr<const Sprite> Part(const std::shared_ptr<const Sprite>& source,
                                              Rect pixelsFromTopLeft, std::string name);
    // The sprite folder: the "assets.dir" setting's sprites/ (default: the source tree's).
    static std::filesystem::path Folder();

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }
    // Size of the whole SVG picture in its pixels.
    Vector2 pictureSize() const { return pictureSize_; }
    // This sprite's area of the picture, in SVG pixels from the picture's top left.
    Rect area() const { return area_; }
    // Size in SVG pixels and in world units.
    Vector2 size() const { return area_.size(); }
    Vector2 worldSize() const { return area_.size() / kPixelsPerUnit; }
    // The area in texture coordinates: u to the right, v downward, both in [0, 1].
    Rect uv() const;

  private:
    std::string name_;
    std::filesystem::path file_;
    Vector2 pictureSize_;
    Rect area_;
};

} // namespace engine
