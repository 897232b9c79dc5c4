# libpng and FreeType compiled from Debian's sources with the fuzz targets' instrumentation, so
# that the fuzzer sees (and steers by) the coverage inside the libraries the png and font loaders
# hand their bytes to. The sources are the ones hosts/android/fetch-sources.sh unpacks from the
# archive (the same versions the system's libraries are built from) into GAME_FUZZ_THIRD_PARTY_DIR:
#   hosts/android/fetch-sources.sh <build dir>/third_party
# Targets: fuzz_libpng (with zlib's sources) and FreeType's own `freetype`, its optional codecs
# off (the game's font is TrueType). fuzz_instrumented_png and fuzz_instrumented_freetype say
# whether each was made.
include(${PROJECT_SOURCE_DIR}/cmake/source_libraries.cmake)
set(fuzz_instrumented_png OFF)
set(fuzz_instrumented_freetype OFF)
set(fuzz_library_options -fsanitize=fuzzer-no-link,address,undefined -g -w)

if(EXISTS ${GAME_FUZZ_THIRD_PARTY_DIR}/libpng AND EXISTS ${GAME_FUZZ_THIRD_PARTY_DIR}/zlib)
  add_zlib_from_source(fuzz_zlib ${GAME_FUZZ_THIRD_PARTY_DIR}/zlib ${fuzz_library_options})
  add_libpng_from_source(fuzz_libpng ${GAME_FUZZ_THIRD_PARTY_DIR}/libpng fuzz_zlib ${fuzz_library_options})
  set(fuzz_instrumented_png ON)
endif()

if(EXISTS ${GAME_FUZZ_THIRD_PARTY_DIR}/freetype/CMakeLists.txt)
  add_freetype_from_source(${GAME_FUZZ_THIRD_PARTY_DIR}/freetype ${fuzz_library_options})
  set(fuzz_instrumented_freetype ON)
endif()

if(NOT fuzz_instrumented_png OR NOT fuzz_instrumented_freetype)
  message(WARNING "No libpng or FreeType sources in ${GAME_FUZZ_THIRD_PARTY_DIR}: fuzz_png and fuzz_font link "
                  "the system's uninstrumented libraries (run hosts/android/fetch-sources.sh ${GAME_FUZZ_THIRD_PARTY_DIR})")
endif()
