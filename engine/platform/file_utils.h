// File utilities: where the game's files are and how a file name becomes a path.
//
// A file name is looked up in the search paths, in order, and then in the asset root (the
// packaged assets). The host sets the asset root (the engine hardcodes no build path) and the
// writable directory; on the desktop the writable directory defaults to the user's data
// directory for the game (`defaultWritablePath`).
//
// Path safety: a relative name that would climb out of the directory it is looked up in ("..",
// "a/../../b") is refused and never found. An absolute name is taken as it is.
//
// Everything here is used from the main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    // The packaged assets, looked up after every search path. Empty until the host sets it.
    void setAssetRoot(const std::string& directory);
    const std::string& assetRoot() const { return assetRoot_; }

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

    // Directories looked up in order before the asset root. A relative entry is taken relative to
    // the asset root.
    void setSearchPaths(const std::vector<std::string>& directories);
    void addSearchPath(const std::string& directory);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The full path of the first existing regular file named `filename` in the search order, or
    // the name itself when it is absolute and exists. Empty when not found or refused.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // The whole file, or nothing (with a log line naming the file) when it is missing or
    // unreadable.
    std::optional<std::string> readFile(const std::string& filename) const;

    // True when `filename` may be looked up: not empty, and when relative it does not climb out
    // of the directory it is joined to.
    static bool isSafeRelativeName(const std::string& filename);

private:
    FileUtils();
    std::string resolveDirectory(const std::string& directory) const;

    std::string assetRoot_;
    std::string writablePath_;
    bool writablePathChecked_ = false;
    std::vector<std::string> searchPaths_;
};

}  // namespace engine
