/*
 * Locates the asset pack by walking the file system from the program's own folder. The installed
 * place is tried first, then the folders upwards until one holds a CMake cache file.
 */
#include "hosts/install/install_layout.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace install_layout {
namespace {

bool isFolder(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// "/usr/games" gives "/usr", "/usr" gives "/", and a name without a slash gives an empty string.
// "/" gives itself, so a loop climbing with this must stop there.
std::string parentOf(const std::string& folder) {
    const std::string::size_type slash = folder.find_last_of('/');
    if (slash == std::string::npos) return {};
    return folder.substr(0, slash == 0 ? 1 : slash);
}

// How far above a program a build tree's root may lie (<build>/hosts/desktop is two).
constexpr int kBuildTreeDepth = 3;

}  // namespace

std::string executableFolder() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink adds no terminating zero, so the string is built from the returned length.
    if (length <= 0) return {};
    return parentOf(std::string(path, static_cast<std::size_t>(length)));
}

std::string installedAssetPack(const std::string& programFolder) {
    return programFolder + "/" + GAME_PACK_FROM_PROGRAM_FOLDER;
}

std::string findAssetPack(const std::string& programFolder) {
    const std::string installed = installedAssetPack(programFolder);
    if (isFolder(installed)) return installed;
    std::string folder = programFolder;
    // Checks the program's folder and up to three above it. The first cache file ends the search,
    // even when no assets folder lies beside it.
    for (int up = 0; up <= kBuildTreeDepth && !folder.empty(); ++up) {
        if (isFile(folder + "/CMakeCache.txt")) {
            if (isFolder(folder + "/assets")) return folder + "/assets";
            break;
        }
        if (folder == "/") break;
        folder = parentOf(folder);
    }
    return installed;
}

}  // namespace install_layout
