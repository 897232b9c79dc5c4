// The scene director: which scene runs, the scene stack, and the frame loop.
//
// One frame (`mainLoop(dt)`), in this order:
//   1. poll input (the host's poll hook) and dispatch queued touch and key events;
//   2. apply the scene changes asked for since the last frame, in the order they were asked;
//   3. the update step: timers, actions, per-frame updates (skipped while the loop is stopped);
//   4. draw (the draw hook, if one is installed);
//   5. drain the release pool;
//   6. the render system's end of the frame (work it spreads over frames).
// A scene change asked for in a handler therefore takes effect at the start of the next frame,
// and the rest of the handler still sees the old scene.
//
// A covered scene (one with another pushed on top) leaves the running state: its timers,
// actions and listeners pause until it is uncovered by popScene().
//
// Graphics memory follows the scenes: in a frame in which a scene was replaced or popped (or a
// transition finished), once the release pool has drained and the old scene is gone, the
// render system trims what no live node holds any more (to its cache's budget). A pushed scene
// keeps the one below it, with all it shows.
//
// A lost GL context: before the app goes where the system may take its context (the
// background), the host calls preserveGraphics(), which keeps what only the GPU holds (render
// target contents) in memory; on a new context it calls reloadGraphics(), which makes every
// texture, shader program, render target and renderer buffer again. The kept copies are
// dropped by the reload or, when the context survived, by the next frame that runs.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Renderer;
class Scene;
class TransitionScene;
class View;

class Director {
public:
    static Director& instance();

    // ---- scenes ------------------------------------------------------------------------------
    // Shows the first scene at once (there is nothing to leave); later calls act as replaceScene.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the start of the next frame; the old one is cleaned up and
    // released. A TransitionScene carries the change out over its duration.
    void replaceScene(Scene* scene);
    // Covers the running scene with `scene` at the start of the next frame.
    void pushScene(Scene* scene);
    // Removes the front scene at the start of the next frame and uncovers the one below. With a
    // single scene on the stack it is refused with a log line (something must always run).
    void popScene();
    // Ends every scene below the front one at the start of the next frame, without uncovering
    // them: their timers, actions and listeners never run again. The front scene runs on. With
    // a replaceScene asked for next, the front scene is left for the new one (through a
    // transition if it is one) and nothing stays below.
    void dropCoveredScenes();
    // The front scene (a transition while one plays); nullptr before the first scene.
    Scene* runningScene() const;
    // The scene being shown: the running scene, or what a playing transition shows right now.
    Scene* shownScene() const;
    std::size_t sceneCount() const { return stack_.size(); }
    // The scene stack, bottom first (the running scene last).
    const std::vector<RefPtr<Scene>>& sceneStack() const { return stack_; }
    bool hasPendingSceneChange() const { return !pending_.empty(); }

    // ---- frame loop --------------------------------------------------------------------------
    // Runs one frame (see the header comment).
    void mainLoop(float dt);
    // Frame loop on and off: while stopped, mainLoop only drains the release pool.
    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds);
    double animationInterval() const { return animationInterval_; }
    // Frames that ran their update step since the start (or the last reset).
    uint64_t totalFrames() const { return totalFrames_; }

    // Called in the draw step; the render system installs it and calls visitScene().
    void setDrawHook(std::function<void()> hook) { drawHook_ = std::move(hook); }
    // Visits the running scene (or the playing transition) into the renderer.
    void visitScene(Renderer& renderer);

    // ---- view --------------------------------------------------------------------------------
    View* view() const { return view_.get(); }
    void setView(View* view);
    // The design size (the window size as the game sees it); the frame size before a design
    // resolution is set; 0 x 0 without a view.
    Size winSize() const;

    // Ends every scene, drops queued events and listeners, timers and actions, and drains the
    // release pool: a fresh director, as tests and the harness need between runs. The graphics
    // hooks stay.
    void reset();

    // Called by TransitionScene when it has played: its incoming scene takes its place.
    void finishTransition(TransitionScene* transition);

    // ---- graphics ----------------------------------------------------------------------------
    // What the render system does at the director's moments; it installs them when a renderer
    // is made. Each may be empty.
    struct GraphicsHooks {
        std::function<void()> releaseUnused;  // a scene has gone: trim what nothing shows
        std::function<void()> frameEnded;     // a frame has run: work spread over frames
        std::function<void()> preserve;       // the context may go: keep what only it holds
        std::function<void()> discardPreserved;  // the context stayed: drop the kept copies
        std::function<void()> reload;         // a new context is current: make everything again
    };
    void setGraphicsHooks(GraphicsHooks hooks) { graphicsHooks_ = std::move(hooks); }
    void preserveGraphics();
    void reloadGraphics();

private:
    Director() = default;

    enum class ChangeKind { Replace, Push, Pop, DropCovered };
    struct Change {
        ChangeKind kind;
        RefPtr<Scene> scene;
    };

    void applyPendingChanges();
    void applyChange(Change& change);
    void leaveScene(Scene* scene, bool cleanup);
    void releaseUnusedGraphics();

    std::vector<RefPtr<Scene>> stack_;
    std::vector<Change> pending_;
    RefPtr<View> view_;
    std::function<void()> drawHook_;
    bool animating_ = true;
    double animationInterval_ = 1.0 / 60.0;
    uint64_t totalFrames_ = 0;
    GraphicsHooks graphicsHooks_;
    bool sceneLeft_ = false;           // a scene ended this frame: release after the drain
    bool graphicsPreserved_ = false;   // kept copies wait for a reload or the next frame
};

}  // namespace engine
