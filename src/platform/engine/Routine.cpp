/*
 * Runs nested coroutines as one routine whose frames sit on a stack in RoutineState, innermost
 * last. Awaiting a child pushes its frame and jumps into it; a normal end pops it and jumps back
 * to the parent. Each wait type records in the shared state what the routine is waiting for and
 * the frame count at which it began.
 */
#include "platform/engine/Routine.hpp"

#include "platform/engine/Time.hpp"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    RoutineState* s = p.state;
    if (!s) return std::noop_coroutine();
    if (p.error || !p.parent) {
        // The outermost frame ended, or a frame threw: the whole routine ends here and its
        // frames are freed by its state.
        if (p.error && !s->error) s->error = p.error;
        s->done = true;
        return std::noop_coroutine();
    }
    // The parent handle is copied out first because p lives inside the frame that destroy() frees.
    std::coroutine_handle<> parent = p.parent;
    s->stack.pop_back();
    h.destroy();
    return parent;
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    RoutineState* s = parent.promise().state;
    // Sharing the state lets a wait at any depth land in the same record, and Resume then
    // continues the innermost frame.
    child.promise().state = s;
    child.promise().parent = parent;
    s->stack.push_back(child);
    return child;
}

RoutineState::~RoutineState() {
    DestroyFrames();
}

void RoutineState::DestroyFrames() {
    while (!stack.empty()) {
        Routine::Handle h = stack.back();
        stack.pop_back();
        h.destroy();
    }
}

void RoutineState::Resume() {
    if (done || stack.empty()) return;
    // Cleared before resuming, since the frame writes its next wait while it runs.
    wait = RoutineWait{};
    running = true;
    stack.back().resume();
    running = false;
    // A stop requested from inside the routine takes effect here, once the frame has suspended;
    // destroying a coroutine that is still executing is undefined behaviour.
    if (done || stopRequested) {
        done = true;
        DestroyFrames();
    }
}

void RoutineState::Stop() {
    if (running) {
        stopRequested = true;
        return;
    }
    done = true;
    DestroyFrames();
}

namespace {
RoutineState& StateOf(Routine::Handle h) {
    return *h.promise().state;
}
} // namespace

void Coroutine::await_suspend(Routine::Handle h) const {
    auto& w = StateOf(h).wait;
    w.kind = RoutineWait::Kind::Other;
    w.frame = Time::frameCount();
    w.other = state_;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    auto& w = StateOf(h).wait;
    w.kind = RoutineWait::Kind::Seconds;
    w.frame = Time::frameCount();
    // The deadline is absolute: 2.5 seconds requested at time 10 gives 12.5.
    w.until = Time::timeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    auto& w = StateOf(h).wait;
    w.kind = RoutineWait::Kind::Realtime;
    w.frame = Time::frameCount();
    w.until = Time::unscaledTimeAsDouble() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& w = StateOf(h).wait;
    w.kind = RoutineWait::Kind::NextFrame;
    w.frame = Time::frameCount();
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    auto& w = StateOf(h).wait;
    w.kind = RoutineWait::Kind::FixedUpdate;
    w.frame = Time::frameCount();
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& w = StateOf(h).wait;
    w.kind = RoutineWait::Kind::Until;
    w.frame = Time::frameCount();
    w.predicate = predicate;
}

void WaitWhile::await_suspend(Routine::Handle h) const {
    auto& w = StateOf(h).wait;
    w.kind = RoutineWait::Kind::Until;
    w.frame = Time::frameCount();
    // Reuses the Until kind by negating the condition; the lambda holds its own copy of the
    // predicate, so it does not depend on this awaiter.
    w.predicate = [p = predicate] { return !p(); };
}

} // namespace engine
