/*
 * Exercises a string-keyed store of typed values that lives in a file, mostly by writing through
 * one KeyValueStore and reading back through a second one built on the same path, so that the file
 * is judged and not the writer's memory. Each fixture test gets its own scratch directory and an
 * empty captured log, because several cases turn on whether the store logged something or stayed
 * quiet. The cases go from round trips and type mismatches to damaged input and flushes that
 * cannot finish. The last test works on the process-wide shared store instead and moves the
 * writable directory under it.
 */
#include "engine/platform/key_value_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <climits>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "test_files.h"

using engine::KeyValueStore;
using engine::Log;

namespace {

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
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
    EXPECT_LT(std::filesystem::file_size(file), 100u) << "no tail of the longer file is left";

    // A temporary left behind by a crash in the middle of a flush does not change what is read,
    // and the next flush replaces it.
    dir.write("store.json.tmp", "{\"key\": \"half-writ");
    EXPECT_EQ(KeyValueStore(file).getString("key"), "short");
    // No value has changed since the last flush, yet this one must still get rid of the stale
    // temporary.
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
}

TEST_F(KeyValueStoreTest, AFailedFlushIsReportedAndKeepsTheOldFile) {
    KeyValueStore store(file);
    store.setInt("version", 1);
    ASSERT_TRUE(store.flush());
    const std::string before = platform_test::readWholeFile(file);

    // The temporary cannot be made: a directory has its name.
    std::filesystem::create_directory(file + ".tmp");
    store.setInt("version", 2);
    Log::clearCaptured();
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(Log::contains("store.json"));
    // The whole file is compared byte for byte, so a partial write would show as well as a changed
    // value.
    EXPECT_EQ(platform_test::readWholeFile(file), before);
    std::filesystem::remove(file + ".tmp");

    // The file cannot be replaced: a directory is in its place.
    std::filesystem::create_directory(dir / "taken.json");
    KeyValueStore blocked(dir / "taken.json");
    blocked.setInt("a", 1);
    EXPECT_FALSE(blocked.flush());
    // The temporary is cleaned up even when the step that fails is the final replacement.
    EXPECT_FALSE(std::filesystem::exists(dir / "taken.json.tmp"));

    // The directory does not exist.
    KeyValueStore nowhere(dir / "no/such/dir/store.json");
    nowhere.setInt("a", 1);
    // Cleared after the store is built, so the path looked for below has to be reported by flush()
    // itself.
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
