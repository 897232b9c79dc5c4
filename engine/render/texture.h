// Textures: premultiplied RGBA images on the GPU, and the cache that loads each PNG file once.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Texture2D : public Ref {
public:
    // Uploads premultiplied RGBA pixels, rows top first (row 0 becomes v = 0). Null when the
    // size is not positive or the GPU refuses it.
    static Texture2D* createWithPixels(int width, int height, const uint8_t* rgbaPremultiplied);
    // An empty texture of the given size (for render targets): transparent black.
    static Texture2D* createEmpty(int width, int height);
    // A shared 1 x 1 opaque white texture, used for solid colour quads.
    static Texture2D* white();

    ~Texture2D() override;

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return Size(float(width_), float(height_)); }
    uint32_t name() const { return name_; }
    // The file it was loaded from, empty for made textures.
    const std::string& fileName() const { return fileName_; }

    // Replaces the pixels (same convention as createWithPixels); the size may change.
    void updatePixels(int width, int height, const uint8_t* rgbaPremultiplied);

private:
    friend class TextureCache;
    Texture2D() = default;
    int width_ = 0, height_ = 0;
    uint32_t name_ = 0;
    std::string fileName_;
};

// Loads textures from PNG files by name. A file is decoded once; later loads of the same name
// return the cached texture. A missing or broken file gives nullptr and one log line naming it.
class TextureCache {
public:
    static TextureCache& shared();

    // Turns a file name into the path to open; every drawing loader (images, fonts, particle
    // files) goes through it. The default returns the name unchanged; the host installs the
    // file search order of the platform layer.
    using PathResolver = std::function<std::string(const std::string& fileName)>;
    void setPathResolver(PathResolver resolver);
    std::string resolve(const std::string& fileName) const;

    Texture2D* load(const std::string& fileName);
    // Decodes a PNG held in memory and caches it under `key`.
    Texture2D* loadFromMemory(const std::string& key, const uint8_t* data, size_t size);
    Texture2D* find(const std::string& fileName) const;
    // Drops one cached file (it is decoded again on the next load), or all of them; a file
    // that failed is forgotten too, so the next load tries it again.
    void remove(const std::string& fileName);
    void removeAll();
    size_t size() const { return textures_.size(); }

private:
    PathResolver resolver_;
    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::set<std::string> failed_;  // names that could not be loaded: tried and reported once
};

}  // namespace engine
