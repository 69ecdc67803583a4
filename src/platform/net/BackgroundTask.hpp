#pragma once

#include "platform/engine/Routine.hpp"

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

namespace engine {

// One piece of blocking work run on a thread of its own, its result picked up by the main
// thread. The work must not touch game state or the log; it gets copies of what it needs.
// The thread keeps the task alive, so dropping every handle while it runs is safe (the
// result is then thrown away when the work ends).
template <class T> class BackgroundTask : public std::enable_shared_from_this<BackgroundTask<T>> {
  public:
    // An exception that leaves work ends the task with failed(what) as its result.
    static std::shared_ptr<BackgroundTask> Run(std::function<T()> work,
                                               std::function<T(std::string_view)> failed) {
        auto task = std::shared_ptr<BackgroundTask>(new BackgroundTask());
        std::thread([task, work = std::move(work), failed = std::move(failed)] {
            try {
                task->result_.emplace(work());
            } catch (const std::exception& error) {
                task->result_.emplace(failed(error.what()));
            } catch (...) {
                task->result_.emplace(failed("unknown error"));
            }
            task->done_.store(true, std::memory_order_release);
        }).detach();
        return task;
    }

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // The work's answer; only once isDone().
    const T& result() const { return *result_; }
    // For routines: co_await task->Wait();
    WaitUntil Wait() const {
        return WaitUntil{[self = this->shared_from_this()] { return self->isDone(); }};
    }

  private:
    BackgroundTask() = default;

    std::atomic<bool> done_{false};
    std::optional<T> result_;
};

} // namespace engine
