// The skeleton data and texture atlas readers: any text is either checked data or a
// runtime_error naming the field, and sampling any clip of checked data is safe.
#include "FuzzLog.hpp"

#include "platform/anim/SkeletonData.hpp"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const engine::SkeletonData skeleton = engine::SkeletonData::Parse(text, "fuzz.json", 0.01f);
        for (const engine::ArmatureData& armature : skeleton.armatures)
            for (const engine::SkeletonClip& clip : armature.clips)
                for (size_t bone = 0; bone < armature.bones.size(); ++bone)
                    for (const float at : {-1.0f, 0.0f, clip.duration * 0.5f, clip.duration + 1.0f})
                        clip.Sample(static_cast<int>(bone), at);
    } catch (const std::runtime_error&) {
    }
    try {
        engine::TextureAtlas::Parse(text, "fuzz.json").SpriteFor("body");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
