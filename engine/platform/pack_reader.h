// The asset pack as the game reads it: named files, looked up by a relative name such as
// "Prince/Prince.json". Where the pack lives is the platform's business: a folder on the desktop
// (`FolderPackReader`), the APK's assets on an Android device (android/asset_manager_pack_reader.h),
// an in-memory pack in tests. FileUtils holds the one the game reads from; every loader reads
// through FileUtils, never by opening a path of its own.
//
// Names handed to a reader have already been checked by FileUtils (relative, not climbing out).
#pragma once

#include <optional>
#include <string>

namespace engine {

class PackReader {
public:
    virtual ~PackReader() = default;

    // True when the pack holds a file of that name (a folder is not a file).
    virtual bool exists(const std::string& name) const = 0;
    // The whole file, or nothing when it is missing or cannot be read. A reader logs nothing:
    // FileUtils names the file in its log line.
    virtual std::optional<std::string> read(const std::string& name) const = 0;
    // The file's path on disk when the pack is a folder of files, else empty. Only for tools
    // that cannot take bytes; the game's loaders use `read`.
    virtual std::string pathOnDisk(const std::string& /*name*/) const { return {}; }
};

// A pack that is a folder of files on disk.
class FolderPackReader : public PackReader {
public:
    // `root` ends in '/' once stored; an empty root holds nothing.
    explicit FolderPackReader(std::string root);
    const std::string& root() const { return root_; }

    bool exists(const std::string& name) const override;
    std::optional<std::string> read(const std::string& name) const override;
    std::string pathOnDisk(const std::string& name) const override;

    // The whole file at `path` on disk, or nothing when it is missing, not a regular file or
    // unreadable.
    static std::optional<std::string> readPath(const std::string& path);
    static bool isRegularFile(const std::string& path);

private:
    std::string root_;
};

}  // namespace engine
