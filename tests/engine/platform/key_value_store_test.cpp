#include "engine/platform/key_value_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/temporary_files.h"
#include "test_files.h"
#include "tests/support/side_by_side.h"

using engine::KeyValueStore;
using engine::Log;

namespace {

// The names in a folder, sorted.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        // The captured log is reached through static calls, so lines left by an earlier test could
        // satisfy or break the log checks of this one.
        Log::clearCaptured();
    }
    platform_test::ScratchDirectory dir;
    // Built from `dir`, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    std::string file = dir / "store.json";
};

TEST_F(KeyValueStoreTest, ValuesSurviveAFlushAndAFreshRead) {
    {
        // The writer lives only in this block, so the checks below depend on what flush() put in
        // the file.
        KeyValueStore store(file);
        store.setBool("on", true);
        store.setBool("off", false);
        store.setInt("lowest", INT_MIN);
        store.setInt("highest", INT_MAX);
        store.setFloat("AdScaleRatio", 1.0f);
        // 0.1f has no exact binary form: written with too few digits it would come back as a
        // neighbouring float and fail the exact comparison below.
        store.setFloat("tenth", 0.1f);
        // The quotes, the backslash and the newline have to be escaped in JSON, while the
        // non-ASCII letters must come back unchanged.
        store.setString("name", "Prinz \"Ë\" \\ \n\u00e9");
        store.setString("empty", "");
        store.setInt("replaced", 1);
        store.setInt("replaced", 2);
        ASSERT_TRUE(store.flush());
    }
    KeyValueStore reread(file);
    EXPECT_TRUE(reread.getBool("on"));
    // The default is the opposite of the stored value, so false can only have come from the file.
    EXPECT_FALSE(reread.getBool("off", true));
    EXPECT_EQ(reread.getInt("lowest"), INT_MIN);
    EXPECT_EQ(reread.getInt("highest"), INT_MAX);
    EXPECT_EQ(reread.getFloat("AdScaleRatio"), 1.0f);
    EXPECT_EQ(reread.getFloat("tenth"), 0.1f) << "a float comes back bit for bit";
    EXPECT_EQ(reread.getString("name"), "Prinz \"Ë\" \\ \n\u00e9");
    EXPECT_TRUE(reread.contains("empty"));
    // A stored empty string is a value of its own: the key is present and the default is not used
    // in its place.
    EXPECT_EQ(reread.getString("empty", "default"), "");
    EXPECT_EQ(reread.getInt("replaced"), 2);
    EXPECT_FALSE(reread.contains("never-set"));
}

TEST_F(KeyValueStoreTest, MissingKeysAndOtherTypesGiveTheDefault) {
    KeyValueStore store(file);
    store.setInt("whole", 7);
    store.setFloat("real", 2.75f);
    store.setBool("flag", true);
    // The text looks like a number on purpose: getInt and getFloat must give their default for it
    // and not parse it to 12.
    store.setString("text", "12");

    EXPECT_EQ(store.getFloat("whole"), 7.0f) << "int reads as float";
    // 2.75 tells truncation from rounding, which would give 3.
    EXPECT_EQ(store.getInt("real"), 2) << "float reads as int, truncated";
    for (const char* key : {"flag", "text", "missing"}) {
        EXPECT_EQ(store.getInt(key, -5), -5) << key;
        EXPECT_EQ(store.getFloat(key, -5.0f), -5.0f) << key;
    }
    for (const char* key : {"whole", "real", "text", "missing"}) EXPECT_TRUE(store.getBool(key, true)) << key;
    for (const char* key : {"whole", "real", "flag", "missing"}) EXPECT_EQ(store.getString(key, "d"), "d") << key;

    store.remove("whole");
    EXPECT_FALSE(store.contains("whole"));
}

TEST_F(KeyValueStoreTest, NonFiniteFloatsAreNotStoredSoTheFileStaysValid) {
    KeyValueStore store(file);
    store.setFloat("x", 1.5f);
    // Setting NaN over 1.5 drops the earlier value as well: the next read gives the default -1 and
    // not 1.5.
    store.setFloat("x", NAN);
    store.setFloat("y", INFINITY);
    EXPECT_EQ(store.getFloat("x", -1.0f), -1.0f);
    ASSERT_TRUE(store.flush());
    KeyValueStore reread(file);
    EXPECT_FALSE(reread.contains("x"));
    EXPECT_FALSE(reread.contains("y"));
    EXPECT_FALSE(Log::contains("corrupt"));
}

