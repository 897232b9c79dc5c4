// A session the window records replays to the same state: the window's events go through the
// recorder into a harness, frame by frame, and the script it writes, run on a fresh launch of
// the game, ends with the same dump. The events come as the window gets them: several in one
// poll, moves faster than frames, a second finger, the Back key's press and release, trips to
// the background.
#include <SDL.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "game/app/globals.h"
#include "game/kit/mhelper.h"
#include "hosts/desktop/session_recorder.h"
#include "hosts/desktop/window_events.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

using desktop::SessionRecorder;
using desktop::WindowEvents;

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}
SDL_Event down(int x, int y) { return mouse(SDL_MOUSEBUTTONDOWN, x, y); }
SDL_Event motion(int x, int y) { return mouse(SDL_MOUSEMOTION, x, y); }
SDL_Event up(int x, int y) { return mouse(SDL_MOUSEBUTTONUP, x, y); }
SDL_Event finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 9;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    return e;
}
SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// The events of one poll of the window, then the frames run before the next poll.
struct Poll {
    std::vector<SDL_Event> events;
    int frames = 1;
};

struct SessionCase {
    std::string name;
    std::string scene;
    std::vector<Poll> polls;
    std::string wantedScene;   // where the session ends
    std::string mustRecord;    // a line the script holds
    std::string mustNotRecord; // a line it must not hold
};

std::string caseName(const ::testing::TestParamInfo<SessionCase>& info) { return info.param.name; }
void PrintTo(const SessionCase& c, std::ostream* out) { *out << c.name; }

// The map's moves: a drag from (800, 368) to the left in window pixels of a 1024 x 768 window.
std::vector<SDL_Event> mapDragInOnePoll() {
    std::vector<SDL_Event> events{down(800, 368)};
    for (int x = 780; x >= 500; x -= 20) events.push_back(motion(x, 368));
    events.push_back(up(500, 368));
    return events;
}

const SessionCase kSessions[] = {
    // A whole drag inside one poll: the game gets it over several frames, its moves merged.
    {"AWholeDragInOnePoll", "LevelScreen", {{{}, 120}, {mapDragInOnePoll(), 60}}, "LevelScreen", "move 500 400",
     "move 780 "},
    // Moves slower than frames, then a tap on entry 2's arrow (pixel 417, 442 after the drag):
    // the horse wash opens.
    {"ADragThenATapIntoTheHorseWash",
     "LevelScreen",
     {{{}, 120},
      {{down(800, 368)}, 1},
      {{motion(700, 368)}, 2},
      {{motion(600, 368), motion(550, 368)}, 1},
      {{motion(500, 368)}, 1},
      {{up(500, 368)}, 30},
      {{down(417, 442), up(417, 442)}, 90}},
     "Horse_Clining",
     "up 500 400",
     ""},
    // A finger laid down while the mouse is held is left out, as the game leaves it out.
    {"ASecondFingerIsLeftOut",
     "LevelScreen",
     {{{}, 120},
      {{down(800, 368), finger(SDL_FINGERDOWN, 0.5f, 0.5f)}, 2},
      {{motion(600, 368), finger(SDL_FINGERMOTION, 0.2f, 0.5f)}, 2},
      {{up(600, 368), finger(SDL_FINGERUP, 0.2f, 0.5f)}, 30}},
     "LevelScreen",
     "up 600 400",
     "move 204.8"},
    // Escape's press and release in separate polls: one `key back`, on the release; the map
    // goes back to the title.
    {"BackPressedAndReleased",
     "LevelScreen",
     {{{}, 60}, {{key(SDL_KEYDOWN, SDLK_ESCAPE)}, 5}, {{key(SDL_KEYUP, SDLK_ESCAPE)}, 60}},
     "MainScreen",
     "key back",
     ""},
    // Focus lost and back in the middle of a drag, within the polls of its moves.
    {"ToTheBackgroundAndBackMidDrag",
     "LevelScreen",
     {{{}, 120},
      {{down(800, 368), motion(750, 368)}, 1},
      {{window(SDL_WINDOWEVENT_FOCUS_LOST)}, 30},
      {{window(SDL_WINDOWEVENT_FOCUS_GAINED), motion(650, 368)}, 1},
      {{up(650, 368)}, 20}},
     "LevelScreen",
     "background",
     ""},
};

class SessionRecorderTest : public GameTest, public ::testing::WithParamInterface<SessionCase> {
protected:
    // The game as fresh as a new process's, launched as the recorded session was.
    void relaunchFresh(const std::string& scene) {
        forgetEarlierRuns();
        game::GameApplication::setStartScene(scene);
        h().setSeed(7);
        ASSERT_TRUE(h().launch());
    }

    // The dump without what belongs to the host rather than the game, and without the effects'
    // ids (they count on through the process, over both launches of a test).
    nlohmann::json gameState() {
        nlohmann::json dump = h().dump();
        dump.erase("log");
        dump.erase("render");
        for (auto& effect : dump["audio"]["effects"]) effect.erase("id");
        return dump;
    }
};

TEST_P(SessionRecorderTest, TheRecordedScriptReplaysToTheSameState) {
    const SessionCase& c = GetParam();
    relaunchFresh(c.scene);
    std::ostringstream script;
    SessionRecorder recorder(script);
    recorder.writeHeader(7, {1024, 768}, "session.cli");
    WindowEvents events(*engine::Application::instance(), &recorder);
    for (const Poll& poll : c.polls) {
        for (const SDL_Event& e : poll.events) events.handle(e);
        for (int frame = 0; frame < poll.frames; ++frame) recorder.playFrame(h());
    }
    while (recorder.queued() > 0) recorder.playFrame(h());
    recorder.finish(h());
    ASSERT_EQ(sceneName(), c.wantedScene) << script.str();
    const nlohmann::json recorded = gameState();
    const std::string text = script.str();
    EXPECT_NE(text.find(c.mustRecord), std::string::npos) << text;
    if (!c.mustNotRecord.empty()) {
        EXPECT_EQ(text.find(c.mustNotRecord), std::string::npos) << text;
    }

    relaunchFresh(c.scene);
    std::string error;
    ASSERT_TRUE(h().runScript(text, error)) << error << "\n" << text;
    const nlohmann::json replayed = gameState();
    for (const auto& [key, value] : recorded.items())
        EXPECT_EQ(replayed[key], value) << "the replay differs in '" << key << "'\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Sessions, SessionRecorderTest, ::testing::ValuesIn(kSessions), caseName);

}  // namespace
}  // namespace game_test
