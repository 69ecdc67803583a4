/*
 * Owns an engine runtime with a null renderer and turns test calls into queued input followed by
 * frames. Boot builds the runtime for both the constructor and Restart, from the same options and
 * data folder. Input is queued before Step, so the frame that runs next can handle it. Log lines
 * arrive through a process-wide sink and collect in log_, which outlives single runs. The Drawn
 * methods read back what the renderer last painted.
 */
#include "support/Harness.hpp"

#include "app/Game.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/TextInput.hpp"
#include "platform/render/RenderModule.hpp"
#include "platform/render/null/NullRenderer.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiModule.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <unistd.h>

namespace testing_support {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The counter separates folders within one process, the process id those of programs running
    // side by side, and the random part guards against leftovers from an earlier process with the
    // same id.
    path_ = std::filesystem::temp_directory_path() /
            ("quillfang-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
             std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

Harness::Harness(Options options) : options_(std::move(options)) {
    // Only a folder made here is removed with the harness; one passed in the options stays, so a
    // later harness can open it again.
    if (options_.dataDir.empty()) {
        ownDir_ = std::make_unique<TempDir>();
        dataDir_ = ownDir_->path();
    } else {
        dataDir_ = options_.dataDir;
    }
    engine::Debug::SetEcho(false);
    // In place before Boot, so lines logged during start-up are kept too.
    engine::Debug::SetSink([this](std::string_view line) { log_.emplace_back(line); });
    Boot();
}

Harness::~Harness() {
    // The runtime goes while the sink still works, so its closing lines reach log_. The sink must
    // then be cleared because it holds this.
    runtime_.reset();
    engine::Debug::SetSink({});
    engine::Debug::SetEcho(true);
}

void Harness::Boot() {
    engine::RuntimeOptions ro;
    ro.dataDir = dataDir_;
    ro.virtualClock = true;
    ro.screenWidth = options_.width;
    ro.screenHeight = options_.height;
    ro.seed = options_.seed;
    runtime_ = std::make_unique<engine::Runtime>(ro);
    Game::AddLayers(*runtime_, std::make_unique<engine::NullRenderer>(options_.measureText));
    if (options_.game) Game::Register();
}

void Harness::Restart() {
    // Destroys the old runtime before the new one is built, so two never share the data folder.
    // log_ is not cleared.
    runtime_.reset();
    Boot();
}

void Harness::Start(const std::string& scene) {
    Game::Start(*runtime_, scene);
    // Without a scene name no frame runs here, and the caller takes the first Step.
    if (!scene.empty()) Step();
}

void Harness::LoadScene(std::string_view name) {
    engine::SceneManager::LoadScene(name);
    Step();
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        runtime_->Frame();
}

void Harness::RunFor(double seconds) {
    // Rounds to the nearest frame: 1.9 s gives 114, 0.01 s gives 1, and 0.005 s gives none.
    Step(static_cast<int>(seconds * 60.0 + 0.5));
}

engine::Vector2 Harness::ToScreen(engine::Vector3 world) const {
    const engine::Camera* cam = engine::Camera::main();
    // With no main camera, world x and y are taken as screen coordinates.
    if (!cam) return {world.x, world.y};
    const engine::Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

void Harness::Touch(engine::Vector3 world) {
    engine::Input::Queue({engine::InputEvent::Type::PointerDown, ToScreen(world)});
    Step();
}

void Harness::Drag(engine::Vector3 world) {
    engine::Input::Queue({engine::InputEvent::Type::PointerMove, ToScreen(world)});
    Step();
}

void Harness::Release(engine::Vector3 world) {
    engine::Input::Queue({engine::InputEvent::Type::PointerUp, ToScreen(world)});
    Step();
}

void Harness::PressKey(engine::KeyCode key) {
    engine::Input::Queue({engine::InputEvent::Type::KeyDown, {}, key});
    Step();
}

void Harness::ReleaseKey(engine::KeyCode key) {
    engine::Input::Queue({engine::InputEvent::Type::KeyUp, {}, key});
    Step();
}

// Each failed check records a test failure and returns before any input is queued, so the test
// itself goes on with the game untouched.
void Harness::Press(std::string_view path) {
    engine::GameObject* go = Find(path);
    if (!go) {
        ADD_FAILURE() << "no active object at " << path;
        return;
    }
    auto* control = go->GetComponent<engine::Selectable>();
    if (!control || !control->isActiveAndEnabled()) {
        ADD_FAILURE() << path << " has no enabled Button or other control";
        return;
    }
    if (!control->IsInteractable()) {
        ADD_FAILURE() << path << " is not interactable";
        return;
    }
    // Where a player taps: the middle of the control's face.
    const engine::Graphic* face =
        control->targetGraphic ? control->targetGraphic.get() : go->GetComponent<engine::Graphic>();
    // Falls back to the object's own rectangle when the control has no graphic to aim at.
    const auto layout = engine::RectTransform::LayoutOf(face ? face->transform() : go->transform());
    const engine::Vector2 centre = layout.toScreen.Apply(layout.rect.center());
    const engine::UiModule* ui = engine::UiModule::Current();
    // Asks the UI which control a pointer at this point would reach. Another answer means the tap
    // would land elsewhere, and the message names the topmost object.
    if (!ui || ui->SelectableAt(centre) != control) {
        engine::GameObject* top = ui ? ui->Raycast(centre) : nullptr;
        ADD_FAILURE() << path << " is covered at its centre by " << (top ? top->name : "nothing");
        return;
    }
    engine::Input::Queue({engine::InputEvent::Type::PointerDown, centre});
    Step();
    engine::Input::Queue({engine::InputEvent::Type::PointerUp, centre});
    Step();
}

void Harness::Type(std::string_view text) {
    engine::TextInput::Queue({engine::TextEdit::Kind::Insert, std::string(text)});
    Step();
}

void Harness::Submit() {
    engine::TextInput::Queue({engine::TextEdit::Kind::Submit, {}});
    Step();
}

const engine::DrawList& Harness::DrawnFrame() const {
    // Boot installs a NullRenderer; with another backend this cast to a reference would throw.
    auto& backend = dynamic_cast<engine::NullRenderer&>(
        runtime_->GetModule<engine::RenderModule>()->renderer());
    return backend.lastFrame();
}

// Commands without a sprite are skipped and repeats are kept, so positions here do not match those
// in the draw list.
std::vector<std::string> Harness::DrawnSprites() const {
    std::vector<std::string> names;
    for (const auto& c : DrawnFrame().commands())
        if (c.sprite) names.push_back(c.sprite->name());
    return names;
}

std::vector<std::string> Harness::DrawnTexts() const {
    std::vector<std::string> texts;
    for (const auto& c : DrawnFrame().commands())
        if (c.text) texts.push_back(c.text->text);
    return texts;
}

engine::GameObject* Harness::Find(std::string_view path) const {
    return engine::GameObject::Find(path);
}

std::string Harness::activeScene() const {
    return engine::SceneManager::GetActiveScene().name;
}

// Searches from the harness's construction on, so a line from before a Restart still counts. The
// text has to lie within one entry.
bool Harness::LogContains(std::string_view text) const {
    for (const auto& line : log_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Comes from the current runtime's world, whereas log_ spans restarts.
int Harness::errorCount() const {
    return runtime_->world().errorCount();
}

} // namespace testing_support
