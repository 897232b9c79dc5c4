// A small skeleton shared by the skeleton tests: two bones, three slots, two atlas pages.
//
//   root (origin)                  arm (4, 0 from root)
//   "Body"  8 x 8  blue  on root   "Hand" 8 x 8 red, 6 along the arm (region "hand_red"), so
//                                  centred at (10, 0) in the setup pose
//   "Arrow" 8 x 4 on root at (0, -15), no setup attachment; its region is stored rotated on the
//           second page, left half green and right half magenta once turned upright.
//
// The animations are listed out of alphabetical order so that file order can be checked.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "skeleton/atlas.h"
#include "skeleton/skeleton_data.h"

namespace skeleton::testing {

// Ends with '}' so that every shorter prefix is invalid JSON.
inline const std::string kSkeletonJson = R"({
  "skeleton": {"width": 40, "height": 20},
  "bones": [ {"name": "root"},
             {"name": "arm", "parent": "root", "x": 4, "y": 0, "length": 8} ],
  "slots": [ {"name": "Body", "bone": "root", "color": "ffffffff", "attachment": "body"},
             {"name": "Hand", "bone": "arm", "attachment": "hand"},
             {"name": "Arrow", "bone": "root"} ],
  "skins": { "default": {
      "Body": { "body": {"x": 0, "y": 0, "width": 8, "height": 8} },
      "Hand": { "hand": {"path": "hand_red", "x": 6, "width": 8, "height": 8} },
      "Arrow": { "arrow": {"y": -15, "width": 8, "height": 4} } } },
  "animations": {
    "Swing": { "bones": { "arm": { "rotate": [ {"time": 0, "angle": 0}, {"time": 1, "angle": 90} ] } } },
    "Fade": { "slots": { "Body": { "color": [ {"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ffffff00"} ] } } },
    "HideHand": { "slots": { "Hand": { "attachment": [ {"time": 0, "name": null} ] } } },
    "ShowArrow": { "slots": { "Arrow": { "attachment": [ {"time": 0, "name": "arrow"}, {"time": 0.25, "name": "arrow"} ] } } },
    "Step": { "bones": { "arm": { "translate": [ {"time": 0, "x": 0, "y": 0, "curve": "stepped"},
                                                 {"time": 0.5, "x": 0, "y": 10} ] } } },
    "Tilt": { "bones": { "arm": { "rotate": [ {"time": 0, "angle": 30} ] } } },
    "Grow": { "bones": { "root": { "scale": [ {"time": 0, "x": 1, "y": 1, "curve": [0.25, 0, 0.75, 1]},
                                              {"time": 1, "x": 2, "y": 2} ] } } }
  }
})";

// Every region's "size" line comes last and the text has no final newline, so that every
// shorter prefix either fails to parse or lacks a region the skeleton needs.
inline const std::string kAtlasText =
    "stick.png\n"
    "size: 16,8\n"
    "format: RGBA8888\n"
    "filter: Linear,Linear\n"
    "repeat: none\n"
    "body\n"
    "  rotate: false\n"
    "  xy: 0, 0\n"
    "  index: -1\n"
    "  size: 8, 8\n"
    "hand_red\n"
    "  xy: 8, 0\n"
    "  size: 8, 8\n"
    "\n"
    "second.png\n"
    "size: 4,8\n"
    "format: RGBA8888\n"
    "filter: Nearest,Nearest\n"
    "repeat: none\n"
    "arrow\n"
    "  rotate: true\n"
    "  xy: 0, 0\n"
    "  size: 8, 4";

inline Atlas fixtureAtlas() {
    AtlasParseResult r = Atlas::parse(kAtlasText, "stick.atlas");
    EXPECT_TRUE(r.ok) << r.error;
    return r.atlas;
}

inline SkeletonDataPtr fixtureData(float scale = 1.f) {
    SkeletonLoadResult r = SkeletonData::parse(kSkeletonJson, "stick.json", fixtureAtlas(), scale);
    EXPECT_TRUE(r.data) << r.error;
    return r.data;
}

// `text` with its first `from` replaced by `to`; fails the test when `from` is absent.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "fixture lacks: " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

inline void expectRectNear(const engine::Rect& got, const engine::Rect& want, const std::string& what) {
    constexpr float kTolerance = 1e-3f;
    EXPECT_NEAR(got.minX(), want.minX(), kTolerance) << what;
    EXPECT_NEAR(got.minY(), want.minY(), kTolerance) << what;
    EXPECT_NEAR(got.size.width, want.size.width, kTolerance) << what;
    EXPECT_NEAR(got.size.height, want.size.height, kTolerance) << what;
}

// A fresh empty directory for one test's files.
inline std::filesystem::path freshDirectory(const std::string& name) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("skeleton_tests_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace skeleton::testing
