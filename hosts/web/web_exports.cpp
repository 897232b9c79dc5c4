// The functions the page's scripts call on the module, each a thin call into WebHost or its
// test interface (GameApi), and the module's entry point, which installs the page's host bridge.
// Sizes and points are canvas pixels (device pixels, top-left origin).
//
// For page/web.js: web_launch, web_launch_error, web_resize, web_touch, web_back,
// web_background, web_foreground, web_hold_frames, web_frames_held.
// For the test interface's script (game_api.js), once the game has launched:
//   web_game_state()           game-cli's dump, as JSON text
//   web_game_run(text, name)   plays a game-cli script; JSON text {"status": N, "output": [...]}
//   web_game_release()         lets the frame loop go after `?hold`
//   web_game_window_point(name)  "[x, y]": where a touch reaches that node, in canvas pixels
//   web_game_options_error()   what was wrong with the address's options ("" when nothing)
// The text they return stays valid until the next call of the same function.
#include <emscripten/emscripten.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/touch.h"
#include "game/app/host_bridge.h"
#include "hosts/web/game_api.h"
#include "hosts/web/web_bridge.h"
#include "hosts/web/web_host.h"

using web_host::WebHost;

int main() {
    static web_host::WebHostBridge bridge;
    game::setHostBridge(&bridge);
    // The page launches the game once its pack and store are in place (web_launch).
    return 0;
}

extern "C" {

// 1 when the game runs; 0 when it did not start (web_launch_error says why). `query` is the
// address's query ("?seed=3&hold"), game-cli's launch options for the test interface.
EMSCRIPTEN_KEEPALIVE int web_launch(int width, int height, const char* query) {
    return WebHost::instance().launch(width, height, query ? query : "") ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* web_launch_error() { return WebHost::instance().launchError().c_str(); }

EMSCRIPTEN_KEEPALIVE void web_resize(int width, int height) { WebHost::instance().resize(width, height); }

// phase: 0 began, 1 moved, 2 ended, 3 cancelled.
EMSCRIPTEN_KEEPALIVE void web_touch(int phase, float x, float y) {
    if (phase < 0 || phase > 3) return;
    WebHost::instance().touch(static_cast<engine::TouchPhase>(phase), x, y);
}

EMSCRIPTEN_KEEPALIVE void web_back() { WebHost::instance().back(); }
EMSCRIPTEN_KEEPALIVE void web_background() { WebHost::instance().enterBackground(); }
EMSCRIPTEN_KEEPALIVE void web_foreground() { WebHost::instance().enterForeground(); }

// 1 holds the frame loop, 0 releases it.
EMSCRIPTEN_KEEPALIVE void web_hold_frames(int held) { WebHost::instance().setFramesHeld(held != 0); }
EMSCRIPTEN_KEEPALIVE int web_frames_held() { return WebHost::instance().framesHeld() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE const char* web_game_state() {
    static std::string text;
    web::GameApi* api = WebHost::instance().gameApi();
    // A log line that is not UTF-8 is written with replacement characters, never thrown on.
    text = api ? api->state().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "null";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* web_game_run(const char* script, const char* name) {
    static std::string text;
    web::GameApi* api = WebHost::instance().gameApi();
    if (!api) {
        text = R"({"status":1,"output":["game-cli: the game has not launched"]})";
        return text.c_str();
    }
    const web::ScriptOutcome outcome = api->run(script ? script : "", name && *name ? name : "script");
    text = nlohmann::json{{"status", outcome.status}, {"output", outcome.output}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void web_game_release() {
    if (web::GameApi* api = WebHost::instance().gameApi()) api->release();
}

// "[x, y]": where a touch reaches the node `name` of the shown scene, in canvas pixels; "null"
// when there is no such node.
EMSCRIPTEN_KEEPALIVE const char* web_game_window_point(const char* name) {
    static std::string text;
    web::GameApi* api = WebHost::instance().gameApi();
    const auto point = api && name ? api->windowPoint(name) : std::nullopt;
    text = point ? nlohmann::json::array({point->x, point->y}).dump() : "null";
    return text.c_str();
}

// What was wrong with the address's options; empty when nothing was.
EMSCRIPTEN_KEEPALIVE const char* web_game_options_error() {
    web::GameApi* api = WebHost::instance().gameApi();
    return api ? api->argumentsError().c_str() : "";
}

}  // extern "C"
