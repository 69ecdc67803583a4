/*
 * Keeps one process-wide record of a controller and its host: BecomeCurrent overwrites it, and
 * Current answers null once the host is gone, without touching the stored pointer.
 */
#include "online/DuelControl.hpp"

#include "platform/engine/Behaviour.hpp"

namespace {

struct RunningDuel {
    engine::Ref<engine::Behaviour> host;
    DuelControl* control = nullptr;
};

RunningDuel& Running() {
    static RunningDuel running;
    return running;
}

} // namespace

DuelControl* DuelControl::Current() {
    const auto& running = Running();
    return running.host.get() ? running.control : nullptr;
}

void DuelControl::BecomeCurrent(engine::Behaviour& host) {
    Running() = {engine::Ref<engine::Behaviour>(host), this};
}
