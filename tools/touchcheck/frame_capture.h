// Draws the running scene on demand, without running a frame, and changes what is drawn for
// one such drawing.
//
// The check compares two drawings of one instant: the frame as the child sees it and the same
// frame with some art taken away. Nothing moves between them, because no frame runs: only
// visibility and slot alphas change, and StageEdit puts them back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/png_io.h"

namespace engine {
class Node;
}

namespace touchcheck {

// Draws the running scene into a window-sized target (pixels, rows top first). False with
// `error` when there is no renderer (the harness runs without drawing) or no target.
bool drawRunningScene(engine::Size windowPixels, engine::Image& frame, std::string& error);

// Temporary changes to the stage; undone (in reverse order) when it goes out of scope.
class StageEdit {
public:
    StageEdit() = default;
    ~StageEdit();
    StageEdit(const StageEdit&) = delete;
    StageEdit& operator=(const StageEdit&) = delete;

    void hide(engine::Node* node);
    // Sets a skeleton slot's alpha to 0 (nothing when `node` is not a skeleton or has no such slot).
    void hideSlot(engine::Node* node, const std::string& slot);
    // Hides everything in `root`'s tree except the nodes in `keep` (with their subtrees) and the
    // nodes on the way to them.
    void hideAllBut(engine::Node* root, const std::vector<engine::Node*>& keep);

    // Tints: the node and its subtree (or one skeleton slot) lose their green, so that art drawn
    // over art of the same colour (white foam on a white tub) still shows where it is.
    void tint(engine::Node* node);
    void tintSlot(engine::Node* node, const std::string& slot);
    // Tints everything in `root`'s tree except the nodes in `keep` and their subtrees.
    void tintAllBut(engine::Node* root, const std::vector<engine::Node*>& keep);

private:
    std::vector<std::function<void()>> undo_;
};

}  // namespace touchcheck