TEST_F(KeyValueStoreTest, CorruptOrUnreadableFilesAreLoggedAndReadAsEmpty) {
    // These are an object cut short, valid JSON whose top level is no object, and raw bytes. The
    // raw bytes need the explicit length 4, since a plain C string would end at the leading zero
    // byte.
    const std::string cases[] = {"{\"a\": 1", "[1, 2]", "", std::string("\0\xff\xfe{", 4), "42"};
    for (const std::string& contents : cases) {
        SCOPED_TRACE(testing::PrintToString(contents));
        // Each pass writes over the good file that the flush of the pass before left at the same
        // path.
        dir.write("store.json", contents);
        Log::clearCaptured();
        KeyValueStore store(file);
        EXPECT_FALSE(store.contains("a"));
        EXPECT_EQ(store.getInt("a", -1), -1);
        EXPECT_TRUE(Log::contains(file));

        // The store goes on working and its next flush leaves a good file behind.
        store.setInt("a", 3);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(KeyValueStore(file).getInt("a"), 3);
    }

    // A directory where the file should be cannot be read.
    std::filesystem::create_directory(dir / "folder.json");
    Log::clearCaptured();
    KeyValueStore unreadable(dir / "folder.json");
    EXPECT_FALSE(unreadable.contains("a"));
    EXPECT_TRUE(Log::contains("folder.json"));
}

// A file the store never wrote (values that are objects or lists, nested to any depth) is corrupt:
// it is read as empty, kept aside under another name, and the next flush writes a good file.
TEST_F(KeyValueStoreTest, NestedFilesAreKeptAsideAndTheStoreStartsEmpty) {
    // Depth 2 gives {"AdScaleRatio": [[]]}, a known key with a list where a number belongs.
    const auto nested = [](int depth) {
        return "{\"AdScaleRatio\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    // Depth 2 gives {"a":{"a":1}}: the opening part twice, the innermost value, then two closing
    // braces.
    const auto nestedObjects = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "{\"a\":";
        text += "1";
        text += std::string(depth, '}');
        return text;
    };
    // The last two are deep enough to put a reader that recursed once per level at risk of running
    // out of stack.
    const std::string cases[] = {"{\"a\": {\"b\": 1}}", "{\"a\": [1]}", nested(5000), nestedObjects(100000)};
    for (const std::string& contents : cases) {
        // The deepest text is about 600,000 characters long, so only its start goes into the
        // failure message.
        SCOPED_TRACE(contents.substr(0, 40));
        // Without this, a copy set aside by the previous pass could be mistaken for one made in
        // this pass.
        std::filesystem::remove(file + KeyValueStore::kCorruptSuffix);
        dir.write("store.json", contents);
        Log::clearCaptured();
        KeyValueStore store(file);
        EXPECT_FALSE(store.contains("a"));
        EXPECT_FALSE(store.contains("AdScaleRatio"));
        EXPECT_TRUE(Log::contains("corrupt"));
        EXPECT_TRUE(Log::contains(file + KeyValueStore::kCorruptSuffix));
        EXPECT_EQ(platform_test::readWholeFile(file + KeyValueStore::kCorruptSuffix), contents) << "kept aside whole";

        store.setFloat("AdScaleRatio", 1.0f);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(KeyValueStore(file).getFloat("AdScaleRatio"), 1.0f);
    }
}

TEST_F(KeyValueStoreTest, NoFileYetIsAnEmptyStoreWithoutComplaint) {
    KeyValueStore store(file);
    EXPECT_FALSE(store.contains("a"));
    EXPECT_TRUE(Log::captured().empty());
}

TEST_F(KeyValueStoreTest, FlushReplacesTheFileWholeAndLeavesNoTemporary) {
    KeyValueStore store(file);
    store.setString("key", std::string(100000, 'x'));
    ASSERT_TRUE(store.flush());
    store.setString("key", "short");
    ASSERT_TRUE(store.flush());

    EXPECT_EQ(KeyValueStore(file).getString("key"), "short");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"store.json"}) << "no temporary is left";
    EXPECT_LT(std::filesystem::file_size(file), 100u) << "no tail of the longer file is left";

    // A temporary left behind by a crash in the middle of a flush does not change what is read,
    // nor stands in the way of the next flush.
    dir.write("store.json.partial-1-abcdef", "{\"key\": \"half-writ");
    EXPECT_EQ(KeyValueStore(file).getString("key"), "short");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"store.json", "store.json.partial-1-abcdef"}));
}

