/*
 * Runs OpenGL ES 2.0 without a window, drawing into an EGL pbuffer. `create` goes from display to
 * config, surface and context, undoing the earlier steps when one fails, and returns with the
 * context current. The surface and config outlive the context, which lets `recreateContext`
 * replace the context alone. `currentHeadless` follows each successful `makeCurrent` and is what
 * `current` returns.
 */
#include "engine/render/gl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include "engine/base/log.h"

namespace engine {

namespace {
// Does not own the context; the destructor clears it when it points at the object going away.
HeadlessContext* currentHeadless = nullptr;
}  // namespace

// ---- Headless: EGL surfaceless + pbuffer ----

std::unique_ptr<HeadlessContext> HeadlessContext::create(int width, int height, const SurfaceFormat& format,
                                                         std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "headless context needs a positive size";
        return nullptr;
    }
    // An extension function has to be looked up at run time. Without it, or when it gives no
    // display, the default display is tried.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = EGL_NO_DISPLAY;
    if (getPlatformDisplay) display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY) {
        error = "no EGL display (the surfaceless platform is missing)";
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error = "EGL could not be initialised";
        return nullptr;
    }
    // `eglCreateContext` makes a context for the API bound on this thread, so this comes before
    // it.
    eglBindAPI(EGL_OPENGL_ES_API);
    // EGL takes the colour, depth and stencil sizes as minimums, so the config may have more bits
    // than asked; `obtained_` is therefore read back from it below.
    const EGLint configAttributes[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_RED_SIZE, format.redBits, EGL_GREEN_SIZE, format.greenBits, EGL_BLUE_SIZE, format.blueBits,
        EGL_ALPHA_SIZE, format.alphaBits, EGL_DEPTH_SIZE, format.depthBits,
        EGL_STENCIL_SIZE, format.stencilBits, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed with no matching config, so the count is tested as well.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        error = "no EGL config with an ES 2.0 pbuffer of the asked format";
        eglTerminate(display);
        return nullptr;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE) {
        error = "EGL pbuffer could not be made";
        eglTerminate(display);
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = "EGL ES 2.0 context could not be made";
        // No object owns these handles yet, so each failure up to here releases them by hand.
        eglDestroySurface(display, surface);
        eglTerminate(display);
        return nullptr;
    }
    // From here the object owns the surface and context, and the early return below releases them
    // through its destructor.
    std::unique_ptr<HeadlessContext> result(new HeadlessContext());
    result->display_ = display;
    result->surface_ = surface;
    result->context_ = context;
    result->config_ = config;
    result->width_ = width;
    result->height_ = height;
    EGLint value = 0;
    SurfaceFormat& got = result->obtained_;
    eglGetConfigAttrib(display, config, EGL_RED_SIZE, &value); got.redBits = value;
    eglGetConfigAttrib(display, config, EGL_GREEN_SIZE, &value); got.greenBits = value;
    eglGetConfigAttrib(display, config, EGL_BLUE_SIZE, &value); got.blueBits = value;
    eglGetConfigAttrib(display, config, EGL_ALPHA_SIZE, &value); got.alphaBits = value;
    eglGetConfigAttrib(display, config, EGL_DEPTH_SIZE, &value); got.depthBits = value;
    eglGetConfigAttrib(display, config, EGL_STENCIL_SIZE, &value); got.stencilBits = value;
    if (!result->makeCurrent()) {
        error = "EGL context could not be made current";
        return nullptr;
    }
    return result;
}

HeadlessContext::~HeadlessContext() {
    if (currentHeadless == this) currentHeadless = nullptr;
    if (!display_) return;
    // EGL puts off destroying a context while it is current, so it is unbound first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    if (surface_) eglDestroySurface(display_, surface_);
    // The display is left initialised: Mesa shares it per process, and terminating it would
    // pull it from under any other live context.
}

bool HeadlessContext::makeCurrent() {
    if (eglMakeCurrent(display_, surface_, surface_, context_) != EGL_TRUE) return false;
    // Changed only on success: after a failure `current` still names the earlier context.
    currentHeadless = this;
    return true;
}

HeadlessContext* HeadlessContext::current() { return currentHeadless; }

// Display, config and surface are kept, so the size and `obtained_` still hold for the new
// context.
bool HeadlessContext::recreateContext() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, contextAttributes);
    if (context_ == EGL_NO_CONTEXT) {
        // A null handle makes the destructor, or another call to this method, skip destroying it.
        context_ = nullptr;
        logError("headless GL context could not be made again");
        return false;
    }
    return makeCurrent();
}

// `eglSwapBuffers` has no effect on a pbuffer, so a flush takes its place.
void HeadlessContext::swapBuffers() { glFlush(); }

}  // namespace engine
