#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/render/Rect.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/TextRun.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One corner of a triangle: a screen point in pixels (origin at the bottom left), its colour
// and its texture coordinate (u right, v down, in [0, 1] of the whole picture).
struct DrawVertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

// What produced a draw command; tests read it, backends ignore it.
enum class DrawSource { Sprite, Line, Particles, WorldText, Image, Text };

// One entry of a frame's draw list. Geometry is a triangle list, textured with the sprite's
// picture when there is one and flat coloured otherwise. Text commands carry the text and its
// box instead: the box is origin + s * axisX + t * axisY for s in [0, boxSize.x] and t in
// [0, boxSize.y] (axes of unit length), and the text sits in it by its alignment.
struct DrawCommand {
    DrawSource source = DrawSource::Sprite;
    std::string object;   // name of the game object that drew it
    bool overlay = false; // interface, drawn after the world
    int sortingOrder = 0;
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white(); // tint of the whole command (already in the vertices)
    // Screen pixels per SVG pixel at which the picture is shown; the backend rasterises it
    // at about this scale.
    float pictureScale = 1.0f;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;

    std::optional<TextRun> text;
    Vector2 origin;
    Vector2 axisX{1.0f, 0.0f};
    Vector2 axisY{0.0f, 1.0f};
    Vector2 boxSize;

    // Screen rectangle outside which nothing of this command shows.
    std::optional<Rect> clip;
    // Screen rectangle around the geometry (or the text box).
    Rect bounds;

    // Appends a textured quad (corners in screen pixels: bottom left, bottom right, top right,
    // top left) with the given texture area (u right, v down).
    void AddQuad(const Vector2 (&corners)[4], Rect uv, Color tint);
    // Appends a triangle fan around the first point.
    void AddFan(const std::vector<DrawVertex>& points);
    // Sets bounds around the vertices; call once the geometry is complete.
    void UpdateBounds();
};

} // namespace engine
