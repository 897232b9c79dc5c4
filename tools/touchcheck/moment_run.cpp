#include "tools/touchcheck/moment_run.h"

#include <utility>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/platform/file_utils.h"
#include "game/app/game_application.h"
#include "game/app/globals.h"
#include "harness/game/game_harness.h"
#include "harness/game/recording_host_bridge.h"
#include "harness/harness.h"
#include "harness/platform_harness.h"
#include "harness/render_harness.h"

namespace touchcheck {

bool runMoment(const Moment& moment, engine::Size window, const RunSettings& settings, MomentReport& report,
               std::string& error) {
    // Every moment starts from a fresh process state: globals, sounds, start scene.
    game::resetGlobals();
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    audio.clearRecord();
    game::GameApplication::setStartScene(moment.scene);

    game::GameApplication app;
    game_harness::RecordingHostBridge host;
    harness::Harness h(app);
    harness::installPlatform(h, settings.assetDir);
    if (!harness::installRendering(h, error)) {
        error = "no drawing: " + error;
        return false;
    }
    game_harness::installGame(h, host);
    if (!settings.writableDir.empty()) engine::FileUtils::instance().setWritablePath(settings.writableDir);
    h.setWindowSize(window);
    h.setSeed(settings.seed);
    const std::string where = moment.name + ": ";
    if (!h.launch()) {
        error = where + "the game did not start";
        return false;
    }
    h.step();
    // The play that leads to the moment runs without drawing: nothing in these scenes reads
    // pixels back, and the moment itself is drawn afresh when it is measured.
    std::vector<harness::Harness::FrameHook> hooks;
    std::swap(hooks, h.onFrameHooks);
    const bool reached = (moment.script.empty() || h.runInline(moment.script, error)) &&
                         (!moment.reach || moment.reach(h, error));
    std::swap(hooks, h.onFrameHooks);
    if (!reached) {
        error = where + error;
        return false;
    }
    if (!measureMoment(h, moment, report, error)) {
        error = where + error;
        return false;
    }
    return true;
}

}  // namespace touchcheck
