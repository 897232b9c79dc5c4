#include "engine/render/texture.h"

#include <GLES2/gl2.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/image_preloader.h"
#include "engine/render/png_io.h"

namespace engine {

namespace {

// The largest texture side this renderer uploads: what the GL allows, at most kLargestImageSide.
// Asked once; before any context exists the default stands.
int largestTextureSide() {
    // Zero means not yet asked with success: a failed query returns the default without storing
    // it, so a later call asks again.
    static int side = 0;
    if (side == 0) {
        GLint reported = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &reported);
        if (glGetError() != GL_NO_ERROR || reported <= 0) return kLargestImageSide;
        side = std::min<int>(reported, kLargestImageSide);
    }
    return side;
}

// Every live texture, newest first: what a new context has to fill again.
Texture2D* firstLiveTexture = nullptr;
size_t liveTextureCount = 0;

// Reads a picture file through FileUtils and decodes it to premultiplied RGBA.
bool decodePictureFile(const std::string& fileName, Image& image, std::string& error) {
    const std::optional<std::string> bytes = FileUtils::instance().tryReadFile(fileName);
    if (!bytes) {
        error = "cannot open file";
        return false;
    }
    if (!decodePng(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), image, error,
                   largestTextureSide()))
        return false;
    // Half-transparent red 255, 0, 0, 128 becomes about 128, 0, 0, 128, the form premultiplied
    // blending expects.
    premultiplyAlpha(image.rgba);
    return true;
}

// These parameters belong to the bound texture, so bind it first. No mipmaps are uploaded, and
// GL's default minifying filter would leave the texture incomplete without them; OpenGL ES 2 also
// needs edge clamping for sides that are not powers of two.
void setSamplingParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

Texture2D::Texture2D() {
    nextLive_ = firstLiveTexture;
    if (firstLiveTexture) firstLiveTexture->previousLive_ = this;
    firstLiveTexture = this;
    ++liveTextureCount;
}

Texture2D::~Texture2D() {
    if (name_) glDeleteTextures(1, &name_);
    // Without a previous neighbour this texture is the head of the list, so the head moves on to
    // the next one.
    if (previousLive_) previousLive_->nextLive_ = nextLive_;
    else firstLiveTexture = nextLive_;
    if (nextLive_) nextLive_->previousLive_ = previousLive_;
    --liveTextureCount;
}

// The caller gets the reference the object starts with; nothing is autoreleased here. source_ is
// still Pixels with no copy stored, so callers add the copy or change the source.
Texture2D* Texture2D::make(int width, int height, const uint8_t* rgbaPremultiplied) {
    if (width <= 0 || height <= 0) return nullptr;
    auto* texture = new Texture2D();
    glGenTextures(1, &texture->name_);
    if (!texture->name_) {
        delete texture;
        return nullptr;
    }
    glBindTexture(GL_TEXTURE_2D, texture->name_);
    setSamplingParameters();
    // upload() and byteSize() read the size from these fields, so they are set first.
    texture->width_ = width;
    texture->height_ = height;
    texture->upload(rgbaPremultiplied);
    return texture;
}

Texture2D* Texture2D::createWithPixels(int width, int height, const uint8_t* rgbaPremultiplied) {
    Texture2D* texture = make(width, height, rgbaPremultiplied);
    if (!texture) return nullptr;
    // Made textures are small (text, a white pixel): a copy is the surest way back after a lost
    // context, since their owners may no longer have the pixels.
    if (rgbaPremultiplied) texture->sourceBytes_.assign(rgbaPremultiplied, rgbaPremultiplied + texture->byteSize());
    else texture->source_ = Source::Blank;
    return texture;
}

Texture2D* Texture2D::createEmpty(int width, int height) {
    Texture2D* texture = make(width, height, nullptr);
    if (texture) texture->source_ = Source::Blank;
    return texture;
}

Texture2D* Texture2D::white() {
    // Made on first use and kept for the process (a new context fills it again).
    static Texture2D* shared = [] {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        return createWithPixels(1, 1, pixel);
    }();
    return shared;
}

void Texture2D::upload(const uint8_t* rgbaPremultiplied) {
    glBindTexture(GL_TEXTURE_2D, name_);
    // Unpack alignment is context-wide state; 1 makes GL read the rows back to back without
    // padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaPremultiplied);
}

