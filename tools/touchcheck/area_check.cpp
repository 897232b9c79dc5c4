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

bool matches(const std::string& pattern, const std::string& name) {
    if (!pattern.empty() && pattern.back() == '*')
        return name.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return name == pattern;
}

void collect(engine::Node* node, const std::string& pattern, std::vector<engine::Node*>& found) {
    if (matches(pattern, node->name())) found.push_back(node);
    for (engine::Node* child : node->children()) collect(child, pattern, found);
}

// The nodes of the shown scene that `pattern` names, in tree order.
std::vector<engine::Node*> nodesNamed(const std::string& pattern) {
    std::vector<engine::Node*> found;
    if (engine::Scene* scene = engine::Director::instance().runningScene()) collect(scene, pattern, found);
    return found;
}

// The number at the end of a name ("Dumy_Bubbles_3" -> "3"), empty when there is none.
std::string trailingNumber(const std::string& name) {
    std::size_t start = name.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
    return name.substr(start);
}

std::string withNumber(std::string text, const std::string& number) {
    for (std::size_t at; (at = text.find("{i}")) != std::string::npos;) text.replace(at, 3, number);
    return text;
}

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
        if (nodes.empty()) {
            error = "no node named " + nodeName;
            return false;
        }
        for (engine::Node* node : nodes) {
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
                for (const auto& pattern : ref.slots) listed = listed || matches(withNumber(pattern, number), slot.name);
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
    std::vector<bool> mask(static_cast<std::size_t>(a.width) * a.height, false);
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const uint8_t* p = &a.rgba[i * 4];
        const uint8_t* q = &b.rgba[i * 4];
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(p[c]) - int(q[c])) > kPixelTolerance) mask[i] = true;
    }
    return mask;
}

std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", share * 100.0);
    return text;
}

}  // namespace

