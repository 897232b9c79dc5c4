/*
 * Connects the engine's process-wide audio, log and file services to one harness. Installation
 * sets a fallback asset root, puts audio on virtual time and registers callbacks. From then on the
 * frame hook moves audio forward, dumps read the engine's current state, and the options change
 * the file paths when they are applied.
 */
#include "harness/platform_harness.h"

#include <filesystem>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "harness/harness.h"

namespace harness {

nlohmann::json audioStateJson() {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    const engine::AudioState state = audio.state();
    // Starts as an explicit array so that with no live effects the dump holds [] rather than null.
    nlohmann::json effects = nlohmann::json::array();
    for (const engine::EffectState& effect : state.effects)
        effects.push_back({{"id", effect.id}, {"file", effect.file}, {"loop", effect.loop}, {"paused", effect.paused}});
    return {
        {"effectsVolume", state.effectsVolume},
        {"musicVolume", state.musicVolume},
        {"music",
         {{"file", state.music.file},
          {"loop", state.music.loop},
          {"playing", state.music.playing},
          {"paused", state.music.paused}}},
        {"effects", std::move(effects)},
        {"played", audio.played()},
    };
}

nlohmann::json logJson() {
    nlohmann::json lines = nlohmann::json::array();
    for (const engine::LogLine& line : engine::Log::captured()) lines.push_back(line.text);
    return lines;
}

// Call once per harness: a second call would add another hook, and audio would then advance 2/60 s
// per frame.
void installPlatform(Harness& harness, const std::string& defaultAssetRoot) {
    engine::FileUtils& files = engine::FileUtils::instance();
    if (files.assetRoot().empty()) files.setAssetRoot(defaultAssetRoot);

    // Effects end on the virtual clock, by their decoded length, so that a run shows the same
    // `audio.effects` on any machine and under any load.
    engine::AudioEngine::instance().setVirtualClock(true);
    // One fixed step per frame keeps audio level with the harness clock: 30 frames advance it by
    // 0.5 s, however long they took to run.
    harness.onFrameHooks.push_back(
        [](Harness&) { engine::AudioEngine::instance().advanceVirtualClock(Harness::kFrameSeconds); });

    harness.addDumpSection("audio", audioStateJson);
    harness.addDumpSection("log", logJson);

    harness.addOption({"--assets", 1,
                       [](const std::vector<std::string>& args, std::string& error) {
                           std::error_code ec;
                           // The error_code overload reports a missing or unreadable path as false
                           // instead of throwing, so the script user gets the message below.
                           if (args.at(0).empty() || !std::filesystem::is_directory(args[0], ec)) {
                               error = "no folder '" + args[0] + "' to read the assets from";
                               return false;
                           }
                           engine::FileUtils::instance().setAssetRoot(args[0]);
                           return true;
                       },
                       "DIR  read the packaged assets from DIR"});
    harness.addOption({"--writable", 1,
                       [](const std::vector<std::string>& args, std::string& error) {
                           engine::FileUtils& files = engine::FileUtils::instance();
                           // Set before the check because ensureWritablePath takes no argument and
                           // works on the stored path.
                           files.setWritablePath(args.at(0));
                           if (args[0].empty() || !files.ensureWritablePath()) {
                               error = "cannot use the directory '" + args[0] + "'";
                               return false;
                           }
                           return true;
                       },
                       "DIR  write the game's files (screenshot, store) into DIR"});
}

}  // namespace harness
