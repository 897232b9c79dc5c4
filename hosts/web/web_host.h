// The game's life in a browser page, driven by the page's script (page/web.js) through the
// functions of web_exports.cpp. Everything runs on the page's one thread.
//
// The page calls, in this order:
//   launch(w, h, query)   once the pack and the store are in the file system: makes the WebGL 1
//                         context on the page's canvas, the renderer, the view (the canvas's
//                         size in device pixels), the game and its test interface (window.game's
//                         C++ side, GameApi, which reads game-cli's launch options from the
//                         address's query: `?seed=N`, `?hold`, ...), launches the game and starts
//                         the frame loop on requestAnimationFrame. False (and `launchError`) when
//                         WebGL or the launch fails: the page then shows a message instead;
//   resize(w, h)          whenever the canvas's size in device pixels changes: the game keeps
//                         its design resolution stretched over the new size;
//   touch(phase, x, y)    one pointer, in canvas pixels (top-left origin);
//   back()                Escape, or the browser's back button;
//   enterBackground / enterForeground   the page hidden or shown again.
// Calls before a successful launch do nothing.
//
// The frame loop can be held (`setFramesHeld`): each animation frame then steps nothing and
// draws nothing, and the first frame after the release steps no time, so that whoever held it
// (the test interface, which runs frames of its own meanwhile, and holds the loop from the
// launch on under `?hold`) decides alone how far the game moves. `draw` draws the running scene
// into the canvas now.
#pragma once

#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/input/touch.h"

namespace engine {
class Renderer;
}

namespace game {
class GameApplication;
}

namespace web {
class GameApi;
}

namespace web_host {

class WebHost {
public:
    static WebHost& instance();

    bool launch(int width, int height, const std::string& query);
    const std::string& launchError() const { return launchError_; }
    bool launched() const { return launched_; }

    void resize(int width, int height);
    void touch(engine::TouchPhase phase, float x, float y);
    void back();
    void enterBackground();
    void enterForeground();

    void setFramesHeld(bool held);
    bool framesHeld() const { return framesHeld_; }
    void draw();
    int framesDrawn() const { return framesDrawn_; }

    game::GameApplication* application() { return application_.get(); }
    // Null until the launch.
    web::GameApi* gameApi() { return gameApi_.get(); }
    engine::Renderer* renderer() { return renderer_.get(); }
    engine::Size canvasSize() const { return canvasSize_; }

    // One requestAnimationFrame tick at `timeMs` (the page's clock); false ends the loop.
    bool animationFrame(double timeMs);

private:
    WebHost();
    ~WebHost();

    std::unique_ptr<game::GameApplication> application_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<web::GameApi> gameApi_;
    std::string launchError_;
    engine::Size canvasSize_;
    bool launched_ = false;
    bool background_ = false;
    bool framesHeld_ = false;
    bool hasLastFrame_ = false;
    double lastFrameMs_ = 0.0;
    int framesDrawn_ = 0;
};

}  // namespace web_host
