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

# libpng: the library's sources with its stock configuration (pnglibconf.h.prebuilt). The
# hand-written SIMD filters are left out (PNG_ARM_NEON_OPT=0 and no Intel or MIPS code), so one
# source list serves every ABI.
set(png_dir ${GAME_THIRD_PARTY_DIR}/libpng)
set(png_generated ${CMAKE_CURRENT_BINARY_DIR}/libpng-generated)
configure_file(${png_dir}/scripts/pnglibconf.h.prebuilt ${png_generated}/pnglibconf.h COPYONLY)
add_library(game_png STATIC
  ${png_dir}/png.c ${png_dir}/pngerror.c ${png_dir}/pngget.c ${png_dir}/pngmem.c ${png_dir}/pngpread.c
  ${png_dir}/pngread.c ${png_dir}/pngrio.c ${png_dir}/pngrtran.c ${png_dir}/pngrutil.c ${png_dir}/pngset.c
  ${png_dir}/pngtrans.c ${png_dir}/pngwio.c ${png_dir}/pngwrite.c ${png_dir}/pngwtran.c ${png_dir}/pngwutil.c)
target_include_directories(game_png SYSTEM PUBLIC ${png_dir} ${png_generated})
target_compile_definitions(game_png PRIVATE PNG_ARM_NEON_OPT=0)
target_link_libraries(game_png PUBLIC ZLIB::ZLIB)
add_library(PNG::PNG ALIAS game_png)

# FreeType: its own CMake build. Its options are cache entries (its CMake predates normal
# variables overriding options), and every optional codec is off: the game's font is TrueType.
foreach(option FT_DISABLE_ZLIB FT_DISABLE_BZIP2 FT_DISABLE_PNG FT_DISABLE_HARFBUZZ FT_DISABLE_BROTLI)
  set(${option} ON CACHE BOOL "" FORCE)
endforeach()
set(SKIP_INSTALL_ALL ON CACHE BOOL "" FORCE)
set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)
add_subdirectory(${GAME_THIRD_PARTY_DIR}/freetype ${CMAKE_CURRENT_BINARY_DIR}/freetype EXCLUDE_FROM_ALL)
add_library(Freetype::Freetype ALIAS freetype)

# pugixml: one source file.
add_library(game_pugixml STATIC ${GAME_THIRD_PARTY_DIR}/pugixml/src/pugixml.cpp)
target_include_directories(game_pugixml SYSTEM PUBLIC ${GAME_THIRD_PARTY_DIR}/pugixml/src)
add_library(pugixml::pugixml ALIAS game_pugixml)

# nlohmann-json: headers only.
add_library(game_nlohmann_json INTERFACE)
target_include_directories(game_nlohmann_json SYSTEM INTERFACE ${GAME_THIRD_PARTY_DIR}/nlohmann-json/include)
add_library(nlohmann_json::nlohmann_json ALIAS game_nlohmann_json)
