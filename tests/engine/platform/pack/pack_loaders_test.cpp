// Every loader of the game's files reads through FileUtils' pack reader: served from an
// in-memory pack (as the device serves the APK's assets), with no folder set anywhere, images,
// skeletons with their atlas pages, particle files with their textures, fonts and sounds load;
// and a file the pack lacks is logged by name and left out.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/platform/file_utils.h"
#include "engine/render/font.h"
#include "engine/render/gl_context.h"
#include "engine/render/label.h"
#include "engine/render/particle_config.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "skeleton/skeleton_data.h"
#include "tests/engine/platform/memory_pack.h"

using engine::FileUtils;
using engine::Log;

namespace {

// A few files of the game's own pack, by the names the game uses.
const char* const kPackFiles[] = {"Bee.json",           "Bee.atlas",        "Bee.png",  "Glitter.plist",
                                  "particle_star.png",  "coiny-regular.ttf", "tap.mp3", "OtherView.mp3",
                                  "mainbackground.png"};

// Reads the file from the asset folder on disk, past FileUtils, in binary so no byte is altered. A
// file that cannot be opened gives an empty string, which SetUp turns into a failure.
std::string readAssetFile(const std::string& name) {
    std::ifstream in(std::string(GAME_ASSET_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Serves copies of real asset files from memory. The GL context is made once for the suite, while
// the pack, the texture cache and the log are renewed for each test.
class PackLoadersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Log::setEcho(false);
        std::string error;
        context() = engine::HeadlessContext::create(64, 48, engine::SurfaceFormat{}, error);
        ASSERT_TRUE(context()) << error;
    }
    static void TearDownTestSuite() { context().reset(); }

    void SetUp() override {
        // Stops here when there is no context, before the next line would dereference a null
        // pointer.
        ASSERT_TRUE(context());
        context()->makeCurrent();
        for (const char* name : kPackFiles) {
            pack->files[name] = readAssetFile(name);
            ASSERT_FALSE(pack->files[name].empty()) << name << " is missing from the built pack";
        }
        FileUtils::instance().setPackReader(pack);
        // With no search paths left, the pack is the only place a name can be found.
        FileUtils::instance().setSearchPaths({});
        // A texture still cached from another test would be served without a read, and the counts
        // of exactly one read would fail.
        engine::TextureCache::shared().removeAll();
        Log::clearCaptured();
    }
    void TearDown() override {
        // Cleaning up happens here, while the suite's GL context still exists. The pool is drained
        // before the texture cache is emptied.
        engine::ReleasePool::shared().drain();
        engine::TextureCache::shared().removeAll();
        engine::AudioEngine::instance().close();
        // FileUtils is a process-wide instance and would otherwise go on serving this test's pack
        // to later tests.
        FileUtils::instance().setPackReader(nullptr);
    }

    // A function-local static lets the static suite hooks and each test's SetUp share one pointer.
    // It is returned by reference so that it can be filled and reset, which destroys the context
    // at the end of the suite and not at program exit.
    static std::unique_ptr<engine::HeadlessContext>& context() {
        static std::unique_ptr<engine::HeadlessContext> c;
        return c;
    }

    // Shared with FileUtils, and kept here so that a test can change the files and count the reads
    // after the loaders have run.
    std::shared_ptr<platform_test::MemoryPack> pack = std::make_shared<platform_test::MemoryPack>();
};

TEST_F(PackLoadersTest, ImagesComeFromThePack) {
    engine::Sprite* sprite = engine::Sprite::create("mainbackground.png");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture(), nullptr);
    EXPECT_GT(sprite->texture()->width(), 0);
    EXPECT_EQ(pack->timesRead("mainbackground.png"), 1);
}

TEST_F(PackLoadersTest, SkeletonsReadTheirJsonAtlasAndPageImageFromThePack) {
    skeleton::SkeletonLoadResult loaded = skeleton::SkeletonData::load("Bee.json", "Bee.atlas", 1.0f);
    ASSERT_NE(loaded.data, nullptr) << loaded.error;
    EXPECT_FALSE(loaded.data->slots.empty());
    EXPECT_FALSE(loaded.data->animations.empty());
    // A count of exactly one shows both that the file came from the pack and that the loader did
    // not fetch it twice.
    for (const char* name : {"Bee.json", "Bee.atlas", "Bee.png"}) EXPECT_EQ(pack->timesRead(name), 1) << name;
    EXPECT_NE(engine::TextureCache::shared().find("Bee.png"), nullptr) << "the page image is cached by its pack name";
}

TEST_F(PackLoadersTest, ParticleFilesAndTheirTexturesComeFromThePack) {
    engine::ParticleConfig config;
    std::string error;
    ASSERT_TRUE(engine::loadParticleConfig("Glitter.plist", config, error)) << error;
    EXPECT_EQ(config.textureFileName, "particle_star.png");
    // The plist is loaded a second time here, after the direct call above, yet the texture it
    // names is read from the pack only once.
    engine::ParticleSystem* system = engine::ParticleSystem::create("Glitter.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(pack->timesRead("particle_star.png"), 1);
    EXPECT_FALSE(Log::contains("no usable texture"));
}

TEST_F(PackLoadersTest, FontsComeFromThePack) {
    engine::Font* font = engine::Font::load("coiny-regular.ttf", 24);
    ASSERT_NE(font, nullptr);
    // Rendering a word shows that the bytes from the pack made a usable font and not merely a
    // non-null object.
    EXPECT_GT(font->render("Play").width, 0);
    EXPECT_EQ(pack->timesRead("coiny-regular.ttf"), 1);
}

TEST_F(PackLoadersTest, SoundsAndMusicComeFromThePack) {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    // The engine is one instance for the whole process, so it is closed first in case it was left
    // open.
    audio.close();
    ASSERT_TRUE(audio.open()) << "SDL's dummy driver is expected";
    EXPECT_TRUE(audio.preloadEffect("tap.mp3"));
    audio.playBackgroundMusic("OtherView.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(pack->timesRead("tap.mp3"), 1);
    EXPECT_EQ(pack->timesRead("OtherView.mp3"), 1);
    audio.stopBackgroundMusic();
}

TEST_F(PackLoadersTest, AFileThePackLacksIsLoggedByNameAndLeftOut) {
    // Only the dependent files go: the skeleton's JSON and atlas and the particle plist stay, so
    // those loaders get past their first file and fail on the one it refers to.
    pack->files.erase("Bee.png");
    pack->files.erase("coiny-regular.ttf");
    pack->files.erase("particle_star.png");
    // Each loader says what failed in the log, or (the skeleton loader) in its result.
    struct Case {
        const char* what;
        std::function<bool(std::string& error)> loads;  // true when the loader gave a usable result
        const char* named;                              // the name its report must carry
    };
    const Case cases[] = {
        {"skeleton page",
         [](std::string& error) {
             skeleton::SkeletonLoadResult loaded = skeleton::SkeletonData::load("Bee.json", "Bee.atlas", 1.0f);
             // The skeleton loader reports through its result, so its message is handed out here.
             // The other cases leave `error` empty and must be found in the log.
             error = loaded.error;
             return loaded.data != nullptr;
         },
         "Bee.png"},
        {"image", [](std::string&) { return engine::TextureCache::shared().load("Bee.png") != nullptr; }, "Bee.png"},
        {"font", [](std::string&) { return engine::Font::load("coiny-regular.ttf", 30) != nullptr; },
         "coiny-regular.ttf"},
        {"particle texture",
         [](std::string&) {
             engine::ParticleSystem* system = engine::ParticleSystem::create("Glitter.plist");
             // A particle system may be created even though its texture is missing, so the logged
             // complaint also counts as a failure. That report has to name the plist, not the
             // image.
             return system && !Log::contains("no usable texture");
         },
         "Glitter.plist"},
        {"effect", [](std::string&) { return engine::AudioEngine::instance().playEffect("missing.mp3") != 0; },
         "missing.mp3"},
    };
    for (const Case& c : cases) {
        // Bee.png fails in both the skeleton and the image case, so without this the second
        // failure could go unreported.
        engine::TextureCache::shared().removeAll();  // a failure is reported once per name
        Log::clearCaptured();
        std::string error;
        EXPECT_FALSE(c.loads(error)) << c.what;
        // Either channel will do, as long as the report carries the name a maintainer would search
        // for.
        EXPECT_TRUE(Log::contains(c.named) || error.find(c.named) != std::string::npos)
            << c.what << ": nothing names " << c.named;
    }
}

}  // namespace
