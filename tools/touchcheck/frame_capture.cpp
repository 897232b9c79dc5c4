/*
 * Draws the running scene into an off-screen target and reads the pixels back, and lets a caller
 * change the stage for such a drawing. StageEdit stores a closure with the old value before each
 * change and runs the closures when destroyed. A caller edits, draws, then lets the edit go before
 * the next one. The closures hold raw node pointers, so the nodes must outlive the edit.
 */
#include "tools/touchcheck/frame_capture.h"

#include <algorithm>

#include "engine/base/ref.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "skeleton/skeleton_animation.h"

namespace touchcheck {

bool drawRunningScene(engine::Size windowPixels, engine::Image& frame, std::string& error) {
    engine::Renderer* renderer = engine::Renderer::current();
    if (!renderer) {
        error = "no renderer: the harness runs without drawing";
        return false;
    }
    const int w = static_cast<int>(windowPixels.width), h = static_cast<int>(windowPixels.height);
    // One target for the process, remade when the window size changes.
    static engine::RefPtr<engine::RenderTexture> target;
    if (!target || target->pixelWidth() != w || target->pixelHeight() != h) {
        target = engine::RefPtr<engine::RenderTexture>(engine::RenderTexture::create(w, h));
        if (!target) {
            error = "cannot make a drawing target of the window's size";
            return false;
        }
    }
    engine::Director& director = engine::Director::instance();
    // The harness sets its own target again before it draws its next frame.
    renderer->setDefaultFramebuffer(target->framebuffer(), windowPixels);
    const engine::Size design = director.winSize();
    renderer->setDesignSize(design.width > 0 ? design : windowPixels);
    renderer->beginFrame({0, 0, 0, 1});
    director.visitScene(*renderer);
    renderer->endFrame();
    frame.width = w;
    frame.height = h;
    frame.rgba = renderer->readFrame();
    // Four bytes a pixel: 1024x768 needs 3145728. Callers index the pixels by width and height, so
    // a short read must stop here.
    if (frame.rgba.size() != static_cast<std::size_t>(w) * h * 4) {
        error = "the drawn frame has the wrong size";
        return false;
    }
    return true;
}

StageEdit::~StageEdit() {
    // Reverse order matters when a node is changed twice: the second change saved the first one's
    // value, and the true original must be written last.
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) (*it)();
}

namespace {

constexpr engine::Color3B kTint{255, 0, 255};

bool holdsAny(engine::Node* node, const std::vector<engine::Node*>& keep) {
    if (std::find(keep.begin(), keep.end(), node) != keep.end()) return true;
    for (engine::Node* child : node->children())
        if (holdsAny(child, keep)) return true;
    return false;
}

}  // namespace

void StageEdit::hide(engine::Node* node) {
    // Skipping a node that is already hidden keeps the undo from showing it.
    if (!node || !node->isVisible()) return;
    undo_.push_back([node] { node->setVisible(true); });
    node->setVisible(false);
}

void StageEdit::hideSlot(engine::Node* node, const std::string& slot) {
    auto* skeletonNode = dynamic_cast<skeleton::SkeletonAnimation*>(node);
    if (!skeletonNode || !skeletonNode->findSlot(slot)) return;
    const float alpha = skeletonNode->slotAlpha(slot);
    undo_.push_back([skeletonNode, slot, alpha] { skeletonNode->setSlotAlpha(slot, alpha); });
    skeletonNode->setSlotAlpha(slot, 0.f);
}

void StageEdit::hideAllBut(engine::Node* root, const std::vector<engine::Node*>& keep) {
    if (!root) return;
    for (engine::Node* child : root->children()) {
        if (std::find(keep.begin(), keep.end(), child) != keep.end()) continue;
        // Hiding an ancestor would hide the kept node too, so the walk goes down and hides only
        // the branches beside it. The ancestor's own drawing stays.
        if (holdsAny(child, keep)) hideAllBut(child, keep);
        else hide(child);
    }
}

void StageEdit::tint(engine::Node* node) {
    if (!node) return;
    const engine::Color3B old = node->color();
    undo_.push_back([node, old] { node->setColor(old); });
    node->setColor(kTint);
    // Each child saves its own old colour, so differing colours within a subtree come back as they
    // were.
    for (engine::Node* child : node->children()) tint(child);
}

void StageEdit::tintSlot(engine::Node* node, const std::string& slot) {
    auto* skeletonNode = dynamic_cast<skeleton::SkeletonAnimation*>(node);
    if (!skeletonNode || !skeletonNode->findSlot(slot)) return;
    engine::Color4F color = skeletonNode->slotColor(slot);
    undo_.push_back([skeletonNode, slot, color] { skeletonNode->setSlotColor(slot, color); });
    // White (1, 1, 1) turns into (1, 0, 1), the same magenta as kTint; red, blue and alpha stay.
    color.g = 0.f;
    skeletonNode->setSlotColor(slot, color);
}

void StageEdit::tintAllBut(engine::Node* root, const std::vector<engine::Node*>& keep) {
    if (!root) return;
    for (engine::Node* child : root->children()) {
        if (std::find(keep.begin(), keep.end(), child) != keep.end()) continue;
        // A tint reaches the whole subtree, so an ancestor of a kept node is walked through and
        // left untinted.
        if (holdsAny(child, keep)) tintAllBut(child, keep);
        else tint(child);
    }
}

}  // namespace touchcheck
