#include "platform/render/Letterbox.hpp"

#include <gtest/gtest.h>

using engine::Letterbox;

namespace {

struct Case {
    int windowWidth, windowHeight;
    float aspect;
    Letterbox expected;
};

TEST(LetterboxTest, TheWholePictureFitsEveryWindowCentredWithBars) {
    constexpr float kWide = 16.0f / 9.0f;
    const Case cases[] = {
        {1280, 720, kWide, {0, 0, 1280, 720}},   // the picture's own shape: no bars
        {2560, 1440, kWide, {0, 0, 2560, 1440}}, // larger, same shape
        {800, 450, kWide, {0, 0, 800, 450}},     // the smallest supported
        {1280, 500, kWide, {195, 0, 889, 500}},  // wider: bars left and right
        {600, 900, kWide, {0, 281, 600, 338}},   // portrait: bars above and below
        {900, 700, kWide, {0, 97, 900, 506}},    // squarer than the picture
        {1, 1000, kWide, {0, 499, 1, 1}},        // never below a pixel
        {0, 0, kWide, {0, 0, 1, 1}},             // a window of no size
        {1000, 300, 0.0f, {0, 0, 1000, 300}},    // no aspect: the window's own
    };
    for (const Case& c : cases) {
        const Letterbox got = Letterbox::Fit(c.windowWidth, c.windowHeight, c.aspect);
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
    }
}

} // namespace
