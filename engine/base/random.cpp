/*
 * Keeps one generator for the whole process. unit and range draw from the same stream as next, so
 * a seeded run repeats only if the draws come in the same order.
 */
#include "engine/base/random.h"

namespace engine {
namespace {

// xorshift128+ style generator with a splitmix64 seeder: fast, and good enough for a game.
struct Generator {
    uint64_t s0 = 0x9E3779B97F4A7C15ull, s1 = 0xBF58476D1CE4E5B9ull;

    static uint64_t splitmix(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    void seed(uint32_t seed) {
        // The two mixed words always differ, so the state is never all zero, where the generator
        // would stick.
        uint64_t x = seed;
        s0 = splitmix(x);
        s1 = splitmix(x);
    }
    uint32_t next() {
        uint64_t a = s0, b = s1;
        s0 = b;
        a ^= a << 23;
        s1 = a ^ b ^ (a >> 17) ^ (b >> 26);
        return static_cast<uint32_t>((s1 + b) >> 32);
    }
};

Generator& generator() {
    static Generator g;
    return g;
}

}  // namespace

void Random::seed(uint32_t seed) { generator().seed(seed); }
uint32_t Random::next() { return generator().next(); }
double Random::unit() { return static_cast<double>(next()) / 4294967296.0; }

int32_t Random::range(int32_t low, int32_t high) {
    // No number is drawn here, so the stream does not advance.
    if (high <= low) return low;
    // Needs 64 bits: the full int32 range spans 2^32 values. For range(1, 6) the span is 6, and a
    // draw of 20 gives 1 + 20 % 6 = 3.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
    return static_cast<int32_t>(low + static_cast<int64_t>(next() % span));
}

}  // namespace engine
