// The process-wide variables every scene reads, defined in the kit with their launch values. The
// application sets the screen's at launch; scenes read and toggle them. They live for the whole
// run and are touched only on the engine's main thread.
#pragma once

#include <cstdint>

// Wide-screen flag: set at launch when the shorter side is at most 0.7 of the longer one.
extern bool isIphone5;
// Edge offset in design units: 167 on wide screens, else 0.
extern int32_t iphonPos;
// true = sound effects muted.
extern bool isSoundOnOff;
// true = background music muted.
extern bool isMusicOnOff;
// false until the level map has been shown once in this run.
extern bool IsFirst;
// true while the wedding music replaces the normal background music.
extern bool IsBgChange;
// Roses collected in the horse ride.
extern int32_t Total_Rose;
// Where the level map's scrolling layer is placed the next time the map is shown.
extern float XPosition;

namespace game {

// Puts every process-wide variable back to its launch value (a new run; tests use it too).
void resetGlobals();

}  // namespace game
