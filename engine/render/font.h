// TrueType text through FreeType: a font file at a pixel size turned into a coverage image.
#pragma once

#include <memory>
#include <string>

#include "engine/render/png_io.h"

namespace engine {

class Font {
public:
    // Loads the font (path resolved through the texture cache's resolver) at `pixelSize`
    // (one design unit per pixel). Fonts are cached by file and size. Null and one log line
    // naming the file when it is missing or not a font.
    static Font* load(const std::string& fileName, int pixelSize);
    // The same from the bytes of a font file, not cached; `name` names it in log lines.
    static std::unique_ptr<Font> fromBytes(std::string bytes, const std::string& name, int pixelSize);
    ~Font();

    // Lays out UTF-8 text on lines split at '\n' (each line centred) and renders it white with
    // premultiplied coverage as alpha. Empty text gives a 0 x 0 image.
    Image render(const std::string& text) const;

    int lineHeight() const { return lineHeight_; }

private:
    Font() = default;
    std::string fileName_;
    std::string data_;  // FreeType reads the face from this buffer for the font's lifetime
    void* face_ = nullptr;
    int ascender_ = 0, descender_ = 0, lineHeight_ = 0;
};

}  // namespace engine
