/*
 * Measures one moment on the running scene by drawing it with some art hidden or tinted and
 * comparing the result with the untouched frame. measureMoment draws that frame first, then runs
 * the area, tool, coverage and clearance measures over one shared MomentMeasure, which holds the
 * report, the error text and the masks made so far. A mask has one flag per window pixel, row by
 * row from the top, and node boxes are mapped into the same pixels, so a share is a count of flags
 * inside or outside a rectangle. Measures turn shares beyond a limit into findings and carry on; a
 * name that finds no node, or a drawing that fails, stops the whole moment with false.
 */
#include "tools/touchcheck/area_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "harness/harness.h"
#include "skeleton/skeleton_animation.h"
#include "tools/touchcheck/frame_capture.h"

namespace touchcheck {
namespace {

// A '*' counts as a wildcard at the end of the pattern and is an ordinary character elsewhere.
// "Foam_*" takes "Foam_12" and "Foam_" itself, while a shorter name such as "Foa" fails because
// compare() then sees different lengths. A lone "*" takes every name.
bool matches(const std::string& pattern, const std::string& name) {
    if (!pattern.empty() && pattern.back() == '*')
        return name.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return name == pattern;
}

// Adds a node before its children, which gives the tree order that callers rely on when they take
// the first match. Visibility is not looked at, so hidden nodes are found too.
void collect(engine::Node* node, const std::string& pattern, std::vector<engine::Node*>& found) {
    if (matches(pattern, node->name())) found.push_back(node);
    for (engine::Node* child : node->children()) collect(child, pattern, found);
}

// The nodes of the shown scene that `pattern` names, in tree order.
std::vector<engine::Node*> nodesNamed(const std::string& pattern) {
    std::vector<engine::Node*> found;
    // With no scene shown the result is empty, which the callers report in the same way as a name
    // that finds no node.
    if (engine::Scene* scene = engine::Director::instance().runningScene()) collect(scene, pattern, found);
    return found;
}

// The number at the end of a name ("Dumy_Bubbles_3" -> "3"), empty when there is none.
std::string trailingNumber(const std::string& name) {
    // Walks back over the digits, keeping leading zeros: "Foam_03" gives "03", not "3". The cast
    // matters because isdigit is undefined for negative char values.
    std::size_t start = name.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
    return name.substr(start);
}

// Fills in the area's number: "Foam_{i}" with "3" becomes "Foam_3", and with an empty number the
// placeholder simply vanishes, leaving "Foam_". The loop ends because the numbers passed here are
// digits or empty and so cannot bring in a new placeholder.
std::string withNumber(std::string text, const std::string& number) {
    for (std::size_t at; (at = text.find("{i}")) != std::string::npos;) text.replace(at, 3, number);
    return text;
}

// The bounding box is in the parent's coordinates, so it is the parent's transform, not the node's
// own, that takes it to world points. A node without a parent is already there.
engine::Rect worldBox(engine::Node* node) {
    const engine::Rect box = node->boundingBox();
    return node->parent() ? node->parent()->nodeToWorldTransform().applyToRect(box) : box;
}

// Hides (or tints) the art in `edit`; false with `error` when a node is missing.
bool changeArt(const std::vector<ArtRef>& art, const std::string& number, bool tinted, StageEdit& edit,
               std::string& error) {
    for (const ArtRef& ref : art) {
        const std::string nodeName = withNumber(ref.node, number);
        std::vector<engine::Node*> nodes = nodesNamed(nodeName);
        // On a failure here or below, changes already made for earlier art stay in `edit` and are
        // undone when the caller's StageEdit goes out of scope.
        if (nodes.empty()) {
            error = "no node named " + nodeName;
            return false;
        }
        for (engine::Node* node : nodes) {
            // Art without a slot list means the whole node with its subtree; with a list, the node
            // has to be a skeleton whose slots can be changed one by one.
            if (ref.slots.empty()) {
                if (tinted) edit.tint(node);
                else edit.hide(node);
                continue;
            }
            auto* skeletonNode = dynamic_cast<skeleton::SkeletonAnimation*>(node);
            if (!skeletonNode || !skeletonNode->data()) {
                error = nodeName + " has no slots";
                return false;
            }
            for (const auto& slot : skeletonNode->data()->slots) {
                bool listed = false;
                // A slot pattern may hold both the area's number and a trailing '*'. One that
                // matches no slot is not an error, unlike a node name that matches no node.
                for (const auto& pattern : ref.slots) listed = listed || matches(withNumber(pattern, number), slot.name);
                // Skips the slots to leave alone. With slots {"foam"} and allSlotsExcept false,
                // "foam" is listed (true against false) and gets changed, while "body" is skipped;
                // with allSlotsExcept true, "foam" is skipped and "body" is changed.
                if (listed == ref.allSlotsExcept) continue;
                if (tinted) edit.tintSlot(node, slot.name);
                else edit.hideSlot(node, slot.name);
            }
        }
    }
    return true;
}

// Per window pixel: the two drawings differ there.
std::vector<bool> differences(const engine::Image& a, const engine::Image& b) {
    // The mask takes its size from `a`, and `b` is read with the same indexes, so both drawings
    // must be of the same window size.
    std::vector<bool> mask(static_cast<std::size_t>(a.width) * a.height, false);
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const uint8_t* p = &a.rgba[i * 4];
        const uint8_t* q = &b.rgba[i * 4];
        // Compares red, green and blue and leaves alpha out. The limit itself still counts as
        // equal: with a tolerance of 16, channels 100 and 116 match, 100 and 117 differ.
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(p[c]) - int(q[c])) > kPixelTolerance) mask[i] = true;
    }
    return mask;
}