// The object and its GL name stay, so holders see the new pixels. A cached texture also keeps its
// entry and file name, and load() goes on returning it with the changed pixels.
void Texture2D::updatePixels(int width, int height, const uint8_t* rgbaPremultiplied) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    upload(rgbaPremultiplied);
    // The pixels now differ from any file they came from: the copy is what a reload needs.
    source_ = rgbaPremultiplied ? Source::Pixels : Source::Blank;
    if (rgbaPremultiplied) sourceBytes_.assign(rgbaPremultiplied, rgbaPremultiplied + byteSize());
    else sourceBytes_.clear();
}

void Texture2D::keepContents(std::vector<uint8_t> glRows) {
    if (source_ != Source::Blank) return;  // the others come back from their own source
    // A 64 x 32 texture takes exactly 8192 bytes. GL reads as much as the texture's size demands,
    // whatever the buffer holds.
    if (glRows.size() != byteSize()) {
        logWarning("texture of %d x %d: kept contents of %zu bytes refused", width_, height_, glRows.size());
        return;
    }
    sourceBytes_ = std::move(glRows);
}

void Texture2D::discardKeptContents() {
    // Pixels and EncodedImage need their bytes for every later reload, so only Blank may drop
    // them.
    if (source_ != Source::Blank) return;
    sourceBytes_.clear();
    // clear() alone keeps the capacity; this asks for the memory back.
    sourceBytes_.shrink_to_fit();
}

// A source that works uploads and returns at once. One that fails breaks out of the switch to the
// end, where zeros of the current size are uploaded, so the new name still has storage and draws
// as transparent.
void Texture2D::reload() {
    // The old name died with the old context.
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    setSamplingParameters();
    std::vector<uint8_t> pixels;
    switch (source_) {
        case Source::Pixels:
            if (sourceBytes_.size() == byteSize()) {
                upload(sourceBytes_.data());
                return;
            }
            break;
        case Source::Blank:
            // A blank texture without kept contents has 0 bytes here, fails the test and becomes
            // transparent. Kept contents serve one reload and are then dropped.
            if (sourceBytes_.size() == byteSize()) {
                upload(sourceBytes_.data());
                discardKeptContents();
                return;
            }
            break;
        case Source::EncodedImage: {
            Image image;
            std::string error;
            // The decoded size must match because upload() reads width_ x height_ pixels from the
            // image.
            if (decodePng(sourceBytes_.data(), sourceBytes_.size(), image, error, largestTextureSide()) &&
                image.width == width_ && image.height == height_) {
                premultiplyAlpha(image.rgba);
                upload(image.rgba.data());
                return;
            }
            logError("image \"%s\" could not be decoded again: %s", fileName_.c_str(), error.c_str());
            break;
        }
        case Source::File: {
            Image image;
            std::string error;
            if (decodePictureFile(fileName_, image, error)) {
                // The file may have changed since it was first loaded, so its present size is
                // taken over.
                width_ = image.width;
                height_ = image.height;
                upload(image.rgba.data());
                return;
            }
            logError("image \"%s\" could not be loaded again (%s); it stays transparent", fileName_.c_str(),
                     error.c_str());
            break;
        }
    }
    pixels.assign(byteSize(), 0);
    upload(pixels.data());
}

void Texture2D::reloadAll() {
    for (Texture2D* t = firstLiveTexture; t; t = t->nextLive_) t->reload();
}

