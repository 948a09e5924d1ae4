# Plays each level (with the level scripts' ad settings: no app-open ad at the splash screen) with a
# start script (a screenshot 1.5 s after the splash screen) and with its solution script
# (trailing waits dropped, then a screenshot 2 s after the last move: the solved scene before the
# result screen), then tiles the pictures: main levels in levels.png, special levels in specials.png.
# Each language of LANGUAGES (comma separated, default: en,zh) makes its own sheets; the English
# ones keep the plain names, the others get the language's code: levels_zh.png, specials_zh.png.
if(NOT LANGUAGES)
  set(LANGUAGES en,zh)
endif()
string(REPLACE "," ";" LANGUAGES "${LANGUAGES}")
file(MAKE_DIRECTORY ${OUT}/shots ${OUT}/scripts ${OUT}/data)

function(shoot name option number solution language)
  set(start ${OUT}/scripts/${name}.start.txt)
  file(WRITE ${start} "wait 6\nwait 1.5\nscreenshot ${OUT}/shots/${name}_1_start.png\n")
  file(READ ${solution} body)
  # The script's own screenshots are not part of the sheet.
  string(REGEX REPLACE "\n[ \t]*screenshot[^\n]*" "" body "\n${body}")
  # Drop the waits and comments at the end: the win shot comes 2 s after the last move.
  while(body MATCHES "\n[ \t]*(wait[^\n]*|#[^\n]*)?$")
    string(REGEX REPLACE "\n[ \t]*(wait[^\n]*|#[^\n]*)?$" "" body "${body}")
  endwhile()
  set(win ${OUT}/scripts/${name}.win.txt)
  file(WRITE ${win} "${body}\nwait 2\nscreenshot ${OUT}/shots/${name}_2_win.png\n")
  foreach(script ${start} ${win})
    execute_process(COMMAND ${GAME} --headless --${option} ${number} --script ${script}
                            --assets ${SOURCE}/assets --data-dir ${OUT}/data/${name}
                            --ads ${SOURCE}/tests/levels/ads.json --language ${language}
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(NOT status EQUAL 0)
      message(WARNING "${name}: ${script} ended with status ${status}")
    endif()
  endforeach()
endfunction()

function(sheet kind option pattern language)
  file(GLOB solutions ${SOURCE}/levels/${pattern})
  set(numbers)
  foreach(solution ${solutions})
    get_filename_component(file ${solution} NAME)
    string(REGEX REPLACE "^[A-Za-z]+_([0-9]+)\\..*" "\\1" number ${file})
    list(APPEND numbers ${number})
  endforeach()
  list(SORT numbers COMPARE NATURAL)
  set(pictures)
  foreach(number ${numbers})
    string(REPLACE "*" "${number}" solution ${SOURCE}/levels/${pattern})
    set(name ${kind}_${number}_${language})
    shoot(${name} ${option} ${number} ${solution} ${language})
    list(APPEND pictures ${OUT}/shots/${name}_1_start.png ${OUT}/shots/${name}_2_win.png)
  endforeach()
  set(file ${kind}s_${language}.png)
  if(language STREQUAL "en")
    set(file ${kind}s.png)
  endif()
  if(pictures)
    execute_process(COMMAND ${SHEET} ${OUT}/${file} 8 270 ${pictures} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(WARNING "${file}: some pictures are missing")
    endif()
  endif()
endfunction()

foreach(language ${LANGUAGES})
  sheet(level level "Level_*.solution.txt" ${language})
  sheet(special special "Special_*.solution.txt" ${language})
endforeach()
