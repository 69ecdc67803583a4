/*
 * Turns skeleton data into a tree of objects and animates it. Build creates bones, then slot
 * sprites under them; Play picks a clip, and Update advances the clock and has Pose lay the clip's
 * changes over the setup pose. The bone objects keep the index order of the data's bones, which
 * Pose and Bone rely on.
 */
#include "platform/anim/Armature.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <stdexcept>

namespace engine {
namespace {

void Place(Transform& t, const BonePose& pose) {
    t.SetLocalPosition(Vector3(pose.position));
    t.SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, pose.rotation));
    t.SetLocalScale({pose.scale.x, pose.scale.y, 1.0f});
}

} // namespace

Armature& Armature::Build(std::shared_ptr<const SkeletonData> data, const TextureAtlas& atlas,
                          std::string_view name, Transform* parent, int baseSortingOrder) {
    const ArmatureData* armature = data ? data->Armature(name) : nullptr;
    if (!armature) throw std::runtime_error("no armature named " + std::string(name));
    GameObject& root = GameObject::Create(std::string(name), parent);
    std::vector<Ref<GameObject>> bones;
    for (const SkeletonBone& bone : armature->bones) {
        // Parents are listed before their children in parsed data, so the parent's object already
        // exists here.
        Transform* under = bone.parent >= 0 ? &bones[static_cast<size_t>(bone.parent)]->transform()
                                            : &root.transform();
        GameObject& go = GameObject::Create(bone.name, under);
        Place(go.transform(), bone.setup);
        bones.emplace_back(go);
    }
    for (const SkeletonSlot& slot : armature->slots) {
        GameObject& go =
            GameObject::Create(slot.name, &bones[static_cast<size_t>(slot.bone)]->transform());
        Place(go.transform(), slot.offset);
        auto& sprite = go.AddComponent<SpriteRenderer>();
        sprite.SetSprite(atlas.SpriteFor(slot.image));
        sprite.sortingOrder = baseSortingOrder + slot.order;
    }
    Armature& self = root.AddComponent<Armature>();
    // Shares ownership of the data, which armature_ and clip_ point into; without it they could
    // dangle.
    self.source_ = std::move(data);
    self.armature_ = armature;
    self.bones_ = std::move(bones);
    return self;
}

void Armature::Play(std::string_view clip, int times) {
    clip_ = armature_->Clip(clip);
    // The name is recorded even when the armature has no such clip.
    last_ = std::string(clip);
    clock_ = 0.0f;
    timesLeft_ = times;
    playing_ = clip_ != nullptr;
    // Shows the first pose at once instead of waiting for the next update.
    if (playing_) Pose(0.0f);
}

void Armature::Stop() {
    playing_ = false;
}

float Armature::Duration(std::string_view clip) const {
    const SkeletonClip* c = armature_->Clip(clip);
    return c ? c->duration : 0.0f;
}

Transform* Armature::Bone(std::string_view name) const {
    const int i = armature_->BoneIndex(name);
    GameObject* bone = i >= 0 ? bones_[static_cast<size_t>(i)].get() : nullptr;
    return bone ? &bone->transform() : nullptr;
}

void Armature::Dispose() {
    engine::Destroy(gameObject());
}

void Armature::Update() {
    if (!playing_) return;
    clock_ += Time::deltaTime();
    const float length = clip_->duration;
    if (clock_ >= length) {
        // The last round ends exactly on the final pose. A clip of zero length ends here too,
        // whatever its count, which keeps the division below from dividing by zero.
        if (timesLeft_ == 1 || length <= 0.0f) {
            Pose(length);
            playing_ = false;
            return;
        }
        if (timesLeft_ > 1) --timesLeft_;
        // Drops whole rounds and keeps the remainder, so the rhythm holds: 2.3 seconds into a 1
        // second clip becomes 0.3.
        clock_ -= length * static_cast<float>(static_cast<int>(clock_ / length));
    }
    Pose(clock_);
}

void Armature::Pose(float time) {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const SkeletonBone& bone = armature_->bones[i];
        const BonePose change = clip_->Sample(static_cast<int>(i), time);
        BonePose pose;
        // Positions and rotations add to the setup while scales multiply: 30 degrees with a change
        // of 15 gives 45, and scale 2 with 0.5 gives 1.
        pose.position = bone.setup.position + change.position;
        pose.rotation = bone.setup.rotation + change.rotation;
        pose.scale = {bone.setup.scale.x * change.scale.x, bone.setup.scale.y * change.scale.y};
        if (GameObject* go = bones_[i].get()) Place(go->transform(), pose);
    }
}

} // namespace engine
