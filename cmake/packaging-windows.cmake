# The Windows release archive: cpack -G ZIP in a Windows build (cross-built
# with cmake/mingw-w64.cmake, or native) makes tarnwick-VERSION-win64.zip,
# holding one folder of that name with
#
#   tarnwick.exe          the program, linked statically (needs no DLL beside
#                         it), without debug sections
#   README.txt            README.md as it stands, with CR LF line ends
#   LICENSE.txt           LICENSE (the MIT licence), with CR LF line ends
#   tarnwick.txt          the manual for Windows (doc/tarnwick-windows.txt),
#                         CR LF
#   examples\ledger.bas   the example the README runs
#   doc\screen.svg        the picture the README shows
#
# The files go to an install component of their own, so the archive is flat
# whatever the install rules for other platforms put under bin/ and share/.
set(TARNWICK_ZIP_DOCS ${CMAKE_BINARY_DIR}/zip-docs)
set(TARNWICK_ZIP_DOC_FILES ${TARNWICK_ZIP_DOCS}/README.txt ${TARNWICK_ZIP_DOCS}/LICENSE.txt
    ${TARNWICK_ZIP_DOCS}/tarnwick.txt)
add_custom_command(OUTPUT ${TARNWICK_ZIP_DOCS}/README.txt
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_CURRENT_SOURCE_DIR}/README.md -DOUT=${TARNWICK_ZIP_DOCS}/README.txt
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/windows-text.cmake
  DEPENDS README.md cmake/windows-text.cmake
  COMMENT "README.txt for the Windows archive")
add_custom_command(OUTPUT ${TARNWICK_ZIP_DOCS}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_CURRENT_SOURCE_DIR}/LICENSE -DOUT=${TARNWICK_ZIP_DOCS}/LICENSE.txt
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/windows-text.cmake
  DEPENDS LICENSE cmake/windows-text.cmake
  COMMENT "LICENSE.txt for the Windows archive")
add_custom_command(OUTPUT ${TARNWICK_ZIP_DOCS}/tarnwick.txt
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_CURRENT_SOURCE_DIR}/doc/tarnwick-windows.txt
          -DOUT=${TARNWICK_ZIP_DOCS}/tarnwick.txt -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/windows-text.cmake
  DEPENDS doc/tarnwick-windows.txt cmake/windows-text.cmake
  COMMENT "The manual for the Windows archive")
add_custom_target(tarnwick_zip_docs ALL DEPENDS ${TARNWICK_ZIP_DOC_FILES})

# The program of a release is linked without its debug sections: the static
# C++ runtime's debugging information more than doubles its size and is of
# no use to its users.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_link_options(tarnwick PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
endif()

install(TARGETS tarnwick RUNTIME DESTINATION . COMPONENT windows_zip)
install(FILES ${TARNWICK_ZIP_DOC_FILES} DESTINATION . COMPONENT windows_zip)
install(FILES examples/ledger.bas DESTINATION examples COMPONENT windows_zip)
install(FILES doc/screen.svg DESTINATION doc COMPONENT windows_zip)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VENDOR "Tarnwick")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Cross-reference lists of Power-BASIC source files")
set(CPACK_PACKAGE_VERSION ${TARNWICK_VERSION})
set(CPACK_PACKAGE_FILE_NAME "tarnwick-${TARNWICK_VERSION}-win64")
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL windows_zip)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_ARCHIVE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}")
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
