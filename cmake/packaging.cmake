# Packages of the program, made with CPack from a configured and built build
# directory:
#
#   cpack -G DEB    tarnwick_<version>_<arch>.deb, for Debian and its kin
#
# What goes in, and in which form, is chosen per generator in
# cmake/cpack_generators.cmake.in, which CPack reads for each generator it
# runs. Nothing here is needed by a build or by `cmake --install`.

set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VERSION ${TARNWICK_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cross-referencer for Power-BASIC source files")
set(CPACK_PACKAGE_DESCRIPTION
  "Tarnwick reads a Power-BASIC program once, drops its comments, strings, numbers\n"
  "and reserved words, and writes a list of every variable, label and procedure\n"
  "name with the physical lines on which it stands, optionally paginated for a\n"
  "printer. It shows its progress and a summary on an 80 x 25 text screen.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
# Whoever builds and hands out the package names themselves here, with a
# mail address (Debian requires one): -DTARNWICK_PACKAGE_MAINTAINER="Name <address>".
set(tarnwick_default_maintainer "The Tarnwick developers <tarnwick@example.org>")
set(TARNWICK_PACKAGE_MAINTAINER "${tarnwick_default_maintainer}" CACHE STRING
  "Maintainer named in the packages, as: Name <mail address>")
# Build directories configured before the default had an address keep the
# old one in their cache; it is no choice of theirs, so it is replaced.
if(TARNWICK_PACKAGE_MAINTAINER STREQUAL "The Tarnwick developers")
  set_property(CACHE TARNWICK_PACKAGE_MAINTAINER PROPERTY VALUE "${tarnwick_default_maintainer}")
endif()
if(NOT TARNWICK_PACKAGE_MAINTAINER MATCHES "^[^<>]*[^ <>] <[^<> @]+@[^<> @]+\\.[^<> @]+>$")
  message(FATAL_ERROR "TARNWICK_PACKAGE_MAINTAINER must be: Name <mail address>, not \"${TARNWICK_PACKAGE_MAINTAINER}\"")
endif()
set(CPACK_PACKAGE_CONTACT "${TARNWICK_PACKAGE_MAINTAINER}")
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack_generators.cmake)

# --- Debian ---------------------------------------------------------------
# The package holds the program, its manual page compressed as Debian keeps
# them (gzip -9n, so the same page always gives the same bytes), and in
# /usr/share/doc/tarnwick/ the copyright file (the MIT licence, in Debian's
# machine-readable form) and the compressed changelog. All of it goes to the
# install component "debian", made for the package only: a plain
# `cmake --install` keeps installing the program and the page as they are.
if(NOT WIN32)
  # The package's version is the program's own, 1.00P, with no Debian
  # revision: the package is made from the project's own tree by its own
  # build, a "native" package in Debian's terms. Its changelog is therefore
  # changelog.gz, in the format of Debian changelogs (a changelog.Debian.gz
  # belongs to a package with a revision, a packaging of somebody else's
  # release).

  # Debian's programs use the system's shared libraries, which its package
  # manager keeps up to date, so the package never holds a binary with the
  # libraries linked in. When the program itself is linked statically (see
  # TARNWICK_STATIC_LINK), the package gets a twin of it, the same main and
  # library linked the toolchain's default way, in debian/tarnwick.
  get_target_property(tarnwick_link_options tarnwick LINK_OPTIONS)
  if(tarnwick_link_options MATCHES "-static")
    add_executable(tarnwick_debian src/main.cpp)
    target_link_libraries(tarnwick_debian PRIVATE tarnwick_core)
    set_target_properties(tarnwick_debian PROPERTIES
      OUTPUT_NAME tarnwick RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/debian)
    set(tarnwick_debian_binary tarnwick_debian)
  else()
    set(tarnwick_debian_binary tarnwick)
  endif()
  install(TARGETS ${tarnwick_debian_binary} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    COMPONENT debian EXCLUDE_FROM_ALL)

  set(tarnwick_debian_dir ${CMAKE_CURRENT_BINARY_DIR}/debian)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian-changelog.in ${tarnwick_debian_dir}/changelog @ONLY)
  add_custom_command(OUTPUT ${tarnwick_debian_dir}/tarnwick.1.gz ${tarnwick_debian_dir}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/doc/tarnwick.1 debian/tarnwick.1
    COMMAND gzip -9nf debian/tarnwick.1
    COMMAND gzip -9nkf debian/changelog
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/doc/tarnwick.1 ${tarnwick_debian_dir}/changelog
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    COMMENT "Compressing the manual page and the changelog for the Debian package"
    VERBATIM)
  add_custom_target(tarnwick_debian_docs ALL
    DEPENDS ${tarnwick_debian_dir}/tarnwick.1.gz ${tarnwick_debian_dir}/changelog.gz)
  install(FILES ${tarnwick_debian_dir}/tarnwick.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    COMPONENT debian EXCLUDE_FROM_ALL)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/cmake/copyright ${tarnwick_debian_dir}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tarnwick COMPONENT debian EXCLUDE_FROM_ALL)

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
