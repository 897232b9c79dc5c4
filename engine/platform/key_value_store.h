// A small persistent key-value store: bool, int, float and string values under string keys.
//
// The values live in memory; `flush()` writes them all to one JSON file (by default
// "store.json" in the writable directory). The file is written atomically: the text goes to a
// temporary file beside it, named for this writer alone (temporary_files.h), which is synced and
// then renamed over the old file, so a crash leaves either the old or the new file, never a torn
// one, and processes sharing the folder never write into each other's temporary. The file holds
// one flat object of scalar values; a file of any other shape is corrupt, and anything in its
// place that is not a regular file (a FIFO, a folder) is never opened: either is logged, moved
// aside to a name of its own (".corrupt", then ".corrupt-2", ...; an earlier copy or a folder
// of that name is never replaced) and the store starts empty; so is a file that cannot be read.
// A failed write is logged and reported by `flush()` returning false. A flush finding the file
// already holding exactly what it would write leaves it as it is (synced, not rewritten).
//
// A value read with another type than it was stored with: int and float convert into each other,
// anything else gives the caller's default.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class KeyValueStore {
public:
    // The game's store, kept in "store.json" in the writable directory of FileUtils. When that
    // directory has changed since the last call, the store now read is the one in the new place
    // (values set and not flushed before the change are dropped).
    static KeyValueStore& shared();
    static constexpr const char* kDefaultFileName = "store.json";
    // Appended to the name of a corrupt file when it is kept aside (with "-2", "-3", ... after it
    // when that name is taken).
    static constexpr const char* kCorruptSuffix = ".corrupt";
    static constexpr int kSetAsideAttempts = 1000;

    // A store kept in `filePath`; the file is read on the first access.
    explicit KeyValueStore(std::string filePath);

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    bool getBool(const std::string& key, bool defaultValue = false);
    int getInt(const std::string& key, int defaultValue = 0);
    float getFloat(const std::string& key, float defaultValue = 0.0f);
    std::string getString(const std::string& key, const std::string& defaultValue = {});

    bool contains(const std::string& key);
    // Every key with its value (read from the file first if it has not been read yet).
    const nlohmann::json& entries() {
        loadOnce();
        return values_;
    }
    void remove(const std::string& key);

    // Writes every value to the file; false (with a log line naming the file) when it fails,
    // in which case the file on disk is left as it was.
    bool flush();

    const std::string& filePath() const { return filePath_; }

private:
    void loadOnce();
    void setAside(const std::string& why);
    const nlohmann::json* find(const std::string& key);

    std::string filePath_;
    nlohmann::json values_ = nlohmann::json::object();
    bool loaded_ = false;
    // The file could not be read nor moved aside: no flush may replace it.
    bool keepFile_ = false;
};

}  // namespace engine
