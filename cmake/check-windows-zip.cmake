# Makes the Windows release archive in a scratch directory and checks what
# it holds: one folder tarnwick-VERSION-win64 with exactly tarnwick.exe (the
# built one), README.txt (README.md with CR LF), LICENSE.txt (LICENSE with
# CR LF) and, when MANUAL is set,
# tarnwick.txt (plain ASCII, CR LF). Run by ctest in a Windows build:
#
#   cmake -DBUILD=... -DSOURCE=... -DEXE=... -DVERSION=... -DWORK=... [-DMANUAL=ON] -P check-windows-zip.cmake
function(fail what)
  message(FATAL_ERROR "Windows archive: ${what}")
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/unpacked)
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G ZIP -B ${WORK} --config ${BUILD}/CPackConfig.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  fail("cpack failed:\n${output}")
endif()
set(name tarnwick-${VERSION}-win64)
file(GLOB archives RELATIVE ${WORK} ${WORK}/*.zip)
if(NOT archives STREQUAL "${name}.zip")
  fail("expected ${name}.zip, cpack made: ${archives}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${WORK}/${name}.zip WORKING_DIRECTORY ${WORK}/unpacked
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  fail("cannot unpack ${name}.zip")
endif()

set(expected ${name}/LICENSE.txt ${name}/README.txt ${name}/tarnwick.exe)
if(MANUAL)
  list(APPEND expected ${name}/tarnwick.txt)
endif()
file(GLOB_RECURSE files RELATIVE ${WORK}/unpacked ${WORK}/unpacked/*)
list(SORT files)
list(SORT expected)
if(NOT files STREQUAL expected)
  fail("holds ${files}, expected ${expected}")
endif()

set(dir ${WORK}/unpacked/${name})
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${dir}/tarnwick.exe ${EXE} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  fail("tarnwick.exe is not the one built")
endif()

# Compared as bytes in hexadecimal (file(READ) as text drops carriage returns).
function(hex_bytes file out)
  file(READ ${file} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\1 " hex "${hex}")
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()
hex_bytes(${SOURCE}/README.md readme)
string(REPLACE "0a " "0d 0a " readme "${readme}")
hex_bytes(${dir}/README.txt readme_txt)
if(NOT readme_txt STREQUAL readme)
  fail("README.txt is not README.md with CR LF line ends")
endif()
hex_bytes(${SOURCE}/LICENSE licence)
string(REPLACE "0a " "0d 0a " licence "${licence}")
hex_bytes(${dir}/LICENSE.txt licence_txt)
if(NOT licence_txt STREQUAL licence)
  fail("LICENSE.txt is not LICENSE with CR LF line ends")
endif()

if(MANUAL)
  # Every byte printable ASCII, every line end CR LF.
  hex_bytes(${dir}/tarnwick.txt manual)
  string(REPLACE "0d 0a " "" manual "${manual}")
  if(manual MATCHES "(^| )([0189a-f][0-9a-f]|7f) ")
    fail("tarnwick.txt has the byte 0x${CMAKE_MATCH_2}: not printable ASCII, or a line end without CR LF")
  endif()
  file(READ ${dir}/tarnwick.txt manual)
  if(NOT manual MATCHES "\nSYNOPSIS\r?\n +tarnwick +infile")
    fail("tarnwick.txt is not the rendered manual page")
  endif()
endif()
message(STATUS "Windows archive ${name}.zip: ${files}")
