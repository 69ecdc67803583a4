/*
 * Registers templates with the current World and builds objects from them. Instantiating a
 * template passes the pose to World::Build as pointers, where null leaves the builder's own pose.
 * Copying a live object runs its source template again and then carries over the root's own
 * values.
 */
#include "platform/engine/Template.hpp"

#include "platform/engine/World.hpp"

namespace engine {

void Resources::Register(std::string path, Template::Builder builder) {
    World::Current().RegisterTemplate(std::move(path), std::move(builder));
}

const Template* Resources::Load(std::string_view path) {
    const Template* t = World::Current().FindTemplate(path);
    if (!t) World::Current().ReportError("no template at " + std::string(path));
    return t;
}

GameObject& Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return World::Current().Build(original, parent, &position, &rotation);
}

GameObject& Instantiate(const Template& original, Transform* parent) {
    return World::Current().Build(original, parent, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    GameObject& copy = Instantiate(original, parent);
    // The pose is in world space and replaces the local one taken from the original.
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(rotation);
    return copy;
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    World& w = World::Current();
    const Template* t = original.sourceTemplate();
    if (!t) {
        w.ReportError("cannot copy " + original.name + ": it was not built from a template");
        // The caller gets a reference, so even this failure must return an object; it shares only
        // the name.
        return w.CreateObject(original.name, parent);
    }
    w.BeginBatch();
    GameObject& copy = w.Build(*t, parent, nullptr, nullptr);
    // Only the root's values are copied. Later changes to the original's children do not carry
    // over.
    copy.name = original.name;
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.transform().SetLocalPosition(original.transform().localPosition());
    copy.transform().SetLocalRotation(original.transform().localRotation());
    copy.transform().SetLocalScale(original.transform().localScale());
    copy.SetActive(original.activeSelf());
    w.EndBatch();
    return copy;
}

} // namespace engine
