/*
 * Reads skeletons and atlases from JSON into plain structures, and samples clips at a given time.
 * Load fetches the asset's text and caches what Parse makes of it; Parse checks fields through
 * small helpers that throw with the source and the field's path. An armature is read as bones,
 * then slots, then clips, because the later parts turn bone names into indices. Playback relies on
 * what is checked here, such as parents listed first and key lists that are filled and in time
 * order.
 */
#include "platform/anim/SkeletonData.hpp"

#include "platform/engine/AssetDir.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace {

using Json = nlohmann::json;

// Slots draw within this many sorting orders of their armature's base order.
constexpr float kMaxOrder = 1000.0f;
// No number of a skeleton (pixels, degrees, frames) comes near this.
constexpr double kLargest = 1e6;

// Messages read source, field, problem, as in "hero: armatures[0].bones[2].parent: not a bone
// listed before it".
[[noreturn]] void Fail(std::string_view source, const std::string& field, std::string_view what) {
    throw std::runtime_error(std::string(source) + ": " + field + ": " + std::string(what));
}

// A field at the top level has an empty where and gets no leading dot.
std::string Join(const std::string& where, const char* key) {
    return where.empty() ? std::string(key) : where + "." + key;
}

// The result refers into the parsed document, so it must not outlive it.
const Json& Member(const Json& object, const char* key, std::string_view source,
                   const std::string& where) {
    if (!object.is_object() || !object.contains(key)) Fail(source, Join(where, key), "missing");
    return object.at(key);
}

std::string Text(const Json& object, const char* key, std::string_view source,
                 const std::string& where) {
    const Json& value = Member(object, key, source, where);
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        Fail(source, Join(where, key), "expected a non-empty text");
    return value.get<std::string>();
}

// The fallback stands in for an absent key only; a value of the wrong type still fails. Required
// numbers are read with a fallback of -1, which the caller then rejects.
float Number(const Json& object, const char* key, float fallback, std::string_view source,
             const std::string& where) {
    if (!object.contains(key)) return fallback;
    const Json& value = object.at(key);
    if (!value.is_number()) Fail(source, Join(where, key), "expected a number");
    const double number = value.get<double>();
    // Written as a negation so that a NaN, which fails both comparisons, is refused too.
    if (!(number >= -kLargest && number <= kLargest))
        Fail(source, Join(where, key), "out of range");
    return static_cast<float>(number);
}

const Json& List(const Json& object, const char* key, std::string_view source,
                 const std::string& where) {
    const Json& value = Member(object, key, source, where);
    if (!value.is_array()) Fail(source, Join(where, key), "expected a list");
    return value;
}

// Shared by bone setups, slot offsets and key changes. The defaults of 0 for position and rotation
// and 1 for scale leave a bone as it is when used as a change. The scale argument converts
// positions only.
BonePose Pose(const Json& j, float scale, std::string_view source, const std::string& where) {
    BonePose pose;
    pose.position = {Number(j, "x", 0.0f, source, where) * scale,
                     Number(j, "y", 0.0f, source, where) * scale};
    pose.rotation = Number(j, "rotation", 0.0f, source, where);
    pose.scale = {Number(j, "scaleX", 1.0f, source, where),
                  Number(j, "scaleY", 1.0f, source, where)};
    return pose;
}

Json ReadJson(std::string_view text, std::string_view source) {
    try {
        // Parser errors are rethrown in the same form as the other failures, so callers handle a
        // single exception type.
        return Json::parse(text);
    } catch (const Json::exception& e) {
        Fail(source, "(file)", e.what());
    }
}

