/*
 * Boots the battle scene on the null renderer with a virtual clock and a fixed seed, then lets a
 * benchmark drive it frame by frame. The constructor starts the runtime and keeps a plain pointer
 * to the game manager, which the other calls use while the runtime lives. Frame advances a counter
 * that KeepArrowsInFlight reads to age arrows and space out launches, so a caller that wants a
 * steady number of arrows calls the two in turn.
 */
#include "BenchBattle.hpp"

#include "app/Game.hpp"
#include "core/InventoryController.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Template.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/null/NullRenderer.hpp"

#include <random>
#include <string>

namespace {
constexpr int kArrowLifeFrames = 60;
}

BenchBattle::BenchBattle() {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() /
              ("quillfang-bench-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(folder_);
    engine::Debug::SetEcho(false);
    engine::RuntimeOptions options;
    options.dataDir = folder_;
    options.virtualClock = true;
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    options.seed = 7;
    runtime_ = std::make_unique<engine::Runtime>(options);
    Game::AddLayers(*runtime_, std::make_unique<engine::NullRenderer>());
    Game::Register();
    Game::Start(*runtime_, "SingleMain");
    runtime_->Frame();
    InventoryController::instance()->currentCharacter = CharacterType::Bogatyr;
    InventoryController::instance()->currentItems = {ItemType::Yorick_Skull};
    for (int i = 0; i < 3; ++i)
        runtime_->Frame();
    gm_ = GameManager::instance();
}

BenchBattle::~BenchBattle() {
    // The runtime goes first because the folder removed below is its data directory.
    runtime_.reset();
    engine::Debug::SetEcho(true);
    std::filesystem::remove_all(folder_);
}

void BenchBattle::Frame() {
    gm_->playerHealth = 200;
    runtime_->Frame();
    ++frame_;
}

void BenchBattle::ClearArchers() {
    for (const auto& archer : gm_->activeEnemies)
        if (archer) engine::Destroy(*archer);
    gm_->activeEnemies.clear();
    // This frame goes to the runtime directly, so frame_, the clock of the arrows, does not move.
    runtime_->Frame();
}

void BenchBattle::AddArcher(engine::Vector3 at) {
    const engine::Template* archer = engine::Resources::Load("Single/JointEnemyGreenLastNew");
    if (archer)
        gm_->activeEnemies.emplace_back(
            engine::Instantiate(*archer, at, engine::Quaternion::identity()));
}

void BenchBattle::KeepArrowsInFlight(int count) {
    // Forgets entries whose arrow is already gone, and destroys arrows that have reached 60 frames
    // of age.
    std::erase_if(flying_, [&](Flying& f) {
        if (f.arrow && frame_ - f.bornFrame < kArrowLifeFrames) return false;
        if (f.arrow) engine::Destroy(*f.arrow);
        return true;
    });
    const engine::Template* arrow = engine::Resources::Load("Single/enemyArrowStatePrefab");
    if (!arrow) return;
    // Launches spread over the arrows' life, so about as many land as start each frame.
    const int due = count * (frame_ % kArrowLifeFrames + 1) / kArrowLifeFrames -
                    count * (frame_ % kArrowLifeFrames) / kArrowLifeFrames;
    // The rounding makes the launches add up to count over 60 frames: with count 10, phases 0 to 4
    // give 0 and phase 5 gives 10 * 6 / 60 - 10 * 5 / 60 = 1. The size check holds back a launch
    // while count arrows are still listed.
    for (int i = 0; i < due && static_cast<int>(flying_.size()) < count; ++i) {
        const float lane = static_cast<float>(flying_.size() % 8);
        engine::GameObject& go = engine::Instantiate(*arrow, {7.0f, -1.0f + 0.4f * lane, 0.0f},
                                                     engine::Quaternion::identity());
        if (auto* body = go.GetComponent<engine::Rigidbody2D>())
            body->SetVelocity({-6.0f - 0.3f * lane, 7.0f});
        flying_.push_back({go, frame_});
    }
}

int BenchBattle::arrowsInFlight() const {
    int n = 0;
    for (const Flying& f : flying_)
        if (f.arrow) ++n;
    return n;
}

void BenchBattle::PullOutArrows() {
    // Arrows are looked for among the children of the player's parts. The inner loop walks a copy
    // of the list, so destroying an arrow cannot disturb it.
    for (engine::Transform* part : gm_->player->transform().children())
        for (engine::Transform* stuck : std::vector(part->children()))
            if (stuck->gameObject().CompareTag("EnemyArrow")) engine::Destroy(stuck->gameObject());
}

void BenchBattle::Pointer(engine::InputEvent::Type type, engine::Vector3 world) {
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vector3 s = camera ? camera->WorldToScreenPoint(world) : world;
    engine::Input::Queue({type, {s.x, s.y}});
}
