/*
 * Checks that the first frame of a loaded scene also hands the renderer what its hidden objects
 * would paint. One builder is registered under two scene names; the test loads a scene, steps, and
 * reads the warm-up count and the hidden list from the null backend. The visible frame is compared
 * as well, so each object must turn up in the right one of the two lists.
 */
#include "support/Harness.hpp"

#include "core/MainCameraScript.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/render/RenderModule.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/null/NullRenderer.hpp"
#include "platform/ui/DefaultControls.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using testing_support::Harness;

namespace {

// Needs a running Harness. The cast to a reference throws if another kind of renderer is in use.
const NullRenderer& Backend() {
    return dynamic_cast<const NullRenderer&>(RenderModule::Current()->renderer());
}

// Gives one name per draw command, in paint order.
std::vector<std::string> Objects(const DrawList& list) {
    std::vector<std::string> names;
    for (const auto& c : list.commands())
        names.push_back(c.object);
    return names;
}

// A scene with a shown and a hidden sprite, and a canvas whose panel is closed.
void BuildScene() {
    GameObject& cam = GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    cam.AddComponent<MainCameraScript>();
    GameObject::Create("shownSprite").AddComponent<SpriteRenderer>().SetSprite("ui_button");
    auto& hidden = GameObject::Create("hiddenSprite").AddComponent<SpriteRenderer>();
    hidden.SetSprite("ui_button");
    hidden.gameObject().SetActive(false);
    GameObject& canvas = DefaultControls::CreateCanvas();
    DefaultControls::CreateText(canvas.transform(), "Title", "Hello", 40);
    Image& panel = DefaultControls::CreateImage(canvas.transform(), "Panel", Color::white());
    DefaultControls::CreateText(panel.transform(), "PanelText", "Continue?", 40);
    // Closing the panel hides its text as well: PanelText stays active itself but has an inactive
    // parent.
    panel.gameObject().SetActive(false);
}

TEST(SceneWarmUp, AScenesFirstFrameHandsWhatItsHiddenObjectsAndPanelsWouldPaint) {
    Harness h{Harness::EngineOnly()};
    SceneManager::Register("Warm", BuildScene);
    // The same content under a second name, so loading it later is a real change of scene.
    SceneManager::Register("Other", BuildScene);
    h.LoadScene("Warm");
    // Read after the load and before the first frame, so the increase belongs to that step.
    const int before = Backend().warmUps();
    h.Step();
    EXPECT_EQ(Backend().warmUps(), before + 1);
    auto hidden = Objects(Backend().lastWarmHidden());
    // The order is not under test, so both lists are sorted; capitals come before small letters,
    // which puts Panel ahead of hiddenSprite.
    std::sort(hidden.begin(), hidden.end());
    EXPECT_EQ(hidden, (std::vector<std::string>{"Panel", "PanelText", "hiddenSprite"}));
    auto shown = Objects(h.DrawnFrame());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"Title", "shownSprite"}));

    h.Step(5);
    EXPECT_EQ(Backend().warmUps(), before + 1) << "only a scene's first frame warms";
    h.LoadScene("Other");
    h.Step();
    EXPECT_EQ(Backend().warmUps(), before + 2);
    EXPECT_EQ(h.errorCount(), 0);
}

} // namespace
