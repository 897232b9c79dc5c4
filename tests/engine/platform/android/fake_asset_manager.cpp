/*
 * Serves the NDK asset calls from a map in memory, with failures chosen through the settings.
 * Opening logs the name, copies the file's bytes into a new AAsset and raises the open count;
 * reading moves that asset's position, and closing frees it and lowers the count. State is global
 * and unguarded, so reset has to run between tests.
 */
#include "tests/engine/platform/android/fake_asset_manager.h"

#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>

#include <algorithm>
#include <cstring>

// The opaque types of the platform's header, as this stand-in defines them.
struct AAssetManager {};
struct AAsset {
    std::string bytes;
    std::size_t at = 0;
};

namespace fake_assets {
namespace {

AAssetManager theManager;
std::vector<std::string> opened;
int open = 0;

}  // namespace

Settings& settings() {
    static Settings current;
    return current;
}

void reset() {
    settings() = Settings{};
    opened.clear();
    open = 0;
}

const std::vector<std::string>& namesOpened() { return opened; }
int assetsOpen() { return open; }

}  // namespace fake_assets

using fake_assets::settings;

extern "C" {

AAssetManager* AAssetManager_fromJava(JNIEnv* env, jobject assetManager) {
    if (!env || !assetManager || settings().noManager) return nullptr;
    return &fake_assets::theManager;
}

AAsset* AAssetManager_open(AAssetManager* manager, const char* filename, int /*mode*/) {
    if (manager != &fake_assets::theManager || !filename) return nullptr;
    // The name is logged before the lookup, so requests for missing files show up too.
    fake_assets::opened.push_back(filename);
    auto file = settings().files.find(filename);
    if (file == settings().files.end()) return nullptr;
    ++fake_assets::open;
    return new AAsset{file->second};
}

int AAsset_read(AAsset* asset, void* buffer, size_t count) {
    const fake_assets::Settings& s = settings();
    if (asset->at >= s.failAfter) return -1;
    // The failure point also caps the read before it. With failAfter 100000 and 65536 bytes read,
    // at most 34464 follow, and the next call returns -1.
    const std::size_t end = std::min({asset->bytes.size(), s.endAfter, s.failAfter});
    // The comparison avoids unsigned wrap-around when the position is already past the end; n is
    // then 0, which means end of file.
    const std::size_t n = std::min({count, s.readChunk, end > asset->at ? end - asset->at : 0});
    std::memcpy(buffer, asset->bytes.data() + asset->at, n);
    asset->at += n;
    return static_cast<int>(n);
}

off64_t AAsset_getLength64(AAsset* asset) {
    return settings().unknownLength ? -1 : static_cast<off64_t>(asset->bytes.size());
}

void AAsset_close(AAsset* asset) {
    if (!asset) return;
    --fake_assets::open;
    delete asset;
}

}  // extern "C"
