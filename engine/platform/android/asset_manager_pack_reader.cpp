/*
 * Serves packaged assets by name through the NDK's asset manager. `create` pins the Java object
 * first and takes the native manager from that pinned reference, and the destructor releases it.
 * Each lookup opens an asset and closes it again before returning, so no handle outlives a call.
 */
#include "engine/platform/android/asset_manager_pack_reader.h"

#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>

#include "engine/platform/jni_support.h"

namespace engine {

std::shared_ptr<AssetManagerPackReader> AssetManagerPackReader::create(JNIEnv* env, jobject assetManager) {
    if (!env || !assetManager) return nullptr;
    jobject global = env->NewGlobalRef(assetManager);
    if (!global) return nullptr;
    AAssetManager* manager = AAssetManager_fromJava(env, global);
    if (!manager) {
        env->DeleteGlobalRef(global);
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it. From here the reader owns the
    // global reference.
    return std::shared_ptr<AssetManagerPackReader>(new AssetManagerPackReader(global, manager));
}

AssetManagerPackReader::AssetManagerPackReader(jobject globalManager, AAssetManager* manager)
    : globalManager_(globalManager), manager_(manager) {}

AssetManagerPackReader::~AssetManagerPackReader() {
    // The last owner may let go on another thread, so the environment is fetched anew instead of
    // kept from `create`.
    if (JNIEnv* env = JniSupport::env()) env->DeleteGlobalRef(globalManager_);
}

bool AssetManagerPackReader::exists(const std::string& name) const {
    // Opening is the manager's only test for a file; folders cannot be opened as assets.
    AAsset* asset = AAssetManager_open(manager_, name.c_str(), AASSET_MODE_UNKNOWN);
    if (!asset) return false;
    AAsset_close(asset);
    return true;
}

std::optional<std::string> AssetManagerPackReader::read(const std::string& name) const {
    AAsset* asset = AAssetManager_open(manager_, name.c_str(), AASSET_MODE_BUFFER);
    if (!asset) return std::nullopt;
    const off64_t length = AAsset_getLength64(asset);
    std::optional<std::string> contents;
    if (length >= 0) {
        std::string bytes(static_cast<std::size_t>(length), '\0');
        std::size_t done = 0;
        while (done < bytes.size()) {
            // A read may return fewer bytes than asked for, so the loop continues at `done`; zero
            // or a negative count ends it.
            const int count = AAsset_read(asset, bytes.data() + done, bytes.size() - done);
            if (count <= 0) break;
            done += static_cast<std::size_t>(count);
        }
        // A short read yields nothing instead of truncated contents. An empty asset skips the loop
        // and yields an empty string.
        if (done == bytes.size()) contents = std::move(bytes);
    }
    AAsset_close(asset);
    return contents;
}

}  // namespace engine
