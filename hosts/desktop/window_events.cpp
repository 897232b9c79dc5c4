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
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                touch(TouchPhase::Moved, 0, float(e.motion.x), float(e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window; the view's frame is the window.
            engine::View* view = engine::Director::instance().view();
            if (!view) break;
            TouchPhase phase = e.type == SDL_FINGERDOWN     ? TouchPhase::Began
                               : e.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                            : TouchPhase::Ended;
            // Finger ids are 64-bit; the dispatcher follows one touch at a time anyway.
            touch(phase, 1 + int(e.tfinger.fingerId & 0x3FFFFFFF), e.tfinger.x * view->frameSize().width,
                  e.tfinger.y * view->frameSize().height);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                if (e.type == SDL_KEYDOWN && e.key.repeat) break;
                engine::EventDispatcher::shared().postKey(engine::KeyCode::Back, e.type == SDL_KEYDOWN);
            } else if (e.type == SDL_KEYDOWN && !e.key.repeat &&
                       (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) &&
                                            (e.key.keysym.mod & KMOD_ALT)))) {
                return WindowRequest::ToggleFullscreen;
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

void WindowEvents::touch(TouchPhase phase, int id, float x, float y) {
    engine::View* view = engine::Director::instance().view();
    if (!view) return;
    const engine::Vec2 viewPoint{x, y};
    engine::EventDispatcher::shared().postTouch(phase, id, view->convertViewToDesign(viewPoint),
                                                viewPoint);
}

void WindowEvents::windowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (!background_) {
                background_ = true;
                application_.enterBackground();
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (background_) {
                background_ = false;
                application_.enterForeground();
            }
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (e.data1 > 0 && e.data2 > 0)
                if (engine::View* view = engine::Director::instance().view())
                    view->setFrameSize(engine::Size(float(e.data1), float(e.data2)));
            break;
        default:
            break;
    }
}

}  // namespace desktop