size_t Texture2D::liveCount() { return liveTextureCount; }

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() {
#if defined(__GLIBC__)
    // Decoded pictures are megabytes each and short-lived (uploaded, then freed). glibc raises its
    // threshold for serving an allocation from its own pages after the first such one is freed,
    // so later pictures would come from the heap and leave it grown for the rest of the run
    // (tens of megabytes over a storyline). A fixed threshold keeps every buffer of 1 MB or more
    // in pages of its own, given back when it is freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

Texture2D* TextureCache::find(const std::string& fileName) const {
    auto it = textures_.find(fileName);
    return it == textures_.end() ? nullptr : it->second.texture.get();
}

Texture2D* TextureCache::load(const std::string& fileName) {
    if (fileName.empty()) {
        logError("image file name is empty");
        return nullptr;
    }
    if (Texture2D* cached = find(fileName)) return handOut(fileName, cached);
    if (failed_.count(fileName)) return nullptr;
    Image image;
    std::string error;
    if (!ImagePreloader::shared().take(fileName, image) && !decodePictureFile(fileName, image, error)) {
        logError("image \"%s\" could not be loaded: %s", fileName.c_str(), error.c_str());
        failed_.insert(fileName);
        return nullptr;
    }
    Texture2D* texture = Texture2D::make(image.width, image.height, image.rgba.data());
    if (!texture) {
        logError("image \"%s\" could not be uploaded", fileName.c_str());
        failed_.insert(fileName);
        return nullptr;
    }
    texture->source_ = Texture2D::Source::File;
    texture->fileName_ = fileName;
    textures_[fileName].texture = RefPtr<Texture2D>::adopt(texture);
    return handOut(fileName, texture);
}

Texture2D* TextureCache::loadFromMemory(const std::string& key, const uint8_t* data, size_t size) {
    if (Texture2D* cached = find(key)) return handOut(key, cached);
    Image image;
    std::string error;
    if (!data || !decodePng(data, size, image, error, largestTextureSide())) {
        logError("image \"%s\" could not be decoded: %s", key.c_str(), error.empty() ? "no data" : error.c_str());
        return nullptr;
    }
    premultiplyAlpha(image.rgba);
    Texture2D* texture = Texture2D::make(image.width, image.height, image.rgba.data());
    if (!texture) return nullptr;
    // The PNG bytes are far smaller than the pixels, and all a lost context needs.
    texture->source_ = Texture2D::Source::EncodedImage;
    texture->sourceBytes_.assign(data, data + size);
    texture->fileName_ = key;
    textures_[key].texture = RefPtr<Texture2D>::adopt(texture);
    return handOut(key, texture);
}

size_t TextureCache::decodeAhead(const std::vector<std::string>& fileNames) {
    ImagePreloader& preloader = ImagePreloader::shared();
    size_t queued = 0;
    for (const std::string& fileName : fileNames) {
        if (fileName.empty() || find(fileName) || failed_.count(fileName) || preloader.has(fileName)) continue;
        std::optional<std::string> bytes = FileUtils::instance().tryReadFile(fileName);
        // A missing file is reported by the load that needs it, as without decoding ahead.
        if (bytes && preloader.enqueue(fileName, std::move(*bytes), largestTextureSide())) ++queued;
    }
    return queued;
}

Texture2D* TextureCache::handOut(const std::string& fileName, Texture2D* texture) {
    auto it = textures_.find(fileName);
    if (it != textures_.end()) it->second.lastUse = ++handOuts_;
    if (loadObserver_) loadObserver_(fileName, *texture);
    return texture;
}

void TextureCache::remove(const std::string& fileName) {
    textures_.erase(fileName);
    failed_.erase(fileName);
}
void TextureCache::removeAll() {
    textures_.clear();
    releasing_ = false;
    failed_.clear();
    ImagePreloader::shared().clear();
}

size_t TextureCache::releaseUnused() {
    releasing_ = false;
    return trimUnused(SIZE_MAX);
}

size_t TextureCache::releaseUnusedStep() {
    if (!releasing_) return 0;
    const size_t dropped = trimUnused(kReleasedBytesPerStep);
    if (unusedBytes() <= keptBytesBudget_) releasing_ = false;
    return dropped;
}

size_t TextureCache::trimUnused(size_t droppedBytesAtMost) {
    std::vector<std::map<std::string, Entry>::iterator> unused;
    size_t kept = 0;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.texture->referenceCount() != 1) continue;
        unused.push_back(it);
        kept += it->second.texture->byteSize();
    }
    if (kept <= keptBytesBudget_) return 0;
    std::sort(unused.begin(), unused.end(),
              [](const auto& a, const auto& b) { return a->second.lastUse < b->second.lastUse; });
    size_t dropped = 0, droppedBytes = 0;
    for (auto it : unused) {
        if (kept <= keptBytesBudget_) break;
        const size_t bytes = it->second.texture->byteSize();
        if (dropped > 0 && droppedBytes + bytes > droppedBytesAtMost) break;
        kept -= bytes;
        droppedBytes += bytes;
        textures_.erase(it);
        ++dropped;
    }
    return dropped;
}

size_t TextureCache::unusedBytes() const {
    size_t bytes = 0;
    for (const auto& [name, entry] : textures_)
        if (entry.texture->referenceCount() == 1) bytes += entry.texture->byteSize();
    return bytes;
}

std::vector<std::string> TextureCache::names() const {
    std::vector<std::string> names;
    names.reserve(textures_.size());
    for (const auto& entry : textures_) names.push_back(entry.first);
    return names;
}

size_t TextureCache::decodedBytes() const {
    size_t bytes = 0;
    for (const auto& [name, entry] : textures_) bytes += entry.texture->byteSize();
    return bytes;
}

}  // namespace engine
