// The device's pack reader, compiled against the platform's own asset manager header and run
// against a stand-in of the manager (fake_asset_manager.h) on a real Java VM: a file comes back
// whole or not at all, whatever the manager's reads do, every asset opened is closed, folders do
// not count as files, and FileUtils still checks a name before the manager sees it.
#include "engine/platform/android/asset_manager_pack_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/jni_support.h"
#include "tests/engine/platform/android/fake_asset_manager.h"
#include "tests/support/java_vm.h"

namespace {

using engine::AssetManagerPackReader;

// One VM for the whole process; the object standing for the activity's AssetManager is a string.
class AssetManagerPackReaderTest : public ::testing::Test {
protected:
    // Runs once for each test suite built on this fixture, including the parameterised one. The
    // function-local static keeps a second suite from starting another VM, which a process cannot
    // have.
    static void SetUpTestSuite() {
        static JavaVM* vm = test_support::startJavaVM(".");
        ASSERT_NE(vm, nullptr);
        engine::JniSupport::setJavaVM(vm);
    }
    void SetUp() override {
        engine::Log::setEcho(false);
        fake_assets::reset();
        env = engine::JniSupport::env();
        ASSERT_NE(env, nullptr);
        javaManager = env->NewStringUTF("the activity's asset manager");
        ASSERT_NE(javaManager, nullptr);
    }
    // Runs even when an assertion in SetUp stopped the test, hence the null checks. The reader is
    // taken out of FileUtils first, since that instance outlives the test and would carry the
    // reader into the next one.
    void TearDown() override {
        engine::FileUtils::instance().setPackReader(nullptr);
        if (env && javaManager) env->DeleteLocalRef(javaManager);
        EXPECT_EQ(fake_assets::assetsOpen(), 0) << "an asset was left open";
    }
    // EXPECT is used because ASSERT needs a function returning void. A null reader is reported
    // here but still handed to the caller.
    std::shared_ptr<AssetManagerPackReader> reader() {
        auto made = AssetManagerPackReader::create(env, javaManager);
        EXPECT_NE(made, nullptr);
        return made;
    }

    JNIEnv* env = nullptr;
    jobject javaManager = nullptr;
};

TEST_F(AssetManagerPackReaderTest, NoReaderWithoutAnEnvironmentAnObjectOrANativeManager) {
    EXPECT_EQ(AssetManagerPackReader::create(nullptr, javaManager), nullptr);
    EXPECT_EQ(AssetManagerPackReader::create(env, nullptr), nullptr);
    // Environment and object are both valid now, so the null result can come only from the missing
    // native manager.
    fake_assets::settings().noManager = true;
    EXPECT_EQ(AssetManagerPackReader::create(env, javaManager), nullptr);
}

struct ReadCase {
    const char* name;
    std::size_t size;
    std::size_t readChunk;
    std::size_t failAfter;
    std::size_t endAfter;
    bool unknownLength;
    bool whole;  // the file comes back whole; otherwise not at all
};
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class AssetManagerReadTest : public AssetManagerPackReaderTest, public ::testing::WithParamInterface<ReadCase> {};

constexpr std::size_t npos = std::string::npos;

TEST_P(AssetManagerReadTest, AFileComesBackWholeOrNotAtAll) {
    const ReadCase& c = GetParam();
    std::string bytes(c.size, '\0');
    // The i / 251 term breaks the 256-byte period of i * 7. Byte 0 is 0, while byte 65536, the
    // first of the second 64 KiB piece, is 5, so a piece that is repeated or misplaced does not
    // compare equal.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    fake_assets::Settings& s = fake_assets::settings();
    s.files["textures/picture.png"] = bytes;
    s.readChunk = c.readChunk;
    s.failAfter = c.failAfter;
    s.endAfter = c.endAfter;
    s.unknownLength = c.unknownLength;

    const std::optional<std::string> read = reader()->read("textures/picture.png");
    if (c.whole) {
        ASSERT_TRUE(read.has_value());
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing both strings, which are 3
        // MiB long in the largest case.
        EXPECT_TRUE(*read == bytes) << "the bytes read are not the file's";
    } else {
        // The message is built only when the expectation fails, that is when read holds a value,
        // so read->size() is valid there.
        EXPECT_FALSE(read.has_value()) << "a file that was not read whole came back with " << read->size() << " bytes";
    }
}

// With requests large enough, the failing case delivers 65536 and then 34464 bytes, reaching
// 100000, and the next read returns -1. The short file delivers 65536, 65536 and 18928 bytes,
// reaching 150000, and then reports its end although the length says 200000. Both must yield
// nothing rather than a partial file. An empty file counts as whole.
INSTANTIATE_TEST_SUITE_P(
    Reads, AssetManagerReadTest,
    ::testing::Values(ReadCase{"SmallInOneRead", 1000, 1 << 20, npos, npos, false, true},
                      ReadCase{"LargeInManyPieces", 3 << 20, 64 << 10, npos, npos, false, true},
                      ReadCase{"OneByteAtATime", 300, 1, npos, npos, false, true},
                      ReadCase{"Empty", 0, 1 << 20, npos, npos, false, true},
                      ReadCase{"AReadFailsHalfWay", 200000, 64 << 10, 100000, npos, false, false},
                      ReadCase{"TheFirstReadFails", 5000, 1 << 20, 0, npos, false, false},
                      ReadCase{"EndsBeforeItsLength", 200000, 64 << 10, npos, 150000, false, false},
                      ReadCase{"UnmeasurableLength", 1000, 1 << 20, npos, npos, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetManagerPackReaderTest, OnlyFilesExistAndAMissingFileReadsAsNothing) {
    fake_assets::settings().files = {{"sounds/tap.mp3", "ID3"}, {"empty.txt", ""}};
    auto pack = reader();
    struct Case {
        const char* name;
        bool exists;
    };
    // The empty file must exist and read as an empty string, which is a different answer from no
    // value. Folder names, with or without the slash, must give no value.
    const Case cases[] = {{"sounds/tap.mp3", true}, {"empty.txt", true}, {"sounds", false},
                          {"sounds/", false},       {"missing.png", false}, {"", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(pack->exists(c.name), c.exists) << c.name;
        EXPECT_EQ(pack->read(c.name).has_value(), c.exists) << c.name;
    }
}

TEST_F(AssetManagerPackReaderTest, FileUtilsReadsThroughItAndKeepsUnsafeNamesFromTheManager) {
    fake_assets::settings().files = {{"fonts/title.ttf", "font bytes"}, {"secret.txt", "not for the game"}};
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setPackReader(reader());

    EXPECT_TRUE(files.isFileExist("fonts/title.ttf"));
    EXPECT_EQ(files.readFile("fonts/title.ttf").value_or("nothing"), "font bytes");
    // The second name starts inside a real folder and climbs out of it, so checking just the start
    // of a name would miss it.
    for (const char* unsafe : {"../secret.txt", "fonts/../../secret.txt", "/secret.txt"}) {
        EXPECT_FALSE(files.readFile(unsafe).has_value()) << unsafe;
        EXPECT_FALSE(files.isFileExist(unsafe)) << unsafe;
    }
    const std::vector<std::string>& asked = fake_assets::namesOpened();
    EXPECT_TRUE(std::none_of(asked.begin(), asked.end(),
                             [](const std::string& name) { return name.find("..") != std::string::npos || name[0] == '/'; }))
        << "the manager was asked for an unsafe name: " << ::testing::PrintToString(asked);
}

}  // namespace
