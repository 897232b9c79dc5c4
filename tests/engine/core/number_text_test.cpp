// The strict number readers every program's options and the script language use.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/base/number_text.h"

using namespace engine;

namespace {

// Both bounds are inclusive: 4294967295 is accepted when it is the most allowed, and 4294967296 is
// refused. An empty want means the text must be refused.
struct WholeCase {
    const char* text;
    uint64_t least, most;
    std::optional<uint64_t> want;
};

// The quotes make empty text and stray spaces visible in a failure message.
void PrintTo(const WholeCase& c, std::ostream* out) { *out << "'" << c.text << "'"; }

class WholeNumber : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeNumber, IsTheWholeTextOrNothing) {
    const WholeCase& c = GetParam();
    EXPECT_EQ(parseWholeNumber(c.text, c.least, c.most), c.want);
}

// An exponent is fine as long as the value is whole and in range: 1e3 reads as 1000, while 1e12
// fails only because it exceeds INT32_MAX. 1e300 is beyond even uint64_t, so it must be refused
// rather than converted.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeNumber,
    ::testing::Values(WholeCase{"5", 1, 100, 5}, WholeCase{"1e3", 1, 5000, 1000}, WholeCase{"0", 0, 9, 0},
                      WholeCase{"4294967295", 0, 4294967295, 4294967295},
                      // What atoi would have read as 5, 1 and 1 215 752 191.
                      WholeCase{"5abc", 1, INT32_MAX, std::nullopt}, WholeCase{"1e12", 1, INT32_MAX, std::nullopt},
                      WholeCase{"99999999999", 1, INT32_MAX, std::nullopt},
                      WholeCase{"4294967296", 0, 4294967295, std::nullopt}, WholeCase{"-1", 0, 9, std::nullopt},
                      WholeCase{"0", 1, 9, std::nullopt}, WholeCase{"2.5", 1, 9, std::nullopt},
                      WholeCase{"", 0, 9, std::nullopt}, WholeCase{" 5", 0, 9, std::nullopt},
                      WholeCase{"5 ", 0, 9, std::nullopt}, WholeCase{"0x10", 0, 99, std::nullopt},
                      WholeCase{"nan", 0, 9, std::nullopt}, WholeCase{"inf", 0, 9, std::nullopt},
                      WholeCase{"1e300", 0, UINT64_MAX, std::nullopt}));

// strtod would skip the leading tab, read the hexadecimal form and turn 1e400 into infinity; here
// each of these is refused.
TEST(Number, ReadsFiniteNumbersInFullAndNothingElse) {
    EXPECT_EQ(parseNumber("-0.5"), -0.5);
    EXPECT_EQ(parseNumber("1e300"), 1e300);
    EXPECT_EQ(parseNumber("3."), 3.0);
    for (const char* bad : {"", "1e400", "-inf", "NaN", "1.5s", "1,5", "\t2", "0x1p3", "--1"})
        EXPECT_FALSE(parseNumber(bad).has_value()) << "'" << bad << "'";
}

// Both sides must lie within the limits. Without limits given, 0 and 16385 are already out of
// range.
TEST(Number, SizeIsTwoWholeNumbersInRange) {
    EXPECT_EQ(parseSize("1024x768"), Size(1024, 768));
    EXPECT_EQ(parseSize("64X64", 64, 4096), Size(64, 64));
    for (const char* bad : {"1024", "1024x", "x768", "1024x768x", "1024x768 ", "0x768", "1024x16385", "10.5x20",
                            "-5x5", "5abcx5"})
        EXPECT_FALSE(parseSize(bad).has_value()) << "'" << bad << "'";
    // One side below the least is enough to refuse the whole size.
    EXPECT_FALSE(parseSize("63x100", 64, 4096).has_value());
}

TEST(Number, RefusalNamesTheRangeAndWhatWasGiven) {
    EXPECT_EQ(wholeNumberWanted(1, 10, "5abc"), "wants a number from 1 to 10, got '5abc'");
}

}  // namespace
