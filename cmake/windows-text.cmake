# Writes a text file for Windows readers: OUT gets IN with CR LF line ends.
# With GROFF set, IN is a manual page and OUT its plain-text rendering (no
# overstrike, bold or underline, so Notepad shows it as it stands).
#
#   cmake -DIN=doc/tarnwick.1 -DOUT=tarnwick.txt -DGROFF=/usr/bin/groff -P windows-text.cmake
if(GROFF)
  execute_process(COMMAND ${GROFF} -man -Tascii -P-c -P-b -P-u ${IN}
                  OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "groff could not render ${IN}")
  endif()
else()
  file(READ ${IN} text)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
