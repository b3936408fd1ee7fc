# The two password-protected archives of the data set: iData.dat from the drawn pictures (entries imgs/...) and
# sData.dat from the synthesised sounds (entries sound/...). The packing script reads the password from
# data/archive.ini itself and repacks only when a staged file or the password changed.

find_program(PACK_ZIP NAMES zip)
if(NOT PACK_ZIP)
  message(WARNING "zip is needed to pack iData.dat and sData.dat (Debian zip); the archives are not made.")
else()
  set(PACK_SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/pack_archive.sh)
  set(PACK_ARGS ${DATA_SOURCE_DIR}/archive.ini ${STAGE_DIR})

  add_custom_target(data_archive_images
    COMMAND sh ${PACK_SCRIPT} ${PACK_ARGS} imgs ${GAME_DATA_DIR}/iData.dat
            ${CMAKE_BINARY_DIR}/stamps/iData.manifest
    COMMENT "Packing iData.dat"
    SOURCES ${PACK_SCRIPT}
    VERBATIM)
  if(TARGET data_images)
    add_dependencies(data_archive_images data_images)
  endif()

  add_custom_target(data_archive_sounds
    COMMAND sh ${PACK_SCRIPT} ${PACK_ARGS} sound ${GAME_DATA_DIR}/sData.dat
            ${CMAKE_BINARY_DIR}/stamps/sData.manifest
    COMMENT "Packing sData.dat"
    VERBATIM)
  if(TARGET data_sounds)
    add_dependencies(data_archive_sounds data_sounds)
  endif()

  list(APPEND GAMEDATA_TARGETS data_archive_images data_archive_sounds)
endif()
