# pugixml and GoogleTest are built from the sources Debian installs; tools/setup unpacks
# pugixml's source package into the build tree.

set(ZUV_PUGIXML_DIR "${ZUV_DEPS_DIR}/pugixml")
if(NOT EXISTS "${ZUV_PUGIXML_DIR}/src/pugixml.cpp")
  message(FATAL_ERROR "pugixml sources not found in ${ZUV_PUGIXML_DIR}; run tools/setup")
endif()
add_library(pugixml STATIC "${ZUV_PUGIXML_DIR}/src/pugixml.cpp")
target_include_directories(pugixml SYSTEM PUBLIC "${ZUV_PUGIXML_DIR}/src")

if(ZUV_BUILD_TESTS)
  set(ZUV_GTEST_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources")
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ZUV_GTEST_DIR} ${CMAKE_BINARY_DIR}/_gtest EXCLUDE_FROM_ALL)
endif()
