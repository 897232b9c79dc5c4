/*
 * Turns UTF-8 text into a white coverage image with FreeType. `load` keeps fonts in one cache
 * keyed by name and clamped size, and passes the file's bytes to `fromBytes`, which opens the face
 * and works out the line metrics. `render` goes through the characters twice with that face, first
 * to measure the lines and then to draw them. FreeType gives metrics and advances in 64ths of a
 * pixel, hence the `>> 6` wherever they are read.
 */
#include "engine/render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// The initialiser runs once, so a failure is logged once and not tried again; `load` and
// `fromBytes` test for null before going on.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) logError("FreeType could not be initialised");
        return l;
    }();
    return lib;
}

// Decodes UTF-8; an invalid byte becomes U+FFFD so broken text still shows something.
std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length: 0xE2 >> 4 is 0xE, so three bytes. A stray
        // continuation byte such as 0x82 gives 0.
        int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the text is refused here, which keeps the `text[i + k]`
        // reads below in range.
        if (length == 0 || i + length > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask drops the length marker: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
        char32_t code = length == 1 ? c : c & (0xFF >> (length + 1));
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(valid ? code : 0xFFFD);
        // After a bad sequence only its lead byte is skipped, so C3 41 gives U+FFFD and then 'A'.
        i += valid ? length : 1;
    }
    return out;
}

// Glyph bitmaps come as 8-bit grey from outline fonts and as one bit a pixel from bitmap fonts;
// other formats (colour glyphs, two or four bits) are not read, nor a bitmap whose rows are
// shorter than its width says.
bool readableBitmap(const FT_Bitmap& bitmap) {
    const unsigned rowBytes = unsigned(bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch);
    // A space has an empty bitmap; it counts as readable so that `render` draws nothing but still
    // moves the pen.
    if (bitmap.rows == 0 || bitmap.width == 0) return true;
    if (!bitmap.buffer) return false;
    switch (bitmap.pixel_mode) {
        case FT_PIXEL_MODE_GRAY: return bitmap.num_grays == 256 && rowBytes >= bitmap.width;
        // Rows are rounded up to whole bytes: a width of 10 needs 2.
        case FT_PIXEL_MODE_MONO: return rowBytes >= (bitmap.width + 7) / 8;
        default: return false;
    }
}

// The coverage 0..255 of one pixel of a readable bitmap, `row` counted from the top. A negative
// pitch stores the bottom row first.
uint8_t coverageAt(const FT_Bitmap& bitmap, unsigned row, unsigned col) {
    const unsigned rowBytes = unsigned(bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch);
    const unsigned stored = bitmap.pitch < 0 ? bitmap.rows - 1 - row : row;
    const unsigned char* line = bitmap.buffer + size_t(stored) * rowBytes;
    // The leftmost pixel is the highest bit: column 10 is in byte 1 under mask 0x20.
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (line[col / 8] & (0x80u >> (col % 8))) ? 255 : 0;
    return line[col];
}

}  // namespace

Font* Font::load(const std::string& fileName, int pixelSize) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<Font>> cache;
    // Clamped before the key is made, so sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(fileName, pixelSize);
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    if (!library()) return nullptr;

    std::optional<std::string> bytes = FileUtils::instance().tryReadFile(fileName);
    if (!bytes) {
        logError("font \"%s\" could not be loaded: cannot open file", fileName.c_str());
        return nullptr;
    }
    std::unique_ptr<Font> font = fromBytes(std::move(*bytes), fileName, pixelSize);
    // A failure is not cached, so the next ask reads the file and logs again.
    if (!font) return nullptr;
    Font* result = font.get();
    cache[key] = std::move(font);
    return result;
}

