// PNG decoding: images larger than a texture can be are refused from their header; the fast
// path for the pack's kind of picture gives libpng's pixels for every filter and every picture of
// the pack, and leaves what it does not take, or a damaged file, to libpng.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/png_io.h"
#include "gl_fixture.h"
#include "tests/support/side_by_side.h"

namespace engine::testing {
namespace {

std::vector<uint8_t> encodedSquare(int side) {
    Image image;
    image.width = image.height = side;
    image.rgba.assign(size_t(side) * side * 4, 200);
    const std::string path = outputDir() + "/square.png";
    std::string error;
    EXPECT_TRUE(encodePngFile(path, image, error)) << error;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes a new width and height into the IHDR chunk (right after the signature) and its CRC.
void declareSize(std::vector<uint8_t>& png, uint32_t width, uint32_t height) {
    auto put32 = [&png](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = uint8_t(v >> (24 - 8 * i));
    };
    put32(16, width);
    put32(20, height);
    put32(29, uint32_t(crc32(0, png.data() + 12, 17)));  // over "IHDR" and its 13 data bytes
}

// Every colour value at every alpha, premultiplied: each channel is round(value * alpha / 255)
// (halves down), a clear pixel is black, an opaque one is left as it is.
TEST(PremultiplyTest, EveryValueAtEveryAlphaIsScaledAndRounded) {
    std::vector<uint8_t> rgba;
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned v = 0; v < 256; ++v) rgba.insert(rgba.end(), {uint8_t(v), uint8_t(255 - v), uint8_t(v / 2), uint8_t(a)});
    premultiplyAlpha(rgba);
    size_t i = 0;
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned v = 0; v < 256; ++v, i += 4) {
            const unsigned want[3] = {(v * a + 127) / 255, ((255 - v) * a + 127) / 255, (v / 2 * a + 127) / 255};
            for (int c = 0; c < 3; ++c) ASSERT_EQ(rgba[i + c], want[c]) << "value " << v << " alpha " << a << " channel " << c;
            ASSERT_EQ(rgba[i + 3], a);
        }
}

TEST(PngDecodeTest, ImagesUpToTheLargestSideDecodeAndLargerOnesAreRefused) {
    std::vector<uint8_t> png = encodedSquare(8);
    Image image;
    std::string error;
    EXPECT_TRUE(decodePng(png.data(), png.size(), image, error, 8)) << error;
    EXPECT_EQ(image.width, 8);

    EXPECT_FALSE(decodePng(png.data(), png.size(), image, error, 7));
    EXPECT_NE(error.find("larger than the largest texture"), std::string::npos) << error;
    EXPECT_TRUE(image.rgba.empty());
}

// A file of a few hundred bytes that declares 16384 x 16384 pixels would make the decoder ask for
// a gigabyte; it is refused from the header with the size in the message.
TEST(PngDecodeTest, AHugeDeclaredSizeIsRefusedBeforeDecoding) {
    const struct {
        uint32_t width, height;
    } cases[] = {{16384, 16384}, {kLargestImageSide + 1, 1}, {1, kLargestImageSide + 1}, {0x7fffffff, 0x7fffffff}};
    for (const auto& c : cases) {
        std::vector<uint8_t> png = encodedSquare(2);
        declareSize(png, c.width, c.height);
        Image image;
        std::string error;
        EXPECT_FALSE(decodePng(png.data(), png.size(), image, error)) << c.width << " x " << c.height;
        EXPECT_TRUE(image.rgba.empty());
        EXPECT_TRUE(error.find("larger than the largest texture") != std::string::npos ||
                    error.find("Invalid") != std::string::npos || error.find("invalid") != std::string::npos)
            << error;
    }
}

TEST(PngDecodeTest, AnImageAsLargeAsTheLimitStillDecodes) {
    std::vector<uint8_t> png = encodedSquare(4);
    Image image;
    std::string error;
    EXPECT_TRUE(decodePng(png.data(), png.size(), image, error, 4)) << error;
    EXPECT_EQ(image.rgba.size(), 4u * 4u * 4u);
}

// A PNG written by libpng with one filter for every row, RGBA or RGB, of a noisy picture with
// flat stretches (so that every filter meets both).
std::vector<uint8_t> encodedWithFilter(int filter, bool alpha, int width, int height) {
    struct Buffer {
        static void write(png_structp png, png_bytep bytes, png_size_t length) {
            auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
            out->insert(out->end(), bytes, bytes + length);
        }
        static void flush(png_structp) {}
    };
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the test picture";
        return {};
    }
    png_set_write_fn(png, &out, Buffer::write, Buffer::flush);
    const int channels = alpha ? 4 : 3;
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, 0, filter);
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t(width) * channels);
    uint32_t seed = 99;
    for (int y = 0; y < height; ++y) {
        for (size_t i = 0; i < row.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            row[i] = (y / 3 + int(i) / 7) % 2 ? uint8_t(seed >> 24) : uint8_t(40 + y);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

void expectSameAsLibpng(const std::vector<uint8_t>& png, const std::string& what) {
    Image fast, reference;
    std::string fastError, referenceError;
    const bool decoded = decodePng(png.data(), png.size(), fast, fastError);
    ASSERT_EQ(decoded, decodePngWithLibpng(png.data(), png.size(), reference, referenceError)) << what;
    EXPECT_EQ(fastError, referenceError) << what;
    EXPECT_EQ(fast.width, reference.width) << what;
    EXPECT_EQ(fast.height, reference.height) << what;
    EXPECT_TRUE(fast.rgba == reference.rgba) << what << ": the pixels differ";
}

TEST(PngDecodeTest, EveryFilterGivesLibpngsPixelsInRgbaAndRgb) {
    const struct {
        int filter;
        const char* name;
    } filters[] = {{PNG_FILTER_NONE, "none"}, {PNG_FILTER_SUB, "sub"},     {PNG_FILTER_UP, "up"},
                   {PNG_FILTER_AVG, "average"}, {PNG_FILTER_PAETH, "paeth"}, {PNG_ALL_FILTERS, "adaptive"}};
    for (const auto& f : filters)
        for (bool alpha : {true, false})
            expectSameAsLibpng(encodedWithFilter(f.filter, alpha, 37, 23),
                               std::string(f.name) + (alpha ? " RGBA" : " RGB"));
}

TEST(PngDecodeTest, EveryPictureOfThePackGivesLibpngsPixels) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GAME_ASSET_DIR)) {
        if (entry.path().extension() != ".png") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        expectSameAsLibpng(png, entry.path().filename().string());
        ++pictures;
    }
    EXPECT_GT(pictures, 100) << "the pack was not found";
}

