// Temporary files beside a file that is written whole and then renamed into place (the store,
// a saved picture).
//
// A temporary is named "<file>.partial-<process id>-<six characters>" and is made with O_EXCL,
// so no other writer, in this process or any other sharing the folder, can be handed the same
// name. A write killed half-way leaves its temporary behind; `removeLeftoverTemporaries`, run
// when a program starts, deletes those of a file whose process no longer runs (and the fixed
// names that earlier builds used: "<file>.tmp", "<file>.partial-<n>"), while the temporaries of
// writers still running are left alone.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct TemporaryFile {
    int fd = -1;       // open for writing
    std::string path;  // its full name
};

// Makes a new, empty temporary beside `path`; false with `error` (the system's reason) when the
// folder does not let it be made.
bool createTemporaryBeside(const std::string& path, TemporaryFile& temporary, std::string& error);

// Removes the temporaries of `path` left behind by processes that have ended; returns the names
// removed (each also logged).
std::vector<std::string> removeLeftoverTemporaries(const std::string& path);

}  // namespace engine
