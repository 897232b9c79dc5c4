// Fonts: glyph bitmaps of every pixel format FreeType hands back are read within their rows.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/font.h"
#include "gl_fixture.h"

namespace engine::testing {
namespace {

// A one-glyph bitmap font ("A" is an 8 x 8 hollow box) in the text format FreeType reads; its
// glyphs come back one bit a pixel.
const char* kBoxFont =
    "STARTFONT 2.1\n"
    "FONT -test-box-medium-r-normal--8-80-75-75-c-80-iso10646-1\n"
    "SIZE 8 75 75\n"
    "FONTBOUNDINGBOX 8 8 0 0\n"
    "STARTPROPERTIES 2\n"
    "FONT_ASCENT 8\n"
    "FONT_DESCENT 0\n"
    "ENDPROPERTIES\n"
    "CHARS 1\n"
    "STARTCHAR A\n"
    "ENCODING 65\n"
    "SWIDTH 500 0\n"
    "DWIDTH 8 0\n"
    "BBX 8 8 0 0\n"
    "BITMAP\n"
    "FF\n81\n81\n81\n81\n81\n81\nFF\n"
    "ENDCHAR\n"
    "ENDFONT\n";

using FontTest = GLTest;

TEST_F(FontTest, OneBitBitmapFontIsReadBitByBit) {
    const std::string path = outputDir() + "/box-font.bdf";
    std::ofstream(path) << kBoxFont;
    Font* font = Font::load(path, 8);
    ASSERT_TRUE(font) << "the bitmap font loads at its own size";
    Image image = font->render("A");
    ASSERT_EQ(image.width, 8);
    ASSERT_EQ(image.height, 8);
    auto alpha = [&](int x, int y) { return image.rgba[(size_t(y) * image.width + x) * 4 + 3]; };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(alpha(i, 0), 255) << "top edge " << i;
        EXPECT_EQ(alpha(i, 7), 255) << "bottom edge " << i;
        EXPECT_EQ(alpha(0, i), 255) << "left edge " << i;
        EXPECT_EQ(alpha(7, i), 255) << "right edge " << i;
    }
    for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 7; ++x) EXPECT_EQ(alpha(x, y), 0) << "inside " << x << "," << y;
}

}  // namespace
}  // namespace engine::testing
