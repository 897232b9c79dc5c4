/*
 * Opens an SDL window with an OpenGL ES 2.0 context and ties both handles to one object, which
 * frees them together. Creation runs in order: video subsystem, attributes, window, context, swap
 * interval, then reading back the surface obtained. Failing to get the subsystem, window or
 * context returns null with the reason in `error`.
 */
#include "engine/render/gl_context.h"

#include <SDL.h>

// The window's context, in a file of its own: a program that draws only headless (game-cli)
// links no SDL through it.
namespace engine {

std::unique_ptr<WindowContext> WindowContext::create(const std::string& title, int width, int height,
                                                     const SurfaceFormat& format, bool vsync, std::string& error) {
    if (!(SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // SDL applies these attributes when it creates the window and context, so they must be set
    // before both. The sizes are requests: the surface may differ.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, format.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, format.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, format.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, format.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, format.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("the window could not be opened: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL ES 2.0 context: ") + SDL_GetError();
        // The error text is copied first, since destroying the window may change what SDL_GetError
        // returns.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    std::unique_ptr<WindowContext> result(new WindowContext());
    result->window_ = window;
    result->context_ = context;
    // Needs the current context, which SDL_GL_CreateContext has just set. `vsync_` is true only
    // when asked for and accepted.
    result->vsync_ = vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync) SDL_GL_SetSwapInterval(0);
    int value = 0;
    SurfaceFormat& got = result->obtained_;
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &value); got.redBits = value;
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &value); got.greenBits = value;
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &value); got.blueBits = value;
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &value); got.alphaBits = value;
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &value); got.depthBits = value;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &value); got.stencilBits = value;
    return result;
}

WindowContext::~WindowContext() {
    // The context goes before the window it was made for.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

bool WindowContext::makeCurrent() {
    return SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0;
}

void WindowContext::swapBuffers() { SDL_GL_SwapWindow(window_); }

Size WindowContext::framebufferSize() const {
    int w = 0, h = 0;
    // Pixels, not window units: on a display scaled by 2, an 800 x 600 window gives 1600 x 1200.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return Size(float(w), float(h));
}

}  // namespace engine
