/*
 * Strict readers for numbers in text. parseNumber does the reading; parseWholeNumber adds
 * wholeness and range, and parseSize applies that to each side of an "x", so a refusal lower down
 * passes up as nullopt.
 */
#include "engine/base/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
// Above 2^53 neighbouring whole numbers share a double: 2^53 + 1 would read as 2^53.
constexpr uint64_t kExactCountLimit = uint64_t(1) << 53;
}

std::optional<double> parseNumber(std::string_view text) {
    // strtod skips leading blanks and reads hexadecimal forms; neither is a number here.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    if (text.find_first_of("xXpP") != std::string_view::npos) return std::nullopt;
    // A string_view need not end in a terminator, which strtod needs.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // For "5abc" strtod stops after the 5, short of the end; "1e999" is read to the end but
    // overflows to infinity.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<uint64_t> parseWholeNumber(std::string_view text, uint64_t least, uint64_t most) {
    if (most > kExactCountLimit) most = kExactCountLimit;
    const std::optional<double> value = parseNumber(text);
    if (!value || *value != std::floor(*value)) return std::nullopt;
    // Compared as doubles before the cast, because converting a negative or too large double to
    // uint64_t is undefined.
    if (*value < static_cast<double>(least) || *value > static_cast<double>(most)) return std::nullopt;
    return static_cast<uint64_t>(*value);
}

std::optional<Size> parseSize(std::string_view text, uint64_t least, uint64_t most) {
    // Splits at the first x: "640x480" gives "640" and "480", while "640x480x2" leaves "480x2",
    // which parseNumber refuses.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = parseWholeNumber(text.substr(0, x), least, most);
    const auto h = parseWholeNumber(text.substr(x + 1), least, most);
    if (!w || !h) return std::nullopt;
    return Size(static_cast<float>(*w), static_cast<float>(*h));
}

std::string wholeNumberWanted(uint64_t least, uint64_t most, std::string_view got) {
    return "wants a number from " + std::to_string(least) + " to " + std::to_string(most) + ", got '" +
           std::string(got) + "'";
}

}  // namespace engine