// Rounds for people to read; the limits are tested on the unrounded share. An area with 0.496 of
// its pixels on art is therefore flagged although the text says 50%.
std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", share * 100.0);
    return text;
}

}  // namespace

// World y grows upwards and pixel rows grow downwards, so the top row comes from maxY and the
// bottom row from minY. With a design height of 768 and a window height of 384, y 100 to 200
// becomes rows (768-200)*0.5 = 284 to (768-100)*0.5 = 334.
PixelRect toPixels(const engine::Rect& world, engine::Size design, engine::Size window) {
    const double sx = window.width / design.width, sy = window.height / design.height;
    PixelRect r;
    // Low edges round down and high edges round up, so a pixel that the box covers in part belongs
    // to the rectangle.
    r.x0 = static_cast<int>(std::floor(world.minX() * sx));
    r.x1 = static_cast<int>(std::ceil(world.maxX() * sx));
    r.y0 = static_cast<int>(std::floor((design.height - world.maxY()) * sy));
    r.y1 = static_cast<int>(std::ceil((design.height - world.minY()) * sy));
    // Clamping both edges collapses a box that lies wholly off the window: x from -50 to -10
    // becomes 0 to 0, whose area() is 0. It also keeps later loops over the rectangle within the
    // masks.
    r.x0 = std::clamp(r.x0, 0, int(window.width));
    r.x1 = std::clamp(r.x1, 0, int(window.width));
    r.y0 = std::clamp(r.y0, 0, int(window.height));
    r.y1 = std::clamp(r.y1, 0, int(window.height));
    return r;
}

namespace {

// What the measures of one moment share: the shown scene, the frame as seen, and the frame
// redrawn with some art taken away, each such drawing made once.
struct MomentMeasure {
    // The references point at measureMoment's own arguments, so this struct must not outlive that
    // call, and what a measure writes to `report` or `error` reaches the caller directly.
    const Moment& moment;
    MomentReport& report;
    engine::Scene* scene;
    engine::Size design;
    std::string& error;
    // Finished masks by key. Pointers to them are handed out, which is sound because a std::map
    // keeps its elements in place when others are added.
    std::map<std::string, std::vector<bool>> drawn;

    // There is no bounds check: x and y must lie inside the frame, as they do for a rectangle from
    // rectOf or a loop over the frame's size.
    bool maskAt(const std::vector<bool>& mask, int x, int y) const {
        return mask[static_cast<std::size_t>(y) * report.frame.width + x];
    }

    PixelRect rectOf(engine::Node* node) const { return toPixels(worldBox(node), design, report.window); }