// A flush whose text the file holds already (each launch writing the same value) leaves the file
// as it is: the same file, not a new one renamed over it. What decides is the file on disk, not
// what was read: a file another writer changed meanwhile is written again, and so is one holding
// the same values in another layout.
TEST_F(KeyValueStoreTest, AFlushOfWhatTheFileHoldsLeavesItInPlace) {
    auto inode = [this] {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    {
        KeyValueStore first(file);
        first.setFloat("AdScaleRatio", 1.0f);
        ASSERT_TRUE(first.flush());
    }
    const ino_t written = inode();
    KeyValueStore again(file);
    again.setFloat("AdScaleRatio", 1.0f);
    ASSERT_TRUE(again.flush());
    EXPECT_EQ(inode(), written) << "the same values were written again";
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"store.json"});

    // Another writer's file since it was read: written again, with this store's values.
    dir.write("store.json", "{\"AdScaleRatio\": 2.0}");
    ASSERT_TRUE(again.flush());
    EXPECT_FLOAT_EQ(KeyValueStore(file).getFloat("AdScaleRatio"), 1.0f);

    // The same values laid out otherwise: written in the store's own layout.
    const std::string ownLayout = platform_test::readWholeFile(file);
    dir.write("store.json", "{\"AdScaleRatio\":1.0}");
    KeyValueStore reread(file);
    ASSERT_TRUE(reread.flush());
    EXPECT_EQ(platform_test::readWholeFile(file), ownLayout);
}

TEST_F(KeyValueStoreTest, AFailedFlushIsReportedAndKeepsTheOldFile) {
    KeyValueStore store(file);
    store.setInt("version", 1);
    ASSERT_TRUE(store.flush());
    const std::string before = platform_test::readWholeFile(file);

    // A folder with the fixed temporary name of earlier builds is no obstacle: each flush has a
    // temporary of its own.
    std::filesystem::create_directory(file + ".tmp");
    store.setInt("version", 2);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(KeyValueStore(file).getInt("version"), 2);
    std::filesystem::remove(file + ".tmp");

    // The file cannot be replaced: a directory has come to its place since it was read.
    KeyValueStore blocked(dir / "taken.json");
    blocked.setInt("a", 1);
    std::filesystem::create_directory(dir / "taken.json");
    EXPECT_FALSE(blocked.flush());
    for (const std::string& name : namesIn(dir.path()))
        EXPECT_EQ(name.find(".partial-"), std::string::npos) << "the failed flush left " << name;

    // The directory does not exist.
    KeyValueStore nowhere(dir / "no/such/dir/store.json");
    nowhere.setInt("a", 1);
    Log::clearCaptured();
    EXPECT_FALSE(nowhere.flush());
    EXPECT_TRUE(Log::contains("no/such/dir"));
}

TEST(KeyValueStoreShared, LivesInTheWritableDirectoryAndFollowsIt) {
    platform_test::ScratchDirectory first, second;
    engine::FileUtils::instance().setWritablePath(first.path());
    KeyValueStore& store = KeyValueStore::shared();
    EXPECT_EQ(store.filePath(), first / KeyValueStore::kDefaultFileName);
    store.setFloat("AdScaleRatio", 1.0f);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(KeyValueStore(first / "store.json").getFloat("AdScaleRatio"), 1.0f);

    // A host (or a test) that moves the writable directory gets the store kept there.
    second.write("store.json", "{\"there\": 2}");
    engine::FileUtils::instance().setWritablePath(second.path());
    EXPECT_EQ(KeyValueStore::shared().filePath(), second / "store.json");
    EXPECT_FALSE(KeyValueStore::shared().contains("AdScaleRatio"));
    EXPECT_EQ(KeyValueStore::shared().getInt("there"), 2);
    KeyValueStore::shared().setInt("here", 3);
    EXPECT_TRUE(KeyValueStore::shared().flush());
    EXPECT_EQ(KeyValueStore(second / "store.json").getInt("here"), 3);
    // Reading the first directory again shows that the later flush did not go to the old path.
    EXPECT_FALSE(KeyValueStore(first / "store.json").contains("here"));
}

}  // namespace

namespace {

// The id of a process that has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

}  // namespace

