// Every screen in every language, at a large and a small window: no two controls, texts,
// icons or panels that share a parent cover each other, nothing sticks out of the screen, and
// no text is cut. Texts are measured with the real fonts.

#include "core/LocalizationManager.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Screen.hpp"
#include "platform/render/Letterbox.hpp"
#include "platform/render/RenderModule.hpp"
#include "platform/render/sdl/SdlTextCache.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDrawContext.hpp"
#include "platform/ui/UiModule.hpp"
#include "screens/OfflineMenus.hpp"
#include "screens/ScreenWalk.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Rect;
using testing_support::Harness;

namespace {

struct Shape {
    const char* name;
    int windowWidth, windowHeight;
};
constexpr Shape kShapes[] = {{"Large", 2560, 1440}, {"Small", 600, 900}};

struct ScreenCase {
    const char* scene;
    // Controls pressed one after another once the scene is up; each press shows a view.
    std::vector<std::string> presses;
};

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
        {"Lobby", {}},
        {"SingleMain", {}},
        {"Training", {}},
        {"Tutorial", {}},
    };
    return screens;
}

constexpr int kLanguageCount = 17;

struct Param {
    const ScreenCase* screen;
    const Shape* shape;
};

void PrintTo(const Param& p, std::ostream* os) {
    *os << p.screen->scene << " at " << p.shape->windowWidth << "x" << p.shape->windowHeight;
}

class ScreenLayoutTest : public ::testing::TestWithParam<Param> {
  protected:
    ScreenLayoutTest() : h(Options()) {}

    static Harness::Options Options() {
        Harness::Options o;
        const Shape& shape = *GetParam().shape;
        const auto picture =
            engine::Letterbox::Fit(shape.windowWidth, shape.windowHeight, 16.0f / 9.0f);
        o.width = picture.width;
        o.height = picture.height;
        o.measureText = [](const engine::TextRun& run) { return Fonts().Measure(run); };
        return o;
    }
    // One set of fonts for the process (SDL_ttf starts once).
    static engine::SdlTextCache& Fonts() {
        static engine::SdlTextCache fonts(nullptr);
        return fonts;
    }

    void SetUp() override {
        offline.Configure();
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
        h.LoadScene(screen.scene);
        h.Step(30);
        ASSERT_EQ(h.activeScene(), screen.scene);
        const std::string when = "language " + std::to_string(language);
        walk.CheckWithPopups(when, screen.scene);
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