    // Where the frame with some art taken away by `edit` (hidden, then tinted) differs from the
    // frame as seen; null with `error` when it cannot be drawn.
    template <typename Edit>
    const std::vector<bool>* artMask(const std::string& key, Edit&& edit) {
        // The key alone decides whether a mask is used again, so it must tell apart the different
        // art a moment asks for. Callers start theirs with their own word, such as "picture|" or
        // "cover|", to stay out of each other's way.
        auto found = drawn.find(key);
        if (found != drawn.end()) return &found->second;
        std::vector<bool> mask;
        // First pass hides, second tints. `stage` lives for one pass, so the hiding is undone
        // before the tinting begins, yet it is still in force while drawRunningScene runs.
        for (bool tinted : {false, true}) {
            engine::Image changed;
            StageEdit stage;
            // The callback has to set the error text itself when it fails. A failed mask is not
            // stored, since storing comes after both passes.
            if (!edit(stage, tinted)) return nullptr;
            if (!drawRunningScene(report.window, changed, error)) return nullptr;
            std::vector<bool> changes = differences(report.frame, changed);
            // The first pass supplies the mask and the second adds to it, so a pixel counts when
            // either drawing differs from the frame.
            if (mask.empty()) mask = std::move(changes);
            else
                for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = mask[i] || changes[i];
        }
        return &(drawn[key] = std::move(mask));
    }
};

// The nodes the moment's backdrop names; false with `error` when a name finds none.
bool backdropNodes(const Moment& moment, std::vector<engine::Node*>& backdrop, std::string& error) {
    for (const auto& name : moment.backdrop) {
        std::vector<engine::Node*> nodes = nodesNamed(name);
        if (nodes.empty()) {
            error = "no backdrop node named " + name;
            return false;
        }
        backdrop.insert(backdrop.end(), nodes.begin(), nodes.end());
    }
    return true;
}

// The art an area of `group` should lie on: the group's expected art for the area's number, or
// everything but the backdrop when the group expects none.
const std::vector<bool>* expectedArtMask(MomentMeasure& m, const AreaGroup& group, const std::string& number,
                                         const std::vector<engine::Node*>& backdrop) {
    // Areas in groups without expected art share the single "backdrop" mask, since the backdrop is
    // the same throughout the moment. That costs two drawings however many such areas there are.
    if (group.expectedArt.empty()) {
        return m.artMask("backdrop", [&](StageEdit& stage, bool tinted) {
            if (tinted) stage.tintAllBut(m.scene, backdrop);
            else stage.hideAllBut(m.scene, backdrop);
            return true;
        });
    }
    // The key is built from names with the number already filled in. Art named "Foam_{i}" gets its
    // own mask for areas 1 and 2, while art without a placeholder gets one mask that the group's
    // areas share.
    std::string key = "art";
    for (const auto& ref : group.expectedArt) {
        key += '|';
        key += withNumber(ref.node, number);
    }
    for (const auto& ref : group.expectedArt)
        for (const auto& slot : ref.slots) {
            // '!' and ':' keep "all slots except these" apart from "these slots" when the node and
            // the slot names are the same.
            key += ref.allSlotsExcept ? '!' : ':';
            key += withNumber(slot, number);
        }
    return m.artMask(key, [&](StageEdit& stage, bool tinted) {
        return changeArt(group.expectedArt, number, tinted, stage, m.error);
    });
}

// Each area's share of pixels on its art; an area mostly off its art is a finding.
bool measureAreas(MomentMeasure& m) {
    std::vector<engine::Node*> backdrop;
    if (!backdropNodes(m.moment, backdrop, m.error)) return false;
    for (const AreaGroup& group : m.moment.areas) {
        std::vector<engine::Node*> nodes = nodesNamed(group.areas);
        if (nodes.empty()) {
            m.error = "no area named " + group.areas;
            return false;
        }
        for (engine::Node* node : nodes) {
            MeasuredArea area;
            area.name = node->name();
            area.rect = m.rectOf(node);
            // An area clipped to nothing gets no share and no finding, which also avoids dividing
            // by zero below. It is still added to the report, marked as off screen.
            area.onScreen = area.rect.area() > 0;
            if (area.onScreen) {
                // The number at the end of the area's own name picks its art, so an area ending in
                // 3 is held against the art numbered 3.
                const std::vector<bool>* mask = expectedArtMask(m, group, trailingNumber(area.name), backdrop);
                if (!mask) return false;
                int onArt = 0;
                for (int y = area.rect.y0; y < area.rect.y1; ++y)
                    for (int x = area.rect.x0; x < area.rect.x1; ++x) onArt += m.maskAt(*mask, x, y) ? 1 : 0;
                area.artShare = static_cast<double>(onArt) / area.rect.area();
                // Exactly half on art passes. For a 100 by 50 area, 2400 pixels on art give
                // 2400/5000 = 0.48, which is flagged.
                if (area.artShare < kMinArtShare) {
                    area.flagged = true;
                    m.report.findings.push_back({m.moment.name, "off-art", area.name,
                                                 "only " + percent(area.artShare) + " of its pixels on " +
                                                     (group.expectedArt.empty() ? "art" : "its expected art")});
                }
            }
            m.report.areas.push_back(area);
        }
    }
    return true;
}

// Each tool picture's share of drawn pixels outside its pick box; one that sticks out is a finding.
bool measureTools(MomentMeasure& m) {
    const int width = m.report.frame.width;
    for (const ToolBox& tool : m.moment.tools) {
        std::vector<engine::Node*> boxes = nodesNamed(tool.pickBox);
        if (boxes.empty()) {
            m.error = "no pick box named " + tool.pickBox;
            return false;
        }
        // When several nodes bear the pick box's name, the first in tree order is the one measured
        // against.
        const PixelRect pick = m.rectOf(boxes.front());
        for (const auto& pictureName : tool.pictures) {
            std::vector<engine::Node*> pictures = nodesNamed(pictureName);
            if (pictures.empty()) {
                m.error = "no tool picture named " + pictureName;
                return false;
            }
            // Nodes that share the picture's name are hidden together and measured as one picture.
            // The mask holds their visible pixels, because parts covered by other art do not
            // change the frame when they go.
            const std::vector<bool>* mask = m.artMask("picture|" + pictureName, [&](StageEdit& stage, bool tinted) {
                for (engine::Node* picture : pictures) {
                    if (tinted) stage.tint(picture);
                    else stage.hide(picture);
                }
                return true;
            });
            if (!mask) return false;
            MeasuredTool measured;
            measured.pickBox = tool.pickBox;
            measured.picture = pictureName;
            measured.pickRect = pick;
            measured.outsideMask.assign(mask->size(), false);
            int drawnPixels = 0, outside = 0;
            for (int y = 0; y < m.report.frame.height; ++y)
                for (int x = 0; x < width; ++x) {
                    if (!m.maskAt(*mask, x, y)) continue;
                    ++drawnPixels;
                    if (!pick.contains(x, y)) {
                        ++outside;
                        measured.outsideMask[static_cast<std::size_t>(y) * width + x] = true;
                    }
                }
            // A picture with no drawn pixels gets a share of 0 and no finding. With 2000 drawn and
            // 260 outside the share is 0.13, above the limit of 0.1, so it is flagged.
            measured.outsideShare = drawnPixels ? static_cast<double>(outside) / drawnPixels : 0.0;
            if (measured.outsideShare > kMaxPictureOutside) {
                measured.flagged = true;
                m.report.findings.push_back({m.moment.name, "sticks-out", pictureName + " of " + tool.pickBox,
                                             percent(measured.outsideShare) +
                                                 " of its drawn pixels outside the pick box"});
            }
            m.report.tools.push_back(std::move(measured));
        }
    }
    return true;
}

// The rectangles of the areas `coverage` names; false with `error` when a name finds none.
bool coverageRects(MomentMeasure& m, const Coverage& coverage, std::vector<PixelRect>& rects) {
    for (const auto& pattern : coverage.areas) {
        std::vector<engine::Node*> nodes = nodesNamed(pattern);
        if (nodes.empty()) {
            m.error = "no area named " + pattern;
            return false;
        }
        // An area that is off the window adds an empty rectangle, which contains no pixel and so
        // covers nothing.
        for (engine::Node* node : nodes) rects.push_back(m.rectOf(node));
    }
    return true;
}

// A pixel area's picture, drawn alone (it may lie behind the backdrop): where that drawing
// differs from one with nothing shown at all.
bool pixelAreaPictures(MomentMeasure& m, const Coverage& coverage, std::vector<std::vector<bool>>& pictures) {
    for (const auto& pattern : coverage.pixelAreas) {
        std::vector<engine::Node*> nodes = nodesNamed(pattern);
        if (nodes.empty()) {
            m.error = "no area named " + pattern;
            return false;
        }
        for (engine::Node* node : nodes) {
            engine::Image alone, nothing;
            {
                StageEdit stage;
                // Hiding the rest brings out a picture that the normal frame would cover. The
                // inner block ends this edit before the empty stage is drawn.
                stage.hideAllBut(m.scene, {node});
                if (!drawRunningScene(m.report.window, alone, m.error)) return false;
            }
            {
                StageEdit stage;
                // The empty stage is the reference here instead of the report's frame, so whatever
                // is drawn with nothing shown cancels out and the picture's own pixels remain.
                stage.hideAllBut(m.scene, {});
                if (!drawRunningScene(m.report.window, nothing, m.error)) return false;
            }
            pictures.push_back(differences(alone, nothing));
        }
    }
    return true;
}

// The share of the art's drawn pixels outside every one of its areas; too much is a finding.
bool measureCoverage(MomentMeasure& m, const Coverage& coverage) {
    const int width = m.report.frame.width;
    std::vector<PixelRect> rects;
    if (!coverageRects(m, coverage, rects)) return false;
    std::vector<std::vector<bool>> pictures;
    if (!pixelAreaPictures(m, coverage, pictures)) return false;
    // Coverage art belongs to no numbered area, so the number is empty and a "{i}" in its names
    // would just drop out. The mask is kept under the label, which therefore has to be distinct
    // within a moment.
    const std::vector<bool>* mask = m.artMask("cover|" + coverage.label, [&](StageEdit& stage, bool tinted) {
        return changeArt(coverage.art, "", tinted, stage, m.error);
    });
    if (!mask) return false;
    MeasuredCoverage measured;
    measured.label = coverage.label;
    measured.uncoveredMask.assign(mask->size(), false);
    int drawnPixels = 0, uncovered = 0;
    for (int y = 0; y < m.report.frame.height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!m.maskAt(*mask, x, y)) continue;
            ++drawnPixels;
            bool inside = false;
            // One rectangle or one pixel picture holding the pixel is enough, so overlapping areas
            // do not count it twice.
            for (const PixelRect& r : rects) inside = inside || r.contains(x, y);
            for (const auto& picture : pictures) inside = inside || m.maskAt(picture, x, y);
            if (inside) continue;
            ++uncovered;
            measured.uncoveredMask[static_cast<std::size_t>(y) * width + x] = true;
        }
    measured.uncoveredShare = drawnPixels ? static_cast<double>(uncovered) / drawnPixels : 0.0;
    // A limit of zero or more in the table replaces the default, and a negative one means "use the
    // default". Zero is thus a real limit: a single uncovered pixel is then a finding.
    if (measured.uncoveredShare > (coverage.maxUncovered >= 0.0 ? coverage.maxUncovered : kMaxArtUncovered)) {
        measured.flagged = true;
        m.report.findings.push_back({m.moment.name, "uncovered", coverage.label,
                                     percent(measured.uncoveredShare) + " of its drawn pixels outside its touch areas"});
    }
    m.report.coverage.push_back(std::move(measured));
    return true;
}

