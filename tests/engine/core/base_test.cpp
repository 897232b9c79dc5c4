/*
 * Checks the engine's basic building blocks: box and transform arithmetic, reference counting,
 * random numbers and the log's capture. The release pool, the random source and the log are shared
 * by the whole program, so the tests that use them first drain, seed or clear them and do not
 * depend on what ran before. The tests that capture log lines turn the echo off meanwhile and back
 * on at their end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/base/geometry.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/ref.h"

using namespace engine;

TEST(Rect, ContainsIsInclusiveAndEmptyContainsNothing) {
    Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    // Origin plus size: 10 + 30 = 40 and 20 + 40 = 60, the far corner.
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({40.01f, 60}));
    // The point lies on the zero-width box's edge, so the inclusive comparison alone would accept
    // it; the empty size has to be ruled out separately.
    EXPECT_FALSE(Rect(10, 20, 0, 40).containsPoint({10, 30}));
}

TEST(Rect, IntersectsCountsTouchingEdges) {
    Rect a(0, 0, 10, 10);
    EXPECT_TRUE(a.intersectsRect(Rect(10, 10, 5, 5)));
    EXPECT_FALSE(a.intersectsRect(Rect(10.5f, 0, 5, 5)));
    EXPECT_TRUE(a.intersectsRect(Rect(2, 2, 1, 1)));
}

TEST(AffineTransform, InverseUndoesAndSingularGivesZero) {
    AffineTransform t = AffineTransform::translation(5, 7) * AffineTransform::scaling(2, 3);
    Vec2 p = t.inverted().apply(t.apply({1.5f, -2.f}));
    EXPECT_NEAR(p.x, 1.5f, 1e-5);
    EXPECT_NEAR(p.y, -2.f, 1e-5);
    // An x factor of 0 makes the determinant 0, so there is nothing to invert; the result maps
    // every point to the origin instead of dividing by zero.
    AffineTransform zero = AffineTransform::scaling(0, 1).inverted();
    EXPECT_EQ(zero.apply({3, 4}), Vec2(0, 0));
}

namespace {
// Counts its live objects, so a test can see a deletion without touching the deleted object.
struct Counted : Ref {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};
}  // namespace

TEST(ReleasePool, AutoreleasedObjectLivesUntilDrainUnlessRetained) {
    ReleasePool::shared().drain();
    auto* kept = makeAutoreleased<Counted>();
    auto* dropped = makeAutoreleased<Counted>();
    (void)dropped;
    // The extra reference outlasts the one the pool gives up in the drain; `dropped` has none and
    // must not be used after it.
    kept->retain();
    EXPECT_EQ(Counted::alive, 2);
    ReleasePool::shared().drain();
    EXPECT_EQ(Counted::alive, 1);
    kept->release();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Random, SeededSequenceRepeatsAndUnitStaysInRange) {
    Random::seed(42);
    // Declarators are initialised from left to right, so a is the first draw and b the second.
    uint32_t a = Random::next(), b = Random::next();
    Random::seed(42);
    EXPECT_EQ(Random::next(), a);
    EXPECT_EQ(Random::next(), b);
    for (int i = 0; i < 1000; ++i) {
        double u = Random::unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

TEST(Log, CapturesLinesAtOrAboveTheMinimumLevel) {
    Log::setEcho(false);
    Log::clearCaptured();
    Log::setMinimumLevel(LogLevel::Info);
    logDebug("hidden %d", 1);
    logWarning("missing file %s", "a.png");
    EXPECT_FALSE(Log::contains("hidden"));
    EXPECT_TRUE(Log::contains("missing file a.png"));
    ASSERT_EQ(Log::captured().size(), 1u);
    EXPECT_EQ(Log::captured()[0].level, LogLevel::Warning);
    Log::setEcho(true);
}

// What captured() hands out is a copy taken under the capture's lock: a thread that logs while
// another reads it (the picture writer while a test or the monkey checks the log) changes
// neither the copy nor its reading.
TEST(Log, TheCaptureReadIsACopyThatLinesWrittenMeanwhileLeaveAlone) {
    Log::setEcho(false);
    Log::clearCaptured();
    logError("first");
    // The const reference keeps the returned copy alive to the end of the test.
    const std::vector<LogLine>& seen = Log::captured();
    logError("second");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "first");
    EXPECT_EQ(Log::firstCapturedAtLeast(LogLevel::Error)->text, "first");
    Log::clearCaptured();
    logInfo("only information");
    EXPECT_FALSE(Log::firstCapturedAtLeast(LogLevel::Warning).has_value());
    EXPECT_EQ(Log::firstCapturedAtLeast(LogLevel::Info)->text, "only information");

    // A writer thread and a reader side by side (the thread sanitizer watches this one).
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i) logInfo("from the writer %d", i);
        done = true;
    });
    std::size_t largest = 0;
    while (!done) largest = std::max(largest, Log::captured().size());
    // Joined first, so that the last line is certain to be written before it is looked for.
    writer.join();
    EXPECT_LE(largest, Log::kCaptureLimit);
    EXPECT_TRUE(Log::contains("from the writer 1999"));
    Log::clearCaptured();
    Log::setEcho(true);
}

TEST(Log, LevelNamesReadBackAndAnythingElseIsRefused) {
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        // Starts at a level other than the expected one, so a parse that reports success without
        // storing anything is caught.
        LogLevel read = level == LogLevel::Error ? LogLevel::Debug : LogLevel::Error;
        EXPECT_TRUE(parseLogLevel(logLevelName(level), read)) << logLevelName(level);
        EXPECT_EQ(read, level);
    }
    for (const char* wrong : {"", "Info", "warn", "errors", " debug", "info\n"}) {
        LogLevel untouched = LogLevel::Warning;
        EXPECT_FALSE(parseLogLevel(wrong, untouched)) << "'" << wrong << "'";
        EXPECT_EQ(untouched, LogLevel::Warning);
    }
}
