// The frame every scene of the game is built on.
//
// A scene class is a layer shown as the only child of an engine scene. The frame fixes what all
// of them share:
//   - the factories `create` (build the layer, nothing when building fails) and `createScene`
//     (an engine scene holding one such layer), through the GameScene template below;
//   - the building order: globals, the settings overlay (activities: the first child, z 20),
//     the stage, the touch listener (one touch at a time, swallowing, scene-graph priority of
//     the layer), the key listener, then the horizontal squeeze on wide screens;
//   - the touch pipeline: view point -> design point -> the layer's own space (which removes the
//     squeeze), kept in `Touch_Location`;
//   - the Back key: activities stop all effects, play the tap sound and open the level map;
//   - `members()`: the scene's counters and flags under their own names, for the state dump.
// The pieces a scene builds with (tools, guides, sounds, progress areas...) are listed in
// game/kit/kit.h.
//
// Every node a scene keeps as a member also carries the member's name as its node name, so
// tests and scripts find it (`Sponge_Tool`, `Dumy_Bubbles_3`).
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/geometry.h"
#include "engine/input/event_listener.h"
#include "engine/input/key_code.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "game/kit/tool_line.h"

namespace engine {
class Sprite;
}

namespace game {

class Setting_panel;

class SceneFrame : public engine::Layer {
public:
    // Builds the scene in the frame's order; false when the layer cannot be built.
    bool init() override;

    // The last touch in this layer's own coordinates, as the touch pipeline stored it ((0, 0)
    // until the scene has taken a touch).
    engine::Vec2 touchPoint() const { return Touch_Location; }

    // The scene's counters and flags under their member names (an empty object by default), so
    // that a script can follow a task without reading pixels.
    virtual nlohmann::json members() const { return nlohmann::json::object(); }

protected:
    SceneFrame() = default;

    // ---- what a scene supplies ---------------------------------------------------------------
    // Updates the globals its visit changes (before the overlay is made).
    virtual void updateGlobals() {}
    // Lays out the stage.
    virtual void buildStage() = 0;
    // Activity scenes carry the settings overlay.
    virtual bool carriesSettingsOverlay() const { return false; }
    // The horizontal scale the layer takes on wide screens; 0 for none.
    virtual float horizontalSqueeze() const { return 0.75f; }
    // Applies the wide-screen layout (called only when isIphone5): by default the squeeze.
    virtual void applyWideScreenLayout();

    // Touch handlers; the pipeline has already stored `Touch_Location`. The began handler says
    // whether the scene takes the touch (default: yes).
    virtual bool onTouchBegan(engine::Touch* touch);
    virtual void onTouchMoved(engine::Touch* touch);
    virtual void onTouchEnded(engine::Touch* touch);
    // Key released; by default the Back key opens the level map.
    virtual void onKeyReleased(engine::KeyCode key);

    // ---- the shared pieces -------------------------------------------------------------------
    // The touch in this layer's own coordinates (view -> design -> layer).
    engine::Vec2 touchPointOf(const engine::Touch* touch) const;

    // Stop all effects, play the tap sound, open a new level map (immediately).
    void backToLevelScreen();

    // A sprite of `file` named `name`, at `position` with the design scale, added to `parent` at
    // z-order `z`: how most of a scene's pictures are placed.
    static engine::Sprite* addDesignSprite(engine::Node* parent, const std::string& file, const std::string& name,
                                           engine::Vec2 position, int z = 0);
    // The same at the picture's own size.
    static engine::Sprite* addSprite(engine::Node* parent, const std::string& file, const std::string& name,
                                     engine::Vec2 position, int z = 0);

    // Names a node after the member that keeps it and returns it.
    template <typename N>
    static N* named(N* node, const std::string& name) {
        if (node) node->setName(name);
        return node;
    }
    template <typename N>
    static N* named(N* node, const std::string& name, int index) {
        return named(node, name + "_" + std::to_string(index));
    }