std::string ReadAsset(std::string_view path) {
    const auto file = AssetDir() / (std::string(path) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

SkeletonClip Clip(const Json& j, const ArmatureData& armature, float frameRate, float scale,
                  std::string_view source, const std::string& where) {
    SkeletonClip clip;
    clip.name = Text(j, "name", source, where);
    const float frames = Number(j, "frames", -1.0f, source, where);
    if (frames < 0.0f) Fail(source, where + ".frames", "expected a count of frames, 0 or more");
    // Frames become seconds here and for the keys below: 30 frames at 24 per second last 1.25
    // seconds.
    clip.duration = frames / frameRate;
    // A clip without bones is valid: it lasts its time and moves nothing.
    if (!j.contains("bones")) return clip;
    const Json& bones = j.at("bones");
    if (!bones.is_object()) Fail(source, where + ".bones", "expected bone names to keys");
    for (const auto& [boneName, keys] : bones.items()) {
        const std::string at = where + ".bones." + boneName;
        BoneTimeline timeline;
        timeline.bone = armature.BoneIndex(boneName);
        if (timeline.bone < 0) Fail(source, at, "no such bone");
        // An empty list is refused because Sample reads the first and last key without checking.
        if (!keys.is_array() || keys.empty()) Fail(source, at, "expected a list of keys");
        for (size_t k = 0; k < keys.size(); ++k) {
            const std::string keyAt = at + "[" + std::to_string(k) + "]";
            if (!keys[k].is_object()) Fail(source, keyAt, "expected an object");
            SkeletonKey key;
            const float frame = Number(keys[k], "frame", -1.0f, source, keyAt);
            // A key on the clip's very last frame is allowed.
            if (frame < 0.0f || frame > frames) Fail(source, keyAt + ".frame", "outside the clip");
            key.time = frame / frameRate;
            key.change = Pose(keys[k], scale, source, keyAt);
            // Checked by hand so that a wrong type is reported with its source and field, not as a
            // bare library error.
            if (keys[k].contains("smooth") && !keys[k].at("smooth").is_boolean())
                Fail(source, keyAt + ".smooth", "expected true or false");
            key.smooth = keys[k].value("smooth", false);
            // Equal times pass, which allows a jump: Sample uses the first of the two keys up to
            // that time and starts from the second after it.
            if (!timeline.keys.empty() && key.time < timeline.keys.back().time)
                Fail(source, keyAt + ".frame", "keys out of order");
            timeline.keys.push_back(key);
        }
        clip.timelines.push_back(std::move(timeline));
    }
    return clip;
}

ArmatureData ReadArmature(const Json& j, float frameRate, float scale, std::string_view source,
                          const std::string& where) {
    ArmatureData armature;
    armature.name = Text(j, "name", source, where);
    // Bones come first, since slots and clips look their bones up in the finished list.
    const Json& bones = List(j, "bones", source, where);
    for (size_t i = 0; i < bones.size(); ++i) {
        const std::string at = where + ".bones[" + std::to_string(i) + "]";
        SkeletonBone bone;
        bone.name = Text(bones[i], "name", source, at);
        if (armature.BoneIndex(bone.name) >= 0) Fail(source, at + ".name", "named twice");
        if (bones[i].contains("parent")) {
            // Only bones already read can be found, so a parent's index is lower than its child's
            // and no cycle can form. Armature::Build depends on this to create parents first.
            bone.parent = armature.BoneIndex(Text(bones[i], "parent", source, at));
            if (bone.parent < 0) Fail(source, at + ".parent", "not a bone listed before it");
        }
        bone.setup = Pose(bones[i], scale, source, at);
        armature.bones.push_back(std::move(bone));
    }
    if (armature.bones.empty()) Fail(source, where + ".bones", "expected one bone or more");
    const Json& slots = List(j, "slots", source, where);
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string at = where + ".slots[" + std::to_string(i) + "]";
        SkeletonSlot slot;
        slot.name = Text(slots[i], "name", source, at);
        slot.bone = armature.BoneIndex(Text(slots[i], "bone", source, at));
        if (slot.bone < 0) Fail(source, at + ".bone", "no such bone");
        slot.image = Text(slots[i], "image", source, at);
        slot.offset = Pose(slots[i], scale, source, at);
        const float order = Number(slots[i], "order", 0.0f, source, at);
        if (order < -kMaxOrder || order > kMaxOrder)
            Fail(source, at + ".order", "outside -1000 to 1000");
        // A fraction is cut off towards zero, so 2.7 becomes 2.
        slot.order = static_cast<int>(order);
        armature.slots.push_back(std::move(slot));
    }
    const Json& clips = List(j, "clips", source, where);
    for (size_t i = 0; i < clips.size(); ++i) {
        SkeletonClip clip = Clip(clips[i], armature, frameRate, scale, source,
                                 where + ".clips[" + std::to_string(i) + "]");
        if (armature.Clip(clip.name))
            Fail(source, where + ".clips[" + std::to_string(i) + "].name", "named twice");
        armature.clips.push_back(std::move(clip));
    }
    return armature;
}

// Rotations blend as plain numbers, not by the shorter way round: from 350 to 10 degrees the bone
// turns back through 180.
BonePose Mix(const BonePose& a, const BonePose& b, float t) {
    BonePose out;
    out.position = a.position + (b.position - a.position) * t;
    out.rotation = a.rotation + (b.rotation - a.rotation) * t;
    out.scale = a.scale + (b.scale - a.scale) * t;
    return out;
}

} // namespace

