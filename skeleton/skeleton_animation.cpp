/*
 * Plays skeleton animations as a scene node. The track state decides what plays and how far in it
 * is, the pose turns that into bone transforms and slot colours, and draw turns the pose into
 * textured quads. Changes that show at once go through refreshPose, so bounds and drawing read a
 * finished pose. Names are resolved to indices in the skeleton data that pose and state share.
 */
#include "skeleton/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace skeleton {
namespace {

// Written so that NaN fails the first comparison and becomes 0.
float clamp01(float v) { return v > 0.f ? (v < 1.f ? v : 1.f) : 0.f; }

// Expects 0..1, since a larger value would not fit the byte; 0.5 gives 127.5, which rounds to 128.
uint8_t toByte(float v01) { return uint8_t(std::lround(v01 * 255.f)); }

}  // namespace

// Null data stops here because init reads it without checking.
SkeletonAnimation* SkeletonAnimation::create(SkeletonDataPtr data) {
    if (!data) {
        engine::logError("SkeletonAnimation: no skeleton data");
        return nullptr;
    }
    return engine::createNode<SkeletonAnimation>(std::move(data));
}

SkeletonAnimation::SkeletonAnimation(SkeletonDataPtr data) : pose_(data), state_(data) {}

bool SkeletonAnimation::init() {
    const SkeletonData& data = pose_.data();
    // One entry per page, in page order, so an attachment's page number indexes pageTextures_
    // directly.
    for (const AtlasPage& page : data.atlas.pages) {
        const std::string& file = page.imageFile.empty() ? page.name : page.imageFile;
        pageTextures_.emplace_back(engine::TextureCache::shared().load(file));
    }
    // A slot gives at most one quad, so draw never has to grow the buffer.
    quads_.reserve(data.slots.size());
    scheduleUpdate();
    return true;
}

// ---- tracks -------------------------------------------------------------------------------

int SkeletonAnimation::animationIndex(const std::string& name, int track, const char* operation) const {
    // Returns -1 for an unknown name or a bad track, so callers need a single test before touching
    // the state.
    int index = pose_.data().findAnimation(name);
    if (index < 0) {
        // A skeleton with no animations at all is one whose file could not be loaded (reported
        // then, by name); the idle programmes ask it again and again, so that is not repeated.
        if (!pose_.data().animations.empty())
            engine::logWarning("%s: %s: no animation \"%s\"", skeletonFile().c_str(), operation, name.c_str());
        return -1;
    }
    if (!AnimationState::validTrack(track)) {
        engine::logWarning("%s: %s: track %d is not 0..%d", skeletonFile().c_str(), operation, track,
                           AnimationState::kTrackCount - 1);
        return -1;
    }
    return index;
}

void SkeletonAnimation::clearTracks() {
    state_.clearTracks();
    // With no track playing, this puts bones and attachments back to the setup pose; slot colours
    // stay as they are.
    refreshPose();
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    int index = animationIndex(name, track, "setAnimation");
    if (index < 0 || !state_.setAnimation(track, index, loop)) return false;
    // Posed now rather than at the next update, so a draw in between does not show the old
    // animation.
    refreshPose();
    return true;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    int index = animationIndex(name, track, "addAnimation");
    if (index < 0) return false;
    // Must be read before the entry is added. Only an entry on an empty track can alter the pose
    // now; one queued behind another waits its turn.
    bool wasEmpty = state_.currentAnimation(track) < 0;
    if (!state_.addAnimation(track, index, loop, delay)) return false;
    if (wasEmpty) refreshPose();
    return true;
}

std::string SkeletonAnimation::currentAnimation(int track) const {
    int index = state_.currentAnimation(track);
    return index < 0 ? std::string() : pose_.data().animations[size_t(index)].name;
}

size_t SkeletonAnimation::queuedCount(int track) const { return state_.queuedCount(track); }

// ---- animations ---------------------------------------------------------------------------

std::vector<std::string> SkeletonAnimation::animationNames() const {
    std::vector<std::string> names;
    for (const Animation& a : pose_.data().animations) names.push_back(a.name);
    return names;
}

std::vector<SkeletonAnimation::AnimationInfo> SkeletonAnimation::animations() const {
    std::vector<AnimationInfo> list;
    for (const Animation& a : pose_.data().animations) list.push_back({a.name, a.duration});
    return list;
}

// ---- slots --------------------------------------------------------------------------------

