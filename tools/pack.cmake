# The two password-protected archives of the data set: iData.dat from the drawn pictures (entries imgs/...) and
# sData.dat from the synthesised sounds (entries sound/..., exactly the files soundgen.cmake lists). They are
# repacked when what they are made from changes; the packing script reads the password from data/archive.ini
# itself and leaves an archive alone when its files and the password are what they were.

find_program(PACK_ZIP NAMES zip)
if(NOT PACK_ZIP)
  message(WARNING "zip is needed to pack iData.dat and sData.dat (Debian zip); the archives are not made.")
else()
  set(PACK_SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/pack_archive.sh)
  set(PACK_INI ${DATA_SOURCE_DIR}/archive.ini)
  set(PACK_STAMPS ${CMAKE_BINARY_DIR}/stamps)

  # The pictures: the art tool keeps imgs/ to exactly what the recipes draw.
  set(PACK_IMAGE_INPUTS "")
  if(TARGET data_images)
    set(PACK_IMAGE_INPUTS ${ART_STAMP})
  endif()
  add_custom_command(OUTPUT ${GAME_DATA_DIR}/iData.dat ${PACK_STAMPS}/iData.manifest
    COMMAND sh ${PACK_SCRIPT} ${PACK_INI} ${STAGE_DIR} imgs ${GAME_DATA_DIR}/iData.dat ${PACK_STAMPS}/iData.manifest
    DEPENDS ${PACK_IMAGE_INPUTS} ${PACK_INI} ${PACK_SCRIPT}
    COMMENT "Packing iData.dat"
    VERBATIM)
  add_custom_target(data_archive_images DEPENDS ${GAME_DATA_DIR}/iData.dat)

  # The sounds: only the listed files, so that a sound dropped from the recipes leaves the archive too.
  set(PACK_SOUND_INPUTS "")
  set(PACK_SOUND_LIST "")
  if(TARGET data_sounds)
    set(PACK_SOUND_INPUTS ${SOUND_FILES} ${SOUND_LIST})
    set(PACK_SOUND_LIST ${SOUND_LIST})
  endif()
  add_custom_command(OUTPUT ${GAME_DATA_DIR}/sData.dat ${PACK_STAMPS}/sData.manifest
    COMMAND sh ${PACK_SCRIPT} ${PACK_INI} ${STAGE_DIR} sound ${GAME_DATA_DIR}/sData.dat ${PACK_STAMPS}/sData.manifest
            ${PACK_SOUND_LIST}
    DEPENDS ${PACK_SOUND_INPUTS} ${PACK_INI} ${PACK_SCRIPT}
    COMMENT "Packing sData.dat"
    VERBATIM)
  add_custom_target(data_archive_sounds DEPENDS ${GAME_DATA_DIR}/sData.dat)

  list(APPEND GAMEDATA_TARGETS data_archive_images data_archive_sounds)
endif()
