/*
 * Starts the whole program in the harness and checks what the splash and the main menu draw. The
 * splash is read after two frames and the menu once the splash has given way; both tests also
 * search the log for assets that could not be read.
 */
#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using testing_support::Harness;

namespace {

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(StartupScenesDrawnTest, TheSplashShowsItsBackdropEmblemTitleHintAndLoadingRing) {
    Harness h;
    h.Start();
    h.Step(2);
    const auto sprites = h.DrawnSprites();
    EXPECT_TRUE(Has(sprites, "splash_background"));
    EXPECT_TRUE(Has(sprites, "splash_emblem"));
    // Two frames in, the ring may or may not have moved on from its first picture.
    EXPECT_TRUE(Has(sprites, "loading_sheet_0") || Has(sprites, "loading_sheet_1"));
    EXPECT_TRUE(Has(h.DrawnTexts(), "QUILLFANG"));
    EXPECT_EQ(h.DrawnFrame().ByObject("HintText").size(), 1u);

    // The ring turns.
    const std::string before = h.DrawnFrame().ByObject("LoadingAnimation").at(0)->sprite->name();
    // Long enough for the picture to change at least once.
    h.RunFor(0.25);
    EXPECT_NE(h.DrawnFrame().ByObject("LoadingAnimation").at(0)->sprite->name(), before);
    EXPECT_FALSE(h.LogContains("missing or unreadable"));
}

TEST(StartupScenesDrawnTest, TheMenuPlaceholderShowsItsBackdropAndTitle) {
    Harness h;
    h.Start();
    h.RunFor(3.2);
    // Stops here if the splash has not finished, since the checks below would then look at the
    // wrong scene.
    ASSERT_EQ(h.activeScene(), "MainMenu");
    h.Step();
    EXPECT_TRUE(Has(h.DrawnSprites(), "menu_background"));
    EXPECT_TRUE(Has(h.DrawnSprites(), "menu_banner"));
    EXPECT_EQ(h.DrawnFrame().ByObject("Title").size(), 1u);
    EXPECT_FALSE(h.LogContains("missing or unreadable"));
}

} // namespace
