/*
 * Turns setup values and animation keys into bone transforms, then into slot corners and bounds.
 * The constructor sizes bones and slots from the shared data, so one index reaches both an
 * instance value and its setup value. A frame resets bones and attachments, applies its
 * animations, then recomputes world transforms. slotCorners and bounds read those transforms, so
 * they show the old pose until that last step has run.
 */
#include "skeleton/pose.h"

#include <algorithm>
#include <cmath>

namespace skeleton {

Pose::Pose(SkeletonDataPtr data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    slots_.resize(data_->slots.size());
    setToSetupPose();
    updateWorldTransforms();
}

void Pose::setToSetupPose() {
    resetBonesAndAttachments();
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].color = data_->slots[i].color;
}

void Pose::resetBonesAndAttachments() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& setup = data_->bones[i];
        Bone& bone = bones_[i];
        bone.x = setup.x;
        bone.y = setup.y;
        bone.rotation = setup.rotation;
        bone.scaleX = setup.scaleX;
        bone.scaleY = setup.scaleY;
    }
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].attachment = data_->slots[i].attachment;
}

void Pose::apply(const Animation& animation, float time) {
    // sample writes `width` floats here, so no timeline may be wider than the four colour
    // channels.
    float values[4];
    for (const BoneTimeline& timeline : animation.boneTimelines) {
        const BoneData& setup = data_->bones[size_t(timeline.bone)];
        Bone& bone = bones_[size_t(timeline.bone)];
        timeline.keys.sample(time, values);
        switch (timeline.property) {
            case BoneTimeline::Property::Rotate:
                // Bone keys build on the setup value, not on the current one, so applying the same
                // animation twice does not add up, and of two animations keying one property the
                // later call wins.
                bone.rotation = setup.rotation + values[0];
                break;
            case BoneTimeline::Property::Translate:
                bone.x = setup.x + values[0];
                bone.y = setup.y + values[1];
                break;
            case BoneTimeline::Property::Scale:
                bone.scaleX = setup.scaleX * values[0];
                bone.scaleY = setup.scaleY * values[1];
                break;
        }
    }
    for (const SlotColorTimeline& timeline : animation.colorTimelines) {
        timeline.keys.sample(time, values);
        slots_[size_t(timeline.slot)].color = {values[0], values[1], values[2], values[3]};
    }
    for (const SlotAttachmentTimeline& timeline : animation.attachmentTimelines)
        slots_[size_t(timeline.slot)].attachment = timeline.attachmentAt(time);
}

void Pose::updateWorldTransforms() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        Bone& bone = bones_[i];
        float radians = engine::degreesToRadians(bone.rotation);
        float cs = std::cos(radians), sn = std::sin(radians);
        // Scale acts before rotation: at 90 degrees with scale (2, 1) the first four values are
        // about 0, 2, -1, 0.
        engine::AffineTransform local{cs * bone.scaleX, sn * bone.scaleX, -sn * bone.scaleY,
                                      cs * bone.scaleY, bone.x, bone.y};
        int parent = data_->bones[i].parent;
        // The parent's world must already be from this pass, which holds because parents are
        // stored before children; otherwise the child would follow the parent's previous pose.
        bone.world = parent < 0 ? local : bones_[size_t(parent)].world * local;
    }
}

bool Pose::slotCorners(size_t slot, const engine::AffineTransform& toTarget,
                       std::array<engine::Vec2, 4>& out) const {
    const Slot& s = slots_[slot];
    // The negated comparison also treats a NaN alpha as not shown.
    if (s.attachment < 0 || !(s.color.a > 0.f)) return false;
    const RegionAttachment& a = data_->attachments[size_t(s.attachment)];
    engine::AffineTransform m = toTarget * bones_[size_t(data_->slots[slot].bone)].world;
    for (size_t i = 0; i < 4; ++i) out[i] = m.apply(a.corners[i]);
    return true;
}

engine::Rect Pose::bounds(const engine::AffineTransform& toTarget) const {
    bool any = false;
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
    std::array<engine::Vec2, 4> corners;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!slotCorners(i, toTarget, corners)) continue;
        for (const engine::Vec2& p : corners) {
            // The first shown corner seeds both extremes; starting from 0 would stretch the bounds
            // to include the target's origin.
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            }
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    if (!any) {
        engine::Vec2 origin = toTarget.apply({0.f, 0.f});
        return {origin.x, origin.y, 0.f, 0.f};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace skeleton
