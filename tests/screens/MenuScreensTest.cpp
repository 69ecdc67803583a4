// The shop's and the profile's preview archer, the profile's pages and the right-to-left lines
// of the menus, as a player sees them.

#include "core/InventoryController.hpp"
#include "core/LocalizationManager.hpp"
#include "menus/DailyRewardController.hpp"
#include "menus/profile/UIProfile.hpp"
#include "menus/shop/ShopInventory.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Screen.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/text/ArabicShaper.hpp"
#include "platform/ui/Text.hpp"
#include "screens/OfflineMenus.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Runs the menus in a harness with the offline settings. Each test puts its language, stored
// counts or items in place, opens a scene, presses controls by their path in the object tree and
// then reads the objects, texts or draw commands that result. Frames are stepped after a load or a
// press and before the checks, so that what is read is the menu's state after it has run. Each
// test ends by expecting no errors counted by the harness.
class MenuScreensTest : public ::testing::Test {
  protected:
    // The settings go in before the start, so the main menu already comes up with the local time
    // server and the tutorial done.
    void SetUp() override {
        offline.Configure();
        h.Start("MainMenu");
        h.Step(2);
    }
    // A failed assertion here returns from this helper only; the calling test goes on.
    void Open(const char* scene) {
        h.LoadScene(scene);
        h.Step(3);
        ASSERT_EQ(h.activeScene(), scene);
    }
    // False also when the page or the member itself is not found, so the tests pair each false
    // with a true on the same page.
    bool Worn(const std::string& page, int member) const {
        return h.Find("Canvas/Equipment/" + page + "/Member" + std::to_string(member) + "/" +
                      UIProfile::kWornMark) != nullptr;
    }
    // Null when the path leads nowhere or its object has no Text; callers assert before they read
    // it.
    const engine::Text* TextAt(const std::string& path) const {
        const engine::GameObject* go = h.Find(path);
        return go ? go->GetComponent<engine::Text>() : nullptr;
    }

    // Declared before the harness, so it is destroyed after it and the local time server outlives
    // the game.
    testing_support::OfflineMenus offline;
    testing_support::Harness h;
};

