#include "engine/platform/key_value_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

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
    std::string directory = std::filesystem::path(path).parent_path().string();
    if (directory.empty()) directory = ".";
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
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

}  // namespace

KeyValueStore& KeyValueStore::shared() {
    static KeyValueStore store("");
    // Follows the writable directory: after it moves, the store is the one kept there.
    const std::string path = FileUtils::instance().writablePath() + kDefaultFileName;
    if (store.filePath_ != path) {
        store.filePath_ = path;
        store.values_ = nlohmann::json::object();
        store.loaded_ = false;
    }
    return store;
}

KeyValueStore::KeyValueStore(std::string filePath) : filePath_(std::move(filePath)) {}

void KeyValueStore::loadOnce() {
    if (loaded_) return;
    loaded_ = true;
    std::error_code error;
    if (!std::filesystem::exists(filePath_, error)) return;  // a first run has no file yet
    std::ifstream in(filePath_, std::ios::binary);
    std::stringstream text;
    if (!in || !(text << in.rdbuf())) {
        logError("store: cannot read %s; starting with an empty store", filePath_.c_str());
        return;
    }
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (!isFlatStore(parsed)) {
        // Kept aside rather than overwritten by the next flush, so nothing in it is lost.
        const std::string aside = filePath_ + kCorruptSuffix;
        if (std::rename(filePath_.c_str(), aside.c_str()) == 0)
            logError("store: %s is corrupt; kept as %s, starting with an empty store", filePath_.c_str(), aside.c_str());
        else
            logError("store: %s is corrupt; starting with an empty store", filePath_.c_str());
        return;
    }
    values_ = std::move(parsed);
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
    const std::string text = values_.dump(2) + "\n";
    const std::string temporary = filePath_ + ".tmp";

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logError("store: cannot write %s: %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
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
