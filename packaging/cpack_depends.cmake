# Read by cpack as it makes the Debian package: the package's dependencies, worked out by dpkg-shlibdeps from the
# libraries the program links. (CPack's own way runs `file` on every file of the data set first, which takes most
# of a minute on a busy machine; the program is the only file that links anything.)
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_DEBIAN_PACKAGE_DEPENDS)
  find_program(GAME_SHLIBDEPS dpkg-shlibdeps)
  if(NOT GAME_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps (Debian's dpkg-dev) is needed to work out the package's dependencies")
  endif()
  # dpkg-shlibdeps reads debian/control in the folder it runs in; an empty one will do.
  set(shlibdeps_dir "${CPACK_GAME_PACKAGING_DIR}/shlibdeps")
  file(MAKE_DIRECTORY "${shlibdeps_dir}/debian")
  file(TOUCH "${shlibdeps_dir}/debian/control")
  execute_process(COMMAND "${GAME_SHLIBDEPS}" -O "${CPACK_GAME_PROGRAM}" WORKING_DIRECTORY "${shlibdeps_dir}"
                  OUTPUT_VARIABLE shlibdeps ERROR_VARIABLE shlibdeps_errors RESULT_VARIABLE shlibdeps_result
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT shlibdeps_result EQUAL 0 OR NOT shlibdeps MATCHES "^shlibs:Depends=(.+)$")
    message(FATAL_ERROR "dpkg-shlibdeps failed on ${CPACK_GAME_PROGRAM}: ${shlibdeps_errors}")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
endif()