// Damage the fast path must not swallow: a wrong checksum, a cut-off file, inflated data that does
// not fill the picture; each fails as libpng says, with libpng's message.
TEST(PngDecodeTest, DamagedFilesFailWithLibpngsMessage) {
    const std::vector<uint8_t> good = encodedWithFilter(PNG_ALL_FILTERS, true, 16, 16);
    ASSERT_GT(good.size(), 80u);
    std::vector<uint8_t> flipped = good;
    flipped[flipped.size() - 20] ^= 0x40;  // inside the last IDAT
    std::vector<uint8_t> cut(good.begin(), good.end() - 30);
    std::vector<uint8_t> shorter = encodedWithFilter(PNG_ALL_FILTERS, true, 16, 16);
    declareSize(shorter, 16, 17);  // one row more than the data holds
    for (const auto& [bytes, what] : {std::pair{flipped, "a flipped bit"}, std::pair{cut, "a cut-off file"},
                                      std::pair{shorter, "too little data"}}) {
        Image image;
        std::string error;
        EXPECT_FALSE(decodePng(bytes.data(), bytes.size(), image, error)) << what;
        EXPECT_FALSE(error.empty()) << what;
        EXPECT_TRUE(image.rgba.empty()) << what;
        expectSameAsLibpng(bytes, what);
    }
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// Processes saving one picture path at the same time each write a temporary of their own: every
// save succeeds, the picture left decodes whole, and no temporary is left beside it.
TEST(PngEncodeTest, ProcessesSavingOnePathNeverShareATemporary) {
    const std::string folder = outputDir() + "/shared-save-" + std::to_string(::getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/Image_Save.png";
    Image image;
    image.width = 256;
    image.height = 192;
    image.rgba.assign(size_t(image.width) * image.height * 4, 90);
    constexpr int kProcesses = 8, kSaves = 6;
    const int failedProcesses = test_support::failedSideBySide(kProcesses, [&](int) {
        bool ok = true;
        for (int i = 0; i < kSaves; ++i) {
            std::string error;
            ok = encodePngFile(path, image, error) && ok;
        }
        return ok;
    });
    EXPECT_EQ(failedProcesses, 0) << "processes with a failed save";
    Image saved;
    std::string error;
    EXPECT_TRUE(decodePngFile(path, saved, error)) << error;
    EXPECT_EQ(saved.width, 256);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "Image_Save.png");
    }
    EXPECT_EQ(files, 1);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::testing
