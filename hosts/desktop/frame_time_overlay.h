// The frame-time overlay (F3), for tuning: over the picture's top-left corner, the last 120
// frames as bars (green within a 60 Hz frame, yellow within two, red beyond) under a line at
// 1/60 s, and the mean and worst of them as text, renewed twice a second. It measures the
// host's real frame times (wall clock), which the game never sees. Nothing is allocated per
// frame: the samples and the bars live in fixed buffers.
#pragma once

#include <array>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/renderer.h"

namespace engine {
class Label;
}

namespace desktop {

class FrameTimeOverlay {
public:
    static constexpr int kSamples = 120;

    FrameTimeOverlay();
    ~FrameTimeOverlay();

    void toggle() { shown_ = !shown_; }
    bool isShown() const { return shown_; }

    // One frame's time in seconds.
    void addFrame(double seconds);
    double meanSeconds() const;
    double worstSeconds() const;
    int sampleCount() const { return count_; }

    // Queues the overlay over a picture of `design` units (drawn last, over the scene).
    void draw(engine::Renderer& renderer, engine::Size design);

private:
    void buildBars(engine::Size design);

    bool shown_ = false;
    std::array<double, kSamples> samples_{};
    int next_ = 0, count_ = 0;
    int framesSinceText_ = 0;
    std::vector<engine::Quad> quads_;  // the panel, the bars and the 1/60 s line
    engine::RefPtr<engine::Label> text_;
};

}  // namespace desktop
