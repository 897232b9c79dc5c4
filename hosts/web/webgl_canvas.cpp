/*
 * Makes the WebGL context on the page's canvas and arranges for the graphics to be rebuilt after a
 * loss. The hook and the two canvas callbacks are set only once the context exists and is current,
 * so a failed call registers nothing. Later the browser reports a loss, then a restore, and the
 * restore runs the stored hook.
 */
#include "hosts/web/webgl_canvas.h"

#include <emscripten/html5.h>

#include <utility>

#include "engine/base/log.h"

namespace web_host {
namespace {

constexpr const char* kCanvas = "#canvas";

// The callbacks are registered without user data, so they reach the hook through this one static;
// a later successful creation replaces it.
std::function<void()>& restoredHook() {
    static std::function<void()> hook;
    return hook;
}

EM_BOOL onContextLost(int, const void*, void*) {
    engine::logWarning("web: the WebGL context was lost; waiting for the browser to restore it");
    return EM_TRUE;  // asks the browser for a restore
}

EM_BOOL onContextRestored(int, const void*, void*) {
    engine::logInfo("web: the WebGL context is back; the game's graphics are made again");
    if (restoredHook()) restoredHook()();
    return EM_TRUE;
}

}  // namespace

bool createWebGLContext(const engine::ContextAttributes& attributes, std::function<void()> onRestored,
                        std::string& error) {
    EmscriptenWebGLContextAttributes wanted;
    emscripten_webgl_init_context_attributes(&wanted);
    wanted.majorVersion = 1;
    wanted.minorVersion = 0;
    // The page behind the canvas must not show through the game's transparent pixels.
    wanted.alpha = EM_FALSE;
    // WebGL takes only yes or no here, so a depth of 16 and one of 24 ask for the same buffer.
    wanted.depth = attributes.depth > 0;
    wanted.stencil = attributes.stencil > 0;
    wanted.antialias = EM_FALSE;
    wanted.premultipliedAlpha = EM_TRUE;
    // The picture the game shares is read back from its own render target, not the canvas.
    wanted.preserveDrawingBuffer = EM_FALSE;
    wanted.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    wanted.failIfMajorPerformanceCaveat = EM_FALSE;
    wanted.enableExtensionsByDefault = EM_TRUE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &wanted);
    // Emscripten returns a positive handle on success; zero or a negative value means there is no
    // context.
    if (context <= 0) {
        error = "this browser cannot draw with WebGL";
        return false;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "the WebGL context cannot be made current";
        return false;
    }
    restoredHook() = std::move(onRestored);
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, onContextRestored);
    return true;
}

}  // namespace web_host