// No text a player's store held is ever destroyed: each bad store is kept under a name of its
// own, whatever already has the first name (an earlier bad copy, a folder).
TEST_F(KeyValueStoreTest, EachBadStoreIsKeptUnderANameOfItsOwn) {
    const std::string aside = file + KeyValueStore::kCorruptSuffix;
    struct Round {
        const char* text;
        std::string keptAs;
    };
    const Round rounds[] = {{"{\"first\": ", aside}, {"[\"second\"]", aside + "-2"}, {"third", aside + "-4"}};
    std::filesystem::create_directory(aside + "-3");  // a folder takes the third name
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.text);
        dir.write("store.json", round.text);
        Log::clearCaptured();
        KeyValueStore store(file);
        EXPECT_FALSE(store.contains("first"));
        EXPECT_TRUE(Log::contains(round.keptAs));
        store.setInt("played", 1);
        ASSERT_TRUE(store.flush());
    }
    for (const Round& round : rounds) EXPECT_EQ(platform_test::readWholeFile(round.keptAs), round.text);
    EXPECT_TRUE(std::filesystem::is_directory(aside + "-3"));
    EXPECT_TRUE(std::filesystem::is_empty(aside + "-3"));
    EXPECT_EQ(KeyValueStore(file).getInt("played"), 1);
}

// Only a regular file is read as the store. A FIFO (whose open would wait for a writer for ever),
// or a folder, in its place is reported and set aside like a corrupt file, and the store starts
// empty and writes a good file.
TEST_F(KeyValueStoreTest, WhatIsNotARegularFileIsSetAsideUnread) {
    const std::string aside = file + KeyValueStore::kCorruptSuffix;
    for (const char* kind : {"fifo", "folder"}) {
        SCOPED_TRACE(kind);
        std::filesystem::remove_all(aside);
        if (std::string(kind) == "fifo") ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        else std::filesystem::create_directory(file);
        Log::clearCaptured();
        KeyValueStore store(file);
        auto reading = std::async(std::launch::async, [&] { return store.getInt("a", -1); });
        if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "reading the store blocks";
            // A writer lets the blocked open return, so that the test can end.
            const int writer = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
        }
        EXPECT_EQ(reading.get(), -1);
        EXPECT_TRUE(Log::contains("not a regular file")) << "the log says why";
        struct stat kept {};
        ASSERT_EQ(::lstat(aside.c_str(), &kept), 0) << "set aside as " << aside;
        EXPECT_EQ(std::string(kind) == "fifo" ? S_ISFIFO(kept.st_mode) : S_ISDIR(kept.st_mode), true);
        store.setInt("a", 2);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(KeyValueStore(file).getInt("a"), 2);
        std::filesystem::remove(file);
    }
}

// Processes sharing one folder flush the same store at the same time: every flush succeeds (no
// two writers are handed one temporary) and the file left is a whole store.
TEST_F(KeyValueStoreTest, ProcessesFlushingOneStoreNeverShareATemporary) {
    constexpr int kProcesses = 8, kFlushes = 40;
    const int failedProcesses = test_support::failedSideBySide(kProcesses, [&](int k) {
        bool ok = true;
        for (int i = 0; i < kFlushes; ++i) {
            KeyValueStore store(file);
            store.setInt("writer", k);
            store.setString("padding", std::string(4096, 'x'));
            ok = store.flush() && ok;
        }
        return ok;
    });
    EXPECT_EQ(failedProcesses, 0) << "processes with a failed flush";
    const int writer = KeyValueStore(file).getInt("writer", -1);
    EXPECT_GE(writer, 0);
    EXPECT_LT(writer, kProcesses);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"store.json"});
}

// When a program starts it removes the temporaries of a file that ended processes left behind,
// and nothing else: not those of writers still running, not other files.
TEST_F(KeyValueStoreTest, LeftoverTemporariesOfEndedWritersAreRemoved) {
    const std::string ended = std::to_string(endedProcess());
    const std::string running = std::to_string(::getpid());
    struct Leftover {
        std::string name;
        bool removed;
    };
    const Leftover names[] = {
        {"store.json.partial-" + ended + "-a1B2c3", true},   // a killed write
        {"store.json.tmp", true},                            // the fixed name of earlier builds
        {"store.json.partial-0", true},                      // ... and their numbered one
        {"store.json.partial-" + running + "-a1B2c3", false},  // a write still running
        {"store.json.partial-" + ended + "-short", false},   // not a name a writer makes
        {"store.json", false},
        {"store.json.corrupt", false},
        {"store.jsonx.partial-0", false},
        {"other.json.partial-0", false},
    };
    for (const Leftover& leftover : names) dir.write(leftover.name, "text");
    std::filesystem::create_directory(dir / "store.json.partial-1");  // a folder is left alone
    const std::vector<std::string> removed = engine::removeLeftoverTemporaries(file);
    for (const Leftover& leftover : names)
        EXPECT_EQ(std::filesystem::exists(dir / leftover.name), !leftover.removed) << leftover.name;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "store.json.partial-1"));
    EXPECT_EQ(removed.size(), 3u);
}