std::unique_ptr<Font> Font::fromBytes(std::string bytes, const std::string& name, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (!library()) return nullptr;
    std::unique_ptr<Font> font(new Font());
    // The bytes must be in `data_` before the face is opened: FreeType keeps the pointer it is
    // given and does not copy them.
    font->data_ = std::move(bytes);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library(), reinterpret_cast<const FT_Byte*>(font->data_.data()),
                           FT_Long(font->data_.size()), 0, &face) != 0) {
        logError("font \"%s\" could not be loaded: not a font file", name.c_str());
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) {
        // The face is not in `face_` yet, so the destructor would not release it.
        FT_Done_Face(face);
        logError("font \"%s\" has no size %d", name.c_str(), pixelSize);
        return nullptr;
    }
    font->face_ = face;
    font->fileName_ = name;
    font->ascender_ = int(face->size->metrics.ascender >> 6);
    // FreeType's descender is negative below the baseline; here it is kept positive. The shift
    // rounds downwards: -300 gives -5, stored as 5.
    font->descender_ = int(-(face->size->metrics.descender >> 6));
    // At least ascender plus descender, even when the font states a smaller line distance.
    font->lineHeight_ = std::max(int(face->size->metrics.height >> 6), font->ascender_ + font->descender_);
    return font;
}

Font::~Font() {
    // The members are destroyed after this body, so `data_` still exists while the face is closed.
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

Image Font::render(const std::string& text) const {
    Image image;
    FT_Face face = static_cast<FT_Face>(face_);
    if (!face || text.empty()) return image;

    // There is one line from the start, and "a\n" makes two: the empty last line still adds to the
    // height.
    std::vector<std::vector<char32_t>> lines(1);
    for (char32_t code : decodeUtf8(text)) {
        if (code == U'\n') lines.emplace_back();
        else lines.back().push_back(code);
    }
    // A character that cannot be loaded measures 0, as the drawing pass skips it without moving
    // the pen.
    auto advanceOf = [&](char32_t code) -> int {
        if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0) return 0;
        return int(face->glyph->advance.x >> 6);
    };
    std::vector<int> widths;
    int width = 0;
    for (const auto& line : lines) {
        int w = 0;
        for (char32_t code : line) w += advanceOf(code);
        widths.push_back(w);
        width = std::max(width, w);
    }
    int height = lineHeight_ * int(lines.size());
    // Text made only of line breaks has no width and also gives the empty image.
    if (width <= 0 || height <= 0) return image;
    if (width > kLargestImageSide || height > kLargestImageSide) {
        logWarning("font \"%s\": text of %d x %d pixels is larger than a texture and is not drawn",
                   fileName_.c_str(), width, height);
        return image;
    }
    image.width = width;
    image.height = height;
    image.rgba.assign(size_t(width) * height * 4, 0);

    for (size_t l = 0; l < lines.size(); ++l) {
        // In an image 100 wide, a line of 61 starts at 19.
        int penX = (width - widths[l]) / 2;
        int baseline = int(l) * lineHeight_ + ascender_;
        for (char32_t code : lines[l]) {
            if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) continue;
            FT_GlyphSlot glyph = face->glyph;
            // The face has a single glyph slot, overwritten by the next load, so the bitmap is
            // used up within this turn of the loop.
            const FT_Bitmap& bitmap = glyph->bitmap;
            if (!readableBitmap(bitmap)) {
                logWarning("font \"%s\": glyph U+%04X has an unsupported pixel format and is left out",
                           fileName_.c_str(), unsigned(code));
                // The pen still moves, because the measured width includes this glyph.
                penX += int(glyph->advance.x >> 6);
                continue;
            }
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                // `bitmap_top` counts upwards from the baseline: baseline 15 and top 12 put row 0
                // at y 3.
                int y = baseline - glyph->bitmap_top + int(row);
                if (y < 0 || y >= height) continue;
                for (unsigned col = 0; col < bitmap.width; ++col) {
                    int x = penX + glyph->bitmap_left + int(col);
                    // A glyph may reach left of the pen or past its advance; whatever falls
                    // outside the image is cut off.
                    if (x < 0 || x >= width) continue;
                    uint8_t coverage = coverageAt(bitmap, row, col);
                    uint8_t* p = image.rgba.data() + (size_t(y) * width + x) * 4;
                    // The larger coverage wins, so a glyph overlapping its neighbour does not
                    // erase it. Four equal channels are white already premultiplied.
                    uint8_t v = std::max(p[3], coverage);
                    p[0] = p[1] = p[2] = p[3] = v;
                }
            }
            penX += int(glyph->advance.x >> 6);
        }
    }
    return image;
}

}  // namespace engine
