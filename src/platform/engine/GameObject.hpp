#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Transform.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Template;

// A scene object: name, tag, layer, active flag, transform and owned components.
// Created through Create or Instantiate; owned by the world; freed at the end of the frame
// in which it is destroyed (with its children) or its scene is unloaded.
class GameObject final : public Object {
    struct Passkey {};

  public:
    GameObject(Passkey, std::string name, int scene);
    ~GameObject() override;

    // A new active object in the active scene, under parent when given (local pose zero).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Handle of the scene the object belongs to; -1 for objects kept alive across loads.
    int scene() const { return scene_; }
    const Template* sourceTemplate() const { return template_; }

    // Adds a component. Its Awake and OnEnable run at once when the object is active, or
    // when the scene or template being built has been built whole.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (child->gameObject().IsAlive())
                if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().template GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first live active object by name, or by path from a root ("Canvas/PausePanel").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  private:
    friend class World;
    friend class Transform;

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (Transform* child : transform_.children())
            if (child->gameObject().IsAlive())
                child->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    void OnHierarchyChanged(bool wasActiveInHierarchy);

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    int scene_ = 0;
    const Template* template_ = nullptr;
};

inline Transform& Component::transform() const {
    return owner_->transform();
}
inline const std::string& Component::name() const {
    return owner_->name;
}
inline const std::string& Component::tag() const {
    return owner_->tag;
}
inline bool Component::CompareTag(std::string_view t) const {
    return owner_->CompareTag(t);
}
template <class T> T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return owner_->GetComponents<T>();
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}

// Schedules destruction at the end of the frame (after delaySeconds of scaled time when
// given). The target reads as destroyed at once: handles empty, no further callbacks
// except OnDisable and OnDestroy.
void Destroy(GameObject& object, float delaySeconds = 0.0f);
void Destroy(Component& component, float delaySeconds = 0.0f);
// Keeps the object's root alive across scene loads.
void DontDestroyOnLoad(GameObject& object);

// Every live active component of type T (or also inactive ones), in creation order.
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

namespace detail {
const std::vector<std::unique_ptr<GameObject>>& AllObjects();
}

template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (const auto& go : detail::AllObjects()) {
        if (!go->IsAlive() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (T* t : go->GetComponents<T>())
            out.push_back(t);
    }
    return out;
}

} // namespace engine
