// A frame animation: shows a list of images on a sprite one after another, `delayPerFrame`
// seconds each. Images are loaded (once, through the texture cache) when the action is made;
// a missing one is logged by name and left out of the list.
#pragma once

#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace engine {


class FrameAnimation : public ActionInterval {
public:
    // Null when none of the images could be loaded or the delay is not positive.
    static FrameAnimation* create(const std::vector<std::string>& fileNames, float delayPerFrame);

    FrameAnimation(std::vector<RefPtr<Texture2D>> frames, float delayPerFrame);

    size_t frameCount() const { return frames_.size(); }
    // The frame shown at progress t.
    size_t frameIndexAt(float t) const;

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::vector<RefPtr<Texture2D>> frames_;
    size_t shown_ = size_t(-1);
};

}  // namespace engine
