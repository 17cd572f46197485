# Packages of the program, made with CPack from a configured and built build
# directory:
#
#   cpack -G DEB    tarnwick_<version>_<arch>.deb, for Debian and its kin
#
# Every package holds the program (install component "program"); what else
# goes in, and in which form, is chosen per generator in
# cmake/cpack_generators.cmake.in, which CPack reads for each generator it
# runs. Nothing here is needed by a build or by `cmake --install`.

set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cross-referencer for Power-BASIC source files")
set(CPACK_PACKAGE_DESCRIPTION
  "Tarnwick reads a Power-BASIC program once, drops its comments, strings, numbers\n"
  "and reserved words, and writes a list of every variable, label and procedure\n"
  "name with the physical lines on which it stands, optionally paginated for a\n"
  "printer. It shows its progress and a summary on an 80 x 25 text screen.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(TARNWICK_PACKAGE_MAINTAINER "The Tarnwick developers" CACHE STRING
  "Maintainer named in the packages")
set(CPACK_PACKAGE_CONTACT "${TARNWICK_PACKAGE_MAINTAINER}")
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack_generators.cmake)

# --- Debian ---------------------------------------------------------------
# The manual page goes in compressed, as Debian keeps them (gzip -9n, so the
# same page always gives the same bytes), and the copyright file stands in
# /usr/share/doc/tarnwick/. Both are made for the package only: a plain
# `cmake --install` keeps installing the page as it is.
if(NOT WIN32)
  set(TARNWICK_MANUAL_GZ ${CMAKE_CURRENT_BINARY_DIR}/debian/tarnwick.1.gz)
  add_custom_command(OUTPUT ${TARNWICK_MANUAL_GZ}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/doc/tarnwick.1 debian/tarnwick.1
    COMMAND gzip -9nf debian/tarnwick.1
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/doc/tarnwick.1
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    COMMENT "Compressing the manual page for the Debian package"
    VERBATIM)
  add_custom_target(tarnwick_debian_manual ALL DEPENDS ${TARNWICK_MANUAL_GZ})
  install(FILES ${TARNWICK_MANUAL_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    COMPONENT debian EXCLUDE_FROM_ALL)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/cmake/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tarnwick
    COMPONENT debian EXCLUDE_FROM_ALL)

  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION devel)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The Depends line from the shared libraries the binary really uses, as
  # dpkg-shlibdeps (Debian's dpkg-dev) finds them.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/cpack_generators.cmake.in ${CPACK_PROJECT_CONFIG_FILE} @ONLY)
include(CPack)
