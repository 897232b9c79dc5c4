// Feeds arbitrary bytes to the skeleton JSON loader (against a fixed atlas) and plays whatever
// loads: every animation on a track, a few updates, the pose and its bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "skeleton/animation_state.h"
#include "skeleton/pose.h"
#include "skeleton/skeleton_data.h"

namespace {

const skeleton::Atlas& fixedAtlas() {
    static const skeleton::Atlas atlas = [] {
        const std::string text =
            "stick.png\nsize: 16,8\nbody\n  xy: 0, 0\n  size: 8, 8\n"
            "hand_red\n  xy: 8, 0\n  size: 6, 6\n  orig: 8, 8\n  offset: 1, 2\n\n"
            "second.png\nsize: 4,8\narrow\n  rotate: true\n  xy: 0, 0\n  size: 8, 4\n";
        return skeleton::Atlas::parse(text, "fuzz.atlas").atlas;
    }();
    return atlas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string text(reinterpret_cast<const char*>(bytes), size);
    skeleton::SkeletonLoadResult r = skeleton::SkeletonData::parse(text, "fuzz.json", fixedAtlas(), 1.f);
    if (!r.data) {
        if (r.error.empty()) __builtin_trap();  // a refusal must say why
        return 0;
    }
    skeleton::Pose pose(r.data);
    skeleton::AnimationState state(r.data);
    for (size_t i = 0; i < r.data->animations.size() && i < 64; ++i) {
        int track = int(i % skeleton::AnimationState::kTrackCount);
        if (i % 3 == 0) state.setAnimation(track, int(i), i % 2 == 0);
        else state.addAnimation(track, int(i), i % 2 == 0, float(i % 4) * 0.1f);
    }
    for (float dt : {0.f, 0.016f, 0.3f, 1.7f}) {
        state.update(dt);
        pose.resetBonesAndAttachments();
        state.apply(pose);
        pose.updateWorldTransforms();
        (void)pose.bounds(engine::AffineTransform::translation(3.f, 4.f));
    }
    return 0;
}
