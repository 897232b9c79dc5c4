// PNG decoding and encoding with libpng, RGBA 8 bits a channel, rows top first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // straight alpha unless a function says otherwise
};

// The widest and tallest image decoded by default: as large as the renderer's textures go on the
// devices the game targets. Pictures beyond it could not be drawn anyway.
constexpr int kLargestImageSide = 4096;

// Decodes any PNG (palette, grey, 16-bit, with or without alpha) into RGBA8. An image wider or
// taller than `largestSide` is refused from its header, before any pixel memory is taken. On
// failure returns false and sets `error`; `image` is left empty. Where the engine is built with
// libdeflate, 8-bit RGBA and RGB pictures (all of the pack's) are inflated by it, many times
// faster than by libpng's zlib on flat art; the pixels are the same.
bool decodePng(const uint8_t* data, size_t size, Image& image, std::string& error,
               int largestSide = kLargestImageSide);
// The same through libpng alone: what decodePng falls back to, and its tests' reference.
bool decodePngWithLibpng(const uint8_t* data, size_t size, Image& image, std::string& error,
                         int largestSide = kLargestImageSide);
bool decodePngFile(const std::string& path, Image& image, std::string& error,
                   int largestSide = kLargestImageSide);

// Writes RGBA8 (straight alpha) as a PNG with an alpha channel. The file is written to a
// temporary name of its own and renamed, so a reader never sees half a file and concurrent
// writes of one path do not disturb each other (the last rename wins); false + `error` on
// failure.
bool encodePngFile(const std::string& path, const Image& image, std::string& error);

// Converts between straight and premultiplied alpha in place.
void premultiplyAlpha(std::vector<uint8_t>& rgba);
void unpremultiplyAlpha(std::vector<uint8_t>& rgba);

// Reverses the row order (GL reads bottom row first).
void flipRows(std::vector<uint8_t>& rgba, int width, int height);

}  // namespace engine
