# The libraries the game links in the browser, compiled to WebAssembly from the sources that
# hosts/android/fetch-sources.sh brought from Debian's archive (GAME_THIRD_PARTY_DIR), under the
# target names the engine's CMake files use on the desktop:
#   ZLIB::ZLIB                     zlib's sources
#   PNG::PNG                       libpng, with its prebuilt configuration header
#   Freetype::Freetype             FreeType through its own CMake build, without optional codecs
#   pugixml::pugixml               pugixml's one source file
#   nlohmann_json::nlohmann_json   headers only
#   Threads::Threads               nothing: the page is single-threaded
# Nothing comes from emscripten's own library downloads ("ports").
foreach(library zlib freetype libpng pugixml nlohmann-json)
  if(NOT EXISTS ${GAME_THIRD_PARTY_DIR}/${library})
    message(FATAL_ERROR "${GAME_THIRD_PARTY_DIR}/${library} is missing: run hosts/android/fetch-sources.sh ${GAME_THIRD_PARTY_DIR} first")
  endif()
endforeach()

# Third-party code builds without our warnings.
set(third_party_options -w)

# zlib: its library sources (no gz file support is needed, but it costs nothing unused).
set(zlib_dir ${GAME_THIRD_PARTY_DIR}/zlib)
add_library(game_zlib STATIC
  ${zlib_dir}/adler32.c ${zlib_dir}/compress.c ${zlib_dir}/crc32.c ${zlib_dir}/deflate.c
  ${zlib_dir}/gzclose.c ${zlib_dir}/gzlib.c ${zlib_dir}/gzread.c ${zlib_dir}/gzwrite.c
  ${zlib_dir}/infback.c ${zlib_dir}/inffast.c ${zlib_dir}/inflate.c ${zlib_dir}/inftrees.c
  ${zlib_dir}/trees.c ${zlib_dir}/uncompr.c ${zlib_dir}/zutil.c)
target_include_directories(game_zlib SYSTEM PUBLIC ${zlib_dir})
target_compile_definitions(game_zlib PRIVATE HAVE_UNISTD_H HAVE_STDARG_H)
target_compile_options(game_zlib PRIVATE ${third_party_options})
add_library(ZLIB::ZLIB ALIAS game_zlib)

# libpng: the library's sources with its stock configuration (pnglibconf.h.prebuilt), without
# the hand-written SIMD filters.
set(png_dir ${GAME_THIRD_PARTY_DIR}/libpng)
set(png_generated ${CMAKE_CURRENT_BINARY_DIR}/libpng-generated)
configure_file(${png_dir}/scripts/pnglibconf.h.prebuilt ${png_generated}/pnglibconf.h COPYONLY)
add_library(game_png STATIC
  ${png_dir}/png.c ${png_dir}/pngerror.c ${png_dir}/pngget.c ${png_dir}/pngmem.c ${png_dir}/pngpread.c
  ${png_dir}/pngread.c ${png_dir}/pngrio.c ${png_dir}/pngrtran.c ${png_dir}/pngrutil.c ${png_dir}/pngset.c
  ${png_dir}/pngtrans.c ${png_dir}/pngwio.c ${png_dir}/pngwrite.c ${png_dir}/pngwtran.c ${png_dir}/pngwutil.c)
target_include_directories(game_png SYSTEM PUBLIC ${png_dir} ${png_generated})
target_compile_definitions(game_png PRIVATE PNG_ARM_NEON_OPT=0 PNG_INTEL_SSE_OPT=0)
target_compile_options(game_png PRIVATE ${third_party_options})
target_link_libraries(game_png PUBLIC ZLIB::ZLIB)
add_library(PNG::PNG ALIAS game_png)

# FreeType: its own CMake build, every optional codec off (the game's font is TrueType). Its
# options are cache entries (its CMake predates normal variables overriding options).
foreach(option FT_DISABLE_ZLIB FT_DISABLE_BZIP2 FT_DISABLE_PNG FT_DISABLE_HARFBUZZ FT_DISABLE_BROTLI)
  set(${option} ON CACHE BOOL "" FORCE)
endforeach()
set(SKIP_INSTALL_ALL ON CACHE BOOL "" FORCE)
set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)
add_subdirectory(${GAME_THIRD_PARTY_DIR}/freetype ${CMAKE_CURRENT_BINARY_DIR}/freetype EXCLUDE_FROM_ALL)
target_compile_options(freetype PRIVATE ${third_party_options})
# Its gzip stream reader would compile a zlib copy of its own beside ours: it uses ours instead.
target_compile_definitions(freetype PRIVATE FT_CONFIG_OPTION_SYSTEM_ZLIB)
target_link_libraries(freetype PRIVATE ZLIB::ZLIB)
add_library(Freetype::Freetype ALIAS freetype)

# pugixml: one source file.
add_library(game_pugixml STATIC ${GAME_THIRD_PARTY_DIR}/pugixml/src/pugixml.cpp)
target_include_directories(game_pugixml SYSTEM PUBLIC ${GAME_THIRD_PARTY_DIR}/pugixml/src)
target_compile_options(game_pugixml PRIVATE ${third_party_options})
add_library(pugixml::pugixml ALIAS game_pugixml)

# nlohmann-json: headers only.
add_library(game_nlohmann_json INTERFACE)
target_include_directories(game_nlohmann_json SYSTEM INTERFACE ${GAME_THIRD_PARTY_DIR}/nlohmann-json/include)
add_library(nlohmann_json::nlohmann_json ALIAS game_nlohmann_json)

add_library(Threads::Threads INTERFACE IMPORTED)
