/*
 * Feeds small allow lists to `AllowList` as text and checks what it accepts, looks up and refuses.
 * An entry is one line, a key of moment, kind and subject, then `|` and a reason. Parsing comes
 * first, then lookups by key, and `unused()` depends on which lookups were made before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/touchcheck/allow_list.h"

namespace {

using touchcheck::AllowList;

TEST(AllowListTest, AListedFindingIsAllowedWithItsReasonAndUnlistedOnesAreNot) {
    AllowList list;
    std::string error;
    // The comment line and the blank line are skipped, so neither is refused for lacking a key or
    // reason.
    ASSERT_TRUE(list.parse("# known\n\nbath-foam off-art Dumy_Bubbles_1 | on the rim\n", "known.txt", error)) << error;
    const std::string* reason = list.allow("bath-foam off-art Dumy_Bubbles_1");
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(*reason, "on the rim");
    EXPECT_EQ(list.allow("bath-foam off-art Dumy_Bubbles_2"), nullptr);
}

TEST(AllowListTest, SpacingInTheKeyDoesNotMatter) {
    AllowList list;
    std::string error;
    ASSERT_TRUE(list.parse("  legs-cream   uncovered the  far leg |  dabs stop short  \n", "known.txt", error)) << error;
    const std::string* reason = list.allow("legs-cream uncovered the far leg");
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(*reason, "dabs stop short");
}

TEST(AllowListTest, EveryAllowanceNeedsAReason) {
    for (const char* bad : {"map-ride uncovered entry 3\n", "map-ride uncovered entry 3 |   \n"}) {
        AllowList list;
        std::string error;
        EXPECT_FALSE(list.parse(std::string("# first\n") + bad, "known.txt", error)) << bad;
        EXPECT_NE(error.find("known.txt:2:"), std::string::npos) << error;
    }
}

TEST(AllowListTest, AKeyWithoutMomentKindAndSubjectOrListedTwiceIsRefused) {
    AllowList shortKey, twice;
    std::string error;
    EXPECT_FALSE(shortKey.parse("off-art Bee_2 | sits still\n", "known.txt", error));
    // The second key has an extra space, so it is a duplicate only once spacing is evened out.
    EXPECT_FALSE(twice.parse("a off-art B | one\na  off-art B | two\n", "known.txt", error));
    EXPECT_NE(error.find("twice"), std::string::npos) << error;
}

TEST(AllowListTest, AnAllowanceNoFindingUsedIsReportedAsUnused) {
    AllowList list;
    std::string error;
    ASSERT_TRUE(list.parse("a off-art B | one\na off-art C | two\n", "known.txt", error)) << error;
    // Called only for its side effect: the lookup marks the entry as used.
    list.allow("a off-art B");
    EXPECT_EQ(list.unused(), std::set<std::string>{"a off-art C"});
}

TEST(AllowListTest, AMissingFileIsAnErrorNamingIt) {
    AllowList list;
    std::string error;
    EXPECT_FALSE(list.load("no-such-folder/known.txt", error));
    EXPECT_NE(error.find("no-such-folder/known.txt"), std::string::npos);
}

}  // namespace
