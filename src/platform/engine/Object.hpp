#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Shared liveness flag of one object; handles keep it after the object is freed.
struct LifeToken {
    bool alive = true;
};

// Thrown when code reaches through a handle whose target is gone. The frame loop catches
// it per callback and logs it, so one broken object does not stop the game.
class MissingReferenceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Base of everything the scene holds (game objects and components). Not copyable: objects
// live at one address from creation until they are freed at the end of a frame.
class Object {
  public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // False from the moment Destroy is called on it (or on its owner).
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<LifeToken>& life() const { return life_; }

  private:
    friend class World;
    void MarkDead() { life_->alive = false; }

    std::shared_ptr<LifeToken> life_;
};

// A handle to an object that may be destroyed while the handle is held. Reads empty once
// the target is destroyed; never dangles.
template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            life_ = target->life();
            ptr_ = target;
        }
    }
    Ref(T& target) : life_(target.life()), ptr_(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The target, or nullptr once it is destroyed.
    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T& operator*() const { return *checked(); }
    T* operator->() const { return checked(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* checked() const {
        T* p = get();
        if (!p) throw MissingReferenceError("reference to a destroyed or missing object");
        return p;
    }

    std::shared_ptr<LifeToken> life_;
    T* ptr_ = nullptr;
};

} // namespace engine
