// The stage and the dirt texture: each step's dirt baked in where its pictures lie (without
// clearing what is there), strokes erasing it along their segment and nowhere else, a move of
// no length stamping once, and the texture cleared when a step completes.
#include <algorithm>
#include <array>

#include "engine/render/png_io.h"
#include "tests/game/horse_zoom/zoom_fixture.h"

namespace game_test {
namespace {

class DirtTextureTest : public ZoomTest {
protected:
    // The alpha range of a dirt picture's own pixels in the 3 x 3 neighbourhood under layer
    // point `p`, for the picture as `shown` places it (position, mirroring); {0, 0} off it.
    static std::array<int, 2> pictureAlphaAround(const engine::Image& picture, const engine::Sprite& shown, Vec2 p) {
        const Vec2 corner = shown.position() - Vec2(picture.width / 2.f, picture.height / 2.f);
        int low = 255, high = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int x = static_cast<int>(p.x - corner.x) + dx, yUp = static_cast<int>(p.y - corner.y) + dy;
                int a = 0;
                if (x >= 0 && x < picture.width && yUp >= 0 && yUp < picture.height) {
                    if (shown.isFlippedX()) x = picture.width - 1 - x;
                    a = picture.rgba[(static_cast<size_t>(picture.height - 1 - yUp) * picture.width + x) * 4 + 3];
                }
                low = std::min(low, a);
                high = std::max(high, a);
            }
        return {low, high};
    }

    engine::Image picture(const std::string& file) const {
        engine::Image image;
        std::string error;
        EXPECT_TRUE(engine::decodePngFile(std::string(GAME_ASSET_DIR) + "/" + file, image, error)) << error;
        return image;
    }

    // The texture holds exactly the two copies of `file` (left and right hoof): where one of the
    // pictures is even all around (and the other absent) the texture has its alpha, where both
    // are absent it is clear.
    void expectTextureShows(const std::string& file, const std::string& copyLeft, const std::string& copyRight) {
        const engine::Image shown = dirt();
        const engine::Image art = picture(file);
        ASSERT_GT(art.width, 0);
        int covered = 0, clear = 0;
        for (float y = 4.f; y < 764.f; y += 6.f)
            for (float x = 4.f; x < 1020.f; x += 6.f) {
                const auto left = pictureAlphaAround(art, *sprite(copyLeft), {x, y});
                const auto right = pictureAlphaAround(art, *sprite(copyRight), {x, y});
                const int alpha = alphaAt(shown, {x, y});
                const auto* only = left[1] == 0 ? &right : right[1] == 0 ? &left : nullptr;
                if (left[1] == 0 && right[1] == 0) {
                    ++clear;
                    ASSERT_LT(alpha, 10) << file << " at " << x << "," << y;
                } else if (only && (*only)[1] - (*only)[0] <= 2) {
                    ++covered;
                    ASSERT_NEAR(alpha, (*only)[0], 6) << file << " at " << x << "," << y;
                }
            }
        EXPECT_GT(covered, 1000) << file;
        EXPECT_GT(clear, 1000) << file;
    }
};

// Building lays out the stage and bakes the brush dirt into the texture: the shown mud pictures
// are hidden (the mud is seen in the texture only), the nail and oil dirt are still shown under
// it, the copies stay hidden and the check rectangles sit behind the background, unmarked.
TEST_F(DirtTextureTest, BuildingBakesTheBrushDirtWhereItsPicturesLie) {
    launchZoom();
    engine::RenderTexture* texture = zoom()->dirtTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelWidth(), 1024);
    EXPECT_EQ(texture->pixelHeight(), 768);
    EXPECT_EQ(texture->localZOrder(), 1);
    EXPECT_EQ(texture->position(), Vec2(512.f, 384.f));

