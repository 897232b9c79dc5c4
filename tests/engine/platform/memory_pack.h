// An asset pack held in memory, standing in for the device's APK assets: it serves the files it
// was given and remembers every name it was asked for, so a test sees which loader read what.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/pack_reader.h"

namespace platform_test {

class MemoryPack : public engine::PackReader {
public:
    std::map<std::string, std::string> files;
    mutable std::vector<std::string> asked;  // every name looked up or read, in order
    mutable std::vector<std::string> reads;  // every name read, in order

    bool exists(const std::string& name) const override {
        asked.push_back(name);
        return files.count(name) != 0;
    }
    std::optional<std::string> read(const std::string& name) const override {
        asked.push_back(name);
        reads.push_back(name);
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }

    int timesRead(const std::string& name) const {
        int count = 0;
        for (const std::string& read : reads) count += read == name;
        return count;
    }
};

}  // namespace platform_test
