// The desktop window's events on the real game: after the window is resized the picture keeps
// the launch window's proportions (4:3 here) with bars on the spare sides, and a click or a finger
// on the pixel where a button is drawn presses that button, while one on a bar presses nothing.
// Also: which keys ask the window for fullscreen, a screenshot and the frame-time overlay.
#include <SDL.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/view.h"
#include "hosts/desktop/window_events.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

using desktop::WindowEvents;
using desktop::WindowRequest;
using engine::Vec2;

struct ResizeCase {
    std::string name;
    std::vector<std::pair<int, int>> resizes;  // the window's sizes in order, from 1024 x 768
    bool finger;                               // a touch screen's finger instead of the mouse
    bool onTheBar = false;                     // the click falls on the bar left of the picture
};

std::string caseName(const ::testing::TestParamInfo<ResizeCase>& info) { return info.param.name; }
void PrintTo(const ResizeCase& c, std::ostream* out) { *out << c.name; }

class WindowResizeTest : public GameTest, public ::testing::WithParamInterface<ResizeCase> {
protected:
    WindowEvents& events() {
        if (!events_) {
            events_ = std::make_unique<WindowEvents>(*engine::Application::instance());
            events_->setContentAspect(1024.f / 768.f, engine::Size(1024, 768));
        }
        return *events_;
    }

    void resize(int width, int height) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.data1 = width;
        e.window.data2 = height;
        EXPECT_EQ(events().handle(e), WindowRequest::None);
        h().step();
    }

    // Presses and releases at a window pixel, one frame each, as the window reports it.
    void click(Vec2 pixel, int windowW, int windowH, bool finger) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            if (finger) {
                e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
                e.tfinger.fingerId = 3;
                e.tfinger.x = pixel.x / float(windowW);
                e.tfinger.y = pixel.y / float(windowH);
            } else {
                e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = int(pixel.x + 0.5f);
                e.button.y = int(pixel.y + 0.5f);
            }
            EXPECT_EQ(events().handle(e), WindowRequest::None);
            h().step();
        }
    }

    std::unique_ptr<WindowEvents> events_;
};

TEST_P(WindowResizeTest, ThePictureKeepsItsProportionsAndAClickOnTheButtonPressesIt) {
    const ResizeCase& c = GetParam();
    launch("MainScreen", 1024, 768);
    ASSERT_EQ(sceneName(), "MainScreen");
    h().wait(2.0);  // the play button has slid in
    int w = 1024, hgt = 768;
    for (auto [rw, rh] : c.resizes) {
        resize(rw, rh);
        w = rw;
        hgt = rh;
    }
    // The game sees its 4:3 design at every window size, over a 4:3 view.
    EXPECT_EQ(engine::Director::instance().winSize(), engine::Size(1024, 768));
    const desktop::ContentArea area = events().contentArea();
    EXPECT_NEAR(float(area.width) / float(area.height), 1024.f / 768.f, 0.005f);
    EXPECT_EQ(engine::Director::instance().view()->frameSize(), area.size());
    // Where the button is drawn: its design centre over the content area, y downward.
    const Vec2 design = centerOf("Play_Button");
    Vec2 pixel{float(area.left) + design.x * float(area.width) / 1024.f,
               float(area.top) + float(area.height) - design.y * float(area.height) / 768.f};
    if (c.onTheBar) pixel = {float(area.left) / 2.f, pixel.y};
    click(pixel, w, hgt, c.finger);
    h().wait(0.45);
    EXPECT_EQ(sceneName(), c.onTheBar ? "MainScreen" : "LevelScreen")
        << "a click at pixel " << pixel.x << "," << pixel.y << " of a " << w << "x" << hgt << " window";
}

INSTANTIATE_TEST_SUITE_P(
    FromA1024x768Window, WindowResizeTest,
    ::testing::Values(ResizeCase{"To1200x700", {{1200, 700}}, false},
                      ResizeCase{"To1600x900", {{1200, 700}, {1600, 900}}, false},
                      ResizeCase{"To1600x900ByFinger", {{1600, 900}}, true},
                      ResizeCase{"To1600x900AndBack", {{1600, 900}, {1024, 768}}, false},
                      ResizeCase{"To1600x900OnTheBar", {{1600, 900}}, false, true},
                      ResizeCase{"To1600x900OnTheBarByFinger", {{1600, 900}}, true, true}),
    caseName);

