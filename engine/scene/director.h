// The scene director: which scene runs, the scene stack, and the frame loop.
//
// One frame (`mainLoop(dt)`), in this order:
//   1. poll input (the host's poll hook) and dispatch queued touch and key events;
//   2. apply the scene changes asked for since the last frame, in the order they were asked;
//   3. the update step: timers, actions, per-frame updates (skipped while the loop is stopped);
//   4. draw (the draw hook, if one is installed);
//   5. drain the release pool.
// A scene change asked for in a handler therefore takes effect at the start of the next frame,
// and the rest of the handler still sees the old scene.
//
// A covered scene (one with another pushed on top) leaves the running state: its timers,
// actions and listeners pause until it is uncovered by popScene().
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
    // Called first in every frame; hosts translate their window events into queued events here.
    void setInputPollHook(std::function<void()> hook) { inputPollHook_ = std::move(hook); }
    // Visits the running scene (or the playing transition) into the renderer.
    void visitScene(Renderer& renderer);

    // ---- view --------------------------------------------------------------------------------
    View* view() const { return view_.get(); }
    void setView(View* view);
    // The design size (the window size as the game sees it); the frame size before a design
    // resolution is set; 0 x 0 without a view.
    Size winSize() const;
    Size visibleSize() const { return winSize(); }
    Vec2 visibleOrigin() const { return {0.f, 0.f}; }

    // Ends every scene, drops queued events and listeners, timers and actions, and drains the
    // release pool: a fresh director, as tests and the harness need between runs.
    void reset();

    // Called by TransitionScene when it has played: its incoming scene takes its place.
    void finishTransition(TransitionScene* transition);

private:
    Director() = default;

    enum class ChangeKind { Replace, Push, Pop };
    struct Change {
        ChangeKind kind;
        RefPtr<Scene> scene;
    };

    void applyPendingChanges();
    void applyChange(Change& change);
    void leaveScene(Scene* scene, bool cleanup);

    std::vector<RefPtr<Scene>> stack_;
    std::vector<Change> pending_;
    RefPtr<View> view_;
    std::function<void()> drawHook_;
    std::function<void()> inputPollHook_;
    bool animating_ = true;
    double animationInterval_ = 1.0 / 60.0;
    uint64_t totalFrames_ = 0;
};

}  // namespace engine
