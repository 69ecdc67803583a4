#pragma once

#include "platform/engine/Behaviour.hpp"

#include <string_view>

// The one short notice that the stored progress could not be used as it was: shown over the
// first screen after the start-up scene for a few seconds, then gone for the run.
class StoreNotice : public engine::Behaviour {
  public:
    static constexpr const char* kTextKey = "STORE_DAMAGED";
    static constexpr std::string_view kText =
        "Your saved progress was damaged; what could be read was kept.";
    static constexpr float kSeconds = 6.0f;

    // Adds the notice to the run when the settings store was recovered or lives in memory.
    static void AddIfNeeded();

  protected:
    void Update() override;

  private:
    void Show();

    bool shown_ = false;
    double shownAt_ = 0.0;
};
