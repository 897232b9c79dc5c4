#include "engine/platform/file_utils.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string withTrailingSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory.push_back('/');
    return directory;
}

bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

FileUtils::FileUtils() : writablePath_(defaultWritablePath("game")) {}

void FileUtils::setAssetRoot(const std::string& directory) { assetRoot_ = withTrailingSlash(directory); }

void FileUtils::setWritablePath(const std::string& directory) {
    writablePath_ = withTrailingSlash(directory);
    writablePathChecked_ = false;
}

const std::string& FileUtils::writablePath() {
    if (!writablePathChecked_) ensureWritablePath();
    return writablePath_;
}

bool FileUtils::ensureWritablePath() {
    writablePathChecked_ = true;
    std::error_code error;
    fs::create_directories(writablePath_, error);
    if (error || !fs::is_directory(writablePath_, error)) {
        logError("files: cannot create the writable directory %s: %s", writablePath_.c_str(),
                 error ? error.message().c_str() : "not a directory");
        return false;
    }
    return true;
}

std::string FileUtils::defaultWritablePath(const std::string& gameName) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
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
    if (directory.empty()) return;
    searchPaths_.push_back(withTrailingSlash(directory));
}

std::string FileUtils::resolveDirectory(const std::string& directory) const {
    if (!directory.empty() && directory.front() == '/') return directory;
    return assetRoot_ + directory;
}

bool FileUtils::isSafeRelativeName(const std::string& filename) {
    if (filename.empty() || filename.find('\0') != std::string::npos) return false;
    if (filename.front() == '/') return true;
    // Walk the components: the depth below the joined directory may never drop under zero.
    int depth = 0;
    for (const auto& part : fs::path(filename)) {
        const std::string name = part.string();
        if (name == "..") {
            if (--depth < 0) return false;
        } else if (!name.empty() && name != ".") {
            ++depth;
        }
    }
    return true;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (!isSafeRelativeName(filename)) return {};
    if (filename.front() == '/') return isRegularFile(filename) ? filename : std::string();
    for (const std::string& directory : searchPaths_) {
        std::string candidate = resolveDirectory(directory) + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    if (!assetRoot_.empty()) {
        std::string candidate = assetRoot_ + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

std::optional<std::string> FileUtils::readFile(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        logError("files: %s not found", filename.c_str());
        return std::nullopt;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        logError("files: cannot open %s: %s", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    std::string contents;
    char buffer[64 * 1024];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) contents.append(buffer, count);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        logError("files: cannot read %s", path.c_str());
        return std::nullopt;
    }
    return contents;
}

}  // namespace engine
