#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Vector3.hpp"

#include <string>

namespace engine {

class Armature;

// Keeps its object on a bone of an armature (at an offset in the bone's frame), after the
// armature has posed its bones each frame; a collider on the object moves with the bone.
class BoneFollower final : public Behaviour {
  public:
    Ref<Armature> armature;
    std::string bone;
    Vector3 offset;
    // Whether the object turns with the bone too.
    bool followRotation = true;

    // Moves the object to the bone now.
    void Follow();

  protected:
    void LateUpdate() override { Follow(); }
};

} // namespace engine
