#pragma once

#include "battle/GameManager.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/Vector3.hpp"

#include <filesystem>
#include <memory>
#include <vector>

// The endless battle booted headless on the null backend in a fresh data folder, for timing
// its frames. The player cannot fall while it runs.
class BenchBattle {
  public:
    BenchBattle();
    ~BenchBattle();
    BenchBattle(const BenchBattle&) = delete;
    BenchBattle& operator=(const BenchBattle&) = delete;

    GameManager& gm() { return *gm_; }
    // Runs one frame with the player kept alive.
    void Frame();
    // Removes the standing archers.
    void ClearArchers();
    // Puts an archer of the first kind at a point of the right half.
    void AddArcher(engine::Vector3 at);
    // Keeps about count launched arrows in flight: replaces the oldest after a second.
    void KeepArrowsInFlight(int count);
    int arrowsInFlight() const;
    // Removes the enemy arrows stuck in the player, so the battle stays the same size.
    void PullOutArrows();
    // Pointer input at a world point, through the main camera, for the next frame.
    void Pointer(engine::InputEvent::Type type, engine::Vector3 world);

  private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::Runtime> runtime_;
    GameManager* gm_ = nullptr;
    struct Flying {
        engine::Ref<engine::GameObject> arrow;
        int bornFrame = 0;
    };
    std::vector<Flying> flying_;
    int frame_ = 0;
};
