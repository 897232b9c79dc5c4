/*
 * Turns PNG bytes into straight-alpha RGBA and back, and converts such pixels in place. decodePng
 * checks the signature, tries the libdeflate route for common pictures where it is built in, and
 * hands everything that route declines to decodePngWithLibpng. There libpng pulls its input
 * through a memory reader and reports errors by a long jump back into the calling function.
 * Encoding goes the other way, into a temporary file that takes the final name only after it has
 * been closed without error. The alpha and row helpers work on bare byte vectors and keep no
 * state.
 */
#include "engine/render/png_io.h"

#include <png.h>
#include <unistd.h>
#ifdef ENGINE_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/temporary_files.h"

namespace engine {
namespace {

// A cursor over bytes it does not own, so the caller's buffer must outlive the libpng read.
struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // png_error jumps away and does not return, so a short buffer never reaches the copy. With 10
    // bytes left, a request for 12 ends the decode instead of reading past the end.
    if (reader->offset + length > reader->size) png_error(png, "truncated PNG data");
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

// libpng requires its error handler not to return. The message is copied into the caller's string
// first, because the jump goes straight to the setjmp branch, which only fills in a text of its
// own when the string is empty.
void raiseError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error) *error = message;
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

#ifdef ENGINE_HAVE_LIBDEFLATE

// Each byte is widened to unsigned before the shift, since shifting a promoted int by 24 could
// reach the sign bit. The bytes 0, 0, 1, 0 give 256.
uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Picks whichever of left (a), up (b) and upper left (c) lies nearest to a + b - c. For 10, 20 and
// 12 the estimate is 18, the distances are 8, 2 and 6, and 20 is chosen. Ties go to a, then b; the
// encoder used the same order, so changing it would corrupt pixels.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// Undoes one row's filter in place: `row` holds the filtered bytes, `above` the row above as
// decoded (nullptr for the first row), `bpp` bytes a pixel. False for an unknown filter.
bool unfilterRow(int filter, uint8_t* row, const uint8_t* above, size_t length, size_t bpp) {
    switch (filter) {
        case 0: return true;
        case 1:
            // The first pixel has no left neighbour and stays as it is. The loop must run
            // forwards, because row[i - bpp] has to be the decoded byte already; the sum wraps
            // modulo 256 as the filter demands.
            for (size_t i = bpp; i < length; ++i) row[i] = uint8_t(row[i] + row[i - bpp]);
            return true;
        case 2:
            // The row above the first one counts as zeros, so there is nothing to add.
            if (above)
                for (size_t i = 0; i < length; ++i) row[i] = uint8_t(row[i] + above[i]);
            return true;
        case 3:
            for (size_t i = 0; i < length; ++i) {
                const int left = i >= bpp ? row[i - bpp] : 0, up = above ? above[i] : 0;
                // The sum is taken in int, so it keeps its ninth bit: 200 and 100 average to 150,
                // where byte arithmetic would give 22.
                row[i] = uint8_t(row[i] + ((left + up) >> 1));
            }
            return true;
        case 4:
            for (size_t i = 0; i < length; ++i) {
                const int left = i >= bpp ? row[i - bpp] : 0, up = above ? above[i] : 0;
                const int upLeft = above && i >= bpp ? above[i - bpp] : 0;
                row[i] = uint8_t(row[i] + paeth(left, up, upLeft));
            }
            return true;
        default: return false;
    }
}

// The pictures the pack is made of (8-bit RGBA or RGB, not interlaced, every chunk whole and its
// checksum right), decoded without libpng: its inflate copies long runs a byte at a time, and
// flat art is mostly long runs, so libdeflate inflates these an order of magnitude faster.
// Anything else, or anything amiss, is left to libpng (false, `image` untouched), which then
// decodes it or says what is wrong, as before.
bool decodeCommonPng(const uint8_t* data, size_t size, Image& image, int largestSide) {
    // Starts behind the eight signature bytes, which decodePng has already checked; with a shorter
    // buffer the subtraction below would wrap round.
    size_t at = 8;
    uint32_t width = 0, height = 0;
    int channels = 0;
    std::vector<uint8_t> compressed;
    bool ended = false;
    while (!ended) {
        if (size - at < 12) return false;
        const uint32_t length = bigEndian32(data + at);
        // Each chunk has 12 bytes around its body: length, type and checksum. Subtracting on the
        // right, after the check for 12 remaining bytes, avoids the overflow that adding to a huge
        // length could cause, and keeps `at` from passing `size`.
        if (length > size - at - 12) return false;
        const uint8_t* type = data + at + 4;
        const uint8_t* body = data + at + 8;
        // The checksum covers the four type bytes and the body, but not the length field.
        if (libdeflate_crc32(0, type, size_t(length) + 4) != bigEndian32(body + length)) return false;
        const bool first = at == 8;
        // The header has to be the first chunk and may not come again, so width, height and
        // channels are set once, before any pixel data is collected.
        if (first != (std::memcmp(type, "IHDR", 4) == 0)) return false;
        if (first) {
            if (length != 13) return false;
            width = bigEndian32(body);
            height = bigEndian32(body + 4);
            const int depth = body[8], colorType = body[9];
            if (depth != 8 || (colorType != 6 && colorType != 2) || body[10] != 0 || body[11] != 0 || body[12] != 0)
                return false;
            // The size is refused before the buffers below are sized from it. libpng then reads
            // the header again and words the error.
            if (width == 0 || height == 0 || largestSide <= 0 || width > uint32_t(largestSide) ||
                height > uint32_t(largestSide))
                return false;
            channels = colorType == 6 ? 4 : 3;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The compressed stream may be cut at any byte between chunks, so the pieces are
            // joined before inflating.
            compressed.insert(compressed.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        } else if (std::memcmp(type, "tRNS", 4) == 0 || !(type[0] & 0x20)) {
            return false;  // a transparent colour, or a critical chunk these pictures do not have
        }
        at += size_t(length) + 12;
    }
    if (compressed.empty()) return false;
    // Each row is stored as one filter byte followed by its pixels: an RGB picture 5 wide has a
    // stride of 15 and takes 16 bytes a row.
    const size_t stride = size_t(width) * size_t(channels);
    std::vector<uint8_t> raw(size_t(height) * (stride + 1));
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    if (!inflater) return false;
    size_t produced = 0;
    const libdeflate_result result =
        libdeflate_zlib_decompress(inflater, compressed.data(), compressed.size(), raw.data(), raw.size(), &produced);
    libdeflate_free_decompressor(inflater);
    // A stream that inflates to fewer bytes than the header promises still reports success, so the
    // produced length is compared too.
    if (result != LIBDEFLATE_SUCCESS || produced != raw.size()) return false;

    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    const uint8_t* above = nullptr;
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = raw.data() + size_t(y) * (stride + 1);
        if (!unfilterRow(row[0], row + 1, above, stride, size_t(channels))) return false;
        // The next row is unfiltered against these decoded bytes, still in the picture's own
        // channel count, which is why the expansion to RGBA goes to a separate buffer.
        above = row + 1;
        uint8_t* out = pixels.data() + size_t(y) * width * 4;
        if (channels == 4) {
            std::memcpy(out, row + 1, stride);
        } else {
            for (uint32_t x = 0; x < width; ++x) {
                out[x * 4] = row[1 + x * 3];
                out[x * 4 + 1] = row[2 + x * 3];
                out[x * 4 + 2] = row[3 + x * 3];
                out[x * 4 + 3] = 255;
            }
        }
    }
    // Nothing is written to `image` before this point, which is what lets a failed attempt fall
    // through to libpng.
    image.width = int(width);
    image.height = int(height);
    image.rgba = std::move(pixels);
    return true;
}

#endif

}  // namespace

