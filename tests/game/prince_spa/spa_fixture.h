// The bath scene under the game fixture, with the moves a child makes: tapping the next
// button, picking up a tool and scrubbing it over the bubble areas.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "skeleton/skeleton_animation.h"
#include "tests/game/game_fixture.h"

namespace game_test {

class SpaTest : public GameTest {
protected:
    static constexpr int kBubbles = 11;

    void launchSpa(float width = 1024, float height = 768) { launch("Prince_Spa", width, height); }

    skeleton::SkeletonAnimation* skeletonNode(const std::string& name) const {
        return need<skeleton::SkeletonAnimation>(name);
    }
    static std::string bubble(int k) { return "Dumy_Bubbles_" + std::to_string(k); }
    static std::string bubbleSlot(int k) { return "Sponge_bubble_" + std::to_string(k); }
    std::string textureOf(const std::string& name) const {
        engine::Sprite* s = sprite(name);
        return s && s->texture() ? s->texture()->fileName() : "";
    }

    // Captured log lines that start with `prefix`.
    static std::vector<std::string> logLines(const std::string& prefix) {
        std::vector<std::string> lines;
        for (const auto& line : engine::Log::captured())
            if (line.text.rfind(prefix, 0) == 0) lines.push_back(line.text);
        return lines;
    }
    // Dummies whose opacity equals `opacity`.
    int bubblesAt(int opacity) const {
        int n = 0;
        for (int k = 1; k <= kBubbles; ++k)
            if (sprite(bubble(k))->opacity() == opacity) ++n;
        return n;
    }


    // The first tap on the next button starts the bath.
    void startBath() { h().tap(centerOf("Next_Button")); }

    // Starts the bath, as the scene driver does; the sponge has slid in and is ready.
    void bathWithSpongeReady() { play(scene_play::spaPlay()[0]); }

    // Moves the held finger to and fro around `point`, one frame per move.
    void scrub(engine::Vec2 point, int moves = 1) {
        for (int i = 0; i < moves; ++i) h().touchMove({point.x + ((++scrubs_ % 2) ? 0.5f : -0.5f), point.y});
    }

    // With the sponge held: scrubs over the bubble areas in turn until the foaming is done (the
    // finger stays down). Before each move `beforeMove` sees the scene.
    void foamUntilDone(const std::function<void()>& beforeMove = [] {}) {
        workAreas({.areas = kBubbles,
                   .fingerFor = [&](int k) { return centerOf(bubble(k)); },
                   .stroke = [&](engine::Vec2 at) { scrub(at); },
                   .finished = [&] { return sprite("Sponge_Tool")->opacity() != 255; },
                   .areaDone = [&](int k) { return sprite(bubble(k))->opacity() == 255; },
                   .strokesPerArea = 200,
                   .beforeStroke = [&](int) { beforeMove(); }});
    }

    // The whole foaming, as the scene driver plays it: sponge picked, scrubbed until done,
    // released where it is.
    void foamAndRelease() { play(scene_play::foamTheBathAndLetGo); }

    // After the foaming: waits for the jug to slide in and be ready.
    void waitForJug() {
        ASSERT_TRUE(waitUntil([&] { return sprite("Jug_Tool")->opacity() == 255; }, 3.0));
    }

    // The finger point that puts the jug's stream over `target` (the stream's hit area keeps
    // its offset from the jug once the jug has been moved).
    engine::Vec2 jugFingerFor(engine::Vec2 target) {
        const engine::Vec2 jug = sprite("Jug_Tool")->position();
        const engine::Vec2 water = sprite("Jug_Water_Dumy")->position();
        return {target.x + (jug.x - water.x), target.y + (jug.y - water.y)};
    }

    // With the jug held: pours over the bubble areas in turn until the rinse is done or every
    // area is clear. Before each move `beforeMove` sees the scene.
    void rinseUntilDone(const std::function<void()>& beforeMove = [] {}) {
        scrub(sprite("Jug_Tool")->position());
        workAreas({.areas = kBubbles,
                   .fingerFor = [&](int k) { return jugFingerFor(centerOf(bubble(k))); },
                   .stroke = [&](engine::Vec2 at) { scrub(at); },
                   .finished = [&] { return sprite("Jug_Tool")->opacity() != 255; },
                   .areaDone = [&](int k) { return sprite(bubble(k))->opacity() == 0; },
                   .strokesPerArea = 300,
                   .beforeStroke = [&](int) { beforeMove(); }});
    }

    // A finger point that puts a tool's hit box (`box`, centred `offset` from the finger) over
    // area k by at least a unit and at least a unit away from every other area for which
    // `inProgress(j)` holds; none when no such point lies near area k.
    template <typename InProgress>
    std::optional<engine::Vec2> isolatedPoint(int k, engine::Size box, engine::Vec2 offset, InProgress inProgress) const {
        const engine::Rect target = sprite(bubble(k))->boundingBox();
        auto boxAt = [&](engine::Vec2 finger) {
            return engine::Rect(finger.x + offset.x - box.width / 2, finger.y + offset.y - box.height / 2, box.width,
                                box.height);
        };
        auto overlaps = [](const engine::Rect& a, const engine::Rect& b, float margin) {
            return a.minX() + margin < b.maxX() && b.minX() + margin < a.maxX() && a.minY() + margin < b.maxY() &&
                   b.minY() + margin < a.maxY();
        };
        const engine::Vec2 c(target.minX() + target.size.width / 2 - offset.x, target.minY() + target.size.height / 2 - offset.y);
        for (float dy = 0; dy <= box.height; dy += 2)
            for (float dx = 0; dx <= box.width; dx += 2)
                for (engine::Vec2 finger : {engine::Vec2(c.x + dx, c.y + dy), engine::Vec2(c.x - dx, c.y + dy),
                                            engine::Vec2(c.x + dx, c.y - dy), engine::Vec2(c.x - dx, c.y - dy)}) {
                    const engine::Rect hit = boxAt(finger);
                    if (!overlaps(hit, target, 1.f)) continue;
                    bool alone = true;
                    for (int j = 1; j <= kBubbles && alone; ++j)
                        if (j != k && inProgress(j) && overlaps(hit, sprite(bubble(j))->boundingBox(), -1.f)) alone = false;
                    if (alone) return finger;
                }
        return std::nullopt;
    }

    // With a tool held: works the areas one at a time (each stroke touches a single area still
    // in progress) until `done(j)` holds for area j, and calls `afterEach(count)` after each area
    // finishes, until `stepOver()` holds. An area that cannot yet be reached alone waits for a
    // later round. Returns how many areas finished.
    int workOneAtATime(engine::Size box, engine::Vec2 offset, const std::function<bool(int)>& done,
                       const std::function<void(int)>& afterEach, const std::function<bool()>& stepOver) {
        int finished = 0;
        workAreas({.areas = kBubbles,
                   .fingerFor = [&](int k) { return isolatedPoint(k, box, offset, [&](int j) { return !done(j); }); },
                   .stroke = [&](engine::Vec2 at) { scrub(at); },
                   .finished = stepOver,
                   .areaDone = done,
                   .strokesPerArea = 300,
                   .rounds = kBubbles,
                   .afterArea = [&](int k) {
                       if (done(k)) afterEach(++finished);
                   }});
        EXPECT_TRUE(stepOver()) << "the areas, each worked alone, never finished the step (" << finished << " done)";
        return finished;
    }

private:
    int scrubs_ = 0;
};

}  // namespace game_test
