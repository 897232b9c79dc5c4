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

include(${repository_root}/cmake/source_libraries.cmake)

# Third-party code builds without our warnings.
set(third_party_options -w)

add_zlib_from_source(game_zlib ${GAME_THIRD_PARTY_DIR}/zlib ${third_party_options})
add_library(ZLIB::ZLIB ALIAS game_zlib)

add_libpng_from_source(game_png ${GAME_THIRD_PARTY_DIR}/libpng ZLIB::ZLIB ${third_party_options})
add_library(PNG::PNG ALIAS game_png)

add_freetype_from_source(${GAME_THIRD_PARTY_DIR}/freetype ${third_party_options})
# Its gzip stream reader would compile a zlib copy of its own beside ours: it uses ours instead.
target_compile_definitions(freetype PRIVATE FT_CONFIG_OPTION_SYSTEM_ZLIB)
target_link_libraries(freetype PRIVATE ZLIB::ZLIB)
add_library(Freetype::Freetype ALIAS freetype)

add_pugixml_from_source(game_pugixml ${GAME_THIRD_PARTY_DIR}/pugixml ${third_party_options})
add_library(pugixml::pugixml ALIAS game_pugixml)

add_nlohmann_json_from_source(game_nlohmann_json ${GAME_THIRD_PARTY_DIR}/nlohmann-json)
add_library(nlohmann_json::nlohmann_json ALIAS game_nlohmann_json)

add_library(Threads::Threads INTERFACE IMPORTED)
