# libpng and FreeType compiled from Debian's sources with the fuzz targets' instrumentation, so
# that the fuzzer sees (and steers by) the coverage inside the libraries the png and font loaders
# hand their bytes to. The sources are the ones hosts/android/fetch-sources.sh unpacks from the
# archive (the same versions the system's libraries are built from) into GAME_FUZZ_THIRD_PARTY_DIR:
#   hosts/android/fetch-sources.sh <build dir>/third_party
# Targets: fuzz_libpng (with zlib's sources) and FreeType's own `freetype`, its optional codecs
# off (the game's font is TrueType). fuzz_instrumented_png and fuzz_instrumented_freetype say
# whether each was made.
set(fuzz_instrumented_png OFF)
set(fuzz_instrumented_freetype OFF)
set(fuzz_library_options -fsanitize=fuzzer-no-link,address,undefined -g -w)

if(EXISTS ${GAME_FUZZ_THIRD_PARTY_DIR}/libpng AND EXISTS ${GAME_FUZZ_THIRD_PARTY_DIR}/zlib)
  set(zlib_dir ${GAME_FUZZ_THIRD_PARTY_DIR}/zlib)
  add_library(fuzz_zlib STATIC
    ${zlib_dir}/adler32.c ${zlib_dir}/compress.c ${zlib_dir}/crc32.c ${zlib_dir}/deflate.c
    ${zlib_dir}/infback.c ${zlib_dir}/inffast.c ${zlib_dir}/inflate.c ${zlib_dir}/inftrees.c
    ${zlib_dir}/trees.c ${zlib_dir}/uncompr.c ${zlib_dir}/zutil.c)
  target_include_directories(fuzz_zlib SYSTEM PUBLIC ${zlib_dir})
  target_compile_definitions(fuzz_zlib PRIVATE HAVE_UNISTD_H HAVE_STDARG_H)
  target_compile_options(fuzz_zlib PRIVATE ${fuzz_library_options})

  set(png_dir ${GAME_FUZZ_THIRD_PARTY_DIR}/libpng)
  set(png_generated ${CMAKE_CURRENT_BINARY_DIR}/libpng-generated)
  configure_file(${png_dir}/scripts/pnglibconf.h.prebuilt ${png_generated}/pnglibconf.h COPYONLY)
  add_library(fuzz_libpng STATIC
    ${png_dir}/png.c ${png_dir}/pngerror.c ${png_dir}/pngget.c ${png_dir}/pngmem.c ${png_dir}/pngpread.c
    ${png_dir}/pngread.c ${png_dir}/pngrio.c ${png_dir}/pngrtran.c ${png_dir}/pngrutil.c ${png_dir}/pngset.c
    ${png_dir}/pngtrans.c ${png_dir}/pngwio.c ${png_dir}/pngwrite.c ${png_dir}/pngwtran.c ${png_dir}/pngwutil.c)
  # Ahead of the system's headers, so that the loader compiles against these sources.
  target_include_directories(fuzz_libpng SYSTEM BEFORE PUBLIC ${png_dir} ${png_generated})
  target_compile_definitions(fuzz_libpng PRIVATE PNG_ARM_NEON_OPT=0 PNG_INTEL_SSE_OPT=0)
  target_compile_options(fuzz_libpng PRIVATE ${fuzz_library_options})
  target_link_libraries(fuzz_libpng PUBLIC fuzz_zlib)
  set(fuzz_instrumented_png ON)
endif()

if(EXISTS ${GAME_FUZZ_THIRD_PARTY_DIR}/freetype/CMakeLists.txt)
  foreach(option FT_DISABLE_ZLIB FT_DISABLE_BZIP2 FT_DISABLE_PNG FT_DISABLE_HARFBUZZ FT_DISABLE_BROTLI)
    set(${option} ON CACHE BOOL "" FORCE)
  endforeach()
  set(SKIP_INSTALL_ALL ON CACHE BOOL "" FORCE)
  set(saved_shared_libs ${BUILD_SHARED_LIBS})
  set(BUILD_SHARED_LIBS OFF)
  add_subdirectory(${GAME_FUZZ_THIRD_PARTY_DIR}/freetype ${CMAKE_CURRENT_BINARY_DIR}/freetype EXCLUDE_FROM_ALL)
  set(BUILD_SHARED_LIBS ${saved_shared_libs})
  target_compile_options(freetype PRIVATE ${fuzz_library_options})
  set(fuzz_instrumented_freetype ON)
endif()

if(NOT fuzz_instrumented_png OR NOT fuzz_instrumented_freetype)
  message(WARNING "No libpng or FreeType sources in ${GAME_FUZZ_THIRD_PARTY_DIR}: fuzz_png and fuzz_font link "
                  "the system's uninstrumented libraries (run hosts/android/fetch-sources.sh ${GAME_FUZZ_THIRD_PARTY_DIR})")
endif()