// The nodes the pictures of `clearance` name; false with `error` when a name finds none.
bool clearancePictures(const Clearance& clearance, std::vector<engine::Node*>& pictures, std::string& error) {
    for (const auto& pattern : clearance.pictures) {
        std::vector<engine::Node*> nodes = nodesNamed(pattern);
        if (nodes.empty()) {
            error = "no picture named ";
            error += pattern;
            return false;
        }
        pictures.insert(pictures.end(), nodes.begin(), nodes.end());
    }
    return true;
}

// The art as drawn under the pictures: with the pictures hidden, where hiding (or tinting) the
// art as well changes the drawing.
bool artUnderPictures(MomentMeasure& m, const Clearance& clearance, const std::vector<engine::Node*>& pictures,
                      std::vector<bool>& artUnder) {
    engine::Image under;
    StageEdit stage;
    // `stage` stays in scope through both passes below, so the pictures remain hidden while the
    // art is changed. Were they shown, the art beneath them would make no difference to the
    // drawing and no overlap could be found.
    for (engine::Node* picture : pictures) stage.hide(picture);
    if (!drawRunningScene(m.report.window, under, m.error)) return false;
    for (bool tinted : {false, true}) {
        engine::Image changed;
        // Declared inside the loop so that the art is restored between passes while the pictures
        // stay hidden.
        StageEdit artEdit;
        if (!changeArt(clearance.art, "", tinted, artEdit, m.error)) return false;
        if (!drawRunningScene(m.report.window, changed, m.error)) return false;
        // Compared with the drawing without pictures, not with the report's frame; otherwise the
        // missing pictures themselves would show up as art.
        std::vector<bool> changes = differences(under, changed);
        if (artUnder.empty()) artUnder = std::move(changes);
        else
            for (std::size_t i = 0; i < artUnder.size(); ++i) artUnder[i] = artUnder[i] || changes[i];
    }
    return true;
}

