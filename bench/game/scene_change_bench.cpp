// Scene changes as a device plays them: the longest frame from the touch that asks for a change
// to the first frame of the new scene, against the floor of copying and uploading the same
// pictures already decoded.
//
// The storyline (tests/e2e/storyline.cli) and two rounds of the map's four entries
// (tests/e2e/map_rounds.cli) are played twice in one process. The first play runs unpaced and
// undrawn and notes every change of the running scene: the frame it was first shown in and the
// frame of the last touch or key before it (for a change without one, the frame after the
// previous change): the change's window, from that frame to the first frame of the new scene.
// The second play starts from a fresh game with every cache emptied and paces the frames of the
// windows, of the three seconds before each (since the previous change at most) and of the ten
// after, on a real-time clock at 60 Hz, drawn, as on a device: the frame's work, then a wait to
// the next tick, so that work the game does ahead in the delays (on another thread, or spread
// over the frames) counts as it would there. The longest frame is the window's. Other frames run
// at once and undrawn, which keeps five minutes of play short; the game plays the same either
// way (the virtual clock and the seed decide what it does).
//
// The floor of a change: what its frames cannot avoid. The frames of the window before the new
// scene runs still draw the old one (a tool gliding away, a sparkle before the map's delay ends):
// their floor is the old scene's ordinary frame, the median of the paced frames before the
// window. The new scene's first frame cannot avoid its ordinary frame (the median of the ten
// paced frames after it was shown, also when the next change's window holds them) plus every
// picture the game made a texture of in the window (decoded then or decoded ahead; a picture
// found cached is handed out as it is and costs nothing), decoded beforehand, then copied and
// uploaded into new textures and waited for (the median of five). The floor is the larger of
// the two. One line a change, for scripts, and one with the parts of its floor and, to read the
// machine's noise by, the longest of the old scene's frames before the window and how many
// frames the window held:
//   scene change LevelScreen -> Horse_Riding: longest frame 12.3 ms, floor 24.5 ms, ratio 0.50
//     floor parts: old scene 2.1 ms, new scene 3.4 ms + upload 21.1 ms; old scene's longest
//     frame 6.0 ms of 180, window 75 frames
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/game/frame_moment.h"
#include "engine/platform/file_utils.h"
#include "engine/render/png_io.h"
#include "engine/render/texture.h"
#include "game/kit/mhelper.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTickSeconds = 1.0 / 60.0;
// Paced frames after a change that give the new scene's ordinary frame.
constexpr uint64_t kSteadyFrames = 10;
// Paced frames before a window (3 s, since the previous change at most): the time a child takes
// to reach for a button that has come up, which the game may use to work ahead.
constexpr uint64_t kLeadFrames = 180;

struct Play {
    const char* name;
    const char* script;  // under tests/e2e
    const char* scene;   // launched into
    uint32_t seed;
    const char* stopAt;  // the script ends before this line ("" for the whole script)
};

const Play kPlays[] = {
    {"storyline", "storyline.cli", "SplashScreen", 21, ""},
    {"map_rounds", "map_rounds.cli", "LevelScreen", 4, "# Round 3."},
};

struct Change {
    std::string from, to;
    uint64_t pacedFrom = 0;   // the first paced frame before the window
    uint64_t firstFrame = 0;  // the first frame of the window
    uint64_t shownFrame = 0;  // the first frame that ran the new scene
    double longestMs = 0;
    uint64_t windowFrames = 0;
    std::vector<double> leadMs;    // the paced frames before the window
    std::vector<double> steadyMs;  // the frames after it
    std::map<std::string, std::pair<int, int>> pictures;  // made into textures in the window: sizes
    std::map<std::string, const engine::Texture2D*> cachedBefore;  // the cache as the window began
    bool windowBegun = false;
    double floorMs = 0;
    double oldSceneMs = 0, newSceneMs = 0, uploadMs = 0;  // the parts of the floor
};

bool isInput(const std::string& line) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    return word == "tap" || word == "down" || word == "move" || word == "up" || word == "drag" || word == "key";
}

std::vector<std::string> scriptLines(const Play& play, std::string& error) {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/tests/e2e/" + play.script);
    if (!in) {
        error = std::string("cannot read ") + play.script;
        return {};
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (*play.stopAt && line.rfind(play.stopAt, 0) == 0) break;
        lines.push_back(line);
    }
    return lines;
}

