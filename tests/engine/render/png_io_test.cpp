// PNG decoding: images larger than a texture can be are refused from their header.
#include <gtest/gtest.h>
#include <zlib.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/png_io.h"
#include "gl_fixture.h"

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
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = ::fork();
        if (child == 0) {
            int failed = 0;
            for (int i = 0; i < kSaves; ++i) {
                std::string error;
                failed += encodePngFile(path, image, error) ? 0 : 1;
            }
            ::_exit(failed > 0 ? 1 : 0);
        }
        ASSERT_GT(child, 0);
        children.push_back(child);
    }
    int failedProcesses = 0;
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        failedProcesses += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
    }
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
