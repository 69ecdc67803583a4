/*
 * Implements the parts of a scene object that depend on the world. Creation, destruction and
 * attachment notices go to the current World, while active state and searches are worked out here
 * by walking parent links and the world's object list. An object is active only if it and each
 * ancestor have their own flag set, so SetActive and OnHierarchyChanged carry the earlier
 * effective state to the world, which then sees both sides of the change.
 */
#include "platform/engine/GameObject.hpp"

#include "platform/engine/World.hpp"

namespace engine {

GameObject::GameObject(Passkey, std::string n, int scene)
    : name(std::move(n)), transform_(*this), scene_(scene) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    // Must be read before the flag changes. Under an inactive parent the effective state is false
    // both before and after.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    if (IsAlive()) World::Current().OnActiveChanged(*this, was);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set before OnAttached because component accessors such as transform()
    // dereference it. Moving the unique_ptr leaves the component at its address, so c stays valid.
    c.owner_ = this;
    components_.push_back(std::move(component));
    World::Current().OnAttached(*this, c);
}

void GameObject::OnHierarchyChanged(bool wasActiveInHierarchy) {
    if (!IsAlive()) return;
    World& w = World::Current();
    if (Transform* p = transform_.parent()) {
        const int scene = p->root().gameObject().scene_;
        // Breadth-first list that grows while it is walked, hence the index instead of iterators.
        std::vector<GameObject*> subtree{this};
        for (size_t i = 0; i < subtree.size(); ++i) {
            subtree[i]->scene_ = scene;
            for (Transform* child : subtree[i]->transform_.children())
                subtree.push_back(&child->gameObject());
        }
    }
    w.OnActiveChanged(*this, wasActiveInHierarchy);
}

GameObject* GameObject::Find(std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& go : World::Current().objects()) {
        if (!go->IsAlive() || !go->activeInHierarchy() || go->name != head) continue;
        if (slash == std::string_view::npos) return go.get();
        // A path must start at a root. If this root lacks the rest of the path, the loop tries the
        // next object with the same name.
        if (go->transform_.parent()) continue;
        if (Transform* t = go->transform_.Find(path.substr(slash + 1));
            t && t->gameObject().activeInHierarchy())
            return &t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    for (const auto& go : World::Current().objects())
        if (go->IsAlive() && go->activeInHierarchy() && go->tag == t) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (const auto& go : World::Current().objects())
        if (go->IsAlive() && go->activeInHierarchy() && go->tag == t) out.push_back(go.get());
    return out;
}

void Destroy(GameObject& object, float delaySeconds) {
    World::Current().Destroy(object, delaySeconds);
}

void Destroy(Component& component, float delaySeconds) {
    World::Current().Destroy(component, delaySeconds);
}

void DontDestroyOnLoad(GameObject& object) {
    World::Current().DontDestroyOnLoad(object);
}

namespace detail {
const std::vector<std::unique_ptr<GameObject>>& AllObjects() {
    return World::Current().objects();
}
} // namespace detail

} // namespace engine
