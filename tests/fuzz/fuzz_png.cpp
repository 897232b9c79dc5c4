// Feeds arbitrary bytes to the PNG decoder: it decodes to a consistent RGBA image within the
// largest texture side, or refuses with a reason.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/png_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    engine::Image image;
    std::string error;
    if (!engine::decodePng(bytes, size, image, error)) {
        if (error.empty() || !image.rgba.empty()) __builtin_trap();
        return 0;
    }
    if (image.width <= 0 || image.height <= 0 || image.width > engine::kLargestImageSide ||
        image.height > engine::kLargestImageSide ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
        __builtin_trap();
    engine::premultiplyAlpha(image.rgba);
    engine::flipRows(image.rgba, image.width, image.height);
    return 0;
}
