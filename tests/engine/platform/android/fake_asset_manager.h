// A stand-in for the NDK's asset manager, for running the device's pack reader on the desktop:
// the functions the platform's <android/asset_manager.h> and <android/asset_manager_jni.h>
// declare, served from files held in memory. Like the device's manager, it opens files only
// (a folder's name opens nothing) and hands out each open asset until it is closed.
//
// The stand-in's behaviour is set through `fake_assets`; `reset` puts it back to a well-behaved
// manager with no files.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace fake_assets {

struct Settings {
    std::map<std::string, std::string> files;
    // AAssetManager_fromJava gives no manager (as for an object that is not an AssetManager).
    bool noManager = false;
    // The most bytes one AAsset_read returns (a compressed asset is inflated piece by piece).
    std::size_t readChunk = 1 << 20;
    // AAsset_read fails (-1) once this many bytes of an asset were read; never when npos.
    std::size_t failAfter = std::string::npos;
    // AAsset_read ends the file (0) once this many bytes were read: a file shorter than its length.
    std::size_t endAfter = std::string::npos;
    // AAsset_getLength64 answers -1, as for an asset the manager cannot measure.
    bool unknownLength = false;
};

Settings& settings();
void reset();

// Every name AAssetManager_open was asked for, in order, and the assets open right now.
const std::vector<std::string>& namesOpened();
int assetsOpen();

}  // namespace fake_assets
