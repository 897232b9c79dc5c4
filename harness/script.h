// The pieces of the game-cli script language: words, values, dump paths and comparisons.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/number_text.h"

namespace harness {

// Splits a line into words at blanks; "double quoted" words keep their blanks (the quotes are
// kept so that values can tell a quoted string from a word). A `#` outside quotes ends the line.
std::vector<std::string> splitWords(const std::string& line);
// Splits `a; b; c` at semicolons outside quotes.
std::vector<std::string> splitCommands(const std::string& text);

// A script value: a number, true/false, a "quoted string" or a bare word (a string).
nlohmann::json parseValue(const std::string& word);

// Follows a dotted path (`design.w`, `scene.children.0.name`; list items by number) from
// `root`; nullopt when a step does not exist. A last step `length` after a list or a string
// gives its size (items, or characters of UTF-8 text); an object's own `length` field wins.
std::optional<nlohmann::json> followPath(const nlohmann::json& root, const std::string& path);

// Applies `op` (==, !=, <, <=, >, >=, contains, !contains). Numbers compare with a small
// tolerance (1e-4, relative above 1). `contains`: a list holds an equal item or an object with
// a string field equal to the value, an object has such a field, a string holds the text;
// `!contains` is its opposite. False with `error` for an unknown operator or mismatched types.
bool compareValues(const nlohmann::json& seen, const std::string& op, const nlohmann::json& wanted, bool& result,
                   std::string& error);

// A number in full (the engine's strict reader); nullopt when the word is not one.
using engine::parseNumber;

}  // namespace harness
