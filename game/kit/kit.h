// The activity toolkit: everything a scene builds with, in one include.
//
// Writing a new activity touches these places (game/ first, then what follows it):
//   1. game/activities/<group>/<name>.h: `class Horse_Clining : public GameScene<Horse_Clining,
//      ActivityFrame>` with `kClassName`, its own node members (each named after itself with
//      `named`) and counters, and overrides of buildStage, the touch handlers and `members()`.
//   2. game/activities/<group>/<name>.cpp: the stage, its Tool_Line table and its own steps,
//      built from the pieces below.
//   3. game/app/scenes.cpp: its registry line {"Horse_Clining", &Horse_Clining::createScene,
//      "<next scene>"}, and its pictures and skeletons in game/app/scene_pictures.cpp (loaded
//      ahead).
//   4. Where the child comes from: the previous scene's replaceWithScene("<name>") at its next
//      button, and the level map's entry (game/menus/level_screen.cpp) if the map opens it.
//   5. The art: assets/art_<scene>.py (see tools/assetgen/assetgen.py) and, for the points the
//      code and the art share, assets/layout.json under the scene's name with a row in the
//      layout test's table (tests/game/layout/layout_test.cpp).
//   6. Tests: tests/game/<name>/ (a CMakeLists.txt with add_test_suite and the cases), a row of
//      the ending effects test (tests/game/robustness), and a play-through in tests/e2e/<name>.cli.
//   7. Its play by touch in the scene driver (harness/game/scene_play.h, scene_play.cpp), which
//      the test fixtures, the touch check and the benchmarks reach its moments through.
//   8. Tools: its touch-area moments in tools/touchcheck/touch_moments_<group>.cpp, and its busy
//      moment in the benchmarks' table (bench/game/scene_moments.h, scene_floor_bench.cpp).
// The kit never includes app/, menus/ or activities/ (the build refuses it: game/CMakeLists.txt):
// a scene leads on by class name (navigation.h), and only app/ knows the scenes.
//
// Frames (scene_frame.h)
//   SceneFrame / GameScene<T, Frame>   building order, touch point in `Touch_Location`, Back key
//   ActivityFrame                      + settings overlay and the members every activity has:
//                                      Home_Position, Selected_Tool, Zoom_Target, Loop_Sound_Id,
//                                      Next_Button, Hand_Hint
//   members()                          the scene's counters and flags for the state dump
//   named(node, name[, index])         names a node after its member ("Dumy_Bubbles_3")
//   addDesignSprite(parent, file, name, position, z)   a picture at the design scale
//   addSprite(parent, file, name, position, z)         the same at the picture's own size
//   backToLevelScreen()                stop effects, tap, open the level map
// Tool line (tool_line.h, carried by ActivityFrame)
//   Tool_Line = {{.tool, .holder, .dragged, .slideInX, .exitX, .home, .ready, .beforeTap, .pick,
//                 .move, .release}, ...}   the tools as a table, numbered from 1 as Selected_Tool
//                                      and Zoom_Target count them
//   ZoomTool()                         pulse tool Zoom_Target
//   takeTool(n, home)                  picked up: pulse ends, tap sound, Home_Position, Selected_Tool
//   pickToolAt(point)                  the first ready row under the finger: beforeTap, take, pick
//   workSelectedTool() / releaseSelectedTool()   the row's move and release
//   releaseTool(dragged[, picture])    loop sound and hint stop, glide home, Selected_Tool 0
//   letGoSelectedTool()                releaseTool of what the row drags, then hand over if
//                                      finished; the glide time if it was
//   handOver(n, exitY, delay)          tool n flies off right, the next slides in and pulses
//   slideInTool(n, delay[, seconds])   tool n slides in to its place and pulses
// Tools (tools.h)
//   kToolReady 255 / kToolFinished 254 / kToolWaiting 253   a tool's state, in its opacity
//   pulseTool(tool)                    make ready and pulse forever (0.85 to 1)
//   stopPulse(tool)                    end the pulse, back to the design scale (picked up)
//   glideTime(from, home)              0.001 s per point
//   glideHome(tool, home)              glide back; returns the glide time
//   glideBack(item, home[, factor])    the same at z 1, taking factor x the design scale
//   leaveRight(tool, delay, x, y)      after a delay, off to the right in 1 s
//   slideIn(tool, delay, seconds, to, then)   slide in, then call back (usually ZoomTool)
// Guides (guides.h)
//   addNextButton(parent, z)           the next button, collapsed
//   pulseNextButton(button[, delay])   invite the tap (after a delay when given)
//   tapNextButton(button)              grow and shrink away
//   addHandHint(parent)                the hand, hidden
//   runHandHint(hand, {paths})         each path repeated forever
//   stopHandHint(hand)                 stop and hide
// Progress (progress_areas.h)
//   ProgressRule, ProgressAreas(areas, count, rule[, slots]).work(toolRect, counter, done[, stepped])
//                                      hidden areas counting a scrub; done when the count is reached;
//                                      `firstArea` leaves the first areas alone, `stepped(k)` sees each step
// Skeletons (skeletons.h, mhelper.h)
//   placeSkeleton(parent, json, atlas, name, position[, z])   create, name, place, add
//   queueIdles(node[, track, blinkEvery]) / restartIdles(...)  the 500-entry idle programme
//   hideSlots(node, {slots}) / hidePrinceTreatment(prince[, {also}])   slots hidden at building
//   mHelper::hideSlot / showSlot / SetOpacityItem / GetItemOpacity   slot alpha
// Sounds (sounds.h, mute_state.h)
//   playEffect(file[, loop]) / playTapSound()
//   startLoopSound(id, file) / stopLoopSound(id)   the one looped tool sound
//   loopSoundWhile(on, id, file)                   ... playing only while the tool works
//   addSparkleBurst(parent, position, z[, scale])  the "finished" sparkle with its sound
//   addSparkleBursts(parent, {positions}, z)       one at each position, one sound for all
//   toggleSoundMute() / toggleMusicMute()          flip a mute flag and apply it
//   soundButtonImage() / musicButtonImage()        the button picture for the flag
// Jug (jug.h)
//   addJug(parent, picture, at, opacity, streamAt)   "Jug_Tool" with its hidden pouring "Jug_Water"
//   addPourBox(parent)                 the pour's hidden test box "Jug_Water_Dumy"
// Candles (candles.h)
//   addCandle(parent, position, candleName, flameName)   a candle with its flickering flame
// Hit areas (hit_areas.h)
//   addHitArea(parent, file, name, at[, designScale])   a hidden test area behind the background
// Pixel test (hit_detect_helper.h)
//   HitDetectHelper::hitTest(sprite, localPoint)   whether the sprite draws a pixel there
//   drawsUnder(sprite, worldPoint)                 whether it draws the pixel under a screen point
// Navigation (navigation.h)
//   replaceWithScene(name) / fadeToScene(name, seconds) / pushScene(name) / popScene()
//   replaceAllWithScene(name) / fadeAllToScene(name, seconds)   the new scene alone, the covered
//                                      ones dropped
//   kLevelMap, shareImage(), moreApps(), exitPopUp()
//   AppLinks / setAppLinks             what the application answers (it installs itself)
// Also: design_space.h (window, design scale), actions.h (act:: short action names),
// globals.h (the process-wide variables, resetGlobals), setting_panel.h (the settings overlay).
#pragma once

#include "game/kit/actions.h"
#include "game/kit/candles.h"
#include "game/kit/design_space.h"
#include "game/kit/globals.h"
#include "game/kit/guides.h"
#include "game/kit/hit_areas.h"
#include "game/kit/hit_detect_helper.h"
#include "game/kit/jug.h"
#include "game/kit/mhelper.h"
#include "game/kit/mute_state.h"
#include "game/kit/navigation.h"
#include "game/kit/progress_areas.h"
#include "game/kit/scene_frame.h"
#include "game/kit/skeletons.h"
#include "game/kit/sounds.h"
#include "game/kit/tool_line.h"
#include "game/kit/tools.h"
