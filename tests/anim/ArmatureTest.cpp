/*
 * Feeds a small skeleton written as JSON text to the parser and to a live Armature, and compares
 * the results with values worked out from that text. The parser tests need no running engine. The
 * playback test builds the armature inside a Harness, because clip time moves on only as the
 * harness steps frames. Its sections share one armature, so each one starts from the pose that the
 * section before left behind.
 */
#include "support/Harness.hpp"

#include "platform/anim/Armature.hpp"
#include "platform/anim/BoneFollower.hpp"
#include "platform/anim/SkeletonData.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace engine;
using testing_support::Harness;

namespace {

// Two bones: a body and a neck that nods 30 degrees in "nod" (10 frames at 20 fps).
constexpr std::string_view kSkeleton = R"({
  "frameRate": 20,
  "armatures": [{
    "name": "Armature",
    "bones": [{"name": "body", "y": 100},
              {"name": "neck", "parent": "body", "x": 50, "rotation": 10}],
    "slots": [{"name": "neckPicture", "bone": "neck", "image": "neck", "order": 2}],
    "clips": [{"name": "nod", "frames": 10,
               "bones": {"neck": [{"frame": 0}, {"frame": 10, "rotation": 30, "x": 20}]}},
              {"name": "rest", "frames": 4}]
  }]
})";

// Parses afresh on each call, so no test shares skeleton data with another. The factor 0.01 turns
// pixels into world units: the neck's x of 50 becomes 0.5.
std::shared_ptr<const SkeletonData> Skeleton() {
    return std::make_shared<const SkeletonData>(SkeletonData::Parse(kSkeleton, "test", 0.01f));
}

// Returns an empty string when the text parses, so a broken skeleton that is wrongly accepted
// fails the caller's search for a message.
std::string ErrorOf(std::string_view json) {
    try {
        SkeletonData::Parse(json, "dragon.json", 1.0f);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(SkeletonData, ReadsBonesSlotsAndClipsWithTheirDurations) {
    const auto data = Skeleton();
    const ArmatureData* a = data->Armature("Armature");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->bones[0].setup.position.y, 1.0f); // 100 pixels at scale 0.01
    EXPECT_EQ(a->bones[1].parent, 0);
    ASSERT_NE(a->Clip("nod"), nullptr);
    EXPECT_FLOAT_EQ(a->Clip("nod")->duration, 0.5f);
    // Bone 1 is the neck. At 20 frames a second 0.25 s is frame 5, halfway between the keys at 0
    // and 30 degrees, hence 15. The setup rotation of 10 is not part of a sample.
    EXPECT_FLOAT_EQ(a->Clip("nod")->Sample(1, 0.25f).rotation, 15.0f);
    // "rest" has no keys for the neck, so its sample is no change at all.
    EXPECT_FLOAT_EQ(a->Clip("rest")->Sample(1, 0.1f).rotation, 0.0f);
}

TEST(SkeletonData, ErrorsNameTheFileAndTheField) {
    struct Case {
        std::string_view json, field;
    };
    // Array entries are named by index, but a clip's bone tracks by bone name, as in bones.b[0].
    // Text that is not JSON, or a number too large to read, has no field to point to and is
    // reported as (file).
    const Case cases[] = {
        {R"({"armatures": []})", "frameRate"},
        {R"({"frameRate": 24, "armatures": [{"name": "A", "bones": [], "slots": [],
             "clips": []}]})",
         "armatures[0].bones"},
        {R"({"frameRate": 24, "armatures": [{"name": "A", "bones": [{"name": "b",
             "parent": "nobody"}], "slots": [], "clips": []}]})",
         "armatures[0].bones[0].parent"},
        {R"({"frameRate": 24, "armatures": [{"name": "A", "bones": [{"name": "b"}],
             "slots": [], "clips": [{"name": "c", "frames": 5,
             "bones": {"b": [{"frame": 9}]}}]}]})",
         "armatures[0].clips[0].bones.b[0].frame"},
        {R"({"frameRate": 24, "armatures": [{"name": "A", "bones": [{"name": "b"}],
             "slots": [{"name": "s", "bone": "c", "image": "i"}], "clips": []}]})",
         "armatures[0].slots[0].bone"},
        {R"({"frameRate": 24, "armatures": [{"name": "A", "bones": [{"name": "b"}],
             "slots": [{"name": "s", "bone": "b", "image": "i", "order": 1e12}], "clips": []}]})",
         "armatures[0].slots[0].order"},
        {R"({"frameRate": 24, "armatures": [{"name": "A", "bones": [{"name": "b"}],
             "slots": [], "clips": [{"name": "c", "frames": 5,
             "bones": {"b": [{"frame": 1, "smooth": 3}]}}]}]})",
         "armatures[0].clips[0].bones.b[0].smooth"},
        {"{not json", "(file)"},
        {R"({"frameRate": 1e999})", "(file)"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.json);
        // Only the file and field are searched for, so the wording after them may change freely.
        EXPECT_NE(error.find("dragon.json: " + std::string(c.field)), std::string::npos) << error;
    }
}

