#pragma once

#include "platform/engine/Object.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A multicast event, calling its listeners in the order they were added. A listener tied to
// an owner object is dropped once its owner is destroyed, so it never runs on a dead object;
// one added without an owner stays until the event is cleared.
template <class... Args> class Event {
  public:
    void AddListener(std::function<void(Args...)> fn) {
        listeners_.push_back({nullptr, std::move(fn)});
    }
    void AddListener(const Object& owner, std::function<void(Args...)> fn) {
        listeners_.push_back({owner.life(), std::move(fn)});
    }
    void RemoveListeners(const Object& owner) {
        std::erase_if(listeners_, [&](const Entry& e) { return e.owner == owner.life(); });
    }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Listeners added or removed while it runs take effect from the next call.
    void Invoke(Args... args) {
        std::erase_if(listeners_, [](const Entry& e) { return e.owner && !e.owner->alive; });
        const auto snapshot = listeners_;
        for (const auto& e : snapshot)
            if (!e.owner || e.owner->alive) e.fn(args...);
    }
    void Clear() { listeners_.clear(); }

  private:
    struct Entry {
        std::shared_ptr<LifeToken> owner;
        std::function<void(Args...)> fn;
    };
    std::vector<Entry> listeners_;
};

} // namespace engine
