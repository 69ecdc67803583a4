// Every screen in every language, at a large and a small window: no two controls, texts,
// icons or panels that share a parent cover each other, nothing sticks out of the screen, and
// no text is cut. Texts are measured with the real fonts.

#include "core/LocalizationManager.hpp"
#include "core/SettingsStore.hpp"
#include "core/StoredTime.hpp"
#include "menus/campaign/CampaignMapConfig.hpp"
#include "menus/campaign/TownTimerRules.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Screen.hpp"
#include "platform/render/RenderModule.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDrawContext.hpp"
#include "platform/ui/UiModule.hpp"
#include "screens/LayoutCases.hpp"
#include "screens/OfflineMenus.hpp"
#include "screens/ScreenWalk.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Rect;
using testing_support::Harness;
using testing_support::kLanguageCount;
using testing_support::kShapes;
using testing_support::Shape;

namespace {

struct ScreenCase {
    const char* scene;
    // Controls pressed one after another once the scene is up; each press shows a view.
    std::vector<std::string> presses;
    // What the player's stored progress is before the scene loads.
    std::function<void()> prepare = {};
    // Popups the presses open; the walk does not show them bare.
    std::vector<std::string> reached = {};
    // Frames the scene runs before the walk looks.
    int settle = 30;
};

// A map with its first two towns won, the first one's coin timer running and the second one's
// coins due, and six digits of auto-collected coins waiting: the map shows them in a popup
// soon after it opens; then the first town asks whether to fight again, and the popup's info
// button explains the auto collection.
ScreenCase Map(const CampaignMapConfig& map) {
    const std::string town = std::to_string(map.firstTown);
    auto prepare = [&map, town] {
        SettingsStore::SetInt(std::string(map.progressKey), map.firstTown + 2);
        const std::string timer = std::string(map.townPrefix) + town;
        SettingsStore::SetString(timer + "StartTime",
                                 TownTimerRules::StartText(
                                     StoredTime::ToLocalTime(std::chrono::system_clock::now()), 0));
        SettingsStore::SetFloat(timer + "TimeInterval", 4.0f * 3600.0f);
        SettingsStore::SetInt(std::string(map.pendingKey), 123456);
    };
    return {map.scene.data(),
            {"Canvas/AutoColCoinsPopup/Panel/ButtonOK",
             "Canvas/MapScroll/Viewport/Content/Town-" + town,
             "Canvas/FightAgainPopup/Panel/ButtonAutoCollectInfo"},
            prepare,
            {"AutoColCoinsPopup", "FightAgainPopup", "AutoCollectInfoPopup"},
            120};
}

const std::vector<ScreenCase>& Screens() {
    static const std::vector<ScreenCase> screens = {
        {"MainMenu", {"Canvas/ButtonSettings", "Canvas/SettingsPanel/Panel/LanguageDropdown"}},
        {"Shop",
         {"Canvas/TabBows", "Canvas/TabHelmets", "Canvas/TabArmors", "Canvas/TabArrows",
          "Canvas/TabShields", "Canvas/TabItems"}},
        {"Profile",
         {"Canvas/Equipment/TabBows", "Canvas/Equipment/TabHelmets", "Canvas/Equipment/TabArmors",
          "Canvas/Equipment/TabArrows", "Canvas/Equipment/TabShields", "Canvas/Equipment/TabItems",
          "Canvas/ButtonStatistics"}},
        {"CampaignIsland", {}},
        Map(CampaignMapConfig::A()),
        Map(CampaignMapConfig::B()),
        Map(CampaignMapConfig::C()),
        {"Lobby", {}},
        {"SingleMain", {}},
        {"Training", {}},
        {"Tutorial", {}},
    };
    return screens;
}

struct Param {
    const ScreenCase* screen;
    const Shape* shape;
};

void PrintTo(const Param& p, std::ostream* os) {
    *os << p.screen->scene << " at " << p.shape->windowWidth << "x" << p.shape->windowHeight;
}

class ScreenLayoutTest : public ::testing::TestWithParam<Param> {
  protected:
    ScreenLayoutTest() : h(testing_support::LayoutOptions(*GetParam().shape)) {}

    // A player of long standing: the counters hold seven and six digits.
    void SetUp() override {
        offline.Configure();
        SettingsStore::SetInt("CoinCount", 1234567);
        SettingsStore::SetInt("DiamondCount", 123456);
        h.Start("MainMenu");
        h.Step(2);
    }

    testing_support::OfflineMenus offline;
    Harness h;
};

TEST_P(ScreenLayoutTest, HoldsInEveryLanguage) {
    const ScreenCase& screen = *GetParam().screen;
    testing_support::ScreenWalk walk(h);
    for (int language = 0; language < kLanguageCount; ++language) {
        LocalizationManager* words = LocalizationManager::Instance();
        ASSERT_NE(words, nullptr);
        words->SetCurrentLanguage(language);
        if (screen.prepare) screen.prepare();
        h.LoadScene(screen.scene);
        h.Step(screen.settle);
        ASSERT_EQ(h.activeScene(), screen.scene);
        const std::string when = "language " + std::to_string(language);
        walk.CheckWithPopups(when, screen.scene, screen.reached);
        for (const std::string& press : screen.presses) {
            h.Press(press);
            h.Step(3);
            walk.Check(when, std::string(screen.scene) + " after " + press);
        }
    }
    EXPECT_TRUE(walk.faults().empty()) << walk.faults().size() << " faults:" << walk.Report();
}

std::vector<Param> AllCases() {
    std::vector<Param> cases;
    for (const ScreenCase& screen : Screens())
        for (const Shape& shape : kShapes)
            cases.push_back({&screen, &shape});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ScreenLayout, ScreenLayoutTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Param>& param) {
                             return std::string(param.param.screen->scene) + "_" +
                                    param.param.shape->name;
                         });

} // namespace
