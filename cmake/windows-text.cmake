# Writes a text file for Windows readers: OUT gets IN with CR LF line ends.
#
#   cmake -DIN=doc/tarnwick-windows.txt -DOUT=tarnwick.txt -P windows-text.cmake
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
