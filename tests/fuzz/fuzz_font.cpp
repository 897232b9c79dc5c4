// Feeds arbitrary bytes to the font loader as a font file and renders a short text with it:
// glyphs of any pixel format are read within their bitmaps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/log.h"
#include "engine/render/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    engine::Log::setEcho(false);
    std::unique_ptr<engine::Font> font =
        engine::Font::fromBytes(std::string(reinterpret_cast<const char*>(bytes), size), "fuzz.ttf", 8 + size % 24);
    if (font) {
        engine::Image image = font->render("Ab 09\nxyz");
        if (image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) __builtin_trap();
    }
    engine::Log::clearCaptured();
    return 0;
}
