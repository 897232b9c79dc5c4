/*
 * Runs an application through the harness and checks what the platform part adds to it: audio and
 * log state in the dump, script expectations on that state, and the asset and writable directory
 * options. The fixture writes sound files to a scratch folder and installs the platform on a
 * harness built around the application. Launching that application starts music and effects on the
 * shared audio engine, whose state the tests then read back. The engine and file utilities are
 * process-wide, so each test resets what it depends on.
 */
#include "harness/platform_harness.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../test_files.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "harness/harness.h"

using engine::AudioEngine;

namespace {

// Plays what a scene would: a tap, a looped tool sound and the background music.
class SoundingApplication : public engine::Application {
public:
    bool launch() override {
        engine::Director::instance().runWithScene(engine::Scene::create());
        AudioEngine& audio = AudioEngine::instance();
        audio.playBackgroundMusic("music.wav", true);
        audio.setBackgroundMusicVolume(0.12f);
        audio.playEffect("tap.wav");
        loopId = audio.playEffect("loop.wav", true);
        engine::logInfo("Banner Ad Loaded");
        return true;
    }
    // Stays 0 until launch() has run.
    unsigned loopId = 0;
};

class PlatformHarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clearCaptured();
        for (const char* name : {"music.wav", "tap.wav", "loop.wav"}) assets.write(name, platform_test::toneWav(30));
        engine::FileUtils::instance().setAssetRoot("");
        engine::FileUtils::instance().setSearchPaths({});
        // Sounds and records from an earlier test would otherwise show up in this one's dump. The
        // music volume needs no reset here because launch() sets it.
        AudioEngine::instance().close();
        AudioEngine::instance().clearRecord();
        AudioEngine::instance().setEffectsVolume(1.0f);
        harness::installPlatform(h, assets.path());
    }
    void TearDown() override {
        AudioEngine::instance().stopAllEffects();
        AudioEngine::instance().stopBackgroundMusic();
    }

    // Keeps the error of this line alone in lastError, so a failed expectation can stream it after
    // the call.
    bool run(const std::string& line) {
        std::string error;
        bool ok = h.runLine(line, error);
        lastError = error;
        return ok;
    }

    // Returns null for an unknown flag, so callers must check before dereferencing.
    const harness::Harness::Option* option(const std::string& flag) const {
        for (const auto& o : h.options())
            if (o.flag == flag) return &o;
        return nullptr;
    }

    platform_test::ScratchDirectory assets, writable;
    // Must be declared before h, which is constructed from it.
    SoundingApplication application;
    harness::Harness h{application};
    std::string lastError;
};

TEST_F(PlatformHarnessTest, DumpShowsTheAudioStateAndTheLog) {
    ASSERT_TRUE(h.launch());
    const nlohmann::json dump = h.dump();
    const nlohmann::json& audio = dump.at("audio");
    EXPECT_DOUBLE_EQ(audio.at("effectsVolume").get<double>(), 1.0);
    // The volume was set as the float 0.12f, which widened to double is not exactly 0.12; 1.0 is
    // exact.
    EXPECT_NEAR(audio.at("musicVolume").get<double>(), 0.12, 1e-6);
    EXPECT_EQ(audio.at("music"), (nlohmann::json{{"file", "music.wav"}, {"loop", true}, {"playing", true},
                                                  {"paused", false}}));
    // Order counts here, and the music is absent because only effects are listed.
    EXPECT_EQ(audio.at("played"), (nlohmann::json{"tap.wav", "loop.wav"}));
    bool foundLoop = false;
    for (const auto& effect : audio.at("effects")) {
        if (effect.at("file") != "loop.wav") continue;
        foundLoop = true;
        EXPECT_EQ(effect.at("id"), application.loopId);
        EXPECT_EQ(effect.at("loop"), true);
        EXPECT_EQ(effect.at("paused"), false);
    }
    // Without this, a dump with no loop.wav entry would pass the checks above unnoticed.
    EXPECT_TRUE(foundLoop);
    EXPECT_NE(std::find(dump.at("log").begin(), dump.at("log").end(), "Banner Ad Loaded"), dump.at("log").end());
}

TEST_F(PlatformHarnessTest, ScriptsExpectOnAudioAndLog) {
    ASSERT_TRUE(h.launch());
    struct Case {
        std::string line;
        bool passes;
    };
    // The false cases show that an expectation can fail. Entries of audio.effects are objects, yet
    // contains must still find loop.wav among them.
    const Case cases[] = {
        {"expect audio.played contains tap.wav", true},
        {"expect audio.played contains missing.mp3", false},
        {"expect audio.music.file == music.wav", true},
        {"expect audio.music.playing == true", true},
        {"expect audio.effectsVolume == 1", true},
        {"expect audio.effects contains loop.wav", true},
        {"expect log contains \"Banner Ad Loaded\"", true},
        {"expect log contains \"never written\"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.line), c.passes) << c.line << ": " << lastError;

    // Pausing between two script lines shows that expect sees the current state, not the one at
    // launch.
    AudioEngine::instance().pauseBackgroundMusic();
    EXPECT_TRUE(run("expect audio.music.paused == true")) << lastError;
}

TEST_F(PlatformHarnessTest, AssetsAndWritableOptionsSetTheDirectories) {
    engine::FileUtils& files = engine::FileUtils::instance();
    // SetUp emptied the root, so this value comes from installPlatform.
    EXPECT_EQ(files.assetRoot(), assets.path()) << "the caller's default root";

    const auto* assetsOption = option("--assets");
    const auto* writableOption = option("--writable");
    ASSERT_TRUE(assetsOption && writableOption);
    std::string error;
    EXPECT_TRUE(assetsOption->apply({writable.path()}, error));
    EXPECT_EQ(files.assetRoot(), writable.path());
    EXPECT_FALSE(assetsOption->apply({""}, error));
    EXPECT_FALSE(error.empty());

    error.clear();
    EXPECT_TRUE(writableOption->apply({writable / "saves"}, error)) << error;
    // The path gains a trailing slash, and the missing folder is created.
    EXPECT_EQ(files.writablePath(), writable / "saves/");
    EXPECT_TRUE(std::filesystem::is_directory(writable / "saves"));

    // A regular file cannot be a parent folder, so creating saves beneath it must fail and the
    // error must name the path.
    writable.write("a-file", "x");
    EXPECT_FALSE(writableOption->apply({writable / "a-file/saves"}, error));
    EXPECT_NE(error.find("a-file/saves"), std::string::npos) << error;
}

}  // namespace