// A fresh game: the globals, the skeleton cache and the texture cache as at a process's start.
frame_bench::Moment& freshGame(const Play& play, const std::string& label) {
    frame_bench::current().reset();
    game::mHelper::clearCache();
    engine::TextureCache::shared().removeAll();
    return frame_bench::momentFor(label, play.scene, [] {}, [](frame_bench::Moment&) {}, play.seed,
                                  frame_bench::LeadIn::Undrawn);
}

std::string runningSceneName() { return game::sceneClassName(engine::Director::instance().runningScene()); }

// The first play: where the changes are.
std::vector<Change> findChanges(const Play& play, const std::vector<std::string>& lines, std::string& error) {
    frame_bench::Moment& m = freshGame(play, std::string("find ") + play.name);
    if (!m.error.empty()) {
        error = m.error;
        return {};
    }
    harness::setDrawMode(harness::DrawMode::OnDemand);
    std::vector<Change> changes;
    std::string shown = runningSceneName();
    uint64_t windowStart = m.h->frame() + 1;
    m.h->onFrameHooks.push_back([&](harness::Harness& h) {
        const std::string now = runningSceneName();
        if (now == shown) return;
        const uint64_t previous = changes.empty() ? 0 : changes.back().shownFrame + 1;
        const uint64_t lead = windowStart > kLeadFrames ? windowStart - kLeadFrames : 0;
        Change change;
        change.from = shown;
        change.to = now;
        change.pacedFrom = std::max(previous, lead);
        change.firstFrame = windowStart;
        change.shownFrame = h.frame();
        changes.push_back(std::move(change));
        shown = now;
        windowStart = h.frame() + 1;
    });
    for (const std::string& line : lines) {
        if (isInput(line)) {
            // The window starts at the last input before the change.
            windowStart = m.h->frame() + 1;
        }
        if (!m.run(line)) break;
    }
    m.h->onFrameHooks.pop_back();
    error = m.error;
    return changes;
}

// The second play: the windows paced and drawn, their frames timed, their pictures noted.
void playPaced(const Play& play, const std::vector<std::string>& lines, std::vector<Change>& changes,
               std::string& error) {
    frame_bench::Moment& m = freshGame(play, std::string("paced ") + play.name);
    if (!m.error.empty()) {
        error = m.error;
        return;
    }
    // The change whose window holds `frame`; the one whose steady frames it is; the one whose lead
    // it is (when it is not in a window).
    auto windowOf = [&changes](uint64_t frame) -> Change* {
        for (Change& c : changes)
            if (frame >= c.firstFrame && frame <= c.shownFrame) return &c;
        return nullptr;
    };
    auto steadyOf = [&changes](uint64_t frame) -> Change* {
        for (Change& c : changes)
            if (frame > c.shownFrame && frame <= c.shownFrame + kSteadyFrames) return &c;
        return nullptr;
    };
    auto leadOf = [&changes](uint64_t frame) -> Change* {
        for (Change& c : changes)
            if (frame >= c.pacedFrom && frame < c.firstFrame) return &c;
        return nullptr;
    };
    Change* current = nullptr;
    Change* steady = nullptr;
    Change* lead = nullptr;
    bool paced = false;
    auto choose = [&](uint64_t frame) {
        current = windowOf(frame);
        steady = steadyOf(frame);
        lead = current ? nullptr : leadOf(frame);
        paced = current || steady || lead;
        if (current && !current->windowBegun) {
            current->windowBegun = true;
            engine::TextureCache& cache = engine::TextureCache::shared();
            for (const std::string& name : cache.names()) current->cachedBefore[name] = cache.find(name);
        }
        harness::setDrawMode(paced ? harness::DrawMode::Always : harness::DrawMode::OnDemand);
    };
    choose(m.h->frame() + 1);
    engine::TextureCache::shared().setLoadObserver([&current](const std::string& file, const engine::Texture2D& t) {
        if (!current) return;
        auto cached = current->cachedBefore.find(file);
        if (cached == current->cachedBefore.end() || cached->second != &t) current->pictures[file] = {t.width(), t.height()};
    });
    Clock::time_point frameStart = Clock::now();
    m.h->onFrameHooks.push_back([&](harness::Harness& h) {
        if (paced) {
            frame_bench::finishDrawing();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
            if (current) {
                current->longestMs = std::max(current->longestMs, ms);
                ++current->windowFrames;
            }
            if (steady) steady->steadyMs.push_back(ms);
            if (lead) lead->leadMs.push_back(ms);
            std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                           std::chrono::duration<double>(kTickSeconds)));
        }
        choose(h.frame() + 1);
        frameStart = Clock::now();
    });
    for (const std::string& line : lines)
        if (!m.run(line)) break;
    m.h->onFrameHooks.pop_back();
    engine::TextureCache::shared().setLoadObserver({});
    error = m.error;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Copying and uploading the change's pictures, decoded beforehand; ms, the median of five.
