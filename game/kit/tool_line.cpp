/*
 * Runs a tool's round trip: picked up by a tap, worked, let go to glide home and, once finished,
 * replaced by the next on the line. Selected_Tool links these steps, from takeTool until
 * releaseTool sets it to 0. What differs between tools comes from their ToolSlot rows.
 */
#include "game/kit/tool_line.h"

#include "engine/render/sprite.h"
#include "game/kit/actions.h"
#include "game/kit/guides.h"
#include "game/kit/scene_frame.h"
#include "game/kit/sounds.h"
#include "game/kit/tools.h"

namespace game {

const ToolSlot& ToolLine::slot(int number) const {
    static const ToolSlot none;
    // Numbers start at 1: with three tools, 3 reads slots_[2], while 0 and 4 get the shared
    // default row. Callers can therefore look up Selected_Tool even when it is 0.
    return number >= 1 && number <= count() ? slots_[static_cast<std::size_t>(number - 1)] : none;
}

engine::Node* ToolLine::holder(int number) const {
    const ToolSlot& row = slot(number);
    return row.holder ? row.holder : row.tool;
}

// ---- the activity frame's tool handling ----------------------------------------------------

void ActivityFrame::ZoomTool() { pulseTool(Tool_Line.tool(Zoom_Target)); }

void ActivityFrame::takeTool(int number, engine::Vec2 home) {
    if (Tool_Line.slot(number).pulseEndsWhenTaken) stopPulse(Tool_Line.tool(number));
    playTapSound();
    Home_Position = home;
    Selected_Tool = number;
}

bool ActivityFrame::pickToolAt(engine::Vec2 point) {
    for (int number = 1; number <= Tool_Line.count(); ++number) {
        const ToolSlot& row = Tool_Line.slot(number);
        engine::Node* holder = Tool_Line.holder(number);
        // A tool that is missed or not ready is passed over, not the end of the search, so where
        // boxes overlap the lowest ready number wins.
        if (!holder || !holder->boundingBox().containsPoint(point)) continue;
        if (row.ready ? !row.ready() : row.tool->opacity() != kToolReady) continue;
        // Read before beforeTap runs, so a holder moved by that callback still goes back to where
        // it stood.
        const engine::Vec2 home = row.home.value_or(holder->position());
        if (row.beforeTap) row.beforeTap();
        takeTool(number, home);
        // Runs after takeTool, so it already sees the new Selected_Tool and Home_Position.
        if (row.pick) row.pick();
        return true;
    }
    return false;
}

void ActivityFrame::workSelectedTool() {
    if (const auto& move = Tool_Line.slot(Selected_Tool).move) move();
}

void ActivityFrame::releaseSelectedTool() {
    if (const auto& release = Tool_Line.slot(Selected_Tool).release) release();
}

float ActivityFrame::releaseTool(engine::Node* dragged, engine::Node* picture) {
    stopLoopSound(Loop_Sound_Id);
    if (Hand_Hint) stopHandHint(Hand_Hint);
    float t = 0.f;
    if (picture) {
        t = glideTime(dragged->position(), Home_Position);
        dragged->runAction(act::seq({act::moveTo(t, Home_Position), act::hide()}));
        // Waits out the same t as the glide, so the picture returns as the copy hides.
        picture->runAction(act::seq({act::delay(t), act::show()}));
    } else {
        t = glideHome(dragged, Home_Position);
        // Moves nothing; it only keeps an action running on the node for the length of the glide.
        if (Tool_Line.slot(Selected_Tool).busyUntilHome) dragged->runAction(act::delay(t));
    }
    // Must follow the row lookup above, which still needs the tool's number.
    Selected_Tool = 0;
    return t;
}

std::optional<float> ActivityFrame::letGoSelectedTool() {
    // Number and height are saved first, because releaseTool clears Selected_Tool and sends the
    // node home.
    const int released = Selected_Tool;
    const ToolSlot& row = Tool_Line.slot(released);
    if (!row.tool) return std::nullopt;
    engine::Sprite* dragged = row.dragged ? row.dragged : row.tool;
    const float releasedY = dragged->position().y;
    const float t = releaseTool(dragged, row.dragged ? row.tool : nullptr);
    if (row.tool->opacity() != kToolFinished && dragged->opacity() != kToolFinished) return std::nullopt;
    handOver(released, releasedY, t);
    return t;
}

void ActivityFrame::handOver(int finished, float exitY, float delay) {
    if (engine::Node* leaving = Tool_Line.holder(finished)) leaveRight(leaving, delay, Tool_Line.slot(finished).exitX, exitY);
    // The last tool has no successor, so nothing slides in after it.
    if (finished < Tool_Line.count()) slideInTool(finished + 1, delay);
}

void ActivityFrame::slideInTool(int number, float delay, float seconds) {
    engine::Node* coming = Tool_Line.holder(number);
    if (!coming) return;
    const ToolSlot& row = Tool_Line.slot(number);
    if (!row.readiedOnArrival) {
        slideIn(coming, delay, seconds, {row.slideInX, coming->position().y}, [] {});
        return;
    }
    // Set at once, not on arrival; ZoomTool reads it when the slide ends.
    Zoom_Target = number;
    slideIn(coming, delay, seconds, {row.slideInX, coming->position().y}, [this] { ZoomTool(); });
}

}  // namespace game