    // Members shared by every scene.
    engine::Vec2 Touch_Location;
    engine::EventListenerTouchOneByOne* Touch_Listener = nullptr;
    Setting_panel* Setting_Layer = nullptr;

private:
    void registerListeners();
};

// Factories for scene class T (CRTP). T names itself with `static constexpr const char*
// kClassName`, which the harness shows as the scene's type.
template <typename T, typename Frame = SceneFrame>
class GameScene : public Frame {
public:
    static T* create() { return engine::createNode<T>(); }

    static engine::Scene* createScene() {
        engine::Scene* scene = engine::Scene::create();
        if (T* layer = create()) scene->addChild(layer);
        return scene;
    }

    std::string typeName() const override { return T::kClassName; }
};

// The frame of the eight activities: the settings overlay, Back to the level map, and the
// members every activity has.
class ActivityFrame : public SceneFrame {
public:
    // Selected_Tool, Zoom_Target, Loop_Sound_Id and Home_Position; an activity adds its own.
    nlohmann::json members() const override;

    // Leaving the scene, or dropping it before it was ever shown, ends its looped effect: a
    // buzz or tool sound started by a late timer never goes on playing in the next scene.
    void cleanup() override;
    ~ActivityFrame() override;

    // Readies and pulses tool Zoom_Target of the tool line (no such tool: nothing).
    void ZoomTool();

protected:
    bool carriesSettingsOverlay() const override { return true; }

    // ---- the tool line (tool_line.h) ---------------------------------------------------------
    // Tool `number` is picked up: its pulse ends (unless its row keeps it), the tap sounds, it
    // will glide back to `home`, and it is Selected_Tool.
    void takeTool(int number, engine::Vec2 home);
    // The first tool of the line whose holder's box holds `point` and which its row says is
    // ready is taken (between its row's `beforeTap` and `pick`), to glide back to its row's
    // `home`, else to where its holder stands. False when no tool was taken.
    bool pickToolAt(engine::Vec2 point);
    // The selected tool's `move` (a move of the finger) and `release` (the finger lifted).
    void workSelectedTool();
    void releaseSelectedTool();
    // The selected tool let go: the looped sound and the hand hint stop and `dragged` glides
    // back to Home_Position at 0.001 s per point; with a `picture` (the brush shown in the jar
    // or bowl) the dragged copy hides once home and the picture shows again, else a row that
    // says so stays busy until home. Selected_Tool becomes 0. Returns the glide time.
    float releaseTool(engine::Node* dragged, engine::Node* picture = nullptr);
    // The selected tool let go: releaseTool of what its row drags (the copy, which the tool
    // shows again for, else the tool); if the tool or the copy is finished (kToolFinished) it
    // then hands over (handOver) from the height it was let go at, once home. The glide time
    // when it was finished, else none.
    std::optional<float> letGoSelectedTool();
    // Tool `finished` is done and let go: after `delay` its holder flies in 1 s to (its exitX,
    // `exitY`), and the next tool on the line, if any, slides in (slideInTool).
    void handOver(int finished, float exitY, float delay);
    // After `delay`, tool `number`'s holder slides in `seconds` to (its slideInX, its own y);
    // then, unless its row says otherwise, it becomes Zoom_Target and ZoomTool readies it.
    void slideInTool(int number, float delay, float seconds = 1.f);

    // The scene's tools, numbered as Selected_Tool and Zoom_Target count them.
    ToolLine Tool_Line;

    // Where the dragged tool glides back to.
    engine::Vec2 Home_Position;
    // 0 none, else the tool now dragged.
    int Selected_Tool = 0;
    // Which tool ZoomTool readies next.
    int Zoom_Target = 0;
    // The one looped effect (0 none).
    unsigned Loop_Sound_Id = 0;
    engine::Sprite* Next_Button = nullptr;
    engine::Sprite* Hand_Hint = nullptr;
};

}  // namespace game
