// A tiny skeleton written into a test's writable folder under a name of its own (every call
// writes a new one), so that the process-wide skeleton cache has never seen it: the first
// createAnimation for it is known to be a load.
//
//   bones  root, arm (x 4 from root)
//   slots  "Body" (alpha 1), "Hand" (alpha 0.5, from its colour "ffffff80"), "Arrow"
//   animations in file order, not alphabetical: "Walk" 1.25 s, "Blink" 0.5 s, "Idle" 2 s
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace game_test {

struct ProbeSkeleton {
    std::string json;   // file names as the game passes them (no folder)
    std::string atlas;
};

inline const char* kProbeSkeletonJson = R"({
  "skeleton": {"width": 20, "height": 20},
  "bones": [ {"name": "root"}, {"name": "arm", "parent": "root", "x": 4, "y": 0, "length": 8} ],
  "slots": [ {"name": "Body", "bone": "root", "color": "ffffffff", "attachment": "body"},
             {"name": "Hand", "bone": "arm", "color": "ffffff80", "attachment": "hand"},
             {"name": "Arrow", "bone": "root"} ],
  "skins": { "default": {
      "Body": { "body": {"width": 8, "height": 8} },
      "Hand": { "hand": {"x": 6, "width": 8, "height": 8} } } },
  "animations": {
    "Walk":  { "bones": { "arm": { "rotate": [ {"time": 0, "angle": 0}, {"time": 1.25, "angle": 45} ] } } },
    "Blink": { "bones": { "arm": { "rotate": [ {"time": 0, "angle": 0}, {"time": 0.5, "angle": 10} ] } } },
    "Idle":  { "bones": { "root": { "translate": [ {"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 0, "y": 3} ] } } }
  }
})";

// Writes the pair (and its page picture, a copy of a pack image) into `folder`.
inline ProbeSkeleton writeProbeSkeleton(const std::filesystem::path& folder, const std::filesystem::path& pagePicture) {
    static std::atomic<int> serial{0};
    const std::string base = "probe_" + std::to_string(::getpid()) + "_" + std::to_string(serial++);
    const std::string page = base + ".png";
    std::filesystem::copy_file(pagePicture, folder / page, std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / (base + ".json")) << kProbeSkeletonJson;
    std::ofstream(folder / (base + ".atlas")) << page << "\n"
                                              << "size: 16,8\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
                                              << "body\n  xy: 0, 0\n  size: 8, 8\n"
                                              << "hand\n  xy: 8, 0\n  size: 8, 8\n";
    return {base + ".json", base + ".atlas"};
}

}  // namespace game_test
