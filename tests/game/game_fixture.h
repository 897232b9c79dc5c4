// A fixture that runs the real game headless: GameApplication under the harness, drawing on
// llvmpipe, sound on SDL's dummy driver, the generated asset pack, a writable folder of the
// test's own, and fresh process-wide variables.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/game_application.h"
#include "game/app/globals.h"
#include "game/app/scenes.h"
#include "hosts/game_harness/game_harness.h"
#include "hosts/game_harness/recording_host_bridge.h"
#include "hosts/harness/harness.h"
#include "hosts/harness/platform_harness.h"
#include "hosts/harness/render_harness.h"

namespace game_test {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clearCaptured();
        game::resetGlobals();
        game::GameApplication::setStartScene("");
        engine::AudioEngine::instance().stopAllEffects();
        engine::AudioEngine::instance().stopBackgroundMusic();
        engine::AudioEngine::instance().setEffectsVolume(1.0f);
        engine::AudioEngine::instance().setBackgroundMusicVolume(1.0f);
        engine::AudioEngine::instance().clearRecord();

        writable_ = std::filesystem::temp_directory_path() /
                    ("game-test-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(writable_);
        std::filesystem::create_directories(writable_);
        engine::FileUtils::instance().setWritablePath(writable_.string());

        h_ = std::make_unique<harness::Harness>(app_);
        harness::installPlatform(*h_, assetDir());
        std::string error;
        ASSERT_TRUE(harness::installRendering(*h_, error)) << error;
        game_harness::installGame(*h_, bridge_);
        engine::FileUtils::instance().setWritablePath(writable_.string());
    }

    void TearDown() override {
        h_.reset();
        std::filesystem::remove_all(writable_);
        engine::Log::setEcho(true);
    }

    // Launches the game in a window of `width` x `height` pixels, straight into `scene` (the
    // splash when empty), and runs the first frame.
    void launch(const std::string& scene = "", float width = 1024, float height = 768, uint32_t seed = 7) {
        game::GameApplication::setStartScene(scene);
        h_->setWindowSize({width, height});
        h_->setSeed(seed);
        ASSERT_TRUE(h_->launch());
        h_->step();
    }

    harness::Harness& h() { return *h_; }

    // The asset pack the game reads; a fixture may hand it another (a damaged copy, say).
    virtual std::string assetDir() const { return GAME_ASSET_DIR; }

    // The running scene's class name.
    std::string sceneName() const {
        return game_harness::sceneClassName(engine::Director::instance().runningScene());
    }

    template <typename T = engine::Node>
    T* node(const std::string& name) const {
        engine::Node* found = h_->findNode(name);
        return dynamic_cast<T*>(found);
    }

    // A node that must exist, as a test precondition.
    template <typename T = engine::Node>
    T* need(const std::string& name) const {
        T* found = node<T>(name);
        EXPECT_NE(found, nullptr) << "no node " << name;
        return found;
    }

    // Centre of a node's bounding box in design coordinates.
    engine::Vec2 centerOf(const std::string& name) const {
        auto center = h_->nodeCenter(name);
        EXPECT_TRUE(center.has_value()) << "no node " << name;
        return center.value_or(engine::Vec2{});
    }

    // The game layer of the running scene, as its class.
    template <typename T>
    T* layer() const {
        engine::Scene* scene = engine::Director::instance().runningScene();
        if (!scene || scene->children().empty()) return nullptr;
        return dynamic_cast<T*>(scene->children().front());
    }

    const std::vector<std::string>& played() const { return engine::AudioEngine::instance().played(); }
    bool playedEffect(const std::string& file) const {
        for (const auto& f : played())
            if (f == file) return true;
        return false;
    }
    // How many times `file` was started since the record was last cleared.
    int timesPlayed(const std::string& file) const {
        return static_cast<int>(std::count(played().begin(), played().end(), file));
    }
    // How many live effects (looped ones until stopped) play `file` now.
    static int liveEffects(const std::string& file) {
        int n = 0;
        for (const auto& effect : engine::AudioEngine::instance().state().effects)
            if (effect.file == file) ++n;
        return n;
    }

    // Steps frames until `done` holds, at most `seconds`; false when it never did.
    template <typename Condition>
    bool waitUntil(Condition done, double seconds = 5.0) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            h_->step();
        }
        return done();
    }

    const game_harness::RecordingHostBridge& host() const { return bridge_; }
    const std::filesystem::path& writable() const { return writable_; }

private:
    game::GameApplication app_;
    game_harness::RecordingHostBridge bridge_;
    std::unique_ptr<harness::Harness> h_;
    std::filesystem::path writable_;
};

}  // namespace game_test
