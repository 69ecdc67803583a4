#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;
struct RoutineState;

// What a suspended routine waits for. Checked by the frame loop.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, Realtime, FixedUpdate, Until, Other };
    Kind kind = Kind::None;
    int frame = 0;      // frame on which the wait began; nothing ends on that frame
    double until = 0.0; // scaled or unscaled time at which a timed wait ends
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> other;
};

// A timed routine: a C++20 coroutine returning Routine. Started by a behaviour, it runs
// synchronously to its first wait and is then resumed by the frame loop after Update.
// `co_await` another Routine runs it inline and continues when it ends; an exception
// thrown inside ends the whole routine and is logged by the frame loop.
class Routine {
  public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{release()}; }

  private:
    Handle handle_;
};

// The running state of one started routine (its stack of nested coroutine frames).
struct RoutineState {
    std::vector<Routine::Handle> stack; // owned frames, innermost last
    RoutineWait wait;
    Behaviour* owner = nullptr;
    bool done = false;
    bool running = false;
    bool stopRequested = false;
    std::exception_ptr error;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();

    // Resumes the innermost frame; runs until the next wait or the end.
    void Resume();
    // Ends the routine; while it runs, it ends at its next wait.
    void Stop();
    void DestroyFrames();
};

// Handle to a started routine, for StopCoroutine and for awaiting it from another routine.
class Coroutine {
  public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool done() const { return !state_ || state_->done; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    bool await_ready() const noexcept { return done(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

  private:
    std::shared_ptr<RoutineState> state_;
};

// Waits scaled game time. 0 seconds ends on the next frame, even at time scale 0; a positive
// wait does not run out while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits unscaled (real) time.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until after the next physics step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the predicate holds; checked once per frame after Update, from the next frame.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

} // namespace engine
