// Textures: premultiplied RGBA images on the GPU, and the cache that loads each PNG file once.
//
// Lifetime. A texture lives while something holds it: the nodes that show it, the skeleton data
// whose atlas page it is, and the cache. When a scene has replaced another, the director has the
// cache trim the textures only the cache still holds to a byte budget, least recently used
// first: a scene that follows or comes back soon finds the pictures it shares decoded, and
// memory stays within what the running scenes show plus the budget. The trim is spread over the
// frames that follow (`beginReleasingUnused`, then a step at the end of each frame), a few
// megabytes a frame: freeing a whole scene's pictures at once (65 MB for the ride) would stall
// the new scene's first frame.
//
// A lost GL context. A texture remembers where its pixels come from: the file it was loaded
// from, the PNG bytes it was decoded from, a copy of the pixels it was made with, or, for a
// render target's texture, the contents its target kept before the context went. On a new
// context `reloadAll` gives every live texture a new GL name and its pixels again.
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
    // A texture of the given size for a render target, its storage made but no pixels uploaded:
    // what it holds is undefined until the target clears it (RenderTexture does as it makes its
    // framebuffer), which costs far less than uploading a window's worth of zeros.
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

    // Bytes the pixels take on the GPU: width x height x 4.
    size_t byteSize() const { return size_t(width_) * size_t(height_) * 4; }

    // Replaces the pixels (same convention as createWithPixels); the size may change.
    void updatePixels(int width, int height, const uint8_t* rgbaPremultiplied);

    // ---- a lost GL context ----
    // Keeps `glRows` (premultiplied RGBA, bottom row first, as GL reads a framebuffer) to be
    // uploaded by the next reload: how a render target's contents outlive the context. A size
    // that does not match is refused.
    void keepContents(std::vector<uint8_t> glRows);
    bool hasKeptContents() const { return source_ == Source::Blank && !sourceBytes_.empty(); }
    // Drops kept contents that no reload needed.
    void discardKeptContents();
    // Gives every live texture a new name in the context current now and uploads its pixels
    // again. The old names died with the old context and are not deleted. A texture whose file
    // can no longer be read comes back transparent, with a log line naming it.
    static void reloadAll();
    // Live textures (every one made and not yet destroyed), for tests and diagnostics.
    static size_t liveCount();

private:
    friend class TextureCache;
    // Where the pixels come from again after a lost context.
    enum class Source : uint8_t {
        Pixels,        // made from pixels: sourceBytes_ holds a copy
        File,          // loaded by the cache from fileName_
        EncodedImage,  // decoded by the cache from PNG bytes: sourceBytes_ holds them
        Blank,         // made empty (a render target): transparent, or sourceBytes_ if kept
    };

    Texture2D();
    static Texture2D* make(int width, int height, const uint8_t* rgbaPremultiplied);
    void upload(const uint8_t* rgbaPremultiplied);
    void reload();

    int width_ = 0, height_ = 0;
    uint32_t name_ = 0;
    std::string fileName_;
    Source source_ = Source::Pixels;
    std::vector<uint8_t> sourceBytes_;
    // The list of live textures, for reloadAll.
    Texture2D* previousLive_ = nullptr;
    Texture2D* nextLive_ = nullptr;
};

// Loads textures from PNG files by name. A file is decoded once while it is cached; later loads of
// the same name return the cached texture. A missing or broken file gives nullptr and one log
// line naming it.
class TextureCache {
public:
    // What the cache keeps of the textures nothing shows any more, in GPU bytes: the level map's
    // own pictures (12 MB; its skeletons' pages are held by their data), the hub every activity
    // returns to, and little more, so that a whole storyline stays within 250 MB of memory.
    static constexpr size_t kDefaultKeptBytes = size_t(16) << 20;

    static TextureCache& shared();

    // Files are read through FileUtils, which finds them along its search paths and in the pack.
    Texture2D* load(const std::string& fileName);
    // Starts decoding these files ahead, off the main thread where there are threads (see
    // image_preloader.h), for a scene about to be built: their loads then find the pixels
    // decoded. Files cached, failed or already asked for are skipped. Returns how many were
    // queued.
    size_t decodeAhead(const std::vector<std::string>& fileNames);
    // Decodes a PNG held in memory and caches it under `key`.
    Texture2D* loadFromMemory(const std::string& key, const uint8_t* data, size_t size);
    Texture2D* find(const std::string& fileName) const;
    // Drops one cached file (it is decoded again on the next load), or all of them; a file
    // that failed is forgotten too, so the next load tries it again.
    void remove(const std::string& fileName);
    void removeAll();  // pictures decoded ahead too
    // Of the cached textures that nothing but the cache holds, drops the least recently handed
    // out until the rest take at most the kept-bytes budget (a dropped one is decoded again on
    // the next load); the textures something holds stay, the same objects. Returns how many were
    // dropped.
    size_t releaseUnused();
    // The same, spread over frames: what the director asks for once a scene has been replaced or
    // popped. From now on each releaseUnusedStep() (at the end of every frame, the first in the
    // frame the scene went) drops the least recently used of the unused textures, at least one
    // and no more than kReleasedBytesPerStep once past the first, until the rest are within the
    // budget. Returns how many the step dropped.
    static constexpr size_t kReleasedBytesPerStep = size_t(8) << 20;
    void beginReleasingUnused() { releasing_ = true; }
    size_t releaseUnusedStep();
    bool releasingUnused() const { return releasing_; }
    void setKeptBytesBudget(size_t bytes) { keptBytesBudget_ = bytes; }
    size_t keptBytesBudget() const { return keptBytesBudget_; }
    // The GPU bytes of the cached textures that nothing but the cache holds.
    size_t unusedBytes() const;
    size_t size() const { return textures_.size(); }
    // The names of the cached textures, in name order.
    std::vector<std::string> names() const;
    // The GPU bytes of the cached textures (width x height x 4 each).
    size_t decodedBytes() const;

    // Called for every texture load() or loadFromMemory() hands out, decoded now or found in
    // the cache: what a scene uses, for benchmarks and diagnostics. Empty by default.
    using LoadObserver = std::function<void(const std::string& fileName, const Texture2D& texture)>;
    void setLoadObserver(LoadObserver observer) { loadObserver_ = std::move(observer); }

private:
    TextureCache();
    Texture2D* handOut(const std::string& fileName, Texture2D* texture);
    // Drops unused textures, least recently used first, until the rest are within the budget or
    // more than `droppedBytesAtMost` would go (the first always goes). Returns how many.
    size_t trimUnused(size_t droppedBytesAtMost);

    LoadObserver loadObserver_;
    struct Entry {
        RefPtr<Texture2D> texture;
        uint64_t lastUse = 0;  // the hand-out count when it was last handed out
    };
    std::map<std::string, Entry> textures_;
    std::set<std::string> failed_;  // names that could not be loaded: tried and reported once
    uint64_t handOuts_ = 0;
    size_t keptBytesBudget_ = kDefaultKeptBytes;
    bool releasing_ = false;
};

}  // namespace engine
