/*
 * Finds out how large a picture is and builds sprites that hold its path, size and area but no
 * pixels. Load takes an SVG's size from its root element and remembers the result by name, while
 * LoadPng relies on PngFile and remembers nothing. Part picks an area of an existing sprite's
 * picture, and uv expresses an area as fractions of the whole picture. A file that cannot be used
 * is logged and comes back as a null pointer, which Part passes on.
 */
#include "platform/render/Sprite.hpp"

#include "platform/engine/AssetDir.hpp"

#include "platform/engine/Config.hpp"
#include "platform/engine/Log.hpp"

#include <charconv>
#include <map>
#include <mutex>
#include <optional>
#include <pugixml.hpp>

namespace engine {
namespace {
// "120", "120px" or "120.5" -> 120.5; units other than px are not used by our art.
std::optional<float> ParseLength(std::string_view text) {
    float value = 0.0f;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // An absent attribute arrives as empty text and fails here.
    if (ec != std::errc{} || value <= 0.0f) return std::nullopt;
    const std::string_view unit(ptr, static_cast<size_t>(end - ptr));
    if (!unit.empty() && unit != "px") return std::nullopt;
    return value;
}

std::optional<Vector2> ReadPictureSize(const std::filesystem::path& file) {
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) return std::nullopt;
    const pugi::xml_node svg = doc.child("svg");
    if (!svg) return std::nullopt;
    const auto w = ParseLength(svg.attribute("width").as_string());
    const auto h = ParseLength(svg.attribute("height").as_string());
    // Both must parse, otherwise the viewBox decides: a width of "100%" has a refused unit, so a
    // viewBox of "0 0 64 32" gives 64 x 32.
    if (w && h) return Vector2{*w, *h};
    float vx = 0, vy = 0, vw = 0, vh = 0;
    if (std::sscanf(svg.attribute("viewBox").as_string(), "%f %f %f %f", &vx, &vy, &vw, &vh) == 4 &&
        vw > 0 && vh > 0)
        return Vector2{vw, vh};
    return std::nullopt;
}
} // namespace

Sprite::Sprite(std::string name, std::filesystem::path file, Vector2 pictureSize, Rect area)
    : name_(std::move(name)), file_(std::move(file)), pictureSize_(pictureSize), area_(area) {}

std::filesystem::path Sprite::Folder() {
    return AssetDir() / "sprites";
}

std::shared_ptr<const Sprite> Sprite::Load(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> loaded;
    // Held during the file read too, so two threads asking for one name cannot both load it.
    std::lock_guard lock(mutex);
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    const auto file = Folder() / (std::string(name) + ".svg");
    std::shared_ptr<const Sprite> sprite;
    if (const auto size = ReadPictureSize(file))
        sprite = std::make_shared<const Sprite>(std::string(name), file, *size,
                                                Rect{0.0f, 0.0f, size->x, size->y});
    else
        Debug::LogWarning("sprite " + std::string(name) +
                          " missing or unreadable: " + file.string());
    // A failure is stored as null, so the warning is not repeated, and a file added later under
    // that name goes unnoticed.
    loaded.emplace(std::string(name), sprite);
    return sprite;
}

std::shared_ptr<const Sprite> Sprite::LoadPng(const std::filesystem::path& file,
                                              PngFile::Size max) {
    const std::string damage = PngFile::CheckLayout(file, max);
    const auto header = damage.empty() ? PngFile::ReadFileHeader(file) : std::nullopt;
    if (!header) {
        Debug::LogWarning("cannot take " + file.string() + ": " +
                          (damage.empty() ? std::string("cannot be read") : damage));
        return nullptr;
    }
    const Vector2 size{static_cast<float>(header->width), static_cast<float>(header->height)};
    return std::make_shared<const Sprite>(file.filename().string(), file, size,
                                          Rect{0.0f, 0.0f, size.x, size.y});
}

std::shared_ptr<const Sprite> Sprite::Part(const std::shared_ptr<const Sprite>& source,
                                           Rect pixelsFromTopLeft, std::string name) {
    if (!source) return nullptr;
    const Rect a = source->area();
    // Adding the source's own corner lets a part be taken from a part: (20, 10) within an area at
    // (100, 0) lands at (120, 10) of the picture.
    const Rect part{a.x + pixelsFromTopLeft.x, a.y + pixelsFromTopLeft.y, pixelsFromTopLeft.width,
                    pixelsFromTopLeft.height};
    return std::make_shared<const Sprite>(std::move(name), source->file(), source->pictureSize(),
                                          part);
}

Rect Sprite::uv() const {
    // Divides by the whole picture, which Part hands on unchanged: in a 400 x 200 picture, a 100 x
    // 200 area at (100, 0) gives 0.25, 0, 0.25, 1.
    return {area_.x / pictureSize_.x, area_.y / pictureSize_.y, area_.width / pictureSize_.x,
            area_.height / pictureSize_.y};
}

} // namespace engine
