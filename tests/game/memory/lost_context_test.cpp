// The hoof close-up keeps its half-cleaned dirt through a lost GL context: the app goes to the
// background, the context (with the dirt texture's pixels) is destroyed and a new one made, the
// graphics are made again, and the dirt texture and the frame are what they were; the brush
// goes on erasing on the new context.
#include <filesystem>

#include "engine/render/gl_context.h"
#include "engine/render/png_io.h"
#include "tests/game/horse_zoom/zoom_fixture.h"

namespace game_test {
namespace {

class LostContextTest : public ZoomTest {
protected:
    static int opaquePixels(const engine::Image& image) {
        int n = 0;
        for (size_t i = 3; i < image.rgba.size(); i += 4) n += image.rgba[i] > 200;
        return n;
    }
    // What a device does to a paused app, as the Android host answers it.
    void loseTheContextInTheBackground() {
        h().background();
        engine::Director::instance().preserveGraphics();
        engine::HeadlessContext* context = engine::HeadlessContext::current();
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(context->recreateContext());
        engine::Director::instance().reloadGraphics();
        h().foreground();
    }
};

TEST_F(LostContextTest, TheHoofDirtAndTheFrameSurviveANewContext) {
    ASSERT_NO_FATAL_FAILURE(launchZoom());
    ASSERT_TRUE(waitForTool(kBrush));
    // Half the brush work: some checks cleaned, the step not complete.
    pick(kBrush);
    for (int i = 1; i <= kChecks / 2; ++i) workOver(kBrush, check(i)->position());
    ASSERT_FALSE(stepComplete(kBrush));
    up(check(kChecks / 2)->position());
    h().wait(0.5);
    const engine::Image dirtBefore = dirt();
    const int dirtLeft = opaquePixels(dirtBefore);
    ASSERT_GT(dirtLeft, 1000) << "no dirt to keep";
    const engine::Image frameBefore = screenshot("before.png");

    ASSERT_NO_FATAL_FAILURE(loseTheContextInTheBackground());

    const engine::Image dirtAfter = dirt();
    EXPECT_TRUE(dirtAfter.rgba == dirtBefore.rgba) << "the dirt texture changed with the context";
    const engine::Image frameAfter = screenshot("after.png");
    ASSERT_EQ(frameAfter.width, frameBefore.width);
    EXPECT_TRUE(frameAfter.rgba == frameBefore.rgba) << "the frame changed with the context";

    // The brush goes on erasing in the new context, and the step completes.
    pick(kBrush);
    workUntilComplete(kBrush);
    EXPECT_TRUE(stepComplete(kBrush));
}

}  // namespace
}  // namespace game_test
