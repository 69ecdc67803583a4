/*
 * Places its object at a named bone's offset point, optionally turned with it; without an armature
 * or bone it stays put.
 */
#include "platform/anim/BoneFollower.hpp"

#include "platform/anim/Armature.hpp"
#include "platform/engine/GameObject.hpp"

namespace engine {

void BoneFollower::Follow() {
    const Armature* a = armature.get();
    const Transform* b = a ? a->Bone(bone) : nullptr;
    if (!b) return;
    transform().SetPosition(b->TransformPoint(offset));
    if (followRotation) transform().SetRotation(b->rotation());
}

} // namespace engine