TEST_F(MenuScreensTest, TheFiguresShieldStandsInFrontOfHimInsideTheScreen) {
    for (const char* scene : {"Shop", "Profile"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        const engine::GameObject* figure = h.Find("EquipmentFigure");
        ASSERT_NE(figure, nullptr);
        // Draw commands are matched to the figure by object name, so the names of its sprite parts
        // are gathered first.
        std::set<std::string> parts;
        for (const auto* r : figure->GetComponentsInChildren<engine::SpriteRenderer>())
            parts.insert(r->gameObject().name);
        const engine::DrawCommand* shield = nullptr;
        // Starts far below zero so that negative orders count too: parts at -3 and 5 leave 5.
        int frontmost = -1000000;
        for (const engine::DrawCommand& cmd : h.DrawnFrame().commands()) {
            if (cmd.overlay || !parts.contains(cmd.object)) continue;
            if (cmd.object == "shield") {
                shield = &cmd;
            } else {
                frontmost = std::max(frontmost, cmd.sortingOrder);
            }
        }
        ASSERT_NE(shield, nullptr);
        // An equal order fails as well: with the frontmost other part at 5, the shield needs at
        // least 6.
        EXPECT_GT(shield->sortingOrder, frontmost); // drawn over every part of him
        const engine::Rect& r = shield->bounds;
        EXPECT_GE(r.xMin(), 0.0f);
        EXPECT_GE(r.yMin(), 0.0f);
        EXPECT_LE(r.xMax(), static_cast<float>(engine::Screen::width()));
        EXPECT_LE(r.yMax(), static_cast<float>(engine::Screen::height()));
        // On the side he faces (right of where he stands), not behind him.
        const engine::Vector3 stand =
            engine::Camera::main()->WorldToScreenPoint(figure->transform().position());
        // The left edge is compared, so the whole shield must lie to the right of his standing
        // point.
        EXPECT_GT(r.xMin(), stand.x);
    }
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(MenuScreensTest, TheProfilePagesMarkWhatIsWornAndTheMarkFollowsTheChoice) {
    InventoryController* inventory = InventoryController::instance();
    ASSERT_NE(inventory, nullptr);
    // Granted before the profile loads; the checks expect bow 2 to be worn without any press on
    // it.
    ShopInventory::Grant(*inventory, ShopTab::Bows, 2);
    Open("Profile");
    EXPECT_TRUE(Worn("Characters", 0));
    EXPECT_FALSE(Worn("Characters", 1));
    h.Press("Canvas/Equipment/TabBows");
    h.Step();
    EXPECT_TRUE(Worn("Bows", 2));
    EXPECT_FALSE(Worn("Bows", 0));
    // The choice must move the mark, not add a second one: bow 0 gains it and bow 2 loses it.
    h.Press("Canvas/Equipment/Bows/Member0");
    h.Step();
    EXPECT_TRUE(Worn("Bows", 0));
    EXPECT_FALSE(Worn("Bows", 2));
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(MenuScreensTest, ArabicStatisticsKeepLabelThenNumberRightAlignedInTheLanguagesFont) {
    LocalizationManager* words = LocalizationManager::Instance();
    ASSERT_NE(words, nullptr);
    words->SetCurrentLanguage(1);
    SettingsStore::SetInt("CoinsSpent", 123456);
    // 3 kills and 1 death must show as 75, the share of kills in both together: 3 / (3 + 1).
    SettingsStore::SetInt("SingleTotalKills", 3);
    SettingsStore::SetInt("SingleTotalDeaths", 1);
    Open("Profile");
    h.Press("Canvas/ButtonStatistics");
    h.Step();
    const std::string panel = "Canvas/Statistics/Panel/";
    const engine::Text* coins = TextAt(panel + "CoinsSpent");
    const engine::Text* rate = TextAt(panel + "SingleKillDeathRatio");
    const engine::Text* title = TextAt(panel + "SingleTitle");
    ASSERT_TRUE(coins && rate && title);
    // Shown left to right: the number whole at the left, then the label ending in its colon.
    const std::string number = engine::ArabicShaper::Shape("123456");
    EXPECT_EQ(coins->text, number + words->GetText("COINS_SPENT"));
    // The ASCII percent sign must give way to the Arabic one, which stands leftmost, before the
    // digits.
    EXPECT_EQ(rate->text.find('%'), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(rate->text.rfind("\u066A" + engine::ArabicShaper::Shape("75"), 0), 0u);
    for (const engine::Text* line : {coins, rate}) {
        EXPECT_EQ(line->alignment, engine::TextAnchor::MiddleRight);
        EXPECT_EQ(line->font, title->font);
        EXPECT_EQ(line->font, words->GetFont());
    }

    words->SetCurrentLanguage(0);
    Open("Profile");
    h.Press("Canvas/ButtonStatistics");
    h.Step();
    // Looked up again because the profile was loaded anew; the earlier pointer belongs to the
    // previous load.
    coins = TextAt(panel + "CoinsSpent");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->text, "Coins spent: 123456");
    EXPECT_EQ(coins->alignment, engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(MenuScreensTest, ArabicDailyRewardCardsReadTheDayWordThenItsNumber) {
    LocalizationManager* words = LocalizationManager::Instance();
    ASSERT_NE(words, nullptr);
    words->SetCurrentLanguage(1);
    Open("MainMenu");
    DailyRewardController* reward = engine::FindObjectOfType<DailyRewardController>();
    ASSERT_NE(reward, nullptr);
    // The first card, Day0, takes the day passed here, so it must read 2.
    reward->ShowDailyRewardScreen(2);
    h.Step();
    const engine::Text* day = TextAt("Canvas/DailyRewardPopup/Panel/Day0/DayText");
    ASSERT_NE(day, nullptr);
    // Shown left to right: the number, then the word it belongs to.
    EXPECT_EQ(day->text, engine::ArabicShaper::Shape("2") + " " + words->GetText("DAY"));

    words->SetCurrentLanguage(0);
    // No scene is loaded in between, so the same Text is read again and this second call must
    // rewrite it in the new language.
    reward->ShowDailyRewardScreen(2);
    h.Step();
    EXPECT_EQ(day->text, "Day 2");
    EXPECT_EQ(h.errorCount(), 0);
}

} // namespace
