/*
 * Turns script text into commands, words and JSON values, reads a value out of a JSON tree by
 * path, and compares two such values. Text goes through splitCommands, then splitWords, and a word
 * becomes a value in parseValue. The functions share no state. Bad paths and comparisons are
 * reported through the return value, as nullopt or as false with an error text.
 */
#include "harness/script.h"

#include <cmath>
#include <cstdlib>

namespace harness {

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string current;
    bool quoted = false, inWord = false;
    // A quote may open in the middle of a word, so `name="a b"` stays one word. A quote left open
    // takes in the rest of the line, blanks and `#` included.
    for (char ch : line) {
        if (quoted) {
            current += ch;
            if (ch == '"') quoted = false;
            continue;
        }
        // Only a `#` at the start of a word begins a comment; `a#b` is an ordinary word.
        if (ch == '#' && !inWord) break;
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
            if (inWord) words.push_back(current);
            current.clear();
            inWord = false;
            continue;
        }
        if (ch == '"') quoted = true;
        current += ch;
        inWord = true;
    }
    if (inWord) words.push_back(current);
    return words;
}

std::vector<std::string> splitCommands(const std::string& text) {
    std::vector<std::string> commands;
    std::string current;
    bool quoted = false;
    for (char ch : text) {
        if (ch == '"') quoted = !quoted;
        if ((ch == ';' || ch == '\n') && !quoted) {
            commands.push_back(current);
            current.clear();
            continue;
        }
        current += ch;
    }
    // The last piece is added even when empty, so `a;` gives "a" and an empty command, and empty
    // text gives one empty command.
    commands.push_back(current);
    return commands;
}

nlohmann::json parseValue(const std::string& word) {
    // Tested before the other forms, so that `"12"` and `"true"` stay strings. The size check
    // keeps a lone quote mark from counting as both ends.
    if (word.size() >= 2 && word.front() == '"' && word.back() == '"') return word.substr(1, word.size() - 2);
    if (word == "true") return true;
    if (word == "false") return false;
    if (auto number = parseNumber(word)) return *number;
    return word;
}

namespace {

// Characters, not bytes: continuation bytes (10xxxxxx) do not count.
std::size_t utf8Length(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

std::optional<nlohmann::json> followPath(const nlohmann::json& root, const std::string& path) {
    const nlohmann::json* at = &root;
    std::size_t start = 0;
    // The bound is `<=` so that an empty path, or one ending in a dot, still enters the loop and
    // is refused for its empty key.
    while (start <= path.size()) {
        std::size_t dot = path.find('.', start);
        std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (key.empty()) return std::nullopt;
        if (at->is_object()) {
            auto it = at->find(key);
            if (it == at->end()) return std::nullopt;
            at = &*it;
        } else if (key == "length" && (at->is_array() || at->is_string())) {
            // The last step only: a count has no fields.
            if (dot != std::string::npos) return std::nullopt;
            return at->is_array() ? nlohmann::json(at->size()) : nlohmann::json(utf8Length(at->get<std::string>()));
        } else if (at->is_array()) {
            auto index = parseNumber(key);
            // Everything is checked before the cast, because converting a negative or too large
            // double to an index is undefined.
            if (!index || *index < 0 || *index != std::floor(*index) || *index >= static_cast<double>(at->size()))
                return std::nullopt;
            at = &(*at)[static_cast<std::size_t>(*index)];
        } else {
            return std::nullopt;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return *at;
}

namespace {

bool nearlyEqual(double a, double b) {
    // The floor of 1 keeps the tolerance from vanishing near zero. For 2000 and 2000.1 the scale
    // is 2000.1, so a gap of about 0.2 is allowed and they are equal.
    double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-4 * scale;
}

bool looselyEqual(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number()) return nearlyEqual(a.get<double>(), b.get<double>());
    // Values of different kinds are simply unequal, without an error, and numbers nested in lists
    // or objects are compared exactly.
    return a == b;
}

// Looks at the object's direct fields only, and at their values, not their keys.
bool hasStringField(const nlohmann::json& object, const nlohmann::json& wanted) {
    if (!wanted.is_string()) return false;
    for (const auto& [key, value] : object.items())
        if (value.is_string() && value == wanted) return true;
    return false;
}

}  // namespace

bool compareValues(const nlohmann::json& seen, const std::string& op, const nlohmann::json& wanted, bool& result,
                   std::string& error) {
    if (op == "==" || op == "!=") {
        bool equal = looselyEqual(seen, wanted);
        result = op == "==" ? equal : !equal;
        return true;
    }
    if (op == "<" || op == "<=" || op == ">" || op == ">=") {
        if (!seen.is_number() || !wanted.is_number()) {
            error = "'" + op + "' compares numbers only";
            return false;
        }
        double a = seen.get<double>(), b = wanted.get<double>();
        // Near-equality is settled first, so `<` and `>` agree with `==`: 5 against 5.0001 is
        // within 0.0005, hence `<` is false and `<=` true.
        bool equal = nearlyEqual(a, b);
        if (op == "<") result = a < b && !equal;
        else if (op == "<=") result = a < b || equal;
        else if (op == ">") result = a > b && !equal;
        else result = a > b || equal;
        return true;
    }
    if (op == "contains" || op == "!contains") {
        bool found = false;
        if (seen.is_array()) {
            for (const auto& item : seen)
                if (looselyEqual(item, wanted) || (item.is_object() && hasStringField(item, wanted))) found = true;
        } else if (seen.is_object()) {
            found = hasStringField(seen, wanted);
        } else if (seen.is_string() && wanted.is_string()) {
            found = seen.get<std::string>().find(wanted.get<std::string>()) != std::string::npos;
        } else {
            error = "'" + op + "' needs a list, an object or a string";
            return false;
        }
        result = op == "contains" ? found : !found;
        return true;
    }
    error = "unknown operator '" + op + "' (use == != < <= > >= contains !contains)";
    return false;
}

}  // namespace harness
