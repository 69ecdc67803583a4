#pragma once

#include "platform/engine/GameObject.hpp"

// Base of the controllers reached through a static instance. The first live object of a
// type to wake takes the instance; a later one removes its own component (its object stays)
// and the instance keeps the earlier object. An instance whose object was destroyed reads
// empty, so the next object of the type to wake takes its place.
template <class T> class SingletonBehaviour : public engine::Behaviour {
  public:
    // The live instance, or nullptr before any object of T has woken or after it is gone.
    static T* instance() { return instance_.get(); }

  protected:
    void Awake() override { ClaimInstance(); }

    // The waking rule. Returns false when this component was a duplicate and is destroyed;
    // a subclass with its own waking step runs this first.
    bool ClaimInstance() {
        T* self = static_cast<T*>(this);
        if (T* current = instance_.get(); current && current != self) {
            engine::Destroy(*this);
            return false;
        }
        instance_ = engine::Ref<T>(self);
        return true;
    }

  private:
    static inline engine::Ref<T> instance_;
};
