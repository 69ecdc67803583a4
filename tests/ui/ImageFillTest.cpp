/*
 * Draws one 200 x 200 image with different fill methods, origins, directions and amounts, and
 * checks the resulting draw command. Bounds show which part is filled and the triangle area shows
 * how much, since a pie slice can have the same bounds as a larger shape.
 */
#include "support/Harness.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/ui/DefaultControls.hpp"
#include "platform/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using testing_support::Harness;

namespace {

// The area of the triangle fan drawn for the image, in screen pixels.
float DrawnArea(const DrawCommand& cmd) {
    float area = 0.0f;
    // Writing i + 2 on the left avoids the unsigned wrap that size() - 2 would have on an empty
    // list.
    for (size_t i = 0; i + 2 < cmd.indices.size(); i += 3) {
        const Vector2 a = cmd.vertices[static_cast<size_t>(cmd.indices[i])].position;
        const Vector2 b = cmd.vertices[static_cast<size_t>(cmd.indices[i + 1])].position;
        const Vector2 c = cmd.vertices[static_cast<size_t>(cmd.indices[i + 2])].position;
        // Half the cross product of two edges is the triangle's area. The absolute value makes the
        // winding irrelevant; the sum is the covered area as long as triangles do not overlap.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST(ImageFillTest, FilledImagesShowTheirShareAsABarOrAPie) {
    Harness h(Harness::EngineOnly());
    Transform& canvas = DefaultControls::CreateCanvas().transform();
    Image& image = DefaultControls::CreateImage(canvas, "Cooldown", Color::white(), "ui_handle");
    image.GetComponent<RectTransform>()->sizeDelta = {200.0f, 200.0f};
    image.type = Image::Type::Filled;
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Rect bounds; // screen pixels; the image spans 860..1060 x 440..640
    };
    using M = Image::FillMethod;
    // The last case sweeps 45 degrees clockwise from the right, down to the corner. Its bounds are
    // the whole lower right quarter, but its area is 100 * 100 / 2 = 5000, one eighth of 40000.
    const Case cases[] = {
        {M::Horizontal, Image::kOriginLeft, true, 0.25f, {860, 440, 50, 200}},
        {M::Horizontal, Image::kOriginRight, true, 0.25f, {1010, 440, 50, 200}},
        {M::Vertical, Image::kOriginTop, true, 0.5f, {860, 540, 200, 100}},
        {M::Radial360, Image::kRadialTop, true, 0.25f, {960, 540, 100, 100}},
        {M::Radial360, Image::kRadialTop, false, 0.25f, {860, 540, 100, 100}},
        {M::Radial360, Image::kRadialBottom, true, 0.5f, {860, 440, 100, 200}},
        {M::Radial360, Image::kRadialRight, true, 0.125f, {960, 440, 100, 100}},
    };
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        // The fill is read from a drawn frame, so a new one is needed after each change.
        h.Step();
        const DrawCommand& cmd = *h.DrawnFrame().ByObject("Cooldown").at(0);
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        EXPECT_NEAR(cmd.bounds.x, c.bounds.x, 0.01f);
        EXPECT_NEAR(cmd.bounds.y, c.bounds.y, 0.01f);
        EXPECT_NEAR(cmd.bounds.width, c.bounds.width, 0.01f);
        EXPECT_NEAR(cmd.bounds.height, c.bounds.height, 0.01f);
        EXPECT_NEAR(DrawnArea(cmd), 40000.0f * c.amount, 1.0f);
    }
    image.fillAmount = 0.0f;
    h.Step();
    // An empty fill yields no draw command at all, rather than one without area.
    EXPECT_TRUE(h.DrawnFrame().ByObject("Cooldown").empty());
}

} // namespace