    for (const char* name : {"Brush_Dirt_Left", "Brush_Dirt_Right", "Brush_Dirt_Copy_Left", "Brush_Dirt_Copy_Right",
                             "File_Dirt_Copy_Left", "File_Dirt_Copy_Right", "Oil_Dirt_Copy_Left", "Oil_Dirt_Copy_Right"})
        EXPECT_FALSE(sprite(name)->isVisible()) << name;
    for (const char* name : {"File_Dirt_Left", "File_Dirt_Right", "Oil_Dirt_Left", "Oil_Dirt_Right", "Nail_Shine_Left",
                             "Nail_Shine_Right"})
        EXPECT_TRUE(sprite(name)->isVisible()) << name;
    EXPECT_TRUE(sprite("Brush_Dirt_Right")->isFlippedX());
    EXPECT_FALSE(sprite("Brush_Dirt_Left")->isFlippedX());
    for (int i = 1; i <= kChecks; ++i) {
        EXPECT_EQ(check(i)->localZOrder(), -1) << i;
        EXPECT_EQ(check(i)->tag(), 0) << i;
    }
    // The brush is the only tool on screen and the only one that pulses.
    EXPECT_GT(tool(kBrush)->numberOfRunningActions(), 0u);
    EXPECT_EQ(tool(kFile)->numberOfRunningActions(), 0u);
    EXPECT_GT(tool(kFile)->position().x, 1300.f);
    EXPECT_GT(tool(kOil)->position().x, 1300.f);

    expectTextureShows("phase2nailbrushdirt.png", "Brush_Dirt_Copy_Left", "Brush_Dirt_Copy_Right");
}

// A brush stroke over the mud erases it along the segment between the move's two points, a
// stamp wide, and leaves the mud beside the segment as it was.
TEST_F(DirtTextureTest, AStrokeErasesAlongItsSegmentAndNowhereElse) {
    launchZoom();
    const Vec2 from{180.f, 230.f}, to{480.f, 200.f};
    const engine::Image before = dirt();
    pick(kBrush);
    // Off the dirt first (no stamping there), then the stroke itself.
    move({700.f, 700.f});
    ASSERT_EQ(dirt().rgba, before.rgba) << "the brush off the dirt erased something";
    move(from);
    move(to);
    const engine::Image after = dirt();

    // Along the segment (the stamp is 60 across): clear.
    for (float f = 0.f; f <= 1.f; f += 0.05f) {
        const Vec2 p = from + (to - from) * f;
        for (float side : {-20.f, 0.f, 20.f}) {
            const Vec2 q{p.x, p.y + side};
            EXPECT_EQ(alphaAt(after, q), 0) << "at " << q.x << "," << q.y;
        }
    }
    // Beside it, beyond the stamp's reach from both strokes made: as before.
    int kept = 0;
    for (Vec2 p : dirtyPoints(before, Rect(120, 80, 820, 420))) {
        const auto reach = [&](Vec2 a, Vec2 b) {
            const Vec2 ab = b - a;
            const float t = std::clamp((p - a).dot(ab) / ab.dot(ab), 0.f, 1.f);
            return p.distance(a + ab * t);
        };
        if (reach(from, to) < 40.f || reach({700.f, 700.f}, from) < 40.f) continue;
        EXPECT_EQ(alphaAt(after, p), alphaAt(before, p)) << "at " << p.x << "," << p.y;
        ++kept;
    }
    EXPECT_GT(kept, 500);
    up(to);
}

// On a wide screen the layer is squeezed to 0.75 and the tools wait further right; the stroke
// is still taken in the layer's own space, so the mud goes exactly under the brush's path.
TEST_F(DirtTextureTest, OnAWideScreenTheStrokeErasesUnderTheBrush) {
    launch("Horse_Zoom", 1920, 1080);
    ASSERT_TRUE(isIphone5);
    ASSERT_FLOAT_EQ(zoom()->scaleX(), 0.75f);
    EXPECT_LT(centerOf("Hoof_Brush").x, 1024.f) << "the brush waits on screen";
    const Vec2 from{560.f, 300.f}, to{880.f, 250.f};
    const engine::Image before = dirt();
    pick(kBrush);
    move(from);
    move(to);
    const engine::Image after = dirt();
    for (float f = 0.f; f <= 1.f; f += 0.1f) {
        const Vec2 p = from + (to - from) * f;
        EXPECT_EQ(alphaAt(after, p), 0) << "at " << p.x << "," << p.y;
    }
    int kept = 0;
    for (Vec2 p : dirtyPoints(before, Rect(120, 80, 820, 420))) {
        const Vec2 ab = to - from;
        const float t = std::clamp((p - from).dot(ab) / ab.dot(ab), 0.f, 1.f);
        const bool nearFirstMove = p.x > from.x - 40.f && p.y > from.y - 40.f;  // from the pick to `from`
        if (p.distance(from + ab * t) < 40.f || nearFirstMove) continue;
        EXPECT_EQ(alphaAt(after, p), alphaAt(before, p)) << "at " << p.x << "," << p.y;
        ++kept;
    }
    EXPECT_GT(kept, 500);
    up(to);
}

