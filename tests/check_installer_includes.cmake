# Fails when a file of the installer includes anything of the program's folders but common/
# and installer/, or the compression or spreadsheet library: the installer is built without
# the survey, report and output code and without their libraries.
set(bad)
file(GLOB_RECURSE files ${SOURCE_DIR}/installer/*.cpp ${SOURCE_DIR}/installer/*.h)
foreach(f IN LISTS files)
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    set(folder "")
    if(line MATCHES "[<\"]([A-Za-z_.]+)/")
      set(folder ${CMAKE_MATCH_1})
    endif()
    if(line MATCHES "[<\"](zlib|zconf|xlsxwriter)[./]" OR line MATCHES "common/GzFileStream\\.h"
       OR (folder AND NOT folder MATCHES "^(common|installer|Qt[A-Za-z]+|sys)$"))
      list(APPEND bad "${f}: ${line}")
    endif()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "Installer files include headers of other parts:\n${text}")
endif()
message(STATUS "the installer includes only common/ and installer/")
