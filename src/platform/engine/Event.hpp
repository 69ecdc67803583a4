#pragma once

#include "platform/engine/Object.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A multicast event. Each listener is tied to an owner object and is dropped once its owner
// is destroyed, so a listener never runs on a dead object.
template <class... Args> class Event {
  public:
    void AddListener(const Object& owner, std::function<void(Args...)> fn) {
        listeners_.push_back({owner.life(), std::move(fn)});
    }
    void RemoveListeners(const Object& owner) {
        std::erase_if(listeners_, [&](const Entry& e) { return e.owner == owner.life(); });
    }
    void Invoke(Args... args) {
        std::erase_if(listeners_, [](const Entry& e) { return !e.owner->alive; });
        auto snapshot = listeners_;
        for (auto& e : snapshot)
            if (e.owner->alive) e.fn(args...);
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
