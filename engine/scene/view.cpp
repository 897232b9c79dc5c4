#include "engine/scene/view.h"

#include "engine/base/log.h"

namespace engine {

View* View::create(const std::string& name, Size frameSize) { return makeAutoreleased<View>(name, frameSize); }

View::View(std::string name, Size frameSize) : name_(std::move(name)), frameSize_(frameSize), designSize_(frameSize) {
    updateScale();
}

void View::setFrameSize(Size frameSize) {
    frameSize_ = frameSize;
    // Only a view without a design resolution of its own follows the frame: a design that merely
    // equals the frame at the moment (a 1024 x 768 game in a 1024 x 768 window) stays put.
    if (!designResolutionSet_) designSize_ = frameSize;
    updateScale();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0.f) || !(height > 0.f)) {
        logError("View: design resolution %.0f x %.0f refused", width, height);
        return;
    }
    designSize_ = Size(width, height);
    designResolutionSet_ = true;
    policy_ = policy;
    updateScale();
}

void View::updateScale() {
    scaleX_ = designSize_.width > 0.f ? frameSize_.width / designSize_.width : 1.f;
    scaleY_ = designSize_.height > 0.f ? frameSize_.height / designSize_.height : 1.f;
    if (!(scaleX_ > 0.f)) scaleX_ = 1.f;
    if (!(scaleY_ > 0.f)) scaleY_ = 1.f;
}

Vec2 View::convertViewToDesign(Vec2 viewPoint) const {
    return {viewPoint.x / scaleX_, (frameSize_.height - viewPoint.y) / scaleY_};
}

Vec2 View::convertDesignToView(Vec2 designPoint) const {
    return {designPoint.x * scaleX_, frameSize_.height - designPoint.y * scaleY_};
}

}  // namespace engine