// A move whose two points coincide is one stamp at the point: the working point lands on it
// and the dirt under it, and only there, is gone. Shown with the oil, where the finger can come
// down and move without going anywhere over dirt first.
TEST_F(DirtTextureTest, AMoveOfNoLengthStampsOnceAtThePoint) {
    launchZoom();
    ASSERT_NO_FATAL_FAILURE(playUpTo(kOil));

    const engine::Rect bottle = tool(kOil)->boundingBox();
    const Vec2 finger(bottle.minX() + 4.f, bottle.minY() + 4.f);  // the bottle's lower-left corner
    const Vec2 stamp = finger + stampOffset(kOil);
    const engine::Image before = dirt();
    ASSERT_GT(alphaAt(before, stamp), 100) << "no oil dirt under the test point";
    down(finger);
    move(finger);
    EXPECT_EQ(workingPoint()->position(), stamp);
    const engine::Image after = dirt();
    EXPECT_EQ(alphaAt(after, stamp), 0);
    int changed = 0;
    for (Vec2 p : dirtyPoints(before, Rect(100, 60, 840, 480), 4.f)) {
        if (alphaAt(after, p) == alphaAt(before, p)) continue;
        ++changed;
        // Within the stamp's half size (32) and a pixel.
        EXPECT_LT(p.distance(stamp), 33.5f) << "erased at " << p.x << "," << p.y;
    }
    EXPECT_GT(changed, 20);
    up(finger);
}

// Each completed step clears the texture at once; its release bakes the next step's dirt in
// (the nail dirt, then the oil dirt), and hides the pictures shown until then.
TEST_F(DirtTextureTest, ACompletedStepClearsTheTextureAndTheNextStepsDirtIsBakedIn) {
    launchZoom();
    pick(kBrush);
    workUntilComplete(kBrush);
    const engine::Image cleared = dirt();
    EXPECT_TRUE(std::all_of(cleared.rgba.begin(), cleared.rgba.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(sprite("File_Dirt_Left")->isVisible()) << "the nail dirt is still shown until the release";
    up(tool(kBrush)->position());

    for (const char* name : {"File_Dirt_Left", "File_Dirt_Right", "Oil_Dirt_Left", "Oil_Dirt_Right"})
        EXPECT_FALSE(sprite(name)->isVisible()) << name;
    EXPECT_FALSE(sprite("File_Dirt_Copy_Left")->isVisible());
    expectTextureShows("phase2nailnailfiledirt.png", "File_Dirt_Copy_Left", "File_Dirt_Copy_Right");
    EXPECT_EQ(checksMarked(), 0);

    ASSERT_TRUE(waitForTool(kFile));
    playStep(kFile);
    expectTextureShows("phase2nailoildirt.png", "Oil_Dirt_Copy_Left", "Oil_Dirt_Copy_Right");
    EXPECT_EQ(checksMarked(), 0);
}

// Baking adds to what the texture holds: the mud baked a second time over itself makes its
// half-covering clumps (drawn at 95 %) denser, where a cleared texture would show them as before.
TEST_F(DirtTextureTest, BakingDoesNotClearWhatIsThere) {
    launchZoom();
    const engine::Image mud = dirt();
    zoom()->TakePhoto();  // Photo_Count is still 1: the mud again, over the mud
    const engine::Image twice = dirt();
    int denser = 0;
    for (float y = 80.f; y < 500.f; y += 4.f)
        for (float x = 120.f; x < 940.f; x += 4.f) {
            const int a = alphaAt(mud, {x, y});
            if (a < 200 || a > 250) continue;
            EXPECT_GT(alphaAt(twice, {x, y}), a) << x << "," << y;
            ++denser;
        }
    EXPECT_GT(denser, 100);
}

}  // namespace
}  // namespace game_test
