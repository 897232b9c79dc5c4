/*
 * Plays a list of textures on a sprite as an interval action. `create` loads the frames and fixes
 * the duration; each `update` turns progress into a frame index and touches the sprite only when
 * that index changes.
 */
#include "engine/render/frame_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

FrameAnimation* FrameAnimation::create(const std::vector<std::string>& fileNames, float delayPerFrame) {
    // Written as a negated test so that NaN is refused too.
    if (!(delayPerFrame > 0.f)) {
        logError("frame animation needs a positive delay per frame");
        return nullptr;
    }
    std::vector<RefPtr<Texture2D>> frames;
    for (const std::string& name : fileNames)
        if (Texture2D* texture = TextureCache::shared().load(name)) frames.emplace_back(texture);
    if (frames.empty()) {
        logError("frame animation (first frame %s) has no frame that could be loaded",
                 fileNames.empty() ? "none given" : fileNames.front().c_str());
        return nullptr;
    }
    auto* action = new FrameAnimation(std::move(frames), delayPerFrame);
    action->autorelease();
    return action;
}

// The duration counts only the frames that loaded, so a missing one shortens the animation. The
// base is initialised before `frames` is moved from.
FrameAnimation::FrameAnimation(std::vector<RefPtr<Texture2D>> frames, float delayPerFrame)
    : ActionInterval(double(delayPerFrame) * double(frames.size())), frames_(std::move(frames)) {}

size_t FrameAnimation::frameIndexAt(float t) const {
    if (frames_.empty()) return 0;
    // A small tolerance keeps a frame boundary reached by a fixed clock on the new frame.
    double index = std::floor(double(std::clamp(t, 0.f, 1.f)) * double(frames_.size()) + 1e-4);
    // With 4 frames, t = 0.5 gives index 2; t = 1 gives 4 and is held at 3.
    return std::min(size_t(std::max(index, 0.0)), frames_.size() - 1);
}

void FrameAnimation::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has this index, so the first update after a start sets the texture.
    shown_ = size_t(-1);
}

void FrameAnimation::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target());
    if (!sprite || frames_.empty()) return;
    size_t index = frameIndexAt(t);
    if (index == shown_) return;
    shown_ = index;
    sprite->setTexture(frames_[index].get());
}

}  // namespace engine
