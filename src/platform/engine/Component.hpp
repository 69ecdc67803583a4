#pragma once

#include "platform/engine/Object.hpp"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Something attached to a game object. Owned by the object; freed with it, or at the end of
// the frame in which Destroy was called on it.
class Component : public Object {
  public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

} // namespace engine
