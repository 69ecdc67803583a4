/*
 * Keeps a tree of transforms in which only local position, rotation and scale are stored. World
 * values are worked out on each read by walking up the parents, and the setters turn world values
 * back into local ones. A link is held on both sides, parent_ and the parent's children_, which
 * must change together.
 */
#include "platform/engine/Transform.hpp"

#include "platform/engine/GameObject.hpp"

#include <algorithm>

namespace engine {

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    return Vector3::Scale(parent_->lossyScale(), localScale_);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = Quaternion::Inverse(rotation()) * (world - position());
    const Vector3 s = lossyScale();
    // An axis scaled to 0 has no inverse, so its coordinate becomes 0 rather than infinite.
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(p.x, s.x), div(p.y, s.y), div(p.z, s.z)};
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    // Hanging a transform below its own descendant would close a loop, and the walks up to the
    // root would never end.
    if (parent && parent->IsChildOf(*this)) return;
    // The world values and the active state depend on the old parent, so they are read before the
    // link changes.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 2 under a parent scale of 4 gives local 0.5; under a parent scale of 0 it
        // stays 2.
        auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    owner_->OnHierarchyChanged(wasActive);
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (!child->owner_->IsAlive() || child->owner_->name != head) continue;
        if (slash == std::string_view::npos) return child;
        // When the rest of the path is not found here, the search goes on with later siblings of
        // the same name.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts in the list without this transform: moving A to 2 in A, B, C, D gives B, C,
    // A, D. SetAsLastSibling passes 4 there, which is clamped to 3.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

} // namespace engine
