#pragma once

#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Vector3.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

// A builder of an object tree, loaded by resource path ("Single/arrowNormal").
class Template {
  public:
    using Builder = std::function<void(GameObject& root)>;
    Template(std::string path, Builder builder)
        : path_(std::move(path)), builder_(std::move(builder)) {}
    const std::string& path() const { return path_; }
    void Build(GameObject& root) const { builder_(root); }

  private:
    std::string path_;
    Builder builder_;
};

class Resources {
  public:
    static void Register(std::string path, Template::Builder builder);
    // The template registered under path, or nullptr (logged) when there is none.
    static const Template* Load(std::string_view path);
};

// Builds a fresh copy of the template; every object of the copy wakes once it is built whole.
// Without a pose the copy keeps the pose its builder gives it (under parent when given).
GameObject& Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject& Instantiate(const Template& original, Transform* parent = nullptr);
// Copies a live object built from a template: the same template is built anew with the
// original's name, tag, layer, local pose and active flag.
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

} // namespace engine
