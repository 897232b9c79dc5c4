/*
 * Serves files out of one folder by joining a relative name to a stored root and reading the
 * result whole into memory. Lookups by name go through pathOnDisk, whose empty string means there
 * is no such file, so exists and read agree on what counts as present.
 */
#include "engine/platform/pack_reader.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace engine {

FolderPackReader::FolderPackReader(std::string root) : root_(std::move(root)) {
    if (!root_.empty() && root_.back() != '/') root_.push_back('/');
}

bool FolderPackReader::isRegularFile(const std::string& path) {
    // The error_code overload turns a failed lookup into false instead of an exception.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> FolderPackReader::readPath(const std::string& path) {
    if (!isRegularFile(path)) return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string contents;
    char buffer[64 * 1024];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) contents.append(buffer, count);
    // fread gives 0 both at the end of the file and on an error, so ferror has to tell them apart
    // before the close; otherwise a half-read file would pass as complete.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return contents;
}

bool FolderPackReader::exists(const std::string& name) const { return !pathOnDisk(name).empty(); }

std::optional<std::string> FolderPackReader::read(const std::string& name) const {
    const std::string path = pathOnDisk(name);
    if (path.empty()) return std::nullopt;
    return readPath(path);
}

std::string FolderPackReader::pathOnDisk(const std::string& name) const {
    if (root_.empty() || name.empty()) return {};
    std::string path = root_ + name;
    return isRegularFile(path) ? path : std::string();
}

}  // namespace engine
