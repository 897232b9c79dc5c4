// Where a program of the game finds its asset pack, judged from where its own executable lies,
// so that the build tree, a `cmake --install` prefix and an unpacked package each work where
// they are, moved or not: no absolute path is compiled in.
//
//   installed:  <prefix>/games/game-desktop     -> <prefix>/share/games/prince-princess-care/assets
//               (the relative step between the two comes from the build's install folders)
//   built:      <build>/hosts/desktop/game-desktop -> <build>/assets, where <build> is the
//               nearest folder above holding a CMakeCache.txt
#pragma once

#include <string>

namespace install_layout {

// The folder of the running executable (from /proc/self/exe), without a trailing slash; empty
// when it cannot be read.
std::string executableFolder();

// The asset pack for a program in `programFolder`: the installed pack when that folder exists,
// else the build tree's, else the installed path all the same (so that the error for a missing
// pack names where it was looked for).
std::string findAssetPack(const std::string& programFolder);

// The installed pack's place for a program in `programFolder`, whether it exists or not.
std::string installedAssetPack(const std::string& programFolder);

}  // namespace install_layout
