#include "engine/platform/key_value_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/temporary_files.h"

namespace engine {

namespace {

// Writes all of `text` to `fd`; false on any short or failed write.
bool writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Syncs the directory holding `path`, so that the rename itself survives a crash.
void syncDirectoryOf(const std::string& path) {
    std::filesystem::path directory = std::filesystem::path(path).parent_path();
    if (directory.empty()) directory = ".";
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Reads `fd` to its end.
bool readAll(int fd, std::string& text) {
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// True when `path` is a regular file holding exactly `text`, made sure of on disk (the file and
// its folder synced: cheap when nothing is waiting to be written).
bool fileHolds(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) == text.size();
    if (same) {
        std::string held;
        same = readAll(fd, held) && held == text && ::fsync(fd) == 0;
    }
    ::close(fd);
    if (same) syncDirectoryOf(path);
    return same;
}

// The store holds string keys with scalar values only. Anything else (a parse error, a list, a
// nested object of any depth) is not a file this store wrote; refusing it here also keeps deeply
// nested documents away from the recursive writer.
bool isFlatStore(const nlohmann::json& parsed) {
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    for (const auto& item : parsed.items())
        if (item.value().is_structured() || item.value().is_binary()) return false;
    return true;
}

enum class RenameResult { Done, NameTaken, Failed };

// Renames `from` to `to` unless something already has that name: nothing there is ever replaced.
RenameResult renameWithoutReplacing(const std::string& from, const std::string& to) {
#if defined(RENAME_NOREPLACE) && !defined(__ANDROID__)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return RenameResult::Done;
    if (errno == EEXIST) return RenameResult::NameTaken;
    if (errno != EINVAL && errno != ENOSYS) return RenameResult::Failed;
#endif
    // Where the file system has no such rename: a hard link cannot replace either, then the old
    // name goes (folders cannot be linked; they are moved once the name is seen free).
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0 ? RenameResult::Done : RenameResult::Failed;
    if (errno == EEXIST) return RenameResult::NameTaken;
    struct stat taken {};
    if (::lstat(to.c_str(), &taken) == 0) return RenameResult::NameTaken;
    return std::rename(from.c_str(), to.c_str()) == 0 ? RenameResult::Done : RenameResult::Failed;
}

}  // namespace

KeyValueStore& KeyValueStore::shared() {
    static KeyValueStore store("");
    // Follows the writable directory: after it moves, the store is the one kept there.
    const std::string path = FileUtils::instance().writablePath() + kDefaultFileName;
    if (store.filePath_ != path) {
        store.filePath_ = path;
        store.values_ = nlohmann::json::object();
        store.loaded_ = false;
        store.keepFile_ = false;
    }
    return store;
}

KeyValueStore::KeyValueStore(std::string filePath) : filePath_(std::move(filePath)) {}

// Reads the store's file. Only a regular file is read: anything else in its place (a FIFO, whose
// open would wait for a writer for ever, a folder, a device) is set aside like a corrupt file, and
// so is a file that cannot be read, so that the next flush does not replace what it holds.
// The file is opened without blocking and checked again once open, so nothing swapped in between
// is read either.
void KeyValueStore::loadOnce() {
    if (loaded_) return;
    loaded_ = true;
    struct stat info {};
    if (::stat(filePath_.c_str(), &info) != 0) {
        if (errno != ENOENT) logError("store: cannot read %s: %s; starting with an empty store", filePath_.c_str(), std::strerror(errno));
        return;  // a first run has no file yet
    }
    if (!S_ISREG(info.st_mode)) {
        setAside("is not a regular file");
        return;
    }
    const int fd = ::open(filePath_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        setAside(formatString("cannot be read (%s)", std::strerror(errno)));
        return;
    }
    std::string text;
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const bool read = regular && readAll(fd, text);
    const int readErrno = errno;
    ::close(fd);
    if (!regular) {
        setAside("is not a regular file");
        return;
    }
    if (!read) {
        setAside(formatString("cannot be read (%s)", std::strerror(readErrno)));
        return;
    }
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!isFlatStore(parsed)) {
        setAside("is corrupt");
        return;
    }
    values_ = std::move(parsed);
}

// Moves the file that cannot be read as the store to a name of its own, so that the next flush
// writes a new store without destroying anything it held: "<file>.corrupt", or when that is taken
// (by an earlier bad copy, or a folder) "<file>.corrupt-2", "-3", ... When no name can be had,
// the file stays where it is and flushes refuse to replace it.
void KeyValueStore::setAside(const std::string& why) {
    for (int attempt = 1; attempt <= kSetAsideAttempts; ++attempt) {
        std::string aside = filePath_ + kCorruptSuffix;
        if (attempt > 1) aside += formatString("-%d", attempt);
        const RenameResult result = renameWithoutReplacing(filePath_, aside);
        if (result == RenameResult::Done) {
            logError("store: %s %s; kept as %s, starting with an empty store", filePath_.c_str(), why.c_str(),
                     aside.c_str());
            return;
        }
        if (result == RenameResult::Failed) break;
    }
    keepFile_ = true;
    logError("store: %s %s and cannot be kept aside; starting with an empty store that is not written over it",
             filePath_.c_str(), why.c_str());
}

const nlohmann::json* KeyValueStore::find(const std::string& key) {
    loadOnce();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    loadOnce();
    values_[key] = value;
}

void KeyValueStore::setInt(const std::string& key, int value) {
    loadOnce();
    values_[key] = value;
}

void KeyValueStore::setFloat(const std::string& key, float value) {
    loadOnce();
    // JSON has no NaN or infinity; such a value is not kept, so the file stays valid.
    if (!std::isfinite(value)) {
        logWarning("store: %s: the float is not finite and is not stored", key.c_str());
        values_.erase(key);
        return;
    }
    values_[key] = static_cast<double>(value);
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    loadOnce();
    values_[key] = value;
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) {
    const nlohmann::json* value = find(key);
    return value && value->is_boolean() ? value->get<bool>() : defaultValue;
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) {
    const nlohmann::json* value = find(key);
    if (!value || !value->is_number()) return defaultValue;
    if (value->is_number_integer()) {
        long long whole = value->get<long long>();
        if (whole < INT32_MIN || whole > INT32_MAX) return defaultValue;
        return static_cast<int>(whole);
    }
    double real = value->get<double>();
    if (!(real >= INT32_MIN && real <= INT32_MAX)) return defaultValue;
    return static_cast<int>(real);
}

float KeyValueStore::getFloat(const std::string& key, float defaultValue) {
    const nlohmann::json* value = find(key);
    return value && value->is_number() ? static_cast<float>(value->get<double>()) : defaultValue;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) {
    const nlohmann::json* value = find(key);
    return value && value->is_string() ? value->get<std::string>() : defaultValue;
}

bool KeyValueStore::contains(const std::string& key) { return find(key) != nullptr; }

void KeyValueStore::remove(const std::string& key) {
    loadOnce();
    values_.erase(key);
}

bool KeyValueStore::flush() {
    loadOnce();
    if (keepFile_) {
        logError("store: not writing %s: the file there could not be kept aside", filePath_.c_str());
        return false;
    }
    const std::string text = values_.dump(2) + "\n";
    // The file holds these very values already (a launch writing what the one before wrote): it
    // is not written again, which would cost a new file, its sync, a rename and a folder sync.
    if (fileHolds(filePath_, text)) return true;
    TemporaryFile made;
    std::string reason;
    if (!createTemporaryBeside(filePath_, made, reason)) {
        logError("store: cannot write %s: %s", filePath_.c_str(), reason.c_str());
        return false;
    }
    const int fd = made.fd;
    const std::string& temporary = made.path;
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && std::rename(temporary.c_str(), filePath_.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        logError("store: cannot write %s: %s", filePath_.c_str(), std::strerror(savedErrno));
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectoryOf(filePath_);
    return true;
}

}  // namespace engine
