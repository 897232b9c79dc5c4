// The window's SDL events as the engine's: the left mouse button and fingers become touches,
// mapped from window pixels to design coordinates through the director's view; Escape and the
// system back key become the Back key; focus loss and minimising send the application to the
// background and back. F11 and Alt+Enter ask for fullscreen, F12 for a screenshot and F3 for the
// frame-time overlay.
//
// The picture fills the window's content area (content_area.h): once `setContentAspect` has been
// given the launch window's proportions, a resized window keeps them, with black bars, and the
// view's frame is the area's size. A touch that begins on a bar is not passed on; one that
// moves onto a bar stays at the area's edge. Without an aspect the area is the whole window.
//
// What reaches the game is a `GameInput`. By default it goes to the engine at once (the event
// dispatcher's queue, the application's background hooks); a window that records its session
// hands it to an `InputSink` instead, which decides on which frame the game gets it.
//
// While a host dialog is open (`setDialogOpen`) the window behaves as under a modal dialog: new
// touches, moves and keys are not passed on (a touch already down may still end), and the focus
// the dialog takes does not send the game to the background. The game keeps running and drawing.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "hosts/desktop/content_area.h"

namespace engine {
class Application;
}

namespace desktop {

// What an event asks of the window itself.
enum class WindowRequest { None, Quit, ToggleFullscreen, Screenshot, ToggleFrameTimes };

// One input for the game, already in the game's terms.
struct GameInput {
    enum class Kind { Touch, Key, Background, Foreground };
    Kind kind = Kind::Touch;
    engine::TouchPhase phase = engine::TouchPhase::Began;  // touches
    int id = 0;                                            // touches: the finger (0 for the mouse)
    engine::Vec2 design;                                   // touches: design coordinates
    engine::Vec2 view;                                     // touches: window pixels, top-left origin
    engine::KeyCode key = engine::KeyCode::None;           // keys
    bool pressed = false;                                  // keys: pressed (true) or released
};

// Takes the game's inputs instead of the engine (a recording window).
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void input(const GameInput& input) = 0;
};

// Hands an input to the engine: touches and keys to the event dispatcher's queue (dispatched at
// the start of the next frame), background and foreground to the application's hooks.
void deliverToEngine(engine::Application& application, const GameInput& input);

class WindowEvents {
public:
    explicit WindowEvents(engine::Application& application, InputSink* sink = nullptr)
        : application_(application), sink_(sink) {}

    // Handles one event; the window's own business comes back as a request.
    WindowRequest handle(const SDL_Event& event);

    bool isBackground() const { return background_; }

    // The picture keeps `aspect` (width / height) in a window of `windowSize` pixels from now on.
    void setContentAspect(float aspect, engine::Size windowSize);
    float contentAspect() const { return contentAspect_; }
    const ContentArea& contentArea() const { return area_; }
    engine::Size windowSize() const { return windowSize_; }

    // `nowMs`: the time of the change in milliseconds (SDL_GetTicks): the window system tells of
    // a dialog's focus late (SDL holds focus changes back a moment), so focus lost within
    // kDialogFocusGraceMs of a dialog closing is taken as the dialog's too.
    void setDialogOpen(bool open, uint32_t nowMs);
    static constexpr uint32_t kDialogFocusGraceMs = 500;
    bool isDialogOpen() const { return dialogOpen_; }

private:
    void touch(engine::TouchPhase phase, int id, float x, float y);
    void windowEvent(const SDL_WindowEvent& event);
    void deliver(const GameInput& input);
    void enterBackground();
    void enterForeground();
    void resizeWindow(engine::Size size);

    engine::Application& application_;
    InputSink* sink_;
    bool background_ = false;
    bool dialogOpen_ = false;
    uint32_t dialogClosedMs_ = 0;
    bool dialogWasOpen_ = false;
    float contentAspect_ = 0.f;
    engine::Size windowSize_;  // zero until known: the view's frame stands for it
    ContentArea area_;
};

}  // namespace desktop
