// The window's SDL events as the engine's: the left mouse button and fingers become touches,
// mapped from window pixels to design coordinates through the director's view at the window's
// current size; Escape and the system back key become the Back key; a size change resizes the
// view (the design resolution stays, stretched over the new size); focus loss and minimising send
// the application to the background and back. F11 and Alt+Enter ask for fullscreen.
#pragma once

#include <SDL.h>

#include "engine/input/touch.h"

namespace engine {
class Application;
}

namespace desktop {

// What an event asks of the window itself.
enum class WindowRequest { None, Quit, ToggleFullscreen };

class WindowEvents {
public:
    explicit WindowEvents(engine::Application& application) : application_(application) {}

    // Handles one event; the window's own business comes back as a request.
    WindowRequest handle(const SDL_Event& event);

    bool isBackground() const { return background_; }

private:
    void touch(engine::TouchPhase phase, int id, float x, float y);
    void windowEvent(const SDL_WindowEvent& event);

    engine::Application& application_;
    bool background_ = false;
};

}  // namespace desktop
