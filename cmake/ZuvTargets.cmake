# Common settings of the project's own targets.

# The 32-bit build does its floating point in SSE2, as the 64-bit build does: x87 keeps 80-bit
# intermediates, and results such as the motor bytes would differ between the widths. Set for
# the whole tree (dependencies included); models/common/motorstrength.cpp refuses to build
# without it.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-msse2;-mfpmath=sse>")
endif()

add_library(zuv_options INTERFACE)
target_compile_options(zuv_options INTERFACE
  -Wall -Wextra -Werror
  $<$<COMPILE_LANGUAGE:CXX>:-finput-charset=UTF-8 -fexec-charset=UTF-8>)
target_compile_definitions(zuv_options INTERFACE
  UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601
  __USE_MINGW_ANSI_STDIO=0)
target_include_directories(zuv_options INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
# Static run-times: nothing beside the executable but system DLLs.
target_link_options(zuv_options INTERFACE -static -static-libgcc -static-libstdc++)

# zuv_library(name SOURCES ... LIBS ...)
function(zuv_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC zuv_options ${ARG_LIBS})
endfunction()

# A test passes only when its executable printed the line of a complete, successful run
# (tests/support/testmain.cpp): Wine ends a crashed process with exit code 0.
function(zuv_require_complete_run test)
  set_tests_properties(${test} PROPERTIES PASS_REGULAR_EXPRESSION "ZUV_TESTS_COMPLETE")
endfunction()

# zuv_test(name SOURCES ... LIBS ... [LOCKS ...] [TIMEOUT s]): one GoogleTest executable,
# run by ctest under Wine. LOCKS names what it shares with other tests so that ctest never
# runs two of them at once: "desktop" (foreground window, keyboard and mouse input),
# "appdata" (the data folders of the Wine prefix), "registry" (HKEY_CURRENT_USER\SOFTWARE\ZUV).
function(zuv_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LOCKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zuv_options zuv_test_main ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  zuv_require_complete_run(${name})
  if(ARG_LOCKS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${ARG_LOCKS}")
  endif()
endfunction()

# zuv_split_debug_info(target): the executable as a user gets it, without debug information or
# symbols; they go to <file>.debug beside it, which debuggers find through the debug link.
function(zuv_split_debug_info target)
  if(NOT CMAKE_OBJCOPY)
    return()
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug
            $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()
