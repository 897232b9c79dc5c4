// The functions the page's script (page/web.js) calls on the module, each a thin call into
// WebHost, and the module's entry point, which installs the page's host bridge. Sizes and
// points are canvas pixels (device pixels, top-left origin).
#include <emscripten/emscripten.h>

#include "engine/input/touch.h"
#include "game/app/host_bridge.h"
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

// 1 when the game runs; 0 when it did not start (web_launch_error says why).
EMSCRIPTEN_KEEPALIVE int web_launch(int width, int height) { return WebHost::instance().launch(width, height) ? 1 : 0; }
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

}  // extern "C"
