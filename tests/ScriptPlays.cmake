# Script plays: input scripts played through the game executable, one CTest test each, named
# PREFIX_<script>. Each script's header says how to run it and what its output must (and must not)
# hold:
#   # args: --level 5 --ads fill.json     options; a .json file is one of the settings files beside it
#   # pass: result: none level=6          a regular expression the output must match
#   # fail: skip_005                      (optional) one the output must not match
# script_plays(PREFIX [FUNCTION]) takes every *.txt of the calling folder; a FUNCTION given is called
# after each play is added as FUNCTION(TEST SCRIPT DATA_DIR), to add checks of what the play left.
function(script_plays prefix)
  file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.txt)
  list(FILTER scripts EXCLUDE REGEX "CMakeLists\\.txt$")
  foreach(script ${scripts})
    get_filename_component(name ${script} NAME_WE)
    file(STRINGS ${script} header LIMIT_COUNT 4)
    set(args)
    set(pass)
    set(fail)
    foreach(line ${header})
      if(line MATCHES "^# args: (.*)$")
        separate_arguments(args UNIX_COMMAND "${CMAKE_MATCH_1}")
        list(TRANSFORM args REPLACE "^([A-Za-z0-9_-]+\\.json)$" "${CMAKE_CURRENT_SOURCE_DIR}/\\1")
      elseif(line MATCHES "^# pass: (.*)$")
        set(pass "${CMAKE_MATCH_1}")
      elseif(line MATCHES "^# fail: (.*)$")
        set(fail "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    if(NOT pass)
      message(FATAL_ERROR "${script}: the header needs a \"# pass: REGEX\" line")
    endif()
    # Each play starts as a first launch: an empty data folder.
    set(data ${CMAKE_CURRENT_BINARY_DIR}/${name})
    add_test(NAME ${prefix}_${name}
      COMMAND sh -c "rm -rf \"$1\" && shift && exec \"$@\"" play ${data}
              $<TARGET_FILE:game> --headless --script ${script} --data-dir ${data}
              --assets ${CMAKE_SOURCE_DIR}/assets ${args})
    set_tests_properties(${prefix}_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${pass}"
      ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
    if(fail)
      set_tests_properties(${prefix}_${name} PROPERTIES FAIL_REGULAR_EXPRESSION "${fail}")
    endif()
    if(ARGC GREATER 1)
      cmake_language(CALL ${ARGV1} ${prefix}_${name} ${script} ${data})
    endif()
  endforeach()
endfunction()
