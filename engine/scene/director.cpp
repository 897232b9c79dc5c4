#include "engine/scene/director.h"

#include "engine/action/action_manager.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/transition_scene.h"
#include "engine/scene/view.h"

namespace engine {

Director& Director::instance() {
    // The scenes the director holds reach the dispatcher, the scheduler, the action manager and
    // the release pool when they are released, also when the process ends without a reset.
    // Statics are destroyed in the reverse order of their making: made first, these outlive
    // the director.
    static Director& director = [] () -> Director& {
        EventDispatcher::shared();
        Scheduler::shared();
        ActionManager::shared();
        ReleasePool::shared();
        static Director made;
        return made;
    }();
    return director;
}

// ---- scenes ------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        logError("Director::runWithScene: no scene");
        return;
    }
    if (!stack_.empty()) {
        replaceScene(scene);
        return;
    }
    stack_.emplace_back(scene);
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logError("Director::replaceScene: no scene");
        return;
    }
    pending_.push_back({ChangeKind::Replace, RefPtr<Scene>(scene)});
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        logError("Director::pushScene: no scene");
        return;
    }
    pending_.push_back({ChangeKind::Push, RefPtr<Scene>(scene)});
}

void Director::popScene() { pending_.push_back({ChangeKind::Pop, nullptr}); }

void Director::dropCoveredScenes() { pending_.push_back({ChangeKind::DropCovered, nullptr}); }

Scene* Director::runningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

Scene* Director::shownScene() const {
    Scene* running = runningScene();
    if (auto* transition = dynamic_cast<TransitionScene*>(running)) return transition->shownScene();
    return running;
}

void Director::leaveScene(Scene* scene, bool cleanup) {
    if (scene->isRunning()) scene->onExit();
    if (cleanup) {
        scene->cleanup();
        sceneLeft_ = true;
    }
}

void Director::applyPendingChanges() {
    if (pending_.empty()) return;
    // Changes asked for while applying (by an onEnter) wait for the next frame.
    std::vector<Change> changes;
    changes.swap(pending_);
    for (Change& change : changes) applyChange(change);
}

void Director::applyChange(Change& change) {
    switch (change.kind) {
        case ChangeKind::Replace: {
            Scene* incoming = change.scene.get();
            if (stack_.empty()) {
                stack_.push_back(change.scene);
                incoming->onEnter();
                return;
            }
            RefPtr<Scene> outgoing = stack_.back();
            if (outgoing.get() == incoming) return;
            if (auto* transition = dynamic_cast<TransitionScene*>(incoming)) {
                // The outgoing scene keeps running until the transition has played.
                transition->begin(outgoing.get());
                stack_.back() = change.scene;
                transition->onEnter();
                return;
            }
            leaveScene(outgoing.get(), true);
            stack_.back() = change.scene;
            incoming->onEnter();
            return;
        }
        case ChangeKind::Push: {
            if (!stack_.empty()) leaveScene(stack_.back().get(), false);
            stack_.push_back(change.scene);
            change.scene->onEnter();
            return;
        }
        case ChangeKind::Pop: {
            if (stack_.size() <= 1) {
                logWarning("Director::popScene: only one scene is running; nothing popped");
                return;
            }
            RefPtr<Scene> top = stack_.back();
            leaveScene(top.get(), true);
            stack_.pop_back();
            stack_.back()->onEnter();
            return;
        }
        case ChangeKind::DropCovered: {
            if (stack_.size() <= 1) return;
            // Covered scenes are not running (they left it when covered): they are only ended.
            std::vector<RefPtr<Scene>> covered(stack_.begin(), stack_.end() - 1);
            stack_.erase(stack_.begin(), stack_.end() - 1);
            for (RefPtr<Scene>& scene : covered) leaveScene(scene.get(), true);
            return;
        }
    }
}

void Director::finishTransition(TransitionScene* transition) {
    for (auto& entry : stack_) {
        if (entry.get() != transition) continue;
        RefPtr<TransitionScene> keep(transition);
        if (Scene* outgoing = transition->outgoingScene()) leaveScene(outgoing, true);
        entry = RefPtr<Scene>(transition->incomingScene());
        leaveScene(transition, true);
        return;
    }
}

// ---- frame loop --------------------------------------------------------------------------------

void Director::mainLoop(float dt) {
    EventDispatcher& events = EventDispatcher::shared();
    if (!animating_) {
        // In the background nothing runs; input that arrives meanwhile is stale.
        events.clearQueue();
        ReleasePool::shared().drain();
        return;
    }
    if (graphicsPreserved_) {
        // Running again on the context the copies were kept for: they are not needed.
        graphicsPreserved_ = false;
        if (graphicsHooks_.discardPreserved) graphicsHooks_.discardPreserved();
    }
    events.dispatchQueued();
    applyPendingChanges();
    Scheduler::shared().update(dt);
    ++totalFrames_;
    if (drawHook_) drawHook_();
    ReleasePool::shared().drain();
    // The old scene and whatever its last frame removed are gone now; what they alone showed is
    // held by nothing but the render system's caches.
    if (sceneLeft_) releaseUnusedGraphics();
    if (graphicsHooks_.frameEnded) graphicsHooks_.frameEnded();
}

void Director::releaseUnusedGraphics() {
    sceneLeft_ = false;
    if (graphicsHooks_.releaseUnused) graphicsHooks_.releaseUnused();
}

void Director::preserveGraphics() {
    if (graphicsHooks_.preserve) graphicsHooks_.preserve();
    graphicsPreserved_ = true;
}

void Director::reloadGraphics() {
    if (graphicsHooks_.reload) graphicsHooks_.reload();
    graphicsPreserved_ = false;  // the reload has used the kept copies
}

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0.0)) {
        logError("Director: frame interval %f refused", seconds);
        return;
    }
    animationInterval_ = seconds;
}

void Director::visitScene(Renderer& renderer) {
    if (Scene* scene = runningScene()) scene->visit(renderer, AffineTransform::identity(), 1.f);
}

// ---- view --------------------------------------------------------------------------------------

void Director::setView(View* view) { view_ = RefPtr<View>(view); }

Size Director::winSize() const { return view_ ? view_->designResolutionSize() : Size(); }

void Director::reset() {
    pending_.clear();
    while (!stack_.empty()) {
        RefPtr<Scene> top = stack_.back();
        stack_.pop_back();
        leaveScene(top.get(), true);
    }
    EventDispatcher::shared().clearQueue();
    EventDispatcher::shared().removeAllEventListeners();
    EventDispatcher::shared().setEnabled(true);
    view_ = nullptr;
    drawHook_ = nullptr;
    animating_ = true;
    animationInterval_ = 1.0 / 60.0;
    totalFrames_ = 0;
    ReleasePool::shared().drain();
    // The render system's hooks stay (its renderer lives on); nothing is owed to the old run.
    sceneLeft_ = false;
    graphicsPreserved_ = false;
}

}  // namespace engine