// Returns the change to lay over the bone's setup pose, not the finished pose.
BonePose SkeletonClip::Sample(int bone, float time) const {
    for (const BoneTimeline& timeline : timelines) {
        if (timeline.bone != bone) continue;
        const auto& keys = timeline.keys;
        // Outside the keyed range the nearest key holds; nothing is extrapolated.
        if (time <= keys.front().time) return keys.front().change;
        if (time >= keys.back().time) return keys.back().change;
        for (size_t k = 1; k < keys.size(); ++k) {
            if (time > keys[k].time) continue;
            const float span = keys[k].time - keys[k - 1].time;
            float t = span > 0.0f ? (time - keys[k - 1].time) / span : 1.0f;
            // Eases in and out. Between keys at 0.5 and 1.5 seconds, time 0.75 gives t 0.25, which
            // smoothing lowers to about 0.156. The flag is read from the later key of the pair.
            if (keys[k].smooth) t = t * t * (3.0f - 2.0f * t);
            return Mix(keys[k - 1].change, keys[k].change, t);
        }
        return keys.back().change;
    }
    return {};
}

// The pointer leads into the clips list and is good only while that list is unchanged.
const SkeletonClip* ArmatureData::Clip(std::string_view clipName) const {
    for (const SkeletonClip& clip : clips)
        if (clip.name == clipName) return &clip;
    return nullptr;
}

// Returns -1 for an unknown name, which the reader also uses to find duplicates and missing
// parents.
int ArmatureData::BoneIndex(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

SkeletonData SkeletonData::Parse(std::string_view json, std::string_view source, float scale) {
    const Json root = ReadJson(json, source);
    if (!root.is_object()) Fail(source, "(file)", "expected an object");
    const float frameRate = Number(root, "frameRate", -1.0f, source, "");
    // Times are divided by the rate, so a missing, zero or negative one is refused before any
    // armature is read.
    if (frameRate <= 0.0f) Fail(source, "frameRate", "expected frames per second above 0");
    SkeletonData data;
    const Json& armatures = List(root, "armatures", source, "");
    for (size_t i = 0; i < armatures.size(); ++i)
        data.armatures.push_back(ReadArmature(armatures[i], frameRate, scale, source,
                                              "armatures[" + std::to_string(i) + "]"));
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view path, float scale) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, float>, std::shared_ptr<const SkeletonData>> cache;
    // Held through reading and parsing, so two threads asking for the same file do not both load
    // it.
    const std::lock_guard lock(mutex);
    // The scale is part of the key because positions are stored already scaled. If parsing throws,
    // the entry stays empty and the next call tries again.
    auto& entry = cache[{std::string(path), scale}];
    if (!entry) entry = std::make_shared<const SkeletonData>(Parse(ReadAsset(path), path, scale));
    return entry;
}

const ArmatureData* SkeletonData::Armature(std::string_view name) const {
    for (const ArmatureData& a : armatures)
        if (a.name == name) return &a;
    return nullptr;
}

TextureAtlas TextureAtlas::Parse(std::string_view json, std::string_view source) {
    const Json root = ReadJson(json, source);
    const Json& sprites = Member(root, "sprites", source, "");
    if (!sprites.is_object()) Fail(source, "sprites", "expected image names to sprite names");
    TextureAtlas atlas;
    for (const auto& [image, sprite] : sprites.items()) {
        if (!sprite.is_string()) Fail(source, "sprites." + image, "expected a sprite name");
        atlas.sprites.emplace(image, sprite.get<std::string>());
    }
    return atlas;
}

std::shared_ptr<const TextureAtlas> TextureAtlas::Load(std::string_view path) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const TextureAtlas>, std::less<>> cache;
    // Works as in SkeletonData::Load, with the path alone as key.
    const std::lock_guard lock(mutex);
    auto& entry = cache[std::string(path)];
    if (!entry) entry = std::make_shared<const TextureAtlas>(Parse(ReadAsset(path), path));
    return entry;
}

// An image the atlas does not list is taken to be a sprite name itself, so an atlas needs entries
// only where the names differ.
std::string TextureAtlas::SpriteFor(std::string_view image) const {
    const auto it = sprites.find(image);
    return it != sprites.end() ? it->second : std::string(image);
}

} // namespace engine