// Under a host dialog the window is modal for the game: a click on the play button and Escape do
// nothing, and the focus the dialog takes keeps the game in front; once the dialog is gone the
// same click presses the button. Minimising still sends the game to the background.
TEST_F(WindowResizeTest, UnderADialogTheGameGetsNoNewInputButKeepsRunning) {
    launch("MainScreen", 1024, 768);
    h().wait(2.0);
    const Vec2 design = centerOf("Play_Button");
    const Vec2 pixel{design.x, 768.f - design.y};
    events().setDialogOpen(true, 1000);
    const uint64_t frame = h().frame();
    click(pixel, 1024, 768, false);
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_ESCAPE;
    events().handle(e);
    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    events().handle(e);
    EXPECT_FALSE(events().isBackground()) << "the dialog's focus sent the game to the background";
    h().wait(0.5);
    EXPECT_EQ(h().frame(), frame + 2 + 30);
    EXPECT_EQ(sceneName(), "MainScreen") << "a click under the dialog pressed the play button";
    EXPECT_TRUE(host().calls().empty()) << "Escape under the dialog reached the title";
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    events().handle(e);
    EXPECT_TRUE(events().isBackground());
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    events().handle(e);
    EXPECT_FALSE(events().isBackground());

    // The window system tells of the dialog's focus a moment late: just after the dialog closed
    // it is still the dialog's; later a focus loss is the player's, and sends the game away.
    events().setDialogOpen(false, SDL_GetTicks());
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    events().handle(e);
    EXPECT_FALSE(events().isBackground()) << "the dialog's late focus loss sent the game to the background";
    events().setDialogOpen(true, 0);
    events().setDialogOpen(false, SDL_GetTicks() - 2 * WindowEvents::kDialogFocusGraceMs);
    events().handle(e);
    EXPECT_TRUE(events().isBackground());
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    events().handle(e);
    click(pixel, 1024, 768, false);
    h().wait(0.45);
    EXPECT_EQ(sceneName(), "LevelScreen");
}

struct KeyCase {
    std::string name;
    SDL_Keycode key;
    Uint16 modifiers;
    bool repeat;
    WindowRequest wanted;
};

std::string keyCaseName(const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; }
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class WindowKeyTest : public GameTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(WindowKeyTest, EachWindowKeyAsksForItsOwnService) {
    const KeyCase& c = GetParam();
    launch("MainScreen", 1024, 768);
    WindowEvents events(*engine::Application::instance());
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = c.key;
    e.key.keysym.mod = c.modifiers;
    e.key.repeat = c.repeat;
    EXPECT_EQ(events.handle(e), c.wanted);
    e.type = SDL_KEYUP;
    EXPECT_EQ(events.handle(e), WindowRequest::None);
}

INSTANTIATE_TEST_SUITE_P(Keys, WindowKeyTest,
                         ::testing::Values(KeyCase{"F11", SDLK_F11, KMOD_NONE, false, WindowRequest::ToggleFullscreen},
                                           KeyCase{"AltEnter", SDLK_RETURN, KMOD_LALT, false,
                                                   WindowRequest::ToggleFullscreen},
                                           KeyCase{"AltKeypadEnter", SDLK_KP_ENTER, KMOD_RALT, false,
                                                   WindowRequest::ToggleFullscreen},
                                           KeyCase{"EnterAlone", SDLK_RETURN, KMOD_NONE, false, WindowRequest::None},
                                           KeyCase{"HeldF11Repeats", SDLK_F11, KMOD_NONE, true, WindowRequest::None},
                                           KeyCase{"Escape", SDLK_ESCAPE, KMOD_NONE, false, WindowRequest::None},
                                           KeyCase{"F12", SDLK_F12, KMOD_NONE, false, WindowRequest::Screenshot},
                                           KeyCase{"HeldF12Repeats", SDLK_F12, KMOD_NONE, true, WindowRequest::None},
                                           KeyCase{"F3", SDLK_F3, KMOD_NONE, false, WindowRequest::ToggleFrameTimes}),
                         keyCaseName);

}  // namespace
}  // namespace game_test
