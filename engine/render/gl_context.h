// OpenGL ES 2.0 contexts. The headless one is EGL on Mesa's surfaceless platform drawing into a
// pbuffer (tests, the cli host, benchmarks); the window one is an ES context in an SDL2 window.
// Both ask for the surface format they are given (the game asks for 8/8/8/8, depth 24,
// stencil 8) and report plainly when they cannot be made.
#pragma once

#include <memory>
#include <string>

#include "engine/base/geometry.h"

struct SDL_Window;

namespace engine {

struct SurfaceFormat {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
};

class GLContext {
public:
    virtual ~GLContext() = default;
    virtual bool makeCurrent() = 0;
    virtual void swapBuffers() = 0;
    // Size of the default framebuffer in pixels.
    virtual Size framebufferSize() const = 0;
    // The format the driver actually gave.
    const SurfaceFormat& obtainedFormat() const { return obtained_; }

protected:
    SurfaceFormat obtained_;
};

class HeadlessContext : public GLContext {
public:
    // Null and `error` set when EGL, the surfaceless platform or an ES 2.0 config is missing.
    static std::unique_ptr<HeadlessContext> create(int width, int height, const SurfaceFormat& format,
                                                   std::string& error);
    ~HeadlessContext() override;
    bool makeCurrent() override;
    // Nothing is shown; the commands drawn so far are handed to the driver (glFlush), as a swap
    // does for a window. A software driver holds every command, and the vertex data it uses,
    // until then.
    void swapBuffers() override;
    Size framebufferSize() const override { return Size(float(width_), float(height_)); }

    // Destroys the GL context, and every texture, program, framebuffer and buffer in it, and
    // makes a new one of the same format on the same surface, current: what a device does when
    // the system takes a paused app's context. False when the new one cannot be made.
    bool recreateContext();
    // The headless context made current last (and still alive), or nullptr.
    static HeadlessContext* current();

private:
    HeadlessContext() = default;
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
    void* config_ = nullptr;
    int width_ = 0, height_ = 0;
};

class WindowContext : public GLContext {
public:
    // Opens a window with an ES 2.0 context. Null and `error` set when there is no display.
    static std::unique_ptr<WindowContext> create(const std::string& title, int width, int height,
                                                 const SurfaceFormat& format, bool vsync,
                                                 std::string& error);
    ~WindowContext() override;
    bool makeCurrent() override;
    void swapBuffers() override;
    Size framebufferSize() const override;
    SDL_Window* window() const { return window_; }
    bool vsync() const { return vsync_; }

private:
    WindowContext() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace engine
