#pragma once

#include "platform/anim/SkeletonData.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// A skeletal figure built from skeleton data: an object per bone (children under their parent
// bones), a sprite per slot, and clips that move the bones in scaled game time.
class Armature final : public Behaviour {
  public:
    // Builds the armature named name as a new object under parent (the scene's root when
    // none), its sprites drawn from baseSortingOrder on. Throws std::runtime_error when the
    // data holds no such armature.
    static Armature& Build(std::shared_ptr<const SkeletonData> data, const TextureAtlas& atlas,
                           std::string_view name, Transform* parent = nullptr,
                           int baseSortingOrder = 0);

    // Plays a clip from its start, times over (0: for ever), in place of the one playing.
    // An unknown name stops the armature where it stands.
    void Play(std::string_view clip, int times = 1);
    // Stops every clip; the bones keep the pose they have.
    void Stop();
    bool isPlaying() const { return playing_; }
    // The clip played last (empty before the first).
    const std::string& lastAnimationName() const { return last_; }
    // A clip's length in seconds; 0 for a clip the armature lacks.
    float Duration(std::string_view clip) const;
    // The object of a bone, or nullptr.
    Transform* Bone(std::string_view name) const;
    const ArmatureData& data() const { return *armature_; }
    // Destroys the armature's object.
    void Dispose();

  protected:
    void Update() override;

  private:
    void Pose(float time);

    std::shared_ptr<const SkeletonData> source_;
    const ArmatureData* armature_ = nullptr;
    std::vector<Ref<GameObject>> bones_;
    const SkeletonClip* clip_ = nullptr;
    std::string last_;
    float clock_ = 0.0f;
    int timesLeft_ = 0; // 0 with a clip playing: for ever
    bool playing_ = false;
};

} // namespace engine
