// A stroke draws one stamp per unit of its length into the dirt texture; none of them may
// allocate: the one stamp sprite is drawn again and again and the renderer reuses its queue.
// This binary counts every operator new of the process.

#include "tests/game/horse_zoom/zoom_fixture.h"
#include "tests/game/counting_allocator.h"

namespace game_test {
namespace {

class StrokeAllocationTest : public ZoomTest {
protected:
    // Allocations of `moves` brush moves over the mud, each `length` units long.
    long allocationsOfMoves(float length, int moves) {
        const Vec2 a{200.f, 250.f};
        const long before = allocations.load();
        for (int i = 0; i < moves; ++i) move(i % 2 == 0 ? a + Vec2(length, 0.f) : a);
        return allocations.load() - before;
    }
};

// Moves 250 units long (251 stamps each) allocate no more than moves of 1 unit (2 stamps):
// less than once a move apart, where one allocation a stamp would be 249 a move.
TEST_F(StrokeAllocationTest, StampsDoNotAllocate) {
    launchZoom();
    pick(kBrush);
    allocationsOfMoves(250.f, 4);  // the renderer's queue grows to a stroke's size once
    constexpr int kMoves = 10;
    const long longMoves = allocationsOfMoves(250.f, kMoves);
    const long shortMoves = allocationsOfMoves(1.f, kMoves);
    EXPECT_LT(longMoves - shortMoves, kMoves) << longMoves << " allocations for long moves, " << shortMoves
                                              << " for short ones";
    ASSERT_FALSE(stepComplete(kBrush)) << "the moves completed the step; the counts include its sparkles";
    up({200.f, 250.f});
}

}  // namespace
}  // namespace game_test