SkeletonAnimation::Slot* SkeletonAnimation::findSlot(const std::string& name) {
    int index = pose_.data().findSlot(name);
    return index < 0 ? nullptr : &pose_.slots()[size_t(index)];
}

const SkeletonAnimation::Slot* SkeletonAnimation::findSlot(const std::string& name) const {
    int index = pose_.data().findSlot(name);
    return index < 0 ? nullptr : &pose_.slots()[size_t(index)];
}

// An unknown slot reads as transparent black, the same answer as a real slot with that colour.
engine::Color4F SkeletonAnimation::slotColor(const std::string& name) const {
    const Slot* slot = findSlot(name);
    return slot ? slot->color : engine::Color4F{0.f, 0.f, 0.f, 0.f};
}

// The colour outlives refreshPose, which resets only bones and attachments, until a colour
// timeline or another call writes it. An unknown name is ignored.
void SkeletonAnimation::setSlotColor(const std::string& name, engine::Color4F color) {
    if (Slot* slot = findSlot(name)) slot->color = color;
}

float SkeletonAnimation::slotAlpha(const std::string& name) const {
    const Slot* slot = findSlot(name);
    return slot ? slot->color.a : 0.f;
}

void SkeletonAnimation::setSlotAlpha(const std::string& name, float alpha) {
    if (Slot* slot = findSlot(name)) slot->color.a = alpha;
}

// ---- engine hooks -------------------------------------------------------------------------

void SkeletonAnimation::refreshPose() {
    // The order matters: apply adds to the local values, so without the reset offsets would pile
    // up frame after frame, and the world transforms must come last because they are computed from
    // those values.
    pose_.resetBonesAndAttachments();
    state_.apply(pose_);
    pose_.updateWorldTransforms();
}

void SkeletonAnimation::update(float dt) {
    state_.update(dt);
    refreshPose();
}

// Uses the world transforms of the last refreshPose, mapped into the parent's space.
engine::Rect SkeletonAnimation::boundingBox() const { return pose_.bounds(nodeToParentTransform()); }

void SkeletonAnimation::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld,
                             float displayedOpacity) {
    const SkeletonData& data = pose_.data();
    const engine::Color3B tint = color();
    engine::Texture2D* runTexture = nullptr;
    quads_.clear();
    // Sends the quads gathered so far as one batch. Slots are drawn in order, so only neighbours
    // sharing a texture are joined: pages A, A, B, A make three batches. Before the first quad the
    // list is empty and nothing is sent.
    auto flushRun = [&] {
        if (!quads_.empty())
            renderer.addQuads(runTexture, engine::BlendFunc::premultiplied, quads_.data(), quads_.size());
        quads_.clear();
    };
    std::array<engine::Vec2, 4> corners;
    for (size_t i = 0; i < data.slots.size(); ++i) {
        // Also skips slots with no attachment, so the index of -1 is not used below.
        if (!pose_.slotCorners(i, nodeToWorld, corners)) continue;
        const Slot& slot = pose_.slots()[i];
        const RegionAttachment& attachment = data.attachments[size_t(slot.attachment)];
        engine::Texture2D* texture = pageTextures_[size_t(attachment.page)].get();
        float alpha = clamp01(slot.color.a) * displayedOpacity;
        // The negated test drops a NaN alpha as well as zero.
        if (!texture || !(alpha > 0.f)) continue;
        if (texture != runTexture) {
            flushRun();
            runTexture = texture;
        }
        // Colour is multiplied by alpha here to match the premultiplied blend: white with a white
        // tint at alpha 0.5 becomes 128 in all four channels.
        engine::Color4B c{toByte(clamp01(slot.color.r) * (tint.r / 255.f) * alpha),
                          toByte(clamp01(slot.color.g) * (tint.g / 255.f) * alpha),
                          toByte(clamp01(slot.color.b) * (tint.b / 255.f) * alpha), toByte(alpha)};
        engine::Quad q;
        // Corners and texture coordinates are matched by index, so this order must stay that of
        // engine::Quad.
        engine::Vertex* vertices[4] = {&q.topLeft, &q.bottomLeft, &q.topRight, &q.bottomRight};
        for (size_t k = 0; k < 4; ++k)
            *vertices[k] = {corners[k], c, attachment.uvs[k].x, attachment.uvs[k].y};
        quads_.push_back(q);
    }
    // The last run has no texture change after it to send it.
    flushRun();
}

}  // namespace skeleton
