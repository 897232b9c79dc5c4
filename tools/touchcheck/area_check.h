// Measures one moment of a scene: where its touch areas lie on the drawn frame, whether they lie
// on art, whether tool pictures stay inside the boxes that pick them up, whether art a child
// will touch lies inside its areas, and whether flying pictures keep clear of the art they must
// not cover.
//
// "On art" is decided by drawing the instant twice: as the child sees it, and with only the
// backdrop shown (or with the area's expected art hidden). Within the area, a pixel whose colour
// differs between the two drawings shows art there. A second pair of drawings tints the art
// instead of hiding it, so that art over art of its own colour (white foam on a white tub) is
// seen too; a pixel counts as art when either pair differs there. The same comparisons with a
// tool picture hidden or tinted give that picture's drawn pixels, and with some art, its pixels.
#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/png_io.h"
#include "tools/touchcheck/touch_moments.h"

namespace harness {
class Harness;
}

namespace touchcheck {

// Below this share of its pixels on art, an area lies mostly over background.
constexpr double kMinArtShare = 0.5;
// Above this share of its drawn pixels outside the pick box, a tool picture sticks out.
constexpr double kMaxPictureOutside = 0.1;
// Above this share of its drawn pixels outside every area, art is not taken by its areas.
constexpr double kMaxArtUncovered = 0.25;
// Above this share of its drawn pixels over the art it must keep clear of, a picture covers it.
constexpr double kMaxPictureOverArt = 0.02;
// Two drawings differ at a pixel when a colour channel differs by more than this.
constexpr int kPixelTolerance = 16;

// A rectangle of window pixels, rows counted from the top; max is exclusive.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int area() const { return x1 > x0 && y1 > y0 ? (x1 - x0) * (y1 - y0) : 0; }
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

struct Finding {
    std::string moment;
    std::string kind;     // "off-art", "sticks-out", "uncovered", "covers"
    std::string subject;  // the area, picture or art
    std::string detail;   // numbers, for people
    // What the allow-list matches: moment, kind and subject (no numbers, no window size).
    std::string key() const { return moment + " " + kind + " " + subject; }
};

struct MeasuredArea {
    std::string name;
    PixelRect rect;            // clipped to the window
    double artShare = 0.0;     // of the on-screen pixels
    bool onScreen = false;
    bool flagged = false;
};

struct MeasuredTool {
    std::string pickBox, picture;
    PixelRect pickRect;
    std::vector<bool> outsideMask;  // per window pixel: the picture drawn outside the box
    double outsideShare = 0.0;
    bool flagged = false;
};

struct MeasuredCoverage {
    std::string label;
    std::vector<bool> uncoveredMask;  // per window pixel: the art drawn outside every area
    double uncoveredShare = 0.0;
    bool flagged = false;
};

struct MeasuredClearance {
    std::string label;
    std::vector<bool> overMask;  // per window pixel: a picture drawn over the art
    int drawnPixels = 0;         // the pictures' drawn pixels
    double overShare = 0.0;
    bool flagged = false;
};

struct MomentReport {
    std::string moment;
    engine::Size window;
    engine::Image frame;  // as the child sees it
    std::vector<MeasuredArea> areas;
    std::vector<MeasuredTool> tools;
    std::vector<MeasuredCoverage> coverage;
    std::vector<MeasuredClearance> clearances;
    std::vector<Finding> findings;
};

// Maps a rectangle in design (world) points to window pixels, clipped to the window.
PixelRect toPixels(const engine::Rect& world, engine::Size design, engine::Size window);

// Measures `moment` on the scene the harness shows now. False with `error` when a name of the
// table finds no node or nothing can be drawn.
bool measureMoment(harness::Harness& h, const Moment& moment, MomentReport& report, std::string& error);

}  // namespace touchcheck
