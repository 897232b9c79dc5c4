# Libraries compiled from the sources that hosts/android/fetch-sources.sh unpacks from Debian's
# archive: the device build (hosts/android/native), the web build (hosts/web/wasm) and the fuzz
# targets' instrumented copies (tests/fuzz) make them with these functions, each with its own
# target names and compile options. Every optional part is left out: no hand-written SIMD code in
# libpng (one source list for every processor), no optional codecs in FreeType (the game's font
# is TrueType).

# zlib's library sources as the static library TARGET; options after DIR go to its compile.
function(add_zlib_from_source target dir)
  add_library(${target} STATIC
    ${dir}/adler32.c ${dir}/compress.c ${dir}/crc32.c ${dir}/deflate.c
    ${dir}/gzclose.c ${dir}/gzlib.c ${dir}/gzread.c ${dir}/gzwrite.c
    ${dir}/infback.c ${dir}/inffast.c ${dir}/inflate.c ${dir}/inftrees.c
    ${dir}/trees.c ${dir}/uncompr.c ${dir}/zutil.c)
  target_include_directories(${target} SYSTEM PUBLIC ${dir})
  target_compile_definitions(${target} PRIVATE HAVE_UNISTD_H HAVE_STDARG_H)
  target_compile_options(${target} PRIVATE ${ARGN})
endfunction()

# libpng with its stock configuration (pnglibconf.h.prebuilt) as the static library TARGET,
# linking ZLIB_TARGET; options after it go to its compile. Its headers come ahead of the
# system's, so that what links it also compiles against these sources.
function(add_libpng_from_source target dir zlib_target)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}-generated)
  configure_file(${dir}/scripts/pnglibconf.h.prebuilt ${generated}/pnglibconf.h COPYONLY)
  add_library(${target} STATIC
    ${dir}/png.c ${dir}/pngerror.c ${dir}/pngget.c ${dir}/pngmem.c ${dir}/pngpread.c
    ${dir}/pngread.c ${dir}/pngrio.c ${dir}/pngrtran.c ${dir}/pngrutil.c ${dir}/pngset.c
    ${dir}/pngtrans.c ${dir}/pngwio.c ${dir}/pngwrite.c ${dir}/pngwtran.c ${dir}/pngwutil.c)
  target_include_directories(${target} SYSTEM BEFORE PUBLIC ${dir} ${generated})
  target_compile_definitions(${target} PRIVATE PNG_ARM_NEON_OPT=0 PNG_INTEL_SSE_OPT=0)
  target_compile_options(${target} PRIVATE ${ARGN})
  target_link_libraries(${target} PUBLIC ${zlib_target})
endfunction()

# FreeType through its own CMake build (its target is `freetype`), static and without optional
# codecs; options after DIR go to its compile. Its options are cache entries (its CMake predates
# normal variables overriding options); BUILD_SHARED_LIBS is set for it alone.
function(add_freetype_from_source dir)
  foreach(option FT_DISABLE_ZLIB FT_DISABLE_BZIP2 FT_DISABLE_PNG FT_DISABLE_HARFBUZZ FT_DISABLE_BROTLI)
    set(${option} ON CACHE BOOL "" FORCE)
  endforeach()
  set(SKIP_INSTALL_ALL ON CACHE BOOL "" FORCE)
  set(BUILD_SHARED_LIBS OFF)
  add_subdirectory(${dir} ${CMAKE_CURRENT_BINARY_DIR}/freetype EXCLUDE_FROM_ALL)
  target_compile_options(freetype PRIVATE ${ARGN})
endfunction()

# pugixml's one source file as the static library TARGET; options after DIR go to its compile.
function(add_pugixml_from_source target dir)
  add_library(${target} STATIC ${dir}/src/pugixml.cpp)
  target_include_directories(${target} SYSTEM PUBLIC ${dir}/src)
  target_compile_options(${target} PRIVATE ${ARGN})
endfunction()

# nlohmann-json's headers as the interface library TARGET.
function(add_nlohmann_json_from_source target dir)
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE ${dir}/include)
endfunction()
