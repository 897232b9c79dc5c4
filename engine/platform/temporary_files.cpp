#include "engine/platform/temporary_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/base/log.h"

namespace engine {

namespace {

constexpr const char* kPartial = ".partial-";

bool allDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// A process with this id runs (one we may not signal runs too).
bool processRuns(long id) { return id > 0 && (::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM); }

// True when `suffix` (what follows "<file>") names a temporary no running writer owns.
bool isLeftover(const std::string& suffix) {
    if (suffix == ".tmp") return true;  // the fixed name of earlier builds
    if (suffix.rfind(kPartial, 0) != 0) return false;
    const std::string rest = suffix.substr(std::strlen(kPartial));
    if (allDigits(rest)) return true;  // "<file>.partial-<n>" of earlier builds
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || !allDigits(rest.substr(0, dash)) || rest.size() - dash - 1 != 6) return false;
    return !processRuns(std::strtol(rest.substr(0, dash).c_str(), nullptr, 10));
}

}  // namespace

bool createTemporaryBeside(const std::string& path, TemporaryFile& temporary, std::string& error) {
    std::string pattern = path + kPartial + std::to_string(::getpid()) + "-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // mkostemp makes the file readable by its owner only; the files it stands in for are
    // readable by all, as they were when written in place.
    ::fchmod(fd, 0644);
    temporary = TemporaryFile{fd, pattern};
    return true;
}

std::vector<std::string> removeLeftoverTemporaries(const std::string& path) {
    std::vector<std::string> removed;
    const std::filesystem::path file(path);
    const std::string base = file.filename().string();
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= base.size() || name.compare(0, base.size(), base) != 0) continue;
        if (!isLeftover(name.substr(base.size()))) continue;
        std::error_code symlinkOrFile;
        if (!it->is_regular_file(symlinkOrFile)) continue;
        if (::unlink(it->path().c_str()) == 0) {
            logInfo("removed %s, left behind by an unfinished write", it->path().c_str());
            removed.push_back(it->path().string());
        }
    }
    return removed;
}

}  // namespace engine
