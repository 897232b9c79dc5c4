/*
 * Keeps the latest frame times in a ring and draws them as a bar graph with a line of text.
 * addFrame stores a time and ages the text whether or not the overlay is shown. While shown, draw
 * rebuilds the quads from the ring, queues them, then visits the label so that the text comes
 * after the panel. The bars follow every added frame, but the numbers hold until 30 more have been
 * added.
 */
#include "hosts/desktop/frame_time_overlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/label.h"

namespace desktop {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kScaleTop = 4.0 * kFrame;  // the height of the graph, in seconds
constexpr float kPanelWidth = 2.f * FrameTimeOverlay::kSamples + 16.f;
constexpr float kGraphHeight = 90.f;
constexpr float kTextHeight = 26.f;
constexpr int kTextEveryFrames = 30;

engine::Quad box(float left, float bottom, float width, float height, engine::Color4B color) {
    engine::Quad q;
    q.topLeft.position = {left, bottom + height};
    q.bottomLeft.position = {left, bottom};
    q.topRight.position = {left + width, bottom + height};
    q.bottomRight.position = {left + width, bottom};
    q.topLeft.color = q.bottomLeft.color = q.topRight.color = q.bottomRight.color = color;
    return q;
}

}  // namespace

FrameTimeOverlay::FrameTimeOverlay() { quads_.reserve(kSamples + 2); }

FrameTimeOverlay::~FrameTimeOverlay() = default;

void FrameTimeOverlay::addFrame(double seconds) {
    samples_[std::size_t(next_)] = std::max(0.0, seconds);
    next_ = (next_ + 1) % kSamples;
    count_ = std::min(count_ + 1, kSamples);
    ++framesSinceText_;
}

double FrameTimeOverlay::meanSeconds() const {
    if (count_ == 0) return 0.0;
    double sum = 0.0;
    // Slots 0 to count_ - 1 are the filled ones both before and after the ring wraps, and a sum
    // needs no age order.
    for (int i = 0; i < count_; ++i) sum += samples_[std::size_t(i)];
    return sum / count_;
}

double FrameTimeOverlay::worstSeconds() const {
    double worst = 0.0;
    for (int i = 0; i < count_; ++i) worst = std::max(worst, samples_[std::size_t(i)]);
    return worst;
}

void FrameTimeOverlay::buildBars(engine::Size design) {
    quads_.clear();
    const float left = 8.f, bottom = design.height - 8.f - kTextHeight - kGraphHeight;
    // Queued first, to lie behind the bars; its top edge meets the top of the picture.
    quads_.push_back(box(0.f, bottom - 8.f, kPanelWidth, kGraphHeight + kTextHeight + 16.f,
                         engine::premultiply({0, 0, 0}, 0.6f)));
    // Oldest on the left.
    for (int i = 0; i < count_; ++i) {
        // Adding kSamples keeps the index from going negative: with a full ring and next_ at 5, i
        // = 0 gives slot 5, the oldest and next to be overwritten.
        const double t = samples_[std::size_t((next_ - count_ + i + kSamples) % kSamples)];
        // Times past four frames are cut to the full 90 units; 1/60 s gives 22.5.
        const float height = float(std::min(t, kScaleTop) / kScaleTop) * kGraphHeight;
        // The slack of a tenth of a frame keeps jitter from changing the colour: green reaches
        // about 18.3 ms, yellow 35 ms.
        const engine::Color3B colour = t <= kFrame * 1.1 ? engine::Color3B{80, 220, 90}
                                       : t <= kFrame * 2.1 ? engine::Color3B{240, 200, 40}
                                                           : engine::Color3B{240, 70, 60};
        quads_.push_back(box(left + 2.f * float(i), bottom, 2.f, std::max(1.f, height), engine::premultiply(colour, 1.f)));
    }
    const float line = bottom + float(kFrame / kScaleTop) * kGraphHeight;
    quads_.push_back(box(left, line, 2.f * kSamples, 1.f, engine::premultiply({255, 255, 255}, 0.8f)));
}

void FrameTimeOverlay::draw(engine::Renderer& renderer, engine::Size design) {
    if (!shown_) return;
    buildBars(design);
    renderer.addQuads(nullptr, engine::BlendFunc::premultiplied, quads_.data(), quads_.size());
    if (!text_) {
        text_ = engine::RefPtr<engine::Label>(engine::Label::create("", "coiny-regular.ttf", 20.f));
        if (!text_) return;
        text_->setAnchorPoint({0.f, 1.f});
        // Makes the test below pass at once, so a new label does not start out empty.
        framesSinceText_ = kTextEveryFrames;
    }
    if (framesSinceText_ >= kTextEveryFrames) {
        char line[64];
        std::snprintf(line, sizeof line, "%.1f ms  worst %.1f ms", meanSeconds() * 1000.0, worstSeconds() * 1000.0);
        text_->setString(line);
        framesSinceText_ = 0;
    }
    text_->setPosition(8.f, design.height - 6.f);
    text_->visit(renderer, engine::AffineTransform::identity(), 1.f);
}

}  // namespace desktop
