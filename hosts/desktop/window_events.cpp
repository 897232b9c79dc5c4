/*
 * Sorts the window's SDL events into requests returned to the caller and inputs for the game,
 * which all leave through `deliver`. On the way, the dialog flags, the background flag and the
 * content area decide what passes and where a touch lands. `resizeWindow` keeps the area and the
 * view's frame the same size, which the mapping in `touch` relies on. The caller reports a
 * dialog's opening and closing through `setDialogOpen`, as nothing in the events tells it.
 */
#include "hosts/desktop/window_events.h"

#include "engine/input/event_dispatcher.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/view.h"

namespace desktop {

using engine::TouchPhase;

WindowRequest WindowEvents::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return WindowRequest::Quit;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as fingers too; their synthesised mouse events would count twice.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                touch(e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended, 0,
                      float(e.button.x), float(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held; plain hovering belongs to no
            // touch.
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                touch(TouchPhase::Moved, 0, float(e.motion.x), float(e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        // The touch id is the low 30 bits of the finger's id plus 1, which fits an int and is
        // never 0, the mouse's id: finger 0 becomes touch 1.
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            engine::View* view = engine::Director::instance().view();
            if (!view) break;
            // Before the first size is known, the view's frame stands in for the window. A finger
            // at x 0.25 in a window 1024 wide lands at pixel 256.
            const engine::Size window = windowSize_.width > 0 ? windowSize_ : view->frameSize();
            TouchPhase phase = e.type == SDL_FINGERDOWN     ? TouchPhase::Began
                               : e.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                            : TouchPhase::Ended;
            // Finger ids are 64-bit; the dispatcher follows one touch at a time anyway.
            touch(phase, 1 + int(e.tfinger.fingerId & 0x3FFFFFFF), e.tfinger.x * window.width,
                  e.tfinger.y * window.height);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                // A held key sends repeated presses, of which only the first counts. Under a
                // dialog the release is dropped as well, so closing it with Escape does not also
                // act as Back in the game.
                if ((e.type == SDL_KEYDOWN && e.key.repeat) || dialogOpen_) break;
                GameInput input;
                input.kind = GameInput::Kind::Key;
                input.key = engine::KeyCode::Back;
                input.pressed = e.type == SDL_KEYDOWN;
                deliver(input);
            } else if (e.type == SDL_KEYDOWN && !e.key.repeat &&
                       (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) &&
                                            (e.key.keysym.mod & KMOD_ALT)))) {
                // Repeats are left out, or a held F11 would switch back and forth. The shortcuts
                // do not look at `dialogOpen_`, so they work under a dialog too.
                return WindowRequest::ToggleFullscreen;
            } else if (e.type == SDL_KEYDOWN && !e.key.repeat && key == SDLK_F12) {
                return WindowRequest::Screenshot;
            } else if (e.type == SDL_KEYDOWN && !e.key.repeat && key == SDLK_F3) {
                return WindowRequest::ToggleFrameTimes;
            }
            break;
        }
        case SDL_WINDOWEVENT:
            windowEvent(e.window);
            break;
        default:
            break;
    }
    return WindowRequest::None;
}

void deliverToEngine(engine::Application& application, const GameInput& input) {
    switch (input.kind) {
        case GameInput::Kind::Touch:
            engine::EventDispatcher::shared().postTouch(input.phase, input.id, input.design, input.view);
            break;
        case GameInput::Kind::Key:
            engine::EventDispatcher::shared().postKey(input.key, input.pressed);
            break;
        // This takes effect at once, while touches and keys wait in the dispatcher, so it can
        // overtake a touch posted just before it.
        case GameInput::Kind::Background:
            application.enterBackground();
            break;
        case GameInput::Kind::Foreground:
            application.enterForeground();
            break;
    }
}

void WindowEvents::setDialogOpen(bool open, uint32_t nowMs) {
    // Only the change from open to closed sets the time, so repeated calls with false do not
    // stretch the grace period. `dialogWasOpen_` tells a real closing from the initial 0; without
    // it, focus lost in the first 500 ms of the clock would be ignored.
    if (dialogOpen_ && !open) {
        dialogClosedMs_ = nowMs;
        dialogWasOpen_ = true;
    }
    dialogOpen_ = open;
}

void WindowEvents::deliver(const GameInput& input) {
    if (sink_) sink_->input(input);
    else deliverToEngine(application_, input);
}

void WindowEvents::touch(TouchPhase phase, int id, float x, float y) {
    engine::View* view = engine::Director::instance().view();
    // Without a view there is nothing to map the point with, so the touch is dropped.
    if (!view) return;
    // Under a dialog only the end of a touch already down gets through, so that none is left
    // hanging.
    if (dialogOpen_ && (phase == TouchPhase::Began || phase == TouchPhase::Moved)) return;
    // The view's frame is the content area: a touch on a bar is none of the game's.
    const bool hasArea = area_.width > 0 && area_.height > 0;
    // Only the beginning is tested, so a touch that began on the picture still gets its moves and
    // its end over a bar.
    if (hasArea && phase == TouchPhase::Began && !area_.contains({x, y})) return;
    GameInput input;
    input.kind = GameInput::Kind::Touch;
    input.phase = phase;
    input.id = id;
    input.view = hasArea ? area_.toArea({x, y}) : engine::Vec2{x, y};
    // The point must be relative to the area before this step, because the view's frame covers the
    // area and not the whole window.
    input.design = view->convertViewToDesign(input.view);
    deliver(input);
}

void WindowEvents::setContentAspect(float aspect, engine::Size windowSize) {
    // The aspect has to be set before the resize, which reads it to fit the area.
    contentAspect_ = aspect;
    resizeWindow(windowSize);
}

void WindowEvents::resizeWindow(engine::Size size) {
    windowSize_ = size;
    area_ = ContentArea::fit(size, contentAspect_);
    // The size is kept even when there is no view yet, but a view made later gets its frame only
    // at the next call.
    if (engine::View* view = engine::Director::instance().view()) view->setFrameSize(area_.size());
}

void WindowEvents::enterBackground() {
    // Several window events can report one trip to the background, such as focus lost and then
    // minimised; the flag lets only the first through.
    if (background_) return;
    background_ = true;
    GameInput input;
    input.kind = GameInput::Kind::Background;
    deliver(input);
}

void WindowEvents::enterForeground() {
    // A foreground is delivered only after a background. When a dialog's focus loss was ignored,
    // the focus coming back is ignored too.
    if (!background_) return;
    background_ = false;
    GameInput input;
    input.kind = GameInput::Kind::Foreground;
    deliver(input);
}

void WindowEvents::windowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            // A dialog of our own takes the focus; the game stays in front behind it.
            const bool justClosed = dialogWasOpen_ && SDL_GetTicks() - dialogClosedMs_ < kDialogFocusGraceMs;
            // With a dialog closed at 1000 ms, focus lost at 1499 is still put down to it, at 1500
            // no longer. The unsigned difference stays right when the millisecond counter wraps
            // round.
            if (!dialogOpen_ && !justClosed) enterBackground();
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // Unlike lost focus, these count even while a dialog is open, since the window itself
            // is out of sight.
            enterBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            enterForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // A size with a zero side is skipped, and the last usable area stays in force.
            if (e.data1 > 0 && e.data2 > 0) resizeWindow(engine::Size(float(e.data1), float(e.data2)));
            break;
        default:
            break;
    }
}

}  // namespace desktop
