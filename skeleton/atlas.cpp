/*
 * Parses the text of a texture atlas into pages and regions in one pass, and finds regions by
 * name. Parser::run feeds trimmed lines to `line`, where the current state decides whether a line
 * names a page, names a region or sets a property. A region is collected in `region_` and is
 * checked and stored only when the next region name, a blank line or the end of the text closes
 * it. The first problem throws an AtlasError, which Atlas::parse turns into a message.
 */
#include "skeleton/atlas.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

namespace skeleton {
namespace {

// Raised inside the parser; turned into the result's error at the top.
struct AtlasError {
    // Counted from 1. For a missing or impossible property it is the line of the page or region
    // name, since no single property line is at fault.
    int line;
    std::string message;
};

// Dropping '\r' lets text with CRLF line ends parse the same way, because run splits at '\n' only.
// The result is a view into the caller's text, not a copy.
std::string_view trim(std::string_view s) {
    size_t begin = 0, end = s.size();
    while (begin < end && (s[begin] == ' ' || s[begin] == '\t' || s[begin] == '\r')) ++begin;
    while (end > begin && (s[end - 1] == ' ' || s[end - 1] == '\t' || s[end - 1] == '\r')) --end;
    return s.substr(begin, end - begin);
}

int parseInt(std::string_view text, int line, std::string_view key) {
    text = trim(text);
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars accepts no leading plus sign, so it is skipped by hand.
    if (!text.empty() && *first == '+') ++first;
    // An overflowing number shows up in `ec`; trailing characters, as in `12px` or `1.5`, leave
    // `end` short of `last`.
    auto [end, ec] = std::from_chars(first, last, value);
    if (text.empty() || ec != std::errc() || end != last)
        throw AtlasError{line, "'" + std::string(key) + "' needs whole numbers, got '" +
                                   std::string(text) + "'"};
    return value;
}

std::pair<int, int> parsePair(std::string_view value, int line, std::string_view key) {
    size_t comma = value.find(',');
    if (comma == std::string_view::npos)
        throw AtlasError{line, "'" + std::string(key) + "' needs two numbers separated by a comma"};
    // The split is at the first comma, so a third number stays in the second half and parseInt
    // refuses it: `1,2,3` fails on `2,3`.
    return {parseInt(value.substr(0, comma), line, key), parseInt(value.substr(comma + 1), line, key)};
}

// The flags are needed because 0 is a valid coordinate, so the values alone cannot show whether a
// property was given.
struct PendingRegion {
    AtlasRegion region;
    int line = 0;
    bool hasXY = false, hasSize = false, hasOrig = false;
};

class Parser {
public:
    explicit Parser(Atlas& atlas) : atlas_(atlas) {}

    void run(std::string_view text) {
        int lineNumber = 0;
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            ++lineNumber;
            line(trim(text.substr(start, end - start)), lineNumber);
            start = end + 1;
        }
        // Closes the last page when no blank line follows it. After a blank line this does
        // nothing, since no header or region is open.
        finishPage(lineNumber);
        if (atlas_.pages.empty()) throw AtlasError{lineNumber, "no page in the atlas"};
    }

private:
    // A page name leads from ExpectPage to PageHeader, the first region name leads to Regions, and
    // a blank line returns to ExpectPage from either.
    enum class State { ExpectPage, PageHeader, Regions };

    void line(std::string_view text, int number) {
        if (text.empty()) {
            finishPage(number);
            return;
        }
        size_t colon = text.find(':');
        if (state_ == State::ExpectPage) {
            // A colon marks a property line, so neither page names nor region names can contain
            // one.
            if (colon != std::string_view::npos)
                throw AtlasError{number, "expected a page image name, got '" + std::string(text) + "'"};
            atlas_.pages.push_back(AtlasPage{std::string(text), 0, 0, "", "", "", ""});
            pageLine_ = number;
            hasPageSize_ = false;
            state_ = State::PageHeader;
            return;
        }
        if (colon == std::string_view::npos) {
            // The header is checked before any region of the page begins, so finishRegion can
            // count on a valid page size. The previous region must also be finished before
            // `region_` is overwritten.
            if (state_ == State::PageHeader) finishPageHeader();
            finishRegion();
            region_ = PendingRegion{};
            region_->region.name = std::string(text);
            region_->region.page = int(atlas_.pages.size()) - 1;
            region_->line = number;
            state_ = State::Regions;
            return;
        }
        std::string_view key = trim(text.substr(0, colon));
        std::string_view value = trim(text.substr(colon + 1));
        if (state_ == State::PageHeader) pageProperty(key, value, number);
        else regionProperty(key, value, number);
    }

    void pageProperty(std::string_view key, std::string_view value, int number) {
        AtlasPage& page = atlas_.pages.back();
        if (key == "size") {
            auto [w, h] = parsePair(value, number, key);
            // Zero must be refused here because finishRegion divides by both sides of the page.
            if (w <= 0 || h <= 0) throw AtlasError{number, "page size must be positive"};
            page.width = w;
            page.height = h;
            hasPageSize_ = true;
        } else if (key == "format") {
            page.format = std::string(value);
        } else if (key == "filter") {
            page.filter = std::string(value);
        } else if (key == "repeat") {
            page.repeat = std::string(value);
        }
        // Other page keys are ignored.
    }

