# The art tool: draws every picture of the game from the recipes in data/art/ (pictures into ${STAGE_DIR}/imgs,
# splash pictures into ${GAME_DATA_DIR}/branding), then checks them against data/graphics.ini.
# Needs Python 3 with pycairo (Debian python3-cairo) and ImageMagick's convert (Debian imagemagick) for the JPEGs.

set(ART_TOOL_DIR ${CMAKE_CURRENT_LIST_DIR})

# The system's Python 3 first (it has the Debian module); another python3 on PATH may lack it.
if(NOT ART_PYTHON)
  find_program(ART_PYTHON_ON_PATH NAMES python3)
  foreach(candidate /usr/bin/python3 ${ART_PYTHON_ON_PATH})
    if(EXISTS ${candidate})
      execute_process(COMMAND ${candidate} -c "import cairo" RESULT_VARIABLE has_cairo OUTPUT_QUIET ERROR_QUIET)
      if(has_cairo EQUAL 0)
        set(ART_PYTHON ${candidate} CACHE FILEPATH "Python 3 with pycairo, for the art tool")
        break()
      endif()
    endif()
  endforeach()
endif()
find_program(ART_CONVERT NAMES convert)

if(NOT ART_PYTHON OR NOT ART_CONVERT)
  message(WARNING "The art tool needs Python 3 with pycairo (python3-cairo) and ImageMagick (imagemagick); "
                  "the pictures are not drawn and the game will show placeholders.")
else()
  file(GLOB ART_RECIPES CONFIGURE_DEPENDS ${DATA_SOURCE_DIR}/art/*.py)
  # The desktop icon is drawn on its own (packaging/install.cmake), not into the archive.
  list(FILTER ART_RECIPES EXCLUDE REGEX "/desktop_icon\\.py$")
  set(ART_TOOL_FILES ${ART_TOOL_DIR}/artlib.py ${ART_TOOL_DIR}/make_art.py ${ART_TOOL_DIR}/check_images.py)
  set(ART_STAMP ${CMAKE_BINARY_DIR}/stamps/data_images.stamp)
  set(ART_CHECK_ARGS --table ${DATA_SOURCE_DIR}/graphics.ini --stage ${STAGE_DIR}
                     --branding ${GAME_DATA_DIR}/branding --convert ${ART_CONVERT})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/stamps)
  add_custom_command(OUTPUT ${ART_STAMP}
    COMMAND ${ART_PYTHON} ${ART_TOOL_DIR}/make_art.py --recipes ${DATA_SOURCE_DIR}/art --stage ${STAGE_DIR}
            --branding ${GAME_DATA_DIR}/branding --convert ${ART_CONVERT}
    COMMAND ${ART_PYTHON} ${ART_TOOL_DIR}/check_images.py ${ART_CHECK_ARGS}
    COMMAND ${CMAKE_COMMAND} -E touch ${ART_STAMP}
    DEPENDS ${ART_RECIPES} ${ART_TOOL_FILES} ${DATA_SOURCE_DIR}/graphics.ini
    COMMENT "Drawing the pictures"
    VERBATIM)
  add_custom_target(data_images DEPENDS ${ART_STAMP})
  list(APPEND GAMEDATA_TARGETS data_images)

  if(GAME_BUILD_TESTS)
    # The drawn data set against its table (run after a build), and the tool's own checks.
    add_test(NAME data_images_check COMMAND ${ART_PYTHON} ${ART_TOOL_DIR}/check_images.py ${ART_CHECK_ARGS})
    add_test(NAME art_tool COMMAND ${ART_PYTHON} ${ART_TOOL_DIR}/test_art.py)
    set_tests_properties(data_images_check art_tool PROPERTIES LABELS data)
  endif()
endif()
