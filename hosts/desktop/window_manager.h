// Whether a window manager looks after the window. Fullscreen is a window manager's service: SDL
// asks it to make the window fill the screen and then reports the screen's size as the window's,
// whether or not anyone did it. On an X server without one (a bare Xvfb, a kiosk session) the
// window stayed its size while the game took the screen's, and only part of the picture showed.
#pragma once

#include <SDL.h>

namespace desktop {

// On X: true when the root window names a running EWMH window manager
// (_NET_SUPPORTING_WM_CHECK, pointing at a window that names itself the same way). Other video
// drivers (Wayland, where the compositor is the window manager) count as managed.
bool hasWindowManager(SDL_Window* window);

}  // namespace desktop
