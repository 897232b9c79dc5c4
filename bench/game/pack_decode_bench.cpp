// Decoding the whole asset pack as a scene change does: every picture decoded to RGBA, then
// premultiplied. The two steps are timed apart in the same rounds (the median of seven), so
// that the premultiply step reads as a share of the decode it follows: what premultiplying the
// pictures when the pack is built would save at run time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/png_io.h"

namespace {

using Clock = std::chrono::steady_clock;

// An odd count gives the median a true middle: of seven sorted samples it takes index 3, with
// three on either side.
constexpr int kRounds = 7;

// One picture as it lies on disk: `bytes` is the still encoded PNG, and `name` only serves the
// error message when decoding fails.
struct PackPicture {
    std::string name;
    std::string bytes;
};

// Reads every file into memory before any clock starts, so that the timed decode does no disk
// work. The extension is compared exactly, so a file ending in ".PNG" is passed over.
std::vector<PackPicture> packPictures() {
    std::vector<PackPicture> pictures;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GAME_ASSET_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        pictures.push_back({entry.path().filename().string(),
                            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
    }
    return pictures;
}

// Takes its own copy, so sorting leaves the caller's samples in the order they were measured. No
// samples give 0.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

void BM_PackDecode(benchmark::State& state) {
    const std::vector<PackPicture> pictures = packPictures();
    if (pictures.empty()) return state.SkipWithError("no pictures in the pack");
    std::vector<double> decodeMs, premultiplyMs;
    size_t pixels = 0, withTranslucency = 0;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            // New images each round, because premultiplying changes the decoded pixels in place
            // and would otherwise be applied again to its own result. The vector is made before
            // the clock starts.
            std::vector<engine::Image> images(pictures.size());
            Clock::time_point start = Clock::now();
            for (size_t i = 0; i < pictures.size(); ++i) {
                std::string error;
                const auto* data = reinterpret_cast<const uint8_t*>(pictures[i].bytes.data());
                if (!engine::decodePng(data, pictures[i].bytes.size(), images[i], error))
                    return state.SkipWithError((pictures[i].name + ": " + error).c_str());
            }
            decodeMs.push_back(msSince(start));
            start = Clock::now();
            for (engine::Image& image : images) engine::premultiplyAlpha(image.rgba);
            premultiplyMs.push_back(msSince(start));
            // Counted in the first round only, or seven rounds would give seven times the pixels.
            // Both clocks have been read by now, so the counting is not part of either time.
            if (round == 0) {
                for (const engine::Image& image : images) {
                    pixels += image.rgba.size() / 4;
                    bool translucent = false;
                    // Byte 3 is the first pixel's alpha and each step of 4 goes to the next
                    // pixel's; the scan ends at the first alpha below 255.
                    for (size_t p = 3; p < image.rgba.size() && !translucent; p += 4) translucent = image.rgba[p] != 255;
                    withTranslucency += translucent;
                }
            }
        }
    }
    const double decode = median(decodeMs), premultiply = median(premultiplyMs);
    std::printf("pack decode: %zu pictures (%zu with translucent pixels), %.1f Mpx: decode %.1f ms, premultiply "
                "%.1f ms, premultiply share %.3f of decode and premultiply\n",
                pictures.size(), withTranslucency, double(pixels) / 1e6, decode, premultiply,
                premultiply / (decode + premultiply));
    std::fflush(stdout);
    state.counters["decode_ms"] = decode;
    state.counters["premultiply_ms"] = premultiply;
    state.counters["premultiply_share"] = premultiply / (decode + premultiply);
}
// One iteration is enough, as the rounds repeat the work inside it. The time the library itself
// reports therefore covers all seven rounds and the counting; the medians are in the counters.
BENCHMARK(BM_PackDecode)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
