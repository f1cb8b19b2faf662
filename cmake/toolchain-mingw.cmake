# Cross-build for Windows with the posix-threads MinGW-w64 compilers of ZUV_MINGW_ARCH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${ZUV_MINGW_ARCH})

set(ZUV_MINGW_TRIPLE ${ZUV_MINGW_ARCH}-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${ZUV_MINGW_TRIPLE}-gcc-posix ${ZUV_MINGW_TRIPLE}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${ZUV_MINGW_TRIPLE}-g++-posix ${ZUV_MINGW_TRIPLE}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${ZUV_MINGW_TRIPLE}-windres windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${ZUV_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests are Windows executables; on a Linux host ctest runs them through Wine's loader
# of the matching width, their output taken through a file (wine-test-run.sh).
if(CMAKE_HOST_UNIX)
  if(ZUV_MINGW_ARCH STREQUAL "x86_64")
    find_program(ZUV_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH REQUIRED)
  else()
    find_program(ZUV_WINE NAMES wine PATHS /usr/lib/wine NO_DEFAULT_PATH REQUIRED)
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-test-run.sh ${ZUV_WINE})
endif()