PixelRect toPixels(const engine::Rect& world, engine::Size design, engine::Size window) {
    const double sx = window.width / design.width, sy = window.height / design.height;
    PixelRect r;
    r.x0 = static_cast<int>(std::floor(world.minX() * sx));
    r.x1 = static_cast<int>(std::ceil(world.maxX() * sx));
    r.y0 = static_cast<int>(std::floor((design.height - world.maxY()) * sy));
    r.y1 = static_cast<int>(std::ceil((design.height - world.minY()) * sy));
    r.x0 = std::clamp(r.x0, 0, int(window.width));
    r.x1 = std::clamp(r.x1, 0, int(window.width));
    r.y0 = std::clamp(r.y0, 0, int(window.height));
    r.y1 = std::clamp(r.y1, 0, int(window.height));
    return r;
}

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
    if (!drawRunningScene(report.window, report.frame, error)) return false;
    const int width = report.frame.width;
    auto maskAt = [width](const std::vector<bool>& mask, int x, int y) { return mask[static_cast<std::size_t>(y) * width + x]; };

    // The frame with some art taken away, and where it differs from the frame as seen.
    std::map<std::string, std::vector<bool>> drawn;
    auto artMask = [&](const std::string& key, auto&& edit) -> const std::vector<bool>* {
        auto found = drawn.find(key);
        if (found != drawn.end()) return &found->second;
        std::vector<bool> mask;
        for (bool tinted : {false, true}) {
            engine::Image changed;
            StageEdit stage;
            if (!edit(stage, tinted)) return nullptr;
            if (!drawRunningScene(report.window, changed, error)) return nullptr;
            std::vector<bool> changes = differences(report.frame, changed);
            if (mask.empty()) mask = std::move(changes);
            else
                for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = mask[i] || changes[i];
        }
        return &(drawn[key] = std::move(mask));
    };
    auto rectOf = [&](engine::Node* node) { return toPixels(worldBox(node), design, report.window); };

    // ---- areas -----------------------------------------------------------------------------
    std::vector<engine::Node*> backdrop;
    for (const auto& name : moment.backdrop) {
        std::vector<engine::Node*> nodes = nodesNamed(name);
        if (nodes.empty()) {
            error = "no backdrop node named " + name;
            return false;
        }
        backdrop.insert(backdrop.end(), nodes.begin(), nodes.end());
    }
    for (const AreaGroup& group : moment.areas) {
        std::vector<engine::Node*> nodes = nodesNamed(group.areas);
        if (nodes.empty()) {
            error = "no area named " + group.areas;
            return false;
        }
        for (engine::Node* node : nodes) {
            MeasuredArea area;
            area.name = node->name();
            area.rect = rectOf(node);
            area.onScreen = area.rect.area() > 0;
            if (area.onScreen) {
                const std::string number = trailingNumber(area.name);
                const std::vector<bool>* mask = nullptr;
                if (group.expectedArt.empty()) {
                    mask = artMask("backdrop", [&](StageEdit& stage, bool tinted) {
                        if (tinted) stage.tintAllBut(scene, backdrop);
                        else stage.hideAllBut(scene, backdrop);
                        return true;
                    });
                } else {
                    std::string key = "art";
                    for (const auto& ref : group.expectedArt) {
                        key += '|';
                        key += withNumber(ref.node, number);
                    }
                    for (const auto& ref : group.expectedArt)
                        for (const auto& slot : ref.slots) {
                            key += ref.allSlotsExcept ? '!' : ':';
                            key += withNumber(slot, number);
                        }
                    mask = artMask(key, [&](StageEdit& stage, bool tinted) {
                        return changeArt(group.expectedArt, number, tinted, stage, error);
                    });
                }
                if (!mask) return false;
                int onArt = 0;
                for (int y = area.rect.y0; y < area.rect.y1; ++y)
                    for (int x = area.rect.x0; x < area.rect.x1; ++x) onArt += maskAt(*mask, x, y) ? 1 : 0;
                area.artShare = static_cast<double>(onArt) / area.rect.area();
                if (area.artShare < kMinArtShare) {
                    area.flagged = true;
                    report.findings.push_back({moment.name, "off-art", area.name,
                                               "only " + percent(area.artShare) + " of its pixels on " +
                                                   (group.expectedArt.empty() ? "art" : "its expected art")});
                }
            }
            report.areas.push_back(area);
        }
    }

    // ---- tools -----------------------------------------------------------------------------
    for (const ToolBox& tool : moment.tools) {
        std::vector<engine::Node*> boxes = nodesNamed(tool.pickBox);
        if (boxes.empty()) {
            error = "no pick box named " + tool.pickBox;
            return false;
        }
        const PixelRect pick = rectOf(boxes.front());
        for (const auto& pictureName : tool.pictures) {
            std::vector<engine::Node*> pictures = nodesNamed(pictureName);
            if (pictures.empty()) {
                error = "no tool picture named " + pictureName;
                return false;
            }
            const std::vector<bool>* mask = artMask("picture|" + pictureName, [&](StageEdit& stage, bool tinted) {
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
            for (int y = 0; y < report.frame.height; ++y)
                for (int x = 0; x < width; ++x) {
                    if (!maskAt(*mask, x, y)) continue;
                    ++drawnPixels;
                    if (!pick.contains(x, y)) {
                        ++outside;
                        measured.outsideMask[static_cast<std::size_t>(y) * width + x] = true;
                    }
                }
            measured.outsideShare = drawnPixels ? static_cast<double>(outside) / drawnPixels : 0.0;
            if (measured.outsideShare > kMaxPictureOutside) {
                measured.flagged = true;
                report.findings.push_back({moment.name, "sticks-out", pictureName + " of " + tool.pickBox,
                                           percent(measured.outsideShare) + " of its drawn pixels outside the pick box"});
            }
            report.tools.push_back(std::move(measured));
        }
    }

    // ---- coverage --------------------------------------------------------------------------
    for (const Coverage& coverage : moment.coverage) {
        std::vector<PixelRect> rects;
        for (const auto& pattern : coverage.areas) {
            std::vector<engine::Node*> nodes = nodesNamed(pattern);
            if (nodes.empty()) {
                error = "no area named " + pattern;
                return false;
            }
            for (engine::Node* node : nodes) rects.push_back(rectOf(node));
        }
        // A pixel area's picture, drawn alone (it may lie behind the backdrop): where that drawing
        // differs from one with nothing shown at all.
        std::vector<std::vector<bool>> pictures;
        for (const auto& pattern : coverage.pixelAreas) {
            std::vector<engine::Node*> nodes = nodesNamed(pattern);
            if (nodes.empty()) {
                error = "no area named " + pattern;
                return false;
            }
            for (engine::Node* node : nodes) {
                engine::Image alone, nothing;
                {
                    StageEdit stage;
                    stage.hideAllBut(scene, {node});
                    if (!drawRunningScene(report.window, alone, error)) return false;
                }
                {
                    StageEdit stage;
                    stage.hideAllBut(scene, {});
                    if (!drawRunningScene(report.window, nothing, error)) return false;
                }
                pictures.push_back(differences(alone, nothing));
            }
        }
        const std::vector<bool>* mask = artMask("cover|" + coverage.label, [&](StageEdit& stage, bool tinted) {
            return changeArt(coverage.art, "", tinted, stage, error);
        });
        if (!mask) return false;
        MeasuredCoverage measured;
        measured.label = coverage.label;
        measured.uncoveredMask.assign(mask->size(), false);
        int drawnPixels = 0, uncovered = 0;
        for (int y = 0; y < report.frame.height; ++y)
            for (int x = 0; x < width; ++x) {
                if (!maskAt(*mask, x, y)) continue;
                ++drawnPixels;
                bool inside = false;
                for (const PixelRect& r : rects) inside = inside || r.contains(x, y);
                for (const auto& picture : pictures) inside = inside || maskAt(picture, x, y);
                if (inside) continue;
                ++uncovered;
                measured.uncoveredMask[static_cast<std::size_t>(y) * width + x] = true;
            }
        measured.uncoveredShare = drawnPixels ? static_cast<double>(uncovered) / drawnPixels : 0.0;
        if (measured.uncoveredShare > (coverage.maxUncovered >= 0.0 ? coverage.maxUncovered : kMaxArtUncovered)) {
            measured.flagged = true;
            report.findings.push_back({moment.name, "uncovered", coverage.label,
                                       percent(measured.uncoveredShare) + " of its drawn pixels outside its touch areas"});
        }
        report.coverage.push_back(std::move(measured));
    }

    // ---- clearances ------------------------------------------------------------------------
    for (const Clearance& clearance : moment.clearances) {
        std::vector<engine::Node*> pictures;
        for (const auto& pattern : clearance.pictures) {
            std::vector<engine::Node*> nodes = nodesNamed(pattern);
            if (nodes.empty()) {
                error = "no picture named ";
                error += pattern;
                return false;
            }
            pictures.insert(pictures.end(), nodes.begin(), nodes.end());
        }
        std::string key = "clear|";
        key += clearance.label;
        const std::vector<bool>* drawnMask = artMask(key, [&](StageEdit& stage, bool tinted) {
            for (engine::Node* picture : pictures) {
                if (tinted) stage.tint(picture);
                else stage.hide(picture);
            }
            return true;
        });
        if (!drawnMask) return false;
        // The art as drawn under the pictures: with the pictures hidden, where hiding (or tinting)
        // the art as well changes the drawing.
        engine::Image under;
        std::vector<bool> artUnder;
        {
            StageEdit stage;
            for (engine::Node* picture : pictures) stage.hide(picture);
            if (!drawRunningScene(report.window, under, error)) return false;
            for (bool tinted : {false, true}) {
                engine::Image changed;
                StageEdit artEdit;
                if (!changeArt(clearance.art, "", tinted, artEdit, error)) return false;
                if (!drawRunningScene(report.window, changed, error)) return false;
                std::vector<bool> changes = differences(under, changed);
                if (artUnder.empty()) artUnder = std::move(changes);
                else
                    for (std::size_t i = 0; i < artUnder.size(); ++i) artUnder[i] = artUnder[i] || changes[i];
            }
        }
        MeasuredClearance measured;
        measured.label = clearance.label;
        measured.overMask.assign(drawnMask->size(), false);
        int over = 0;
        for (std::size_t i = 0; i < drawnMask->size(); ++i) {
            if (!(*drawnMask)[i]) continue;
            ++measured.drawnPixels;
            if (!artUnder[i]) continue;
            ++over;
            measured.overMask[i] = true;
        }
        if (measured.drawnPixels == 0) {
            error = clearance.label;
            error += ": the pictures are not drawn";
            return false;
        }
        measured.overShare = static_cast<double>(over) / measured.drawnPixels;
        if (measured.overShare > (clearance.maxOver >= 0.0 ? clearance.maxOver : kMaxPictureOverArt)) {
            measured.flagged = true;
            report.findings.push_back({moment.name, "covers", clearance.label,
                                       percent(measured.overShare) + " of its drawn pixels over the art it keeps clear of"});
        }
        report.clearances.push_back(std::move(measured));
    }
    return true;
}

}  // namespace touchcheck
