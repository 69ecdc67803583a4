/*
 * Remembers the running battle's controller as a raw pointer paired with a reference to its host.
 * Current hands the pointer out only while that host exists.
 */
#include "battle/BattleControl.hpp"

#include "platform/engine/Behaviour.hpp"

namespace {

struct Current {
    engine::Ref<engine::Behaviour> host;
    BattleControl* control = nullptr;
};

Current& Running() {
    static Current current;
    return current;
}

} // namespace

BattleControl* BattleControl::Current() {
    const auto& running = Running();
    return running.host.get() ? running.control : nullptr;
}

void BattleControl::BecomeCurrent(engine::Behaviour& host) {
    // A later call replaces the pair, so the last controller to register is the current one.
    Running() = {engine::Ref<engine::Behaviour>(host), this};
}
