/*
 * Resolves file names to disk paths or pack entries and reads them. Queries first pass
 * `isSafeRelativeName`; absolute names then go straight to disk, while relative ones go through
 * `locate`, which tries the search paths and then the pack. The writable directory is kept
 * separately and created lazily. Directories are stored with a trailing slash, so joining a name
 * is plain concatenation.
 */
#include "engine/platform/file_utils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// An empty string stays empty; adding a slash would turn "not set" into the filesystem root.
std::string withTrailingSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory.push_back('/');
    return directory;
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

// Only chooses the path. Nothing is created on disk until the path is asked for, so a host can
// still replace it first.
FileUtils::FileUtils() : writablePath_(defaultWritablePath("game")) {}

void FileUtils::setAssetRoot(const std::string& directory) {
    assetRoot_ = withTrailingSlash(directory);
    // An empty directory removes the current pack, even one installed by `setPackReader`.
    pack_ = assetRoot_.empty() ? nullptr : std::make_shared<FolderPackReader>(assetRoot_);
}

void FileUtils::setPackReader(std::shared_ptr<PackReader> reader) {
    pack_ = std::move(reader);
    assetRoot_.clear();
}

void FileUtils::setWritablePath(const std::string& directory) {
    writablePath_ = withTrailingSlash(directory);
    // The new directory has not been created yet, so the next `writablePath()` must check again.
    writablePathChecked_ = false;
}

const std::string& FileUtils::writablePath() {
    if (!writablePathChecked_) ensureWritablePath();
    return writablePath_;
}

bool FileUtils::ensureWritablePath() {
    // Set before the attempt, so a failure is logged once and not on every `writablePath()` call.
    // Calling this method directly tries again.
    writablePathChecked_ = true;
    std::error_code error;
    fs::create_directories(writablePath_, error);
    // Also catches a path that exists as something other than a directory; `error` may then be
    // clear, hence the fallback text below.
    if (error || !fs::is_directory(writablePath_, error)) {
        logError("files: cannot create the writable directory %s: %s", writablePath_.c_str(),
                 error ? error.message().c_str() : "not a directory");
        return false;
    }
    return true;
}

std::string FileUtils::defaultWritablePath(const std::string& gameName) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // With XDG_DATA_HOME "/data" and the name "game" this gives "/data/game/". A relative value is
    // ignored, as it would depend on the current directory.
    if (dataHome && dataHome[0] == '/') return withTrailingSlash((fs::path(dataHome) / gameName).lexically_normal());
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return withTrailingSlash((fs::path(home) / ".local/share" / gameName).lexically_normal());
    std::error_code error;
    fs::path temp = fs::temp_directory_path(error);
    if (error) temp = "/tmp";
    return withTrailingSlash((temp / gameName).string());
}

void FileUtils::setSearchPaths(const std::vector<std::string>& directories) {
    searchPaths_.clear();
    for (const std::string& directory : directories) addSearchPath(directory);
}

void FileUtils::addSearchPath(const std::string& directory) {
    // Empty entries are dropped because `locate` looks at the first character of each entry.
    if (directory.empty()) return;
    searchPaths_.push_back(withTrailingSlash(directory));
}

bool FileUtils::isSafeRelativeName(const std::string& filename) {
    // An embedded NUL would cut the name short at the C file calls, so the file opened would
    // differ from the name checked.
    if (filename.empty() || filename.find('\0') != std::string::npos) return false;
    if (filename.front() == '/') return true;
    // Walk the components: the depth below the joined directory may never drop under zero.
    int depth = 0;
    for (const auto& part : fs::path(filename)) {
        const std::string name = part.string();
        if (name == "..") {
            // "a/../b" goes 1, 0, 1 and passes; "a/../../b" goes 1, 0, -1 and is refused, even
            // though it descends again afterwards.
            if (--depth < 0) return false;
        } else if (!name.empty() && name != ".") {
            ++depth;
        }
    }
    return true;
}

FileUtils::Location FileUtils::locate(const std::string& filename) const {
    for (const std::string& directory : searchPaths_) {
        if (directory.front() == '/') {
            std::string candidate = directory + filename;
            // Only a regular file counts, so a folder of the same name does not hide a file in a
            // later search path.
            if (FolderPackReader::isRegularFile(candidate)) return {true, true, candidate};
        } else if (pack_ && pack_->exists(directory + filename)) {
            return {true, false, directory + filename};
        }
    }
    if (pack_ && pack_->exists(filename)) return {true, false, filename};
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (!isSafeRelativeName(filename)) return {};
    if (filename.front() == '/') return FolderPackReader::isRegularFile(filename) ? filename : std::string();
    Location location = locate(filename);
    if (!location.found) return {};
    // A location off disk was found through `pack_`, so the pack is not null here.
    return location.onDisk ? location.where : pack_->pathOnDisk(location.where);
}

bool FileUtils::isFileExist(const std::string& filename) const {
    if (!isSafeRelativeName(filename)) return false;
    if (filename.front() == '/') return FolderPackReader::isRegularFile(filename);
    return locate(filename).found;
}

std::optional<std::string> FileUtils::tryReadFile(const std::string& filename) const {
    Location location;
    if (isSafeRelativeName(filename)) {
        // The branch comes after the safety check, which rejects the empty name that `front()`
        // must not see.
        location = filename.front() == '/' ? Location{FolderPackReader::isRegularFile(filename), true, filename}
                                           : locate(filename);
    }
    if (!location.found) return std::nullopt;
    return location.onDisk ? FolderPackReader::readPath(location.where) : pack_->read(location.where);
}

std::optional<std::string> FileUtils::readFile(const std::string& filename) const {
    std::optional<std::string> contents = tryReadFile(filename);
    // The second lookup only picks the message: a file that is present but unreadable is reported
    // differently from a missing one.
    if (!contents) logError(isFileExist(filename) ? "files: cannot read %s" : "files: %s not found", filename.c_str());
    return contents;
}

}  // namespace engine
