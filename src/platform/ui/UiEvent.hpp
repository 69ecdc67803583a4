#pragma once

#include "platform/engine/Object.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// The listeners of an interface event (a click, a changed value), called in the order they
// were added. A listener added with an owner is dropped once the owner is destroyed.
template <class... Args> class UiEvent {
  public:
    void AddListener(std::function<void(Args...)> fn) {
        listeners_.push_back({nullptr, std::move(fn)});
    }
    void AddListener(const Object& owner, std::function<void(Args...)> fn) {
        listeners_.push_back({owner.life(), std::move(fn)});
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Listeners added or removed while it runs take effect from the next call.
    void Invoke(Args... args) {
        std::erase_if(listeners_, [](const Entry& e) { return e.owner && !e.owner->alive; });
        const auto snapshot = listeners_;
        for (const auto& e : snapshot)
            if (!e.owner || e.owner->alive) e.fn(args...);
    }

  private:
    struct Entry {
        std::shared_ptr<LifeToken> owner;
        std::function<void(Args...)> fn;
    };
    std::vector<Entry> listeners_;
};

} // namespace engine
