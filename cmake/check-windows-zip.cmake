# Makes the Windows release archive in a scratch directory and checks what
# it holds: one folder tarnwick-VERSION-win64 with exactly tarnwick.exe (the
# built one, without debug sections, which OBJDUMP lists), README.txt
# (README.md with CR LF), LICENSE.txt (LICENSE with CR LF), tarnwick.txt (the
# Windows manual, plain ASCII, CR LF) and the example and the picture the
# README refers to. Run by ctest in a Windows build:
#
#   cmake -DBUILD=... -DSOURCE=... -DEXE=... -DVERSION=... -DWORK=... -DOBJDUMP=... -P check-windows-zip.cmake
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

set(expected ${name}/LICENSE.txt ${name}/README.txt ${name}/tarnwick.exe ${name}/tarnwick.txt
    ${name}/examples/ledger.bas ${name}/doc/screen.svg)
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

# No debug sections: the static runtime's debugging information is not
# shipped.
execute_process(COMMAND ${OBJDUMP} -h ${dir}/tarnwick.exe RESULT_VARIABLE status OUTPUT_VARIABLE sections)
if(NOT status EQUAL 0 OR NOT sections MATCHES "\\.text")
  fail("cannot list the sections of tarnwick.exe with ${OBJDUMP}")
endif()
if(sections MATCHES "\\.debug")
  fail("tarnwick.exe has debug sections")
endif()

# The example and the picture, byte for byte.
foreach(file examples/ledger.bas doc/screen.svg)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${dir}/${file} ${SOURCE}/${file} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    fail("${file} is not the one in the sources")
  endif()
endforeach()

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

# The Windows manual with CR LF line ends, every byte printable ASCII, and
# nothing in it that only holds on POSIX.
hex_bytes(${SOURCE}/doc/tarnwick-windows.txt manual_source)
string(REPLACE "0a " "0d 0a " manual_source "${manual_source}")
hex_bytes(${dir}/tarnwick.txt manual)
if(NOT manual STREQUAL manual_source)
  fail("tarnwick.txt is not doc/tarnwick-windows.txt with CR LF line ends")
endif()
string(REPLACE "0d 0a " "" manual "${manual}")
if(manual MATCHES "(^| )([0189a-f][0-9a-f]|7f) ")
  fail("tarnwick.txt has the byte 0x${CMAKE_MATCH_2}: not printable ASCII, or a line end without CR LF")
endif()
file(READ ${dir}/tarnwick.txt manual)
if(NOT manual MATCHES "\nSYNOPSIS\r?\n +tarnwick +infile")
  fail("tarnwick.txt is not the manual")
endif()
foreach(posix_only "signal" "128 +" "/dev/" "SIG" "Ctrl-Z or" "stty" "; done")
  string(FIND "${manual}" "${posix_only}" at)
  if(NOT at EQUAL -1)
    fail("tarnwick.txt speaks of \"${posix_only}\", which does not hold on Windows")
  endif()
endforeach()
message(STATUS "Windows archive ${name}.zip: ${files}")