bool decodePng(const uint8_t* data, size_t size, Image& image, std::string& error, int largestSide) {
    image = Image{};
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
#ifdef ENGINE_HAVE_LIBDEFLATE
    if (decodeCommonPng(data, size, image, largestSide)) return true;
#endif
    return decodePngWithLibpng(data, size, image, error, largestSide);
}

bool decodePngWithLibpng(const uint8_t* data, size_t size, Image& image, std::string& error, int largestSide) {
    image = Image{};
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, raiseError, ignoreWarning);
    if (!png) { error = "out of memory"; return false; }
    png_infop info = png_create_info_struct(png);
    if (!info) { png_destroy_read_struct(&png, nullptr, nullptr); error = "out of memory"; return false; }

    MemoryReader reader{data, size, 0};
    // Both vectors are declared before setjmp, so a jump out of libpng does not skip their
    // destructors; the return in the error branch releases them.
    std::vector<png_bytep> rows;
    std::vector<uint8_t> pixels;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (error.empty()) error = "broken PNG data";
        return false;
    }
    png_set_read_fn(png, &reader, readFromMemory);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (width == 0 || height == 0) png_error(png, "the image has no pixels");
    if (largestSide <= 0 || width > png_uint_32(largestSide) || height > png_uint_32(largestSide)) {
        // The text is built with its temporaries gone by the end of the statement, and only then
        // comes the jump, which would not destroy them.
        error = "the image is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels, larger than the largest texture (" + std::to_string(largestSide) + " a side)";
        png_longjmp(png, 1);
    }
    int colorType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    // These steps bring every colour type to four 8-bit channels. `colorType` stays the type in
    // the file, so a palette picture without transparency still gets its opaque alpha from the
    // filler, while one with tRNS gets its alpha from that chunk.
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The row pointers below are spaced four bytes a pixel, so any other row length would make
    // libpng write across rows.
    if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected pixel layout");

    pixels.resize(size_t(width) * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + size_t(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);

    image.width = int(width);
    image.height = int(height);
    image.rgba = std::move(pixels);
    return true;
}