// The share of the pictures' drawn pixels over the art they keep clear of; too much is a finding.
bool measureClearance(MomentMeasure& m, const Clearance& clearance) {
    std::vector<engine::Node*> pictures;
    if (!clearancePictures(clearance, pictures, m.error)) return false;
    std::string key = "clear|";
    key += clearance.label;
    // This edit is over by the time artUnderPictures hides the same pictures again, so the two
    // sets of changes do not mix.
    const std::vector<bool>* drawnMask = m.artMask(key, [&](StageEdit& stage, bool tinted) {
        for (engine::Node* picture : pictures) {
            if (tinted) stage.tint(picture);
            else stage.hide(picture);
        }
        return true;
    });
    if (!drawnMask) return false;
    std::vector<bool> artUnder;
    if (!artUnderPictures(m, clearance, pictures, artUnder)) return false;
    MeasuredClearance measured;
    measured.label = clearance.label;
    measured.overMask.assign(drawnMask->size(), false);
    int over = 0;
    for (std::size_t i = 0; i < drawnMask->size(); ++i) {
        if (!(*drawnMask)[i]) continue;
        ++measured.drawnPixels;
        // Both masks use the same pixel order, so one index serves for both. A pixel counts as
        // over when a picture is seen there and the art would be seen there without it.
        if (!artUnder[i]) continue;
        ++over;
        measured.overMask[i] = true;
    }
    // Unlike a tool picture, a clearance whose pictures are not seen fails the moment: a share of
    // 0 would otherwise pass as keeping clear without anything having been measured.
    if (measured.drawnPixels == 0) {
        m.error = clearance.label;
        m.error += ": the pictures are not drawn";
        return false;
    }
    measured.overShare = static_cast<double>(over) / measured.drawnPixels;
    // The limit itself passes. With 5000 drawn pixels and 150 over the art the share is 0.03,
    // above the default of 0.02, so it is flagged. A negative maxOver selects that default.
    if (measured.overShare > (clearance.maxOver >= 0.0 ? clearance.maxOver : kMaxPictureOverArt)) {
        measured.flagged = true;
        m.report.findings.push_back({m.moment.name, "covers", clearance.label,
                                     percent(measured.overShare) + " of its drawn pixels over the art it keeps clear of"});
    }
    m.report.clearances.push_back(std::move(measured));
    return true;
}

}  // namespace

// The harness is asked just for the window size; the scene and design size come from the Director,
// so the moment must already be on show. After a false return the report may be partly filled.
bool measureMoment(harness::Harness& h, const Moment& moment, MomentReport& report, std::string& error) {
    report = MomentReport{};
    report.moment = moment.name;
    report.window = h.windowSize();
    const engine::Size design = engine::Director::instance().winSize();
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) {
        error = "no scene is shown";
        return false;
    }
    // This has to come before the measures, since their masks are differences from this frame and
    // take their size from it.
    if (!drawRunningScene(report.window, report.frame, error)) return false;
    MomentMeasure m{moment, report, scene, design, error, {}};
    // The first measure that fails ends the moment and leaves its reason in `error`. Findings do
    // not stop the run, so one moment can report several.
    if (!measureAreas(m) || !measureTools(m)) return false;
    for (const Coverage& coverage : moment.coverage)
        if (!measureCoverage(m, coverage)) return false;
    for (const Clearance& clearance : moment.clearances)
        if (!measureClearance(m, clearance)) return false;
    return true;
}

}  // namespace touchcheck
