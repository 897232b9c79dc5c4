/*
 * Paints a measured moment's results onto a copy of its frame, layer over layer: mask tints and
 * pick boxes first, then area outlines, then numbers, so a later layer covers an earlier one. The
 * masks are indexed by the frame's own width and height, so each one read must hold an entry for
 * every frame pixel, row by row.
 */
#include "tools/touchcheck/overlay_picture.h"

#include <algorithm>
#include <string>

namespace touchcheck {
namespace {

struct Rgb {
    uint8_t r, g, b;
};
constexpr Rgb kOnArt{40, 220, 60};
constexpr Rgb kOffArt{255, 30, 30};
constexpr Rgb kPickBox{255, 220, 0};
constexpr Rgb kOutside{255, 0, 255};
constexpr Rgb kUncovered{0, 200, 255};
constexpr Rgb kOver{255, 128, 0};
constexpr Rgb kLabelBack{20, 20, 20};
constexpr Rgb kLabelText{255, 255, 255};

// Digits 0-9 on a 3 x 5 grid, one row of three bits a digit row, top first.
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

class Canvas {
public:
    explicit Canvas(engine::Image& image) : image_(image) {}

    void put(int x, int y, Rgb c, float alpha = 1.f) {
        // Clipping here lets rectangles and numbers hang over the image edge.
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
        uint8_t* p = &image_.rgba[(static_cast<std::size_t>(y) * image_.width + x) * 4];
        // Blends towards the colour: at alpha 0.6 a channel of 100 under 255 becomes 100 + 155 *
        // 0.6 = 193.
        p[0] = static_cast<uint8_t>(p[0] + (c.r - p[0]) * alpha);
        p[1] = static_cast<uint8_t>(p[1] + (c.g - p[1]) * alpha);
        p[2] = static_cast<uint8_t>(p[2] + (c.b - p[2]) * alpha);
        p[3] = 255;
    }
    // The end coordinates are exclusive, so an empty or reversed range paints nothing.
    void fill(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) put(x, y, c);
    }
    // The bars grow inwards: x0 = 10, x1 = 50 and thickness 3 paint columns 10-12 and 47-49.
    void outline(const PixelRect& r, Rgb c, int thickness) {
        fill(r.x0, r.y0, r.x1, r.y0 + thickness, c);
        fill(r.x0, r.y1 - thickness, r.x1, r.y1, c);
        fill(r.x0, r.y0, r.x0 + thickness, r.y1, c);
        fill(r.x1 - thickness, r.y0, r.x1, r.y1, c);
    }
    // A number in 3 x 5 digits scaled by 2, on a dark plate, its top-left corner at (x, y).
    void number(int value, int x, int y, Rgb c) {
        // The value must not be negative, since a minus sign has no row in kDigits.
        const std::string digits = std::to_string(value);
        const int scale = 2, advance = 4 * scale;
        // Two digits give a plate 2 * 8 + 2 = 18 pixels wide and 14 high.
        fill(x, y, x + advance * int(digits.size()) + scale, y + 7 * scale, kLabelBack);
        for (std::size_t i = 0; i < digits.size(); ++i) {
            const uint8_t* glyph = kDigits[digits[i] - '0'];
            // Bit 4 is the left column and bit 1 the right, so a row value of 6 lights the left
            // and middle ones.
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (glyph[row] & (4 >> col))
                        fill(x + scale + int(i) * advance + col * scale, y + scale + row * scale,
                             x + scale + int(i) * advance + (col + 1) * scale, y + scale + (row + 1) * scale, c);
        }
    }

private:
    // The image belongs to the caller and must outlive the canvas.
    engine::Image& image_;
};

}  // namespace

engine::Image drawAreasOver(const MomentReport& report) {
    engine::Image picture = report.frame;
    Canvas canvas(picture);
    for (const MeasuredTool& tool : report.tools) {
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (tool.outsideMask[static_cast<std::size_t>(y) * picture.width + x]) canvas.put(x, y, kOutside, 0.6f);
        canvas.outline(tool.pickRect, kPickBox, 3);
    }
    for (const MeasuredCoverage& coverage : report.coverage) {
        if (!coverage.flagged) continue;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (coverage.uncoveredMask[static_cast<std::size_t>(y) * picture.width + x]) canvas.put(x, y, kUncovered, 0.5f);
    }
    for (const MeasuredClearance& clearance : report.clearances)
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (clearance.overMask[static_cast<std::size_t>(y) * picture.width + x]) canvas.put(x, y, kOver, 0.7f);
    int index = 0;
    for (const MeasuredArea& area : report.areas) {
        ++index;
        if (!area.onScreen) continue;
        canvas.outline(area.rect, area.flagged ? kOffArt : kOnArt, 2);
    }
    // Numbers last, so that no outline crosses them; in a crowd (the leg's 150 dabs) only the
    // numbers of areas over background.
    const bool crowded = report.areas.size() > 20;
    index = 0;
    for (const MeasuredArea& area : report.areas) {
        // Counted before any skip, so a number is the area's place in the report: with the second
        // area off screen, the third still shows 3.
        ++index;
        if (!area.onScreen || (crowded && !area.flagged)) continue;
        canvas.number(index, area.rect.x0 + 2, area.rect.y0 + 2, area.flagged ? kOffArt : kLabelText);
    }
    return picture;
}

}  // namespace touchcheck
