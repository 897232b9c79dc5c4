// The asset pack of an Android device: the files packaged in the APK's assets, read through the
// NDK's AAssetManager. The activity hands its AssetManager over JNI
// (AppActivity.nativeSetAssetManager); the reader keeps a global reference to that Java object,
// since the native manager is valid only while the object lives.
//
// Built only for Android (the NDK's libandroid); the desktop reads a folder instead.
#pragma once

#include <jni.h>

#include <memory>

#include "engine/platform/pack_reader.h"

struct AAssetManager;

namespace engine {

class AssetManagerPackReader : public PackReader {
public:
    // Null when `assetManager` is null or the NDK gives no native manager for it.
    static std::shared_ptr<AssetManagerPackReader> create(JNIEnv* env, jobject assetManager);
    ~AssetManagerPackReader() override;

    bool exists(const std::string& name) const override;
    std::optional<std::string> read(const std::string& name) const override;

private:
    AssetManagerPackReader(jobject globalManager, AAssetManager* manager);
    jobject globalManager_;
    AAssetManager* manager_;
};

}  // namespace engine
