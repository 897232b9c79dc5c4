// Numbers read from text: command-line options and script words. One set of strict readers for
// every program, so that no option takes "5abc" as 5, wraps "99999999999" or reads "1e12" as 1:
// the whole text must be the number, and a number out of its range is refused, not clipped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/geometry.h"

namespace engine {

// The whole of `text` as a finite number ("12", "-0.5", "1e3"); nullopt for anything else
// (empty, blanks, trailing characters, "nan", "inf", a value beyond a double's range).
std::optional<double> parseNumber(std::string_view text);

// The whole of `text` as a whole number from `least` to `most`; any form parseNumber reads is
// accepted when its value is whole ("1000", "1e3"). `most` is at most 2^53, the largest count a
// double holds exactly.
std::optional<uint64_t> parseWholeNumber(std::string_view text, uint64_t least, uint64_t most);

// "WxH" (or "WXH"): two whole numbers of pixels from `least` to `most` each.
std::optional<Size> parseSize(std::string_view text, uint64_t least = 1, uint64_t most = 16384);

// The message an option gives for a whole number it refused: "wants a number from L to M, got 'T'".
std::string wholeNumberWanted(uint64_t least, uint64_t most, std::string_view got);

}  // namespace engine
