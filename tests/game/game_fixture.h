// A fixture that runs the real game headless: GameApplication under the harness, drawing on
// llvmpipe, sound on SDL's dummy driver, the generated asset pack, a writable folder of the
// test's own (removed afterwards), and a process state as fresh as a new process's: variables,
// the image and skeleton caches and the sound engine's memory of files it reported. A test
// therefore passes the same alone and after any other in one process, on any pack.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/platform/file_utils.h"
#include "engine/render/png_io.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/game_application.h"
#include "game/app/globals.h"
#include "game/app/scenes.h"
#include "game/kit/mhelper.h"
#include "game/kit/scene_frame.h"
#include "harness/game/game_harness.h"
#include "harness/game/recording_host_bridge.h"
#include "harness/game/scene_play.h"
#include "harness/harness.h"
#include "harness/platform_harness.h"
#include "harness/render_harness.h"

namespace game_test {

// A held tool worked over a scene's areas the way a child does it: area after area, stroke after
// stroke on one area until it wants no more, round after round until the tool's step is
// finished. Areas are numbered 1..areas.
struct AreaWork {
    int areas = 0;
    // Where the finger works area k, asked when the area's turn comes; none skips the area this
    // round.
    std::function<std::optional<engine::Vec2>(int k)> fingerFor;
    // One move of the held finger to a point.
    std::function<void(engine::Vec2)> stroke;
    // The tool's step is complete: the work stops there.
    std::function<bool()> finished;
    // Area k wants no more strokes. By default no area is ever done, so that each one gets
    // `strokesPerArea` strokes a round.
    std::function<bool(int k)> areaDone = [](int) { return false; };
    int strokesPerArea = 1;  // at most, in one round
    int rounds = 1;          // at most
    // Sees the scene before each stroke on area k; after the strokes on area k.
    std::function<void(int k)> beforeStroke = [](int) {};
    std::function<void(int k)> afterArea = [](int) {};
};

// Works the held tool as `work` says; the finger stays down. True when the step finished.
inline bool workAreas(const AreaWork& work) {
    for (int round = 0; round < work.rounds && !work.finished(); ++round)
        for (int k = 1; k <= work.areas && !work.finished(); ++k) {
            if (work.areaDone(k)) continue;
            const std::optional<engine::Vec2> at = work.fingerFor(k);
            if (!at) continue;
            for (int s = 0; s < work.strokesPerArea && !work.areaDone(k) && !work.finished(); ++s) {
                work.beforeStroke(k);
                work.stroke(*at);
            }
            work.afterArea(k);
        }
    return work.finished();
}

class GameTest : public ::testing::Test {
protected:
    // The process as fresh as a new one's for the next launch: the log, the globals, and what an
    // earlier run loaded, or failed to load, from its pack is forgotten: images, skeletons, and
    // the sounds (closing the sound engine also forgets which files it reported, so a broken one
    // is named again).
    static void forgetEarlierRuns() {
        engine::Log::clearCaptured();
        game::resetGlobals();
        engine::TextureCache::shared().removeAll();
        game::mHelper::clearCache();
        engine::AudioEngine::instance().close();
        engine::AudioEngine::instance().setEffectsVolume(1.0f);
        engine::AudioEngine::instance().setBackgroundMusicVolume(1.0f);
        engine::AudioEngine::instance().clearRecord();
    }

    void SetUp() override {
        engine::Log::setEcho(false);
        forgetEarlierRuns();
        game::GameApplication::setStartScene("");

        writable_ = std::filesystem::temp_directory_path() / ("game-test-" + std::to_string(::getpid()) + "-" + testName());
        std::filesystem::remove_all(writable_);
        std::filesystem::create_directories(writable_);
        engine::FileUtils::instance().setWritablePath(writable_.string());

        // The harness keeps an asset root already set; this test's pack is set here, so that a
        // test on a damaged pack does not hand its pack to the next one.
        engine::FileUtils::instance().setAssetRoot(assetDir());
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

    // Plays a step of the scene driver; the test fails with the driver's error when the step
    // did not go as it should.
    void play(const scene_play::PlayStep& step) {
        std::string error;
        ASSERT_TRUE(step(*h_, error)) << error;
    }

    // The asset pack the game reads; a fixture may hand it another (a damaged copy, say).
    virtual std::string assetDir() const { return GAME_ASSET_DIR; }

    // The running scene's class name.
    std::string sceneName() const {
        return game::sceneClassName(engine::Director::instance().runningScene());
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

    // An image node that must exist.
    engine::Sprite* sprite(const std::string& name) const { return need<engine::Sprite>(name); }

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

    // The frame as the harness's `screenshot` writes it, saved as `name` in the writable folder
    // and read back (empty, with the test failed, when either step fails).
    engine::Image screenshot(const std::string& name) {
        const std::string path = (writable() / name).string();
        std::string error;
        EXPECT_TRUE(h().runLine("screenshot " + path, error)) << error;
        engine::Image image;
        EXPECT_TRUE(engine::decodePngFile(path, image, error)) << error;
        return image;
    }

private:
    // The running test's full name as one folder name: a parameterised test's name holds
    // slashes, which would otherwise make nested folders that removing the leaf leaves behind.
    static std::string testName() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') c = '_';
        return name;
    }

    game::GameApplication app_;
    game_harness::RecordingHostBridge bridge_;
    std::unique_ptr<harness::Harness> h_;
    std::filesystem::path writable_;
};

}  // namespace game_test
