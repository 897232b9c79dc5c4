// Writes arbitrary bytes as the store's file and opens it: every value reads back with any type,
// and a flush writes a file that reads back with the same values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/key_value_store.h"

namespace {

const std::string& storePath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("fuzz-store-" + std::to_string(::getpid()) + ".json")).string();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    engine::Log::setEcho(false);
    const std::string& path = storePath();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes), std::streamsize(size));
    nlohmann::json before;
    {
        engine::KeyValueStore store(path);
        before = store.entries();
        for (const auto& item : before.items()) {
            (void)store.getBool(item.key());
            (void)store.getInt(item.key());
            (void)store.getFloat(item.key());
            (void)store.getString(item.key());
        }
        if (!store.flush()) return 0;
    }
    engine::KeyValueStore reread(path);
    if (reread.entries() != before) __builtin_trap();  // what was kept is written back unchanged
    std::remove((path + engine::KeyValueStore::kCorruptSuffix).c_str());
    engine::Log::clearCaptured();
    return 0;
}
