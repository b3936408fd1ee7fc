# The sound tool and the effects and tunes it synthesises into ${STAGE_DIR}/sound/, from the
# recipes in data/sounds/effects.txt and the scores in data/sounds/tunes/.

pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbis vorbisenc vorbisfile ogg)

add_executable(soundgen ${CMAKE_CURRENT_LIST_DIR}/soundgen.cpp ${CMAKE_CURRENT_LIST_DIR}/synth.cpp
                        ${CMAKE_CURRENT_LIST_DIR}/audio_io.cpp
                        ${CMAKE_CURRENT_LIST_DIR}/audit.cpp ${CMAKE_SOURCE_DIR}/src/shell/lineCommand.cpp)
# The game's own line-command rules read the sound table, so the check reads it as the game does.
target_include_directories(soundgen PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(soundgen PRIVATE PkgConfig::VORBIS)
# A build tool: always optimised and never instrumented, so sanitizer builds still make data quickly.
set_property(TARGET soundgen PROPERTY COMPILE_OPTIONS -O2 -Wall -Wextra -Wno-unused-parameter)
set_property(TARGET soundgen PROPERTY LINK_OPTIONS "")
set_property(TARGET soundgen PROPERTY RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(SOUND_STAGE_DIR ${STAGE_DIR}/sound)
set(SOUND_EFFECTS ${DATA_SOURCE_DIR}/sounds/effects.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SOUND_EFFECTS})

# One command for all effects (they take well under a second); the files it writes are read from
# the recipe's "effect <id> ... format=ogg" lines.
file(STRINGS ${SOUND_EFFECTS} effect_rows REGEX "^effect[ \t]")
set(SOUND_FILES "")
foreach(row ${effect_rows})
  string(REGEX REPLACE "^effect[ \t]+([^ \t#]+).*" "\\1" effect_id "${row}")
  if(row MATCHES "format=ogg")
    list(APPEND SOUND_FILES ${SOUND_STAGE_DIR}/${effect_id}.ogg)
  else()
    list(APPEND SOUND_FILES ${SOUND_STAGE_DIR}/${effect_id}.wav)
  endif()
endforeach()
add_custom_command(OUTPUT ${SOUND_FILES}
  COMMAND soundgen effects ${SOUND_EFFECTS} ${SOUND_STAGE_DIR}
  DEPENDS soundgen ${SOUND_EFFECTS}
  COMMENT "Synthesising the sound effects")

# One command per tune, so that they are made side by side.
file(GLOB SOUND_SCORES CONFIGURE_DEPENDS ${DATA_SOURCE_DIR}/sounds/tunes/*.txt)
foreach(score ${SOUND_SCORES})
  get_filename_component(tune_id ${score} NAME_WE)
  set(tune_file ${SOUND_STAGE_DIR}/${tune_id}.ogg)
  add_custom_command(OUTPUT ${tune_file}
    COMMAND soundgen tune ${score} ${tune_file}
    DEPENDS soundgen ${score}
    COMMENT "Synthesising the tune ${tune_id}")
  list(APPEND SOUND_FILES ${tune_file})
endforeach()

# What sData.dat holds, one stage path a line; rewritten only when it changes.
set(SOUND_LIST ${CMAKE_BINARY_DIR}/stamps/sound.list)
set(sound_list_text "")
foreach(file ${SOUND_FILES})
  file(RELATIVE_PATH rel ${STAGE_DIR} ${file})
  string(APPEND sound_list_text "${rel}\n")
endforeach()
file(CONFIGURE OUTPUT ${SOUND_LIST} CONTENT "${sound_list_text}" @ONLY)

add_custom_target(data_sounds DEPENDS ${SOUND_FILES})
list(APPEND GAMEDATA_TARGETS data_sounds)

if(GAME_BUILD_TESTS)
  enable_testing()  # the root enables testing only after the tools are added
  add_test(NAME data_sounds_table COMMAND soundgen check ${DATA_SOURCE_DIR}/sound.ini ${SOUND_STAGE_DIR})
  # The check itself must notice lines the game would not load, and only those.
  add_test(NAME data_sounds_check_refuses_faults
    COMMAND soundgen check ${CMAKE_CURRENT_LIST_DIR}/testdata/faulty_sound.ini ${SOUND_STAGE_DIR})
  set_tests_properties(data_sounds_check_refuses_faults PROPERTIES
    PASS_REGULAR_EXPRESSION "3 effects, 1 tunes, 3 faults")
  # Every built sound plays cleanly: at rest at both ends, no offset, no clipping, loops that join and
  # one-shots that stop when they fall silent; and the audit notices each of those faults.
  add_test(NAME data_sounds_clean COMMAND soundgen audit ${DATA_SOURCE_DIR}/sound.ini ${SOUND_STAGE_DIR})
  add_test(NAME data_sounds_audit_refuses_faults
    COMMAND soundgen audit ${CMAKE_CURRENT_LIST_DIR}/testdata/audit/sound.ini ${CMAKE_CURRENT_LIST_DIR}/testdata/audit)
  set_tests_properties(data_sounds_audit_refuses_faults PROPERTIES PASS_REGULAR_EXPRESSION
    "click.wav: starts on 0.5.*offset.wav: sits 0.0[45].*clipped.wav: clips.*seam.wav: loop seam jumps in level.*tail.wav: ends in 0.50 s of silence.*5 sounds, 5 faults")
  # Bad recipes and scores are refused with a message naming the file (or brought into range), never a
  # crash, a runaway allocation or a half-written set of files.
  set(refusal_script ${CMAKE_CURRENT_LIST_DIR}/../refusal_test.cmake)
  add_test(NAME soundgen_refuses_bad_effects
    COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:soundgen> -DCASES=${CMAKE_CURRENT_LIST_DIR}/testdata/bad_effects.txt
            -DWORK=${CMAKE_BINARY_DIR}/testwork/effects "-DCOMMAND=effects @INPUT@ @OUTPUT@" -P ${refusal_script})
  add_test(NAME soundgen_refuses_bad_scores
    COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:soundgen> -DCASES=${CMAKE_CURRENT_LIST_DIR}/testdata/bad_scores.txt
            -DWORK=${CMAKE_BINARY_DIR}/testwork/scores "-DCOMMAND=tune @INPUT@ @OUTPUT@/t.ogg" -P ${refusal_script})
endif()
