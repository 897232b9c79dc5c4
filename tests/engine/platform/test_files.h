// Small files made by the platform tests: a scratch directory and short sound files.
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform_test {

// A fresh directory under the system's temporary directory, removed with its contents at the end.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "platform-test-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        path_ = made ? std::string(made) + "/" : std::string();
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

    // Writes `contents` to `name` (sub-directories made as needed); returns the full path.
    std::string write(const std::string& name, const std::string& contents) const {
        const std::string full = path_ + name;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary) << contents;
        return full;
    }

private:
    std::string path_;
};

inline std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A mono 16-bit PCM WAV file holding a sine tone of `milliseconds`.
inline std::string toneWav(int milliseconds, int rate = 22050) {
    const uint32_t samples = static_cast<uint32_t>(rate) * milliseconds / 1000;
    std::string data;
    auto put32 = [&data](uint32_t v) { for (int i = 0; i < 4; ++i) data.push_back(char((v >> (8 * i)) & 0xff)); };
    auto put16 = [&data](uint16_t v) { data.push_back(char(v & 0xff)); data.push_back(char(v >> 8)); };
    data += "RIFF";
    put32(36 + samples * 2);
    data += "WAVEfmt ";
    put32(16);
    put16(1);                         // PCM
    put16(1);                         // mono
    put32(static_cast<uint32_t>(rate));
    put32(static_cast<uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    data += "data";
    put32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        put16(static_cast<uint16_t>(static_cast<int16_t>(6000 * std::sin(2 * M_PI * 440.0 * i / rate))));
    return data;
}

}  // namespace platform_test
