/*
 * Keeps the allowed findings as a map from key to reason. Keys are brought to single blanks both
 * when a list is parsed and when a finding is looked up, so the two sides meet in the same form.
 * Each successful lookup is recorded, and the entries without a record are the unused ones, so
 * unused() means something only after the findings have been looked up.
 */
#include "tools/touchcheck/allow_list.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace touchcheck {
namespace {

std::string trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    const auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// Words separated by single blanks, so that spacing in the file does not matter.
std::string normalisedKey(const std::string& text) {
    std::istringstream words(text);
    std::string word, key;
    while (words >> word) key += (key.empty() ? "" : " ") + word;
    return key;
}

}  // namespace

bool AllowList::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the allow-list \"" + path + "\"";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, error);
}

bool AllowList::parse(const std::string& text, const std::string& source, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string content = trimmed(line);
        if (content.empty() || content[0] == '#') continue;
        // The first bar splits the line, so a reason may hold more bars but a key cannot.
        const auto bar = content.find('|');
        const std::string where = source + ":" + std::to_string(number) + ": ";
        if (bar == std::string::npos || trimmed(content.substr(bar + 1)).empty()) {
            error = where + "an allowed finding needs '| reason'";
            return false;
        }
        const std::string key = normalisedKey(content.substr(0, bar));
        // Three words need at least two blanks: "bath-foam off-art" has one and fails. More are
        // fine, because a subject may itself hold blanks, as in "picture of box".
        if (std::count(key.begin(), key.end(), ' ') < 2) {
            error = where + "the key wants a moment, a kind and a subject";
            return false;
        }
        if (reasons_.count(key)) {
            error = where + "\"" + key + "\" is listed twice";
            return false;
        }
        // Entries are added as lines pass, so those before a bad line stay in the map when parsing
        // fails.
        reasons_[key] = trimmed(content.substr(bar + 1));
    }
    return true;
}

const std::string* AllowList::allow(const std::string& key) {
    auto found = reasons_.find(normalisedKey(key));
    if (found == reasons_.end()) return nullptr;
    used_.insert(found->first);
    return &found->second;
}

std::set<std::string> AllowList::unused() const {
    std::set<std::string> left;
    for (const auto& [key, reason] : reasons_)
        if (!used_.count(key)) left.insert(key);
    return left;
}

}  // namespace touchcheck