TEST(Armature, PlaysClipsOnceOrForEverAndStopsWhereItStands) {
    Harness h(Harness::EngineOnly());
    TextureAtlas atlas;
    atlas.sprites["neck"] = "battle/potion";
    // The last argument is the base sorting order: 100 plus the slot's order of 2 gives the 102
    // expected below.
    Armature& a = Armature::Build(Skeleton(), atlas, "Armature", nullptr, 100);
    EXPECT_EQ(a.gameObject().transform().parent(), nullptr);
    const Transform* neck = a.Bone("neck");
    ASSERT_NE(neck, nullptr);
    const auto* picture = a.gameObject().transform().Find("body/neck/neckPicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->gameObject().GetComponent<SpriteRenderer>()->sortingOrder, 102);
    EXPECT_FLOAT_EQ(a.Duration("nod"), 0.5f);
    EXPECT_FLOAT_EQ(a.Duration("missing"), 0.0f);

    // A count of 1 plays the clip once. After 0.7 s the 0.5 s clip is over and its last key is
    // held on top of the setup pose: 10 + 30 = 40 degrees, and (50 + 20) * 0.01 = 0.7 in x.
    a.Play("nod", 1);
    EXPECT_EQ(a.lastAnimationName(), "nod");
    h.RunFor(0.7);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_NEAR(neck->localEulerAngles().z, 40.0f, 0.01f);
    EXPECT_NEAR(neck->localPosition().x, 0.7f, 1e-4f);

    // A count of 0 repeats without end: 1.2 s is more than two rounds of the clip, and it still
    // plays.
    a.Play("nod", 0);
    h.RunFor(1.2);
    EXPECT_TRUE(a.isPlaying());
    a.Stop();
    const float stopped = neck->localEulerAngles().z;
    h.RunFor(0.3);
    EXPECT_FLOAT_EQ(neck->localEulerAngles().z, stopped);

    GameObject& zone = GameObject::Create("neckZone");
    auto& follower = zone.AddComponent<BoneFollower>();
    follower.armature = Ref<Armature>(a);
    follower.bone = "neck";
    // The follower takes over the bone's position during a frame, so one must pass before the two
    // are compared.
    h.Step();
    EXPECT_NEAR(zone.transform().position().x, neck->position().x, 1e-4f);
    EXPECT_NEAR(zone.transform().position().y, neck->position().y, 1e-4f);

    // The follower still refers to this armature, so the frames after the disposal must pass
    // without an error.
    a.Dispose();
    h.Step(2);
    EXPECT_EQ(h.errorCount(), 0);
    // An unknown armature name throws, whereas an unknown clip name above merely has a duration of
    // 0.
    EXPECT_THROW(Armature::Build(Skeleton(), atlas, "Nobody"), std::runtime_error);
}
