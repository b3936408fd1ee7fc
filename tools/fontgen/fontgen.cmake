# The font tool and the bitmap fonts it renders into ${GAME_DATA_DIR}/fonts/ (one .fmf per row of
# data/fonts-src/fonts.txt).

find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)

# The game's own line-command rules read the font table, so the check reads it as the game does.
add_executable(fontgen ${CMAKE_CURRENT_LIST_DIR}/fontgen.cpp ${CMAKE_CURRENT_LIST_DIR}/fmf_io.cpp
                       ${CMAKE_SOURCE_DIR}/src/shell/lineCommand.cpp)
target_include_directories(fontgen PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(fontgen PRIVATE Freetype::Freetype PNG::PNG)
# A build tool: always optimised and never instrumented, so sanitizer builds still make data quickly.
set_property(TARGET fontgen PROPERTY COMPILE_OPTIONS -O2 -Wall -Wextra -Wno-unused-parameter)
set_property(TARGET fontgen PROPERTY LINK_OPTIONS "")
set_property(TARGET fontgen PROPERTY RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(FONT_TABLE ${DATA_SOURCE_DIR}/fonts-src/fonts.txt)
set(FONT_FACE_DIR /usr/share/fonts/truetype/dejavu)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${FONT_TABLE})
file(STRINGS ${FONT_TABLE} font_rows REGEX "^[A-Za-z0-9_.-]+[ \t]")
set(FONT_FILES "")
foreach(row ${font_rows})
  string(REGEX MATCH "^[A-Za-z0-9_.-]+" font_name "${row}")
  set(font_file ${GAME_DATA_DIR}/fonts/${font_name}.fmf)
  add_custom_command(OUTPUT ${font_file}
    COMMAND fontgen build ${FONT_TABLE} ${FONT_FACE_DIR} ${GAME_DATA_DIR}/fonts ${font_name}
    DEPENDS fontgen ${FONT_TABLE}
    COMMENT "Rendering font ${font_name}")
  list(APPEND FONT_FILES ${font_file})
endforeach()
add_custom_target(data_fonts DEPENDS ${FONT_FILES})
list(APPEND GAMEDATA_TARGETS data_fonts)

if(GAME_BUILD_TESTS)
  enable_testing()  # the root enables testing only after the tools are added
  add_test(NAME data_fonts_table
    COMMAND fontgen check ${DATA_SOURCE_DIR}/fonts.ini ${GAME_DATA_DIR}/fonts)
  # The check itself must notice a table that names what is not there, and only that.
  add_test(NAME data_fonts_check_refuses_faults
    COMMAND fontgen check ${CMAKE_CURRENT_LIST_DIR}/testdata/faulty_fonts.ini ${GAME_DATA_DIR}/fonts)
  set_tests_properties(data_fonts_check_refuses_faults PROPERTIES
    PASS_REGULAR_EXPRESSION "no-such-font.fmf.*\n.*lonely.12.*\n.*2 font handles, 2 files checked, 2 faults")
  # Bad rows of the font table are refused with a message, never a crash or a font file.
  add_test(NAME fontgen_refuses_bad_styles
    COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:fontgen> -DCASES=${CMAKE_CURRENT_LIST_DIR}/testdata/bad_styles.txt
            -DWORK=${CMAKE_BINARY_DIR}/testwork/fontgen "-DCOMMAND=build @INPUT@ ${FONT_FACE_DIR} @OUTPUT@"
            -P ${CMAKE_CURRENT_LIST_DIR}/../refusal_test.cmake)
endif()
