// An activity's tools as a table: one row a tool, numbered from 1 in the order of the steps, as
// Selected_Tool (the tool now dragged) and Zoom_Target (the tool ZoomTool readies next) count
// them. The activity frame (scene_frame.h) keeps the table in `Tool_Line` and carries, from it,
// what every activity does with its tools:
//   ZoomTool()                       ready and pulse tool Zoom_Target
//   takeTool(number, home)           picked up: the pulse ends, the tap sounds, Home_Position
//                                    and Selected_Tool are set
//   pickToolAt(point)                the first row whose holder is under the finger and ready
//                                    is taken: its `beforeTap`, takeTool (home: the row's, else
//                                    where its holder stands), then its `pick`
//   workSelectedTool()               a move of the finger: the row's `move`
//   releaseSelectedTool()            the finger lifted: the row's `release`
//   letGoSelectedTool()              releaseTool of what the row drags, then a finished tool
//                                    hands over from where it was let go
//   releaseTool(dragged[, picture])  back home: the looped sound and the hand hint stop, the
//                                    tool glides home (a tool in hand hides there and the
//                                    `picture` in the jar or bowl shows again); Selected_Tool 0
//   handOver(finished, exitY, delay) the finished tool's holder flies off to the right and the
//                                    next row slides in and is readied
//   slideInTool(number, delay[, seconds])   a row slides in to its place and is readied
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace game {

// One tool of the line.
struct ToolSlot {
    // What pulses while the tool waits to be taken: the tool itself, or the brush shown in the
    // jar or bowl that hands it out.
    engine::Sprite* tool = nullptr;
    // What slides in and flies off with the tool (the jar, bowl or plate); none: the tool itself.
    engine::Node* holder = nullptr;
    // What the finger drags in the tool's stead: the brush in hand, which glides home and hides
    // there while the tool (the brush in the jar or bowl) shows again; none: the tool itself.
    // Either of the two may carry kToolFinished.
    engine::Sprite* dragged = nullptr;
    // The x the holder slides in to, and the x it flies off to once finished (design units,
    // edge offset included).
    float slideInX = 0.f;
    float exitX = 0.f;
    // Whether the tool becomes Zoom_Target and pulses once it has slid in (else it is only moved
    // in, ready as it stands).
    bool readiedOnArrival = true;
    // Whether taking the tool ends its pulse (a towel keeps pulsing in the hand).
    bool pulseEndsWhenTaken = true;
    // Whether the tool, let go and gliding home itself, also runs a plain delay as long as the
    // glide: one running action more until home, so that a `ready` that allows only the pulse
    // passes it over on the way.
    bool busyUntilHome = false;
    // Where the tool glides back to once let go; none: where its holder stands as it is taken
    // (a tool that may be taken while it slides in or glides home needs its own).
    std::optional<engine::Vec2> home{};
    // Whether the tool may be taken now (none: its tool is kToolReady), and what taking it also
    // does (a picture swap, the jug's stream, the hand hint), for pickToolAt: `beforeTap` before
    // the tap sounds, `pick` after it. A looped sound started in `beforeTap` gets its effect id
    // before the tap's (the bath's jug pours first), one started in `pick` after it.
    std::function<bool()> ready{};
    std::function<void()> beforeTap{};
    std::function<void()> pick{};
    // The work of each move while the tool is dragged, and what letting go does.
    std::function<void()> move{};
    std::function<void()> release{};
};

class ToolLine {
public:
    ToolLine() = default;
    ToolLine(std::initializer_list<ToolSlot> slots) : slots_(slots) {}

    // The number of tools.
    int count() const { return static_cast<int>(slots_.size()); }
    // Row `number` (1 to count); an empty row for any other number.
    const ToolSlot& slot(int number) const;
    // The tool of row `number`, or nullptr.
    engine::Sprite* tool(int number) const { return slot(number).tool; }
    // What moves with row `number`: its holder, else its tool (nullptr for no such row).
    engine::Node* holder(int number) const;

private:
    std::vector<ToolSlot> slots_;
};

}  // namespace game
