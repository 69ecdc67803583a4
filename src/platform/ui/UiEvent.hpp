#pragma once

#include "platform/engine/Event.hpp"

namespace engine {

// The listeners of an interface event (a click, a changed value).
template <class... Args> class UiEvent : public Event<Args...> {
  public:
    void RemoveAllListeners() { this->Clear(); }
};

} // namespace engine
