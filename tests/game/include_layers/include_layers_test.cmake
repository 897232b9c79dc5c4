# Each case writes one file into a fresh folder, runs the layer check over it and expects it to
# pass, or to fail naming the file and the include.
# case: name | layer checked | may include | refused roots | file | its include | fails
set(cases
  "kit includes app|game_kit|kit|hosts,harness|tool_line.h|game/app/scenes.h|yes"
  "kit includes an activity|game_kit|kit|hosts,harness|nested/jug.cpp|game/activities/horse/horse_zoom.h|yes"
  "activity includes a menu|game_activities|kit,activities|hosts,harness|horse/horse_zoom.cpp|game/menus/level_screen.h|yes"
  "kit includes the harness|game_kit|kit|hosts,harness|frame.cpp|harness/harness.h|yes"
  "host includes the kit|game-cli|app|tools,tests|main.cpp|game/kit/scene_frame.h|yes"
  "kit includes the kit and the engine|game_kit|kit|hosts,harness|frame.cpp|engine/scene/layer.h|no"
  "activity includes the kit and itself|game_activities|kit,activities|hosts,harness|horse/horse_zoom.cpp|game/activities/horse/horse_zoom.h|no"
  "app includes every layer|game_app|kit,menus,activities,app|hosts,harness|scenes.cpp|game/menus/level_screen.h|no"
  "host includes the app and the harness|game-cli|app|tools,tests|main.cpp|harness/game/game_harness.h|no")

set(failures 0)
foreach(entry ${cases})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 layer)
  list(GET fields 2 may)
  list(GET fields 3 refuse)
  list(GET fields 4 file)
  list(GET fields 5 include)
  list(GET fields 6 fails)
  set(dir ${WORK}/case)
  file(REMOVE_RECURSE ${dir})
  file(WRITE ${dir}/${file} "#include <string>\n  #  include \"${include}\"  // why\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DDIR=${dir} -DMAY_INCLUDE=${may} -DREFUSE=${refuse} -DLAYER=${layer}
                          -P ${CHECK}
                  RESULT_VARIABLE result ERROR_VARIABLE said OUTPUT_QUIET)
  if(fails STREQUAL "yes")
    string(FIND "${said}" "${file}: #include \"${include}\"" named)
    if(result EQUAL 0 OR named EQUAL -1)
      message(SEND_ERROR "${name}: expected a failure naming ${file} and ${include}; got ${result}: ${said}")
      math(EXPR failures "${failures} + 1")
    endif()
  elseif(NOT result EQUAL 0)
    message(SEND_ERROR "${name}: expected to pass; got ${result}: ${said}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) failed")
endif()
