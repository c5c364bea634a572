# Builds one self-contained manual page: the style sheet and the board diagrams are put into the page
# where it names them (<!--style-->, <!--diagram:NAME-->), so the installed page needs no other file.
# Usage: cmake -DIN=page.html -DOUT=result.html -DCSS=manual.css -DDIAGRAMS=dir -P assemble.cmake
foreach(var IN ITEMS IN OUT CSS DIAGRAMS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "assemble.cmake: ${var} is not set")
  endif()
endforeach()

file(READ "${IN}" page)
file(READ "${CSS}" style)
string(REPLACE "<!--style-->" "<style>\n${style}</style>" page "${page}")

string(REGEX MATCHALL "<!--diagram:[a-z]+-->" placeholders "${page}")
list(REMOVE_DUPLICATES placeholders)
foreach(placeholder IN LISTS placeholders)
  string(REGEX REPLACE "<!--diagram:([a-z]+)-->" "\\1" name "${placeholder}")
  set(file "${DIAGRAMS}/${name}.svg")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "assemble.cmake: ${IN} names the missing diagram ${file}")
  endif()
  file(READ "${file}" svg)
  string(STRIP "${svg}" svg)
  string(REPLACE "${placeholder}" "${svg}" page "${page}")
endforeach()

file(WRITE "${OUT}" "${page}")
