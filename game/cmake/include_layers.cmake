# check_include_layers(TARGET DIR dir MAY_INCLUDE layer... [REFUSE root...] [FLAT])
#
# Before TARGET compiles, every .h and .cpp below DIR (in DIR alone with FLAT) is read for its quoted includes: an include
# of game/<layer>/... with a layer not in MAY_INCLUDE, or of anything under a REFUSE root
# (default: hosts harness tools tests bench), fails the build, naming the file, the line and the
# layers it may use. The check runs again whenever one of those files changes.
function(check_include_layers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "FLAT" "DIR" "MAY_INCLUDE;REFUSE")
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_include_layer.cmake)
  if(NOT DEFINED arg_REFUSE)
    set(arg_REFUSE hosts harness tools tests bench)
  endif()
  if(arg_FLAT)
    set(glob GLOB)
  else()
    set(glob GLOB_RECURSE)
  endif()
  file(${glob} files CONFIGURE_DEPENDS ${arg_DIR}/*.h ${arg_DIR}/*.cpp)
  string(REPLACE ";" "," may "${arg_MAY_INCLUDE}")
  string(REPLACE ";" "," refuse "${arg_REFUSE}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.include_layers)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DDIR=${arg_DIR} -DMAY_INCLUDE=${may} -DREFUSE=${refuse} -DLAYER=${target} -DGLOB=${glob}
            -P ${script}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${script}
    COMMENT "Checking the includes of ${target}"
    VERBATIM)
  add_custom_target(${target}_include_layers DEPENDS ${stamp})
  add_dependencies(${target} ${target}_include_layers)
endfunction()
