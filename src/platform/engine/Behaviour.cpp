/*
 * Keeps the routines, registered methods and timers of one behaviour. A routine runs to its first
 * wait inside StartCoroutine, and its state stays in routines_ so that it can be stopped or have
 * its frames destroyed later. Calls by name are only queued here with a due time; nothing in these
 * methods runs them.
 */
#include "platform/engine/Behaviour.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/engine/World.hpp"

#include <algorithm>

namespace engine {

Behaviour::~Behaviour() {
    for (auto& r : routines_)
        r->DestroyFrames();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (IsAlive()) World::Current().Refresh(*this, false);
}

bool Behaviour::isActiveAndEnabled() const {
    return IsAlive() && enabled_ && gameObject().activeInHierarchy();
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    // From here the handle belongs to this function, which must either destroy it or put it on a
    // state's stack.
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!IsAlive() || !gameObject().activeInHierarchy()) {
        h.destroy();
        World::Current().ReportError("routine not started: " + gameObject().name +
                                     " is inactive or destroyed");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->owner = this;
    state->stack.push_back(h);
    h.promise().state = state.get();
    // The state is listed before it first runs, because the routine's opening steps may already
    // call StopAllCoroutines on this behaviour. The local pointer keeps the state alive if that
    // empties the list.
    routines_.push_back(state);
    state->Resume();
    if (state->error) {
        try {
            std::rethrow_exception(state->error);
        } catch (const std::exception& e) {
            World::Current().ReportError("routine of " + gameObject().name + ": " + e.what());
        } catch (...) {
            World::Current().ReportError("routine of " + gameObject().name);
        }
        state->error = nullptr;
    }
    return Coroutine(state);
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
    if (!routine.state()) return;
    routine.state()->Stop();
    // A state that still counts as running after Stop keeps its place in the list.
    if (!routine.state()->running)
        std::erase_if(routines_, [&](const auto& r) { return r == routine.state(); });
}

void Behaviour::StopAllCoroutines() {
    // Stopping works on a moved-out list, so code that starts or stops routines meanwhile cannot
    // disturb the loop.
    auto routines = std::move(routines_);
    routines_.clear();
    for (auto& r : routines)
        r->Stop();
}

void Behaviour::RegisterInvokable(std::string name, std::function<void()> method) {
    invokables_[std::move(name)] = std::move(method);
}

void Behaviour::Invoke(std::string_view name, float delaySeconds) {
    // The due time is absolute: at 10 s, a delay of 0.5 gives 10.5. The frame of the request is
    // kept with it.
    timers_.push_back(
        {std::string(name), Time::timeAsDouble() + delaySeconds, -1.0f, Time::frameCount()});
}

void Behaviour::InvokeRepeating(std::string_view name, float delaySeconds, float rateSeconds) {
    // A rate of 0 or less would fire every frame; treat it as one physics step.
    const float rate = rateSeconds > 0.0f ? rateSeconds : Time::fixedDeltaTime();
    timers_.push_back(
        {std::string(name), Time::timeAsDouble() + delaySeconds, rate, Time::frameCount()});
}

void Behaviour::CancelInvoke() {
    timers_.clear();
}

void Behaviour::CancelInvoke(std::string_view name) {
    std::erase_if(timers_, [&](const InvokeTimer& t) { return t.name == name; });
}

bool Behaviour::IsInvoking() const {
    return !timers_.empty();
}

bool Behaviour::IsInvoking(std::string_view name) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const InvokeTimer& t) { return t.name == name; });
}

} // namespace engine
