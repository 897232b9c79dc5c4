// The drawing view: the window's frame in pixels and the design resolution laid over it.
//
// View coordinates have their origin at the top-left of the window and y growing downward.
// Design coordinates have their origin at the bottom-left and y growing upward. Under the
// exact-fit policy the whole design area is stretched over the whole frame with independent
// horizontal and vertical factors: no letterbox, no cropping.
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

enum class ResolutionPolicy { ExactFit };

class View : public Ref {
public:
    // A new autoreleased view; until a design resolution is set the design size is the frame
    // (and follows it when the frame changes). Once set, the design stays through every resize.
    static View* create(const std::string& name, Size frameSize);

    View(std::string name, Size frameSize);

    const std::string& name() const { return name_; }

    virtual void setFrameSize(Size frameSize);
    Size frameSize() const { return frameSize_; }

    // A zero or negative size is refused with a log line and the previous design kept.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy = ResolutionPolicy::ExactFit);
    Size designResolutionSize() const { return designSize_; }
    ResolutionPolicy resolutionPolicy() const { return policy_; }
    // What the game sees as the window: the design size.
    Size visibleSize() const { return designSize_; }

    // Window pixels per design unit along each axis.
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }

    // A point in view coordinates (pixels, top-left origin) to design coordinates, and back.
    Vec2 convertViewToDesign(Vec2 viewPoint) const;
    Vec2 convertDesignToView(Vec2 designPoint) const;

    void setFrameStatisticsShown(bool shown) { statisticsShown_ = shown; }
    bool isFrameStatisticsShown() const { return statisticsShown_; }

    // Hosts with a real surface present the frame here.
    virtual void swapBuffers() {}

private:
    void updateScale();

    std::string name_;
    Size frameSize_;
    Size designSize_;
    bool designResolutionSet_ = false;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    bool statisticsShown_ = false;
};

}  // namespace engine
