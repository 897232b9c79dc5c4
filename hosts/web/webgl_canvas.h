// The page's canvas as the game's drawing surface: a WebGL 1 context made through emscripten's
// html5 API (emscripten maps the engine's GLES2 calls onto it), with the surface format the
// application asks for. The canvas is the one the page's script hands to the module
// (`Module.canvas`, id "canvas").
//
// A context the browser takes away (a lost GPU, too many pages with WebGL) is waited for: when
// it is restored, `onRestored` runs (the host makes the game's graphics again).
#pragma once

#include <functional>
#include <string>

#include "engine/scene/application.h"

namespace web_host {

// Makes the context current; false with `error` when the browser has no WebGL 1.
bool createWebGLContext(const engine::ContextAttributes& attributes, std::function<void()> onRestored,
                        std::string& error);

}  // namespace web_host
