/*
 * Checks how sprites are loaded by name and how sheets cut one picture into frames or gather
 * several pictures. Loading a name twice gives the same sprite, and a missing name gives an empty
 * result. Frames are found by index, which wraps round, or by name, which does not.
 */
#include "support/Harness.hpp"

#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteSheet.hpp"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Harness;

namespace {

TEST(SpriteAssetTest, ASpriteIsItsSvgSizeAtAHundredPixelsPerUnit) {
    Harness h(Harness::EngineOnly());
    const auto s = Sprite::Load("ui_button");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->size(), (Vector2{360.0f, 110.0f}));
    // A hundred pixels make one unit: 360 / 100 = 3.6.
    EXPECT_EQ(s->worldSize(), (Vector2{3.6f, 1.1f}));
    EXPECT_EQ(s->uv(), (Rect{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(Sprite::Load("ui_button"), s);
}

TEST(SpriteAssetTest, AMissingSpriteIsEmptyWithOneWarning) {
    Harness h(Harness::EngineOnly());
    EXPECT_FALSE(Sprite::Load("no_such_sprite"));
    // The second miss must not add another warning to the log.
    EXPECT_FALSE(Sprite::Load("no_such_sprite"));
    int warnings = 0;
    for (const auto& line : h.log())
        warnings += line.find("no_such_sprite") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST(SpriteAssetTest, GridFramesReadLeftToRightThenDown) {
    Harness h(Harness::EngineOnly());
    const SpriteSheet sheet = SpriteSheet::Grid("loading_sheet", 4, 2); // 512 x 256
    ASSERT_EQ(sheet.frameCount(), 8);
    struct Case {
        int index;
        Rect uv;
    };
    // A cell is 0.25 wide and 0.5 high, with column index % 4 and row index / 4: frame 5 is column
    // 1, row 1. Indexes wrap at eight, so -1 is frame 7 and 9 is frame 1.
    for (const Case c : {Case{0, {0.0f, 0.0f, 0.25f, 0.5f}}, Case{3, {0.75f, 0.0f, 0.25f, 0.5f}},
                         Case{5, {0.25f, 0.5f, 0.25f, 0.5f}}, Case{-1, {0.75f, 0.5f, 0.25f, 0.5f}},
                         Case{9, {0.25f, 0.0f, 0.25f, 0.5f}}}) {
        EXPECT_EQ(sheet.frame(c.index)->uv(), c.uv) << "frame " << c.index;
    }
    EXPECT_EQ(sheet.frame(5)->size(), (Vector2{128.0f, 128.0f}));
    EXPECT_EQ(sheet.frame("loading_sheet_6"), sheet.frame(6));
    EXPECT_FALSE(sheet.frame("loading_sheet_8"));
    // The fourth argument limits the count, leaving the last two cells out.
    EXPECT_EQ(SpriteSheet::Grid("loading_sheet", 4, 2, 6).frameCount(), 6);
}

TEST(SpriteAssetTest, SequencesLeaveOutMissingSprites) {
    Harness h(Harness::EngineOnly());
    const SpriteSheet sheet = SpriteSheet::Sequence({"ui_check", "nothing_here", "ui_handle"});
    ASSERT_EQ(sheet.frameCount(), 2);
    // The missing name leaves no gap, so ui_handle moves from place 2 to 1.
    EXPECT_EQ(sheet.frame(1)->name(), "ui_handle");
    EXPECT_FALSE(SpriteSheet().frame(0));
}

} // namespace
