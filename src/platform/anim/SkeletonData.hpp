#pragma once

#include "platform/engine/Vector2.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A bone's pose relative to its parent bone: position in world units, rotation in degrees
// counter-clockwise, scale.
struct BonePose {
    Vector2 position;
    float rotation = 0.0f;
    Vector2 scale{1.0f, 1.0f};
};

// One key of a bone in a clip: the change from the bone's set-up pose (position and rotation
// added, scale multiplied) at a time in seconds from the clip's start. A smooth key eases in
// and out of the key before it; otherwise the change between the two is linear.
struct SkeletonKey {
    float time = 0.0f;
    BonePose change;
    bool smooth = false;
};

struct BoneTimeline {
    int bone = 0;
    std::vector<SkeletonKey> keys; // by time
};

struct SkeletonClip {
    std::string name;
    float duration = 0.0f; // seconds
    std::vector<BoneTimeline> timelines;
    // The change of a bone at a time in the clip (no change for a bone it does not move).
    BonePose Sample(int bone, float time) const;
};

struct SkeletonBone {
    std::string name;
    int parent = -1; // -1: the armature's root
    BonePose setup;
};

// A picture hung on a bone, drawn at its order among the armature's pictures.
struct SkeletonSlot {
    std::string name;
    int bone = 0;
    std::string image; // a name of the texture atlas
    BonePose offset;
    int order = 0;
};

struct ArmatureData {
    std::string name;
    std::vector<SkeletonBone> bones; // parents before their children
    std::vector<SkeletonSlot> slots;
    std::vector<SkeletonClip> clips;

    const SkeletonClip* Clip(std::string_view clipName) const;
    int BoneIndex(std::string_view boneName) const;
};

// Armatures read from a skeleton data file, a JSON file under the asset folder:
//   {"frameRate": fps, "armatures": [{"name", "bones": [{"name", "parent", "x", "y",
//   "rotation", "scaleX", "scaleY"}], "slots": [{"name", "bone", "image", "x", "y",
//   "rotation", "order"}], "clips": [{"name", "frames", "bones": {bone: [{"frame", "x", "y",
//   "rotation", "scaleX", "scaleY", "smooth"}]}}]}]}
// Lengths are in the file's pixels, times in frames at frameRate.
class SkeletonData {
  public:
    std::vector<ArmatureData> armatures;

    // Reads <asset folder>/<path>.json once per path and scale (lengths times scale).
    // Throws std::runtime_error naming the file and the field at fault.
    static std::shared_ptr<const SkeletonData> Load(std::string_view path, float scale);
    // The same from text; source names it in errors.
    static SkeletonData Parse(std::string_view json, std::string_view source, float scale);

    const ArmatureData* Armature(std::string_view name) const;
};

// Where the pictures of an armature come from: image names to sprite names, read from
// <asset folder>/<path>.json: {"sprites": {image: sprite name}}.
class TextureAtlas {
  public:
    std::map<std::string, std::string, std::less<>> sprites;

    static std::shared_ptr<const TextureAtlas> Load(std::string_view path);
    static TextureAtlas Parse(std::string_view json, std::string_view source);
    // The sprite name of an image; the image name itself when the atlas lacks it.
    std::string SpriteFor(std::string_view image) const;
};

} // namespace engine
