// Hidden areas used as progress counters: how the bath's foam and rinse, the leg's cream and
// shave (and every later sponge, jug, shampoo and rinse) count a child's scrubbing.
//
// A row of invisible sprites (entries 1 to n) lies over the work area. Each move, every area
// the tool's rectangle overlaps and that is not yet complete takes one opacity step (and, when
// the areas drive skeleton slots, the matching slot's alpha takes the slot step). An area whose
// opacity lands in the complete range is set to the complete opacity (and slot alpha), marked,
// and counted. When the counter goes above the count to finish, the step is done: the counter
// goes back to 0, every area is set complete, and the scene's `done` runs. The sweep then goes
// on over the remaining areas, which are all complete.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/render/sprite.h"
#include "skeleton/skeleton_animation.h"

namespace game {

struct ProgressRule {
    // Added to an area's opacity per move (negative to empty); 8-bit, wrapping as the byte does.
    int opacityStep = 0;
    // An area whose opacity lands in [completeFrom, completeTo] is complete.
    uint8_t completeFrom = 0;
    uint8_t completeTo = 0;
    // What a complete area's opacity becomes (255 full, 0 empty).
    uint8_t completeOpacity = 255;
    // The tag that marks a complete area; -1: the complete opacity itself marks it.
    int completeTag = -1;
    // The z-order a complete area takes; -1 keeps its own.
    int completeZ = -1;
    // The step is done when the counter goes above this.
    int countToFinish = 0;
    // Slots "<slotPrefix><k>" follow the areas (nullptr: no slots), by slotStep per move.
    const char* slotPrefix = nullptr;
    float slotStep = 0.f;
    // A log line "<countLog> %d" with the counter at each completion (nullptr: none).
    const char* countLog = nullptr;
    // The first area worked: the areas before it are left alone (a razor that works only the
    // lower patches of a foam); the slots keep the areas' own numbers.
    int firstArea = 1;
    // Appended to the slot names, for skeletons that number their slots first ("<k>_bubble",
    // with an empty slotPrefix); nullptr: nothing.
    const char* slotSuffix = nullptr;

    // The slot that follows area k.
    std::string slotName(int k) const;
};

class ProgressAreas {
public:
    // `areas` holds entries 1 to `count` (entry 0 unused); `slots` is the skeleton whose slots
    // follow them, or nullptr.
    ProgressAreas(engine::Sprite* const* areas, int count, const ProgressRule& rule,
                  skeleton::SkeletonAnimation* slots = nullptr);

    // One move of a tool covering `tool`: steps the overlapped areas, counts completions in
    // `counter`, calls `done` when the step is finished. Returns whether any area was worked.
    bool work(const engine::Rect& tool, int& counter, const std::function<void()>& done) const;
    // The same, calling `stepped(k)` for every area k it steps, before k's completion test (for
    // what else a stroke wears away, such as the stubble under the foam a razor shaves).
    bool work(const engine::Rect& tool, int& counter, const std::function<void()>& done,
              const std::function<void(int)>& stepped) const;

    // Sets every area complete (opacity, tag and slot).
    void completeAll() const;

private:
    bool isComplete(const engine::Sprite* area) const;
    void complete(int k) const;

    engine::Sprite* const* areas_;
    int count_;
    ProgressRule rule_;
    skeleton::SkeletonAnimation* slots_;
};

}  // namespace game
