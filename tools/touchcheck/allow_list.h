// Known findings that are allowed for now, each with its reason.
//
// One finding a line: its key (moment, kind, subject, as the report prints it), a '|', and the
// reason it is still there. Blank lines and lines starting with '#' are comments. A line without
// a reason is an error: every allowance says why.
//
//     bath-foam off-art Dumy_Bubbles_1 | the foam areas lie on the tub's rim beside the prince
#pragma once

#include <map>
#include <set>
#include <string>

namespace touchcheck {

class AllowList {
public:
    // Reads the list; false with `error` ("FILE:LINE: ...") when it cannot be read or a line is bad.
    bool load(const std::string& path, std::string& error);
    // Parses the text of a list; `source` names it in errors.
    bool parse(const std::string& text, const std::string& source, std::string& error);

    // The reason the finding with `key` is allowed, or nullptr; marks the entry as used.
    const std::string* allow(const std::string& key);
    // Entries that no finding used: the fault is gone, so the line should go too.
    std::set<std::string> unused() const;
    std::size_t size() const { return reasons_.size(); }

private:
    std::map<std::string, std::string> reasons_;
    std::set<std::string> used_;
};

}  // namespace touchcheck
