// The pose of one skeleton instance: each bone's local values and world transform, and each
// slot's colour and shown attachment. It reads the shared SkeletonData and never changes it.
//
// Bones and attachments are driven afresh every frame: reset to the setup pose, then every
// playing animation is applied on top. Slot colours are the instance's own state: they keep
// whatever was last written, by the game or by a colour timeline, so a slot faded by the game
// stays faded while its skeleton animates.
#pragma once

#include <array>
#include <vector>

#include "engine/base/geometry.h"
#include "skeleton/skeleton_data.h"

namespace skeleton {

class Pose {
public:
    struct Bone {
        float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;
        engine::AffineTransform world;  // bone space to skeleton space
    };
    struct Slot {
        engine::Color4F color;  // alpha as written, even outside 0..1; drawing clamps
        int attachment = -1;    // index into SkeletonData::attachments, -1 for none
    };

    explicit Pose(SkeletonDataPtr data);

    const SkeletonData& data() const { return *data_; }
    const SkeletonDataPtr& sharedData() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }

    // Bones, attachments and colours as the file sets them up.
    void setToSetupPose();
    // Bones and attachments only; colours keep their current values.
    void resetBonesAndAttachments();
    // Applies an animation at `time` (seconds into it) on top of the current local values:
    // rotation = setup + angle, position = setup + offset, scale = setup * factor; colour and
    // attachment keys replace the slot's values.
    void apply(const Animation& animation, float time);
    // Recomputes every bone's world transform from its local values, parents first.
    void updateWorldTransforms();

    // The corners (engine::Quad order) of the slot's attachment in skeleton space, through
    // `toTarget`. False when the slot shows nothing: no attachment, or an alpha of 0 or less.
    bool slotCorners(size_t slot, const engine::AffineTransform& toTarget,
                     std::array<engine::Vec2, 4>& out) const;
    // The axis-aligned bounds of every shown attachment through `toTarget`; a zero-size
    // rectangle at the mapped origin when nothing is shown.
    engine::Rect bounds(const engine::AffineTransform& toTarget) const;

private:
    SkeletonDataPtr data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

}  // namespace skeleton
