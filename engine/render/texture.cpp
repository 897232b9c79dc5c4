#include "engine/render/texture.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/png_io.h"

namespace engine {

namespace {

// The largest texture side this renderer uploads: what the GL allows, at most kLargestImageSide.
// Asked once; before any context exists the default stands.
int largestTextureSide() {
    static int side = 0;
    if (side == 0) {
        GLint reported = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &reported);
        if (glGetError() != GL_NO_ERROR || reported <= 0) return kLargestImageSide;
        side = std::min<int>(reported, kLargestImageSide);
    }
    return side;
}

}  // namespace

Texture2D* Texture2D::createWithPixels(int width, int height, const uint8_t* rgbaPremultiplied) {
    if (width <= 0 || height <= 0) return nullptr;
    auto* texture = new Texture2D();
    glGenTextures(1, &texture->name_);
    if (!texture->name_) {
        delete texture;
        return nullptr;
    }
    glBindTexture(GL_TEXTURE_2D, texture->name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture->updatePixels(width, height, rgbaPremultiplied);
    return texture;
}

Texture2D* Texture2D::createEmpty(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<uint8_t> clear(size_t(width) * height * 4, 0);
    return createWithPixels(width, height, clear.data());
}

Texture2D* Texture2D::white() {
    // Made on first use in the current context and kept for the process.
    static Texture2D* shared = [] {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        return createWithPixels(1, 1, pixel);
    }();
    return shared;
}

Texture2D::~Texture2D() {
    if (name_) glDeleteTextures(1, &name_);
}

void Texture2D::updatePixels(int width, int height, const uint8_t* rgbaPremultiplied) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaPremultiplied);
}

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

void TextureCache::setPathResolver(PathResolver resolver) { resolver_ = std::move(resolver); }

std::string TextureCache::resolve(const std::string& fileName) const {
    if (resolver_) {
        std::string path = resolver_(fileName);
        if (!path.empty()) return path;
    }
    return fileName;
}

Texture2D* TextureCache::find(const std::string& fileName) const {
    auto it = textures_.find(fileName);
    return it == textures_.end() ? nullptr : it->second.get();
}

Texture2D* TextureCache::load(const std::string& fileName) {
    if (fileName.empty()) {
        logError("image file name is empty");
        return nullptr;
    }
    if (Texture2D* cached = find(fileName)) return cached;
    if (failed_.count(fileName)) return nullptr;
    Image image;
    std::string error;
    const std::optional<std::string> bytes = FileUtils::instance().tryReadFile(resolve(fileName));
    if (!bytes) error = "cannot open file";
    if (!bytes || !decodePng(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), image, error,
                             largestTextureSide())) {
        logError("image \"%s\" could not be loaded: %s", fileName.c_str(), error.c_str());
        failed_.insert(fileName);
        return nullptr;
    }
    premultiplyAlpha(image.rgba);
    Texture2D* texture = Texture2D::createWithPixels(image.width, image.height, image.rgba.data());
    if (!texture) {
        logError("image \"%s\" could not be uploaded", fileName.c_str());
        failed_.insert(fileName);
        return nullptr;
    }
    texture->fileName_ = fileName;
    textures_[fileName] = RefPtr<Texture2D>::adopt(texture);
    return texture;
}

Texture2D* TextureCache::loadFromMemory(const std::string& key, const uint8_t* data, size_t size) {
    if (Texture2D* cached = find(key)) return cached;
    Image image;
    std::string error;
    if (!data || !decodePng(data, size, image, error, largestTextureSide())) {
        logError("image \"%s\" could not be decoded: %s", key.c_str(), error.empty() ? "no data" : error.c_str());
        return nullptr;
    }
    premultiplyAlpha(image.rgba);
    Texture2D* texture = Texture2D::createWithPixels(image.width, image.height, image.rgba.data());
    if (!texture) return nullptr;
    texture->fileName_ = key;
    textures_[key] = RefPtr<Texture2D>::adopt(texture);
    return texture;
}

void TextureCache::remove(const std::string& fileName) {
    textures_.erase(fileName);
    failed_.erase(fileName);
}
void TextureCache::removeAll() {
    textures_.clear();
    failed_.clear();
}

}  // namespace engine
