/*
 * Builds animation frames either by cutting one picture into cells or by loading separate sprites,
 * and looks them up by index or name. Load supplies the pictures and Part the cells, so the frames
 * of a grid all refer to one file.
 */
#include "platform/render/SpriteSheet.hpp"

namespace engine {

SpriteSheet SpriteSheet::Grid(std::string_view sprite, int columns, int rows, int count) {
    SpriteSheet sheet;
    const auto picture = Sprite::Load(sprite);
    if (!picture || columns <= 0 || rows <= 0) return sheet;
    // A count above the number of cells is capped, and 0 gives an empty sheet.
    const int total = count < 0 ? columns * rows : std::min(count, columns * rows);
    const float w = picture->size().x / static_cast<float>(columns);
    const float h = picture->size().y / static_cast<float>(rows);
    for (int i = 0; i < total; ++i) {
        // With 4 columns, frame 6 lies in column 2 of row 1, both counted from 0.
        const Rect cell{static_cast<float>(i % columns) * w, static_cast<float>(i / columns) * h, w,
                        h};
        sheet.frames_.push_back(
            Sprite::Part(picture, cell, std::string(sprite) + "_" + std::to_string(i)));
    }
    return sheet;
}

SpriteSheet SpriteSheet::Sequence(const std::vector<std::string>& sprites) {
    SpriteSheet sheet;
    for (const auto& name : sprites)
        if (auto s = Sprite::Load(name)) sheet.frames_.push_back(std::move(s));
    return sheet;
}

std::shared_ptr<const Sprite> SpriteSheet::frame(int index) const {
    if (frames_.empty()) return nullptr;
    const int n = frameCount();
    // The remainder of a negative index is negative, hence the added n: for -1 of 4 frames, -1 + 4
    // gives 3, the last one.
    return frames_[static_cast<size_t>(((index % n) + n) % n)];
}

std::shared_ptr<const Sprite> SpriteSheet::frame(std::string_view name) const {
    for (const auto& f : frames_)
        if (f->name() == name) return f;
    return nullptr;
}

} // namespace engine
