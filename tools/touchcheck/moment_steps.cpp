#include "tools/touchcheck/moment_steps.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "harness/harness.h"
#include "tools/touchcheck/touch_moments.h"

namespace touchcheck {

using engine::Vec2;

engine::Node* need(harness::Harness& h, const std::string& name, std::string& error) {
    engine::Node* node = h.findNode(name);
    if (!node) error = "no node named " + name;
    return node;
}

Vec2 onScreen(engine::Node* node, Vec2 inParent) {
    return node->parent() ? node->parent()->convertToWorldSpace(inParent) : inParent;
}

bool dragMapToShow(harness::Harness& h, const std::string& name, std::string& error) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto centre = h.nodeCenter(name);
        if (!centre) {
            error = "no node named " + name;
            return false;
        }
        const float dx = std::clamp(512.f - centre->x, -450.f, 450.f);
        if (std::fabs(dx) < 8.f) break;
        h.drag({512.f - dx / 2.f, 400.f}, {512.f + dx / 2.f, 400.f}, 10);
        auto after = h.nodeCenter(name);
        if (after && std::fabs(after->x - centre->x) < 1.f) break;  // at the end of the map
    }
    h.wait(0.1);
    return true;
}

bool dragInLayer(harness::Harness& h, const std::string& from, const std::vector<Vec2>& path, int steps,
                 std::string& error) {
    engine::Node* node = need(h, from, error);
    if (!node) return false;
    std::vector<Vec2> moves{*h.nodeCenter(from)};
    for (const Vec2& point : path) {
        const Vec2 target = onScreen(node, point);
        const Vec2 start = moves.back();
        for (int s = 1; s <= steps; ++s) moves.push_back(start + (target - start) * (static_cast<float>(s) / steps));
    }
    h.dragPath(moves);
    return true;
}

PlayStep commands(std::string script) {
    return [script = std::move(script)](harness::Harness& h, std::string& error) { return h.runInline(script, error); };
}

PlayStep stroke(std::string tool, std::vector<Vec2> through, int steps, std::string then) {
    return [tool = std::move(tool), through = std::move(through), steps, then = std::move(then)](
               harness::Harness& h, std::string& error) {
        return dragInLayer(h, tool, through, steps, error) && h.runInline(then, error);
    };
}

PlayStep hold(std::string tool, std::vector<Vec2> through, int steps) {
    return [tool = std::move(tool), through = std::move(through), steps](harness::Harness& h, std::string& error) {
        engine::Node* node = need(h, tool, error);
        if (!node) return false;
        Vec2 at = *h.nodeCenter(tool);
        h.touchDown(at);
        for (const Vec2& point : through) {
            const Vec2 target = onScreen(node, point);
            const Vec2 start = at;
            for (int s = 1; s <= steps; ++s) h.touchMove(start + (target - start) * (static_cast<float>(s) / steps));
            at = target;
        }
        return true;
    };
}

PlayStep playFirst(const std::vector<PlayStep>& play, std::size_t count) {
    return [&play, count](harness::Harness& h, std::string& error) {
        for (std::size_t k = 0; k < count && k < play.size(); ++k)
            if (!play[k](h, error)) return false;
        return true;
    };
}

void addTool(Moment& moment, const std::string& tool) {
    moment.areas.push_back({tool, {}});
    moment.tools.push_back({tool, {tool}});
}

void scrub(harness::Harness& h, Vec2 point) {
    static int parity = 0;
    h.touchMove({point.x + ((++parity % 2) ? 0.5f : -0.5f), point.y});
}

bool waitForOpacity(harness::Harness& h, engine::Node* node, int opacity, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && node->opacity() != opacity; ++frame) h.step();
    return node->opacity() == opacity;
}

}  // namespace touchcheck
