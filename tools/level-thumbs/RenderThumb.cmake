# Plays main level LEVEL for a second after the splash screen, takes a screenshot of the design
# size (1080 x 1920) and cuts its play area (y 200 to 1600) into a 270 x 350 picture with round
# corners at PNG, with the texts of LANGUAGE.
set(shots ${WORK}/level_${LEVEL}_${LANGUAGE})
file(REMOVE_RECURSE ${shots})
file(MAKE_DIRECTORY ${shots})
file(WRITE ${shots}/start.txt "wait 6\nwait 1\nscreenshot ${shots}/shot.png\n")
execute_process(COMMAND ${GAME} --headless --level ${LEVEL} --script ${shots}/start.txt
                        --assets ${SOURCE}/assets --data-dir ${shots}/data
                        --ads ${SOURCE}/tests/levels/ads.json --language ${LANGUAGE}
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 0 OR NOT EXISTS ${shots}/shot.png)
  message(FATAL_ERROR "level ${LEVEL}: the headless play for its thumbnail ended with status ${status}")
endif()
# rsvg-convert reads images beside the drawing only, so the cut-out drawing sits with the shot.
file(WRITE ${shots}/thumb.svg
"<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"270\" height=\"350\" viewBox=\"0 200 1080 1400\">
  <defs><clipPath id=\"round\"><rect x=\"0\" y=\"200\" width=\"1080\" height=\"1400\" rx=\"80\"/></clipPath></defs>
  <image xlink:href=\"shot.png\" x=\"0\" y=\"0\" width=\"1080\" height=\"1920\" clip-path=\"url(#round)\"/>
</svg>
")
get_filename_component(out_dir ${PNG} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})
execute_process(COMMAND ${RSVG} --format=png --output=${PNG} ${shots}/thumb.svg RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "level ${LEVEL}: rsvg-convert could not cut the thumbnail (status ${status})")
endif()