    void regionProperty(std::string_view key, std::string_view value, int number) {
        // `region_` holds a value whenever the state is Regions: the state is entered only after a
        // region is set, and a finished region is at once replaced or followed by ExpectPage.
        AtlasRegion& r = region_->region;
        if (key == "rotate") {
            if (value == "true") r.rotated = true;
            else if (value == "false") r.rotated = false;
            else throw AtlasError{number, "'rotate' must be true or false, got '" + std::string(value) + "'"};
        } else if (key == "xy") {
            std::tie(r.x, r.y) = parsePair(value, number, key);
            region_->hasXY = true;
        } else if (key == "size") {
            std::tie(r.width, r.height) = parsePair(value, number, key);
            region_->hasSize = true;
        } else if (key == "orig") {
            std::tie(r.originalWidth, r.originalHeight) = parsePair(value, number, key);
            region_->hasOrig = true;
        } else if (key == "offset") {
            std::tie(r.offsetX, r.offsetY) = parsePair(value, number, key);
        } else if (key == "index") {
            r.index = parseInt(value, number, key);
        }
        // Other region keys are ignored.
    }

    void finishPageHeader() {
        // A page without regions needs its size too, since finishPage also calls this.
        if (!hasPageSize_)
            throw AtlasError{pageLine_, "page '" + atlas_.pages.back().name + "' has no 'size' line"};
    }

    void finishRegion() {
        // Nothing is open at a page's first region name, or at a blank line that follows a header
        // or another blank line.
        if (!region_) return;
        PendingRegion& pending = *region_;
        AtlasRegion& r = pending.region;
        const std::string where = "region '" + r.name + "'";
        if (!pending.hasXY) throw AtlasError{pending.line, where + " has no 'xy' line"};
        if (!pending.hasSize) throw AtlasError{pending.line, where + " has no 'size' line"};
        if (r.width <= 0 || r.height <= 0) throw AtlasError{pending.line, where + ": size must be positive"};
        // Without an `orig` line the region counts as untrimmed. This must come before the fit
        // check, which uses these two values as its limits.
        if (!pending.hasOrig) {
            r.originalWidth = r.width;
            r.originalHeight = r.height;
        }
        // The sums are made in 64 bits so that huge offsets cannot overflow past the check. A
        // width of 10 at offset 3 does not fit in an original width of 12, because 13 exceeds it.
        if (r.offsetX < 0 || r.offsetY < 0 ||
            int64_t(r.offsetX) + r.width > r.originalWidth ||
            int64_t(r.offsetY) + r.height > r.originalHeight)
            throw AtlasError{pending.line, where + ": size and offset do not fit inside orig"};
        const AtlasPage& page = atlas_.pages[size_t(r.page)];
        // `size` gives the upright size, and a rotated region is stored with its sides swapped: 30
        // by 10 takes up 10 by 30 on the page. At x 20 on a page 100 wide, u0 is 0.2 and u1 is
        // 0.3.
        int64_t storedWidth = r.rotated ? r.height : r.width;
        int64_t storedHeight = r.rotated ? r.width : r.height;
        if (r.x < 0 || r.y < 0 || r.x + storedWidth > page.width || r.y + storedHeight > page.height)
            throw AtlasError{pending.line, where + " lies outside its page '" + page.name + "'"};
        // insert both tests and records the pair. The set is not cleared between pages, so a name
        // and index must be unique in the whole atlas, while one name may appear with several
        // indexes.
        if (!seen_.insert({r.name, r.index}).second)
            throw AtlasError{pending.line, where + " appears twice with index " + std::to_string(r.index)};
        r.u0 = float(r.x) / float(page.width);
        r.v0 = float(r.y) / float(page.height);
        r.u1 = float(r.x + storedWidth) / float(page.width);
        r.v1 = float(r.y + storedHeight) / float(page.height);
        atlas_.regions.push_back(std::move(r));
        // The region was just moved from; if it stayed set, the next finishRegion would process it
        // again.
        region_.reset();
    }

    void finishPage(int number) {
        (void)number;
        if (state_ == State::PageHeader) finishPageHeader();
        finishRegion();
        state_ = State::ExpectPage;
    }

    Atlas& atlas_;
    State state_ = State::ExpectPage;
    int pageLine_ = 0;
    bool hasPageSize_ = false;
    std::optional<PendingRegion> region_;
    std::set<std::pair<std::string, int>> seen_;
};

}  // namespace

// Of several regions with the name, the lowest index wins whatever their order: indexes 2, 0, 1
// give 0. The result is null when none matches, and it points into `regions`, so changing that
// vector can invalidate it.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    const AtlasRegion* best = nullptr;
    for (const AtlasRegion& r : regions)
        if (r.name == name && (!best || r.index < best->index)) best = &r;
    return best;
}

AtlasParseResult Atlas::parse(const std::string& text, const std::string& fileName) {
    AtlasParseResult result;
    // Filled locally and moved into the result only on success, so a failed parse hands back none
    // of the pages read before the error.
    Atlas atlas;
    atlas.fileName = fileName;
    try {
        Parser(atlas).run(text);
    } catch (const AtlasError& e) {
        result.error = fileName + ": line " + std::to_string(e.line) + ": " + e.message;
        return result;
    }
    result.ok = true;
    result.atlas = std::move(atlas);
    return result;
}

}  // namespace skeleton
