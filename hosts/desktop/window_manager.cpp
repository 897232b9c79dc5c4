#include "hosts/desktop/window_manager.h"

#include <SDL_syswm.h>

namespace desktop {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The window that `owner`'s _NET_SUPPORTING_WM_CHECK names, or None.
Window supportingWindow(Display* display, Window owner, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    Window named = None;
    if (XGetWindowProperty(display, owner, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &remaining,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data)
        named = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return named;
}

// A stale property (a window manager that has gone) names a window that no longer exists: the X
// error that asking about it raises is swallowed.
int ignoreXError(Display*, XErrorEvent*) { return 0; }
#endif

}  // namespace

bool hasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    XSync(display, False);
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(ignoreXError);
    const Window named = supportingWindow(display, DefaultRootWindow(display), check);
    const bool running = named != None && supportingWindow(display, named, check) == named;
    XSync(display, False);
    XSetErrorHandler(previous);
    return running;
#else
    (void)window;
    return true;
#endif
}

}  // namespace desktop
