/*
 * Checks the pieces that run when the game starts: the base class that allows one instance of a
 * component, the splash screen's timed move to the menu, and small scripts for camera, anchoring
 * and hints. Tests of a single script use an engine-only harness and build their objects by hand;
 * the others boot scenes through Start. What a script does on being added or activated is checked
 * at once, and what it does in a frame after a Step or RunFor.
 */
#include "support/Harness.hpp"

#include "core/CheckInternetScript.hpp"
#include "core/InventoryController.hpp"
#include "core/MainCameraScript.hpp"
#include "core/MostLeft.hpp"
#include "core/SingletonBehaviour.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Screen.hpp"
#include "services/GPGSController.hpp"
#include "services/SplashScript.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace engine;
using testing_support::Harness;

namespace {

// The smallest possible user of the base class. Its flag shows that the instance which was kept
// also goes on to its Start.
class Probe : public SingletonBehaviour<Probe> {
  public:
    bool started = false;

  protected:
    void Start() override { started = true; }
};

TEST(SingletonBehaviourTest, ADuplicateLosesOnlyItsComponentAndTheFirstStays) {
    Harness h(Harness::EngineOnly());
    GameObject& first = GameObject::Create("first");
    Probe& p1 = first.AddComponent<Probe>();
    GameObject& second = GameObject::Create("second");
    // Held through a Ref, not a plain reference, because the duplicate is removed while it is
    // being added. A Ref then tests false, where a reference would dangle.
    Ref<Probe> p2(second.AddComponent<Probe>());
    EXPECT_EQ(Probe::instance(), &p1);
    EXPECT_FALSE(p2); // removed at once
    h.Step();
    EXPECT_TRUE(p1.started);
    EXPECT_NE(GameObject::Find("second"), nullptr);
    EXPECT_EQ(GameObject::Find("second")->GetComponent<Probe>(), nullptr);

    // Once the first object is gone, the next one to wake takes the instance.
    Destroy(first);
    // Destruction completes with the frame. Afterwards the instance is null: the object whose
    // duplicate was refused does not step in, and a newly added component is needed to fill the
    // place.
    h.Step();
    EXPECT_EQ(Probe::instance(), nullptr);
    Probe& p3 = GameObject::Create("third").AddComponent<Probe>();
    EXPECT_EQ(Probe::instance(), &p3);
}

class SplashTest : public ::testing::Test {
  protected:
    Harness h;
};

TEST_F(SplashTest, OpensTheMainMenuAfterThreeSecondsAndSignsIn) {
    h.Start();
    EXPECT_EQ(h.activeScene(), "SplashScreen");
    // 2.95 s and then 0.1 s enclose the three-second mark. The sign-in must not start early
    // either, so its log line is checked on both sides.
    h.RunFor(2.95);
    EXPECT_EQ(h.activeScene(), "SplashScreen");
    EXPECT_FALSE(h.LogContains("sign-in started"));
    h.RunFor(0.1);
    EXPECT_EQ(h.activeScene(), "MainMenu");
    EXPECT_TRUE(h.LogContains("sign-in started"));
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(SplashTest, NoSignInWhenThePlayerTurnedItOff) {
    // Stored after the harness is built but before Start, so the value is in place when the splash
    // screen runs.
    PlayerPrefs::SetInt("lb_signed_in", 0);
    h.Start();
    h.RunFor(3.1);
    EXPECT_EQ(h.activeScene(), "MainMenu");
    EXPECT_FALSE(h.LogContains("sign-in started"));
}

TEST(SplashWithoutGamesService, SkipsTheSignInWithALogLine) {
    Harness h(Harness::EngineOnly());
    // An engine-only harness is given its scenes by hand here. The menu can be empty, since only
    // its name is checked. A missing service must cost no more than a log line: the scene still
    // changes and no error is counted.
    SceneManager::Register("MainMenu", [] {});
    SceneManager::Register("Bare", [] { GameObject::Create("s").AddComponent<SplashScript>(); });
    h.runtime().Boot("Bare");
    h.RunFor(3.1);
    EXPECT_EQ(h.activeScene(), "MainMenu");
    EXPECT_TRUE(h.LogContains("games service controller missing"));
    EXPECT_EQ(h.errorCount(), 0);
}

TEST(StartupRoad, LongLivedControllersSurviveAndTheSceneOptionSkipsTheSplash) {
    Harness h;
    h.Start("MainMenu");
    EXPECT_EQ(h.activeScene(), "MainMenu");
    ASSERT_NE(InventoryController::instance(), nullptr);
    EXPECT_TRUE(InventoryController::instance()->dailyRewardShow);
    // Two load lines in direct succession would mean that the menu had been loaded twice.
    EXPECT_FALSE(h.LogContains("scene loaded: MainMenu\nscene loaded: MainMenu"));
}

struct AspectCase {
    int width, height;
    float size;
};

TEST(MainCameraScriptTest, KeepsTheVisibleWorldWidthForEveryShape) {
    // The half width stays at 5 * 16/9 = 8.88889 units, so the size is that divided by the aspect
    // ratio: 8.88889 / 1.33333 = 6.66667 for 1024x768, and 8.88889 / 2 = 4.44444 for 2000x1000.
    // The full width is then 17.77778 for each shape.
    for (const AspectCase c : {AspectCase{1024, 768, 6.66667f}, AspectCase{1920, 1080, 5.0f},
                               AspectCase{2000, 1000, 4.44444f}}) {
        Harness::Options o = Harness::EngineOnly();
        o.width = c.width;
        o.height = c.height;
        Harness h(o);
        GameObject& go = GameObject::Create("Main Camera");
        go.tag = "MainCamera";
        Camera& cam = go.AddComponent<Camera>();
        go.AddComponent<MainCameraScript>();
        EXPECT_NEAR(cam.orthographicSize, c.size, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(2.0f * cam.orthographicSize * cam.aspect(), 17.77778f, 1e-3f);
    }
}

TEST(MostLeftTest, AnchorsToMinusHalfTheScreenInIntegers) {
    Harness::Options o = Harness::EngineOnly();
    // An odd width shows the integer division: 1081 / 2 gives 540, so the anchor is at -540
    // pixels, not -540.5.
    o.width = 1081;
    o.height = 608;
    Harness h(o);
    GameObject& camGo = GameObject::Create("Main Camera");
    camGo.tag = "MainCamera";
    Camera& cam = camGo.AddComponent<Camera>();
    camGo.AddComponent<MainCameraScript>();
    GameObject& anchored = GameObject::Create("anchored");
    anchored.AddComponent<MostLeft>().offset = {0.5f, 1.0f, 2.0f};
    // The offset is assigned only after the component has been added, so the position has to be
    // worked out in a frame. The x offset is added in world units, while y and z are taken from
    // the offset as they are.
    h.Step();
    const float expectedX = cam.ScreenToWorldPoint({-540.0f, 0, 0}).x + 0.5f;
    EXPECT_NEAR(anchored.transform().position().x, expectedX, 1e-4f);
    EXPECT_FLOAT_EQ(anchored.transform().position().y, 1.0f);
    EXPECT_FLOAT_EQ(anchored.transform().position().z, 2.0f);
}

TEST(CheckInternetScriptTest, ShowsOneHintEachTimeAndNothingWithoutHints) {
    Harness h(Harness::EngineOnly());
    GameObject& panel = GameObject::Create("panel");
    // Kept inactive until the hints are in the list, because the script picks its hint when the
    // panel is activated.
    panel.SetActive(false);
    auto& script = panel.AddComponent<CheckInternetScript>();
    std::vector<GameObject*> hints;
    for (int i = 0; i < 3; ++i) {
        hints.push_back(&GameObject::Create("hint" + std::to_string(i), &panel.transform()));
        script.texts.emplace_back(*hints.back());
    }
    std::set<GameObject*> shown;
    // Each activation must leave exactly one hint on, so the previous one has to be switched off.
    // If the pick is evenly random, the chance that 30 rounds miss one of three hints is about 3 *
    // (2/3)^30, or 1 in 64,000.
    for (int round = 0; round < 30; ++round) {
        panel.SetActive(true);
        int active = 0;
        for (GameObject* hint : hints)
            if (hint->activeSelf()) {
                ++active;
                shown.insert(hint);
            }
        EXPECT_EQ(active, 1);
        panel.SetActive(false);
    }
    EXPECT_EQ(shown.size(), 3u);

    // With an empty list there is nothing to pick, and activation must pass without an error.
    GameObject& empty = GameObject::Create("empty");
    empty.SetActive(false);
    empty.AddComponent<CheckInternetScript>();
    empty.SetActive(true);
    EXPECT_EQ(h.errorCount(), 0);
}

} // namespace
