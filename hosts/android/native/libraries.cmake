# The libraries the game links on a device, compiled from the sources that fetch-sources.sh
# brought from Debian's archive (GAME_THIRD_PARTY_DIR), under the target names the engine's
# CMake files use on the desktop:
#   ZLIB::ZLIB                     the NDK's own zlib
#   PNG::PNG                       libpng, with its prebuilt configuration header
#   Freetype::Freetype             FreeType through its own CMake build, without optional codecs
#   pugixml::pugixml               pugixml's one source file
#   nlohmann_json::nlohmann_json   headers only
#   Threads::Threads
foreach(library freetype libpng pugixml nlohmann-json)
  if(NOT EXISTS ${GAME_THIRD_PARTY_DIR}/${library})
    message(FATAL_ERROR "${GAME_THIRD_PARTY_DIR}/${library} is missing: run hosts/android/fetch-sources.sh first")
  endif()
endforeach()

find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)

include(${repository_root}/cmake/source_libraries.cmake)

add_libpng_from_source(game_png ${GAME_THIRD_PARTY_DIR}/libpng ZLIB::ZLIB)
add_library(PNG::PNG ALIAS game_png)

add_freetype_from_source(${GAME_THIRD_PARTY_DIR}/freetype)
add_library(Freetype::Freetype ALIAS freetype)

add_pugixml_from_source(game_pugixml ${GAME_THIRD_PARTY_DIR}/pugixml)
add_library(pugixml::pugixml ALIAS game_pugixml)

add_nlohmann_json_from_source(game_nlohmann_json ${GAME_THIRD_PARTY_DIR}/nlohmann-json)
add_library(nlohmann_json::nlohmann_json ALIAS game_nlohmann_json)
