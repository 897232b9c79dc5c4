// The scene node that plays and draws one skeleton instance.
//
// Many nodes share one SkeletonData; each has its own pose, tracks and slot colours, so
// changing a slot or a track on one node never changes another made from the same load.
//
// The node advances its tracks in its per-frame update (so it stops while it is paused or
// off-stage) and draws its region attachments in slot order through the renderer. Slots whose
// regions share an atlas page go into one batch, so a skeleton on a single page is one draw call.
// Its origin is the skeleton's origin: the node's position places the skeleton's (0, 0).
#pragma once

#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "skeleton/animation_state.h"
#include "skeleton/pose.h"
#include "skeleton/skeleton_data.h"

namespace skeleton {

class SkeletonAnimation : public engine::Node {
public:
    using Slot = Pose::Slot;
    struct AnimationInfo {
        std::string name;
        float duration;  // seconds
    };

    // A new autoreleased node showing the setup pose; nullptr when `data` is null.
    static SkeletonAnimation* create(SkeletonDataPtr data);

    explicit SkeletonAnimation(SkeletonDataPtr data);
    bool init() override;

    const SkeletonDataPtr& data() const { return pose_.sharedData(); }
    const std::string& skeletonFile() const { return pose_.data().skeletonFile; }

    // ---- tracks (numbers 0..AnimationState::kTrackCount-1) ------------------------------------
    // Empties every track at once: the bones and attachments return to the setup pose now.
    void clearTracks();
    // Plays the animation on the track now, dropping what the track played and queued.
    // An unknown name or track is logged and ignored (returns false).
    bool setAnimation(int track, const std::string& name, bool loop);
    // Queues the animation behind what the track plays; on an empty track it starts at once
    // (after `delay`). An unknown name or track is logged and ignored (returns false).
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0.f);
    // The name of what the track plays ("" for nothing) and how many entries wait behind it.
    std::string currentAnimation(int track) const;
    size_t queuedCount(int track) const;
    const AnimationState& state() const { return state_; }

    // ---- animations ---------------------------------------------------------------------------
    // In the order of the skeleton file.
    std::vector<std::string> animationNames() const;
    std::vector<AnimationInfo> animations() const;

    // ---- slots --------------------------------------------------------------------------------
    // The slot with this exact name, nullptr when the skeleton has none.
    Slot* findSlot(const std::string& name);
    const Slot* findSlot(const std::string& name) const;
    // Colour of a named slot; an unknown name reads all zeros and ignores writes. Alpha is kept
    // as written, even outside 0..1; drawing clamps it.
    engine::Color4F slotColor(const std::string& name) const;
    void setSlotColor(const std::string& name, engine::Color4F color);
    float slotAlpha(const std::string& name) const;
    void setSlotAlpha(const std::string& name, float alpha);

    const Pose& pose() const { return pose_; }

    // ---- engine hooks ------------------------------------------------------------------------
    // Advances the tracks by `dt` and recomputes the pose.
    void update(float dt) override;
    // The attachments as drawn now (shown slots only), in the parent's space.
    engine::Rect boundingBox() const override;
    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld,
              float displayedOpacity) override;

private:
    void refreshPose();
    int animationIndex(const std::string& name, int track, const char* operation) const;

    Pose pose_;
    AnimationState state_;
    std::vector<engine::RefPtr<engine::Texture2D>> pageTextures_;  // null for a missing page
    std::vector<engine::Quad> quads_;                               // reused every draw
};

}  // namespace skeleton
