#pragma once

#include "platform/engine/Runtime.hpp"

#include <memory>

namespace engine {

// The current runtime's module of type T, added to it on first use. Not from inside a
// module hook: the runtime is walking its modules then.
template <class T> T& FindOrAddModule() {
    Runtime& runtime = Runtime::Current();
    if (T* found = runtime.GetModule<T>()) return *found;
    auto owned = std::make_unique<T>();
    T& module = *owned;
    runtime.AddModule(std::move(owned));
    return module;
}

} // namespace engine