double uploadFloorOf(const Change& change) {
    std::vector<engine::Image> images;
    for (const auto& [file, size] : change.pictures) {
        engine::Image image;
        std::string error;
        const auto bytes = file.find('#') == std::string::npos ? engine::FileUtils::instance().tryReadFile(file)
                                                               : std::nullopt;
        if (!bytes || !engine::decodePng(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), image,
                                         error)) {
            // A picture held inside another file (a particle list's): the same size, uploaded alike.
            image.width = size.first;
            image.height = size.second;
            image.rgba.assign(size_t(size.first) * size_t(size.second) * 4, 0x80);
        }
        images.push_back(std::move(image));
    }
    std::vector<double> runs;
    std::vector<uint8_t> staging;
    for (int run = 0; run < 5; ++run) {
        std::vector<GLuint> names(images.size());
        const Clock::time_point start = Clock::now();
        glGenTextures(GLsizei(names.size()), names.data());
        for (size_t i = 0; i < images.size(); ++i) {
            const engine::Image& image = images[i];
            staging.resize(image.rgba.size());
            std::memcpy(staging.data(), image.rgba.data(), image.rgba.size());
            glBindTexture(GL_TEXTURE_2D, names[i]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         staging.data());
        }
        glFinish();
        runs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        glDeleteTextures(GLsizei(names.size()), names.data());
    }
    return median(runs);
}

void runPlay(benchmark::State& state, const Play& play) {
    std::string error;
    const std::vector<std::string> lines = scriptLines(play, error);
    std::vector<Change> changes;
    for (auto _ : state) {
        if (error.empty()) changes = findChanges(play, lines, error);
        if (error.empty()) playPaced(play, lines, changes, error);
    }
    if (!error.empty()) return state.SkipWithError(error.c_str());
    double worstRatio = 0, longest = 0;
    for (Change& c : changes) {
        c.oldSceneMs = median(c.leadMs);
        c.newSceneMs = median(c.steadyMs);
        c.uploadMs = uploadFloorOf(c);
        c.floorMs = std::max(c.oldSceneMs, c.newSceneMs + c.uploadMs);
        const double ratio = c.floorMs > 0 ? c.longestMs / c.floorMs : 0;
        worstRatio = std::max(worstRatio, ratio);
        longest = std::max(longest, c.longestMs);
        std::printf("scene change %s -> %s: longest frame %.1f ms, floor %.1f ms, ratio %.2f\n", c.from.c_str(),
                    c.to.c_str(), c.longestMs, c.floorMs, ratio);
        const double leadLongest = c.leadMs.empty() ? 0 : *std::max_element(c.leadMs.begin(), c.leadMs.end());
        std::printf("  floor parts: old scene %.1f ms, new scene %.1f ms + upload %.1f ms; old scene's longest frame "
                    "%.1f ms of %zu, window %llu frames\n",
                    c.oldSceneMs, c.newSceneMs, c.uploadMs, leadLongest, c.leadMs.size(),
                    static_cast<unsigned long long>(c.windowFrames));
    }
    std::fflush(stdout);
    state.counters["changes"] = double(changes.size());
    state.counters["longest_ms"] = longest;
    state.counters["worst_ratio"] = worstRatio;
    frame_bench::endMoment(state);
}

const bool registered = [] {
    for (const Play& play : kPlays)
        benchmark::RegisterBenchmark((std::string("BM_SceneChange/") + play.name).c_str(),
                                     [&play](benchmark::State& state) { runPlay(state, play); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    return true;
}();

}  // namespace
