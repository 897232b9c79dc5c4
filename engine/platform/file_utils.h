// File utilities: where the game's files are, and the one way the game reads them.
//
// A file name is looked up in the search paths, in order, and then in the asset pack (the
// packaged assets, read through a PackReader). The host sets the pack (a folder with
// `setAssetRoot`, or any reader with `setPackReader`: the APK's assets on a device) and the
// writable directory; on the desktop the writable directory defaults to the user's data
// directory for the game (`defaultWritablePath`). The engine hardcodes no build path.
//
// Every loader (images, fonts, particle files, skeletons, sounds, layouts) reads through
// `readFile`, so that the same code reads a folder, an APK or a test's in-memory pack.
//
// Path safety: a relative name that would climb out of the directory it is looked up in ("..",
// "a/../../b") is refused and never found. An absolute name is taken as it is.
//
// Everything here is used from the main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/pack_reader.h"

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    // The packaged assets, looked up after every search path: a folder on disk. Empty (no
    // pack) until the host sets it. Installs a FolderPackReader on that folder.
    void setAssetRoot(const std::string& directory);
    // The folder set last with `setAssetRoot`; empty when the pack is another reader.
    const std::string& assetRoot() const { return assetRoot_; }
    // Any pack reader (the device's assets, a test's pack); null for none. Clears the asset
    // root.
    void setPackReader(std::shared_ptr<PackReader> reader);

    // The directory the game may write into, always ending in '/'. It is created on the first
    // call to `writablePath()` (or `ensureWritablePath()`) when missing; a failure to create it is
    // logged. Until set, it is `defaultWritablePath("game")`.
    void setWritablePath(const std::string& directory);
    const std::string& writablePath();
    // Creates the writable directory if needed; false (and a log line) when that fails.
    bool ensureWritablePath();

    // $XDG_DATA_HOME/<gameName>/, or ~/.local/share/<gameName>/ when XDG_DATA_HOME is unset or not
    // absolute. Falls back to the temporary directory when neither is known.
    static std::string defaultWritablePath(const std::string& gameName);

    // Directories looked up in order before the pack. An absolute entry is a folder on disk (the
    // writable directory); a relative entry is a folder inside the pack.
    void setSearchPaths(const std::vector<std::string>& directories);
    void addSearchPath(const std::string& directory);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The path on disk of the first file named `filename` in the search order, or the name
    // itself when it is absolute and exists. Empty when not found, refused, or found in a pack
    // that is not a folder (the APK): read such files with `readFile`.
    std::string fullPathForFilename(const std::string& filename) const;
    // True when `readFile` would find the file (on disk or in the pack).
    bool isFileExist(const std::string& filename) const;

    // The whole file from the first place in the search order that has it (an absolute name is
    // read from disk as it is), or nothing (with a log line naming the file) when it is missing
    // or unreadable.
    std::optional<std::string> readFile(const std::string& filename) const;
    // As `readFile`, but logs nothing: for loaders that report a failure in their own words.
    std::optional<std::string> tryReadFile(const std::string& filename) const;

    // True when `filename` may be looked up: not empty, and when relative it does not climb out
    // of the directory it is joined to.
    static bool isSafeRelativeName(const std::string& filename);

private:
    FileUtils();
    // Where a safe relative name is found: a path on disk, or (onDisk false) a name in the pack.
    struct Location {
        bool found = false;
        bool onDisk = false;
        std::string where;
    };
    Location locate(const std::string& filename) const;

    std::shared_ptr<PackReader> pack_;
    std::string assetRoot_;
    std::string writablePath_;
    bool writablePathChecked_ = false;
    std::vector<std::string> searchPaths_;
};

}  // namespace engine