bool decodePngFile(const std::string& path, Image& image, std::string& error, int largestSide) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open file";
        image = Image{};
        return false;
    }
    // An empty file gives an empty vector, which decodePng turns away by its size before looking
    // at the data.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodePng(bytes.data(), bytes.size(), image, error, largestSide);
}

bool encodePngFile(const std::string& path, const Image& image, std::string& error) {
    // The row pointers are computed from width and height, so a buffer of another size would be
    // read out of bounds.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        error = "no pixels to write";
        return false;
    }
    // Each write has a temporary of its own, so that two writes of one path (a second save
    // started while the first still runs, or another process saving into the same folder) never
    // share a half-written file.
    TemporaryFile made;
    std::string reason;
    if (!createTemporaryBeside(path, made, reason)) {
        error = "cannot create file: " + reason;
        return false;
    }
    const std::string& temporary = made.path;
    // From here the stream owns the descriptor, and fclose closes both. If fdopen fails, the
    // descriptor is still ours to close, after errno has been read.
    FILE* file = ::fdopen(made.fd, "wb");
    if (!file) {
        error = "cannot create file: " + std::string(std::strerror(errno));
        ::close(made.fd);
        std::remove(temporary.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, raiseError, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        if (png) png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        std::remove(temporary.c_str());
        error = "out of memory";
        return false;
    }
    std::vector<png_bytep> rows(image.height);
    // Any libpng write error lands here; the half-written temporary is removed and the file at
    // `path` is left as it was.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::remove(temporary.c_str());
        if (error.empty()) error = "PNG write failed";
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        rows[y] = const_cast<png_bytep>(image.rgba.data() + size_t(y) * image.width * 4);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only now, so a full disk can show up first in either call.
    // fclose runs even when the flush failed, so the stream is released.
    bool flushed = std::fflush(file) == 0;
    bool closed = std::fclose(file) == 0;
    if (!flushed || !closed) {
        std::remove(temporary.c_str());
        error = "cannot finish writing file";
        return false;
    }
    std::error_code ec;
    // The last step, so a failure before it leaves the old file in place.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        error = "cannot replace file: " + ec.message();
        return false;
    }
    return true;
}

void premultiplyAlpha(std::vector<uint8_t>& rgba) {
    // Every texture is premultiplied as it is decoded, so this runs over every pixel of every
    // picture a scene loads. (v * 0x8081) >> 23 is v / 255 exactly for every v up to 255 * 255 + 127.
    uint8_t* p = rgba.data();
    // Rounded down to whole pixels, so stray bytes at the end are left alone.
    const size_t n = rgba.size() / 4 * 4;
    for (size_t i = 0; i < n; i += 4) {
        const unsigned a = p[i + 3];
        if (a == 255) continue;
        if (a == 0) {
            p[i] = p[i + 1] = p[i + 2] = 0;
            continue;
        }
        // Adding 127 rounds to the nearest value: 200 at alpha 128 is 25600 + 127, and divided by
        // 255 that gives 100.
        p[i] = uint8_t(((p[i] * a + 127) * 0x8081u) >> 23);
        p[i + 1] = uint8_t(((p[i + 1] * a + 127) * 0x8081u) >> 23);
        p[i + 2] = uint8_t(((p[i + 2] * a + 127) * 0x8081u) >> 23);
    }
}

// The inverse of premultiplyAlpha only up to rounding: 100 at alpha 128 comes back as 199, not
// 200. Colour under zero alpha cannot be recovered and becomes black.
void unpremultiplyAlpha(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;
        if (a == 0) {
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
            continue;
        }
        // A colour larger than its alpha, which premultiplied data should not hold, would pass
        // 255: 200 at alpha 100 gives 510 and is clamped.
        for (int c = 0; c < 3; ++c) rgba[i + c] = uint8_t(std::min(255u, (rgba[i + c] * 255u + a / 2) / a));
    }
}

// Swaps rows from both ends through one spare row. The middle row of an odd height stays put: with
// 5 rows, 0 and 4 are swapped, then 1 and 3.
void flipRows(std::vector<uint8_t>& rgba, int width, int height) {
    size_t stride = size_t(width) * 4;
    std::vector<uint8_t> row(stride);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + size_t(y) * stride;
        uint8_t* b = rgba.data() + size_t(height - 1 - y) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

}  // namespace engine
