// The floor of a captured frame: the least plain GLES2 can do to draw the same quads with the
// same textures and blends into the same passes.
//
// One program of its own (texture times vertex colour, premultiplied), one vertex buffer that
// takes all of the frame's vertices in one upload per draw, a fixed index list, and one draw call
// per run of consecutive batches with the same texture and blend within a pass. Each pass is
// drawn into a framebuffer of the floor's own, attached to the texture that the captured pass
// drew into, with the pass's viewport and projection, and cleared where the frame cleared it.
// Passes that draw nothing and clear nothing are skipped, and a pass that continues the one
// before (same framebuffer, viewport and projection) is drawn as part of it. What the capture
// cannot see (custom commands such as pixel reads, clears inside render targets) the floor
// does not do.
//
// It shares nothing with the engine but the GL context and the texture names: the caller makes
// the frame's context current around every call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace frame_bench {

class PlainGlFloor {
public:
    PlainGlFloor() = default;
    ~PlainGlFloor();
    PlainGlFloor(const PlainGlFloor&) = delete;
    PlainGlFloor& operator=(const PlainGlFloor&) = delete;

    // Makes the program, the buffers and the framebuffers for `frame` and plans its draw calls;
    // false with `error` when GL refuses.
    bool prepare(const engine::FrameCapture& frame, std::string& error);

    // Draws the frame once: the upload, the passes, the draw calls. Not waited for.
    void draw();
    // Waits for the drawing: a one-pixel read-back of the last pass's framebuffer.
    void finish() const;
    // The last pass's framebuffer, read whole (RGBA rows, bottom first), after draw().
    std::vector<uint8_t> readLastPass() const;
    // Fills the last pass's framebuffer with a colour no scene shows (opaque magenta), so that
    // what readLastPass() finds after draw() is what the floor drew, not what was there before.
    void blankLastPass() const;
    // The floor's check of itself: a floor that draws nothing (planted to see the check fail).
    void plantEmpty() { emptyPlanted_ = true; }

    int drawCalls() const { return drawCalls_; }
    int passCount() const { return int(passes_.size()); }

private:
    bool emptyPlanted_ = false;
    struct Run {
        uint32_t texture;
        uint32_t blendSource, blendDestination;
        size_t firstQuad, quadCount;
    };
    struct Pass {
        uint32_t framebuffer;  // the floor's own
        int x, y, width, height;
        float projection[16];
        bool cleared;
        float clear[4];
        std::vector<Run> runs;
    };

    uint32_t framebufferFor(uint32_t captured, int width, int height, std::string& error);

    std::vector<engine::Quad> quads_;
    std::vector<Pass> passes_;
    std::vector<std::pair<uint32_t, uint32_t>> framebuffers_;  // captured -> the floor's own
    std::vector<uint32_t> ownTextures_;  // made where a captured pass drew into no texture
    uint32_t program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    int projectionLocation_ = -1, textureLocation_ = -1;
    int drawCalls_ = 0;
};

}  // namespace frame_bench
