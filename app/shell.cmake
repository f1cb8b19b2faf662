# The shell's own pieces: control registration, the named-ID table generated from the
# layouts, the skin-folder loader, the tray icon, and the one resource script of the program.

set(ZUV_RES ${CMAKE_SOURCE_DIR}/resources)

# --- the named-ID table -------------------------------------------------------------------

# Every layout, in the order the table is built from.
set(ZUV_TABLE_LAYOUTS
  XML_MAINWND
  device8368 keymapPage8368 keymapPage8368B joystickSetting8368 functionTestSetting8368 aboutpage8368
  device8342 keymapPage8342 joystickSetting8342 functionTestSetting8342 aboutpage8342
  device8329 keymapPage8329 joystickSetting8329 functionTestSetting8329 aboutpage8329
  device8317 keymapPage8317 joystickSetting8317 functionTestSetting8317 aboutpage8317
  SKeyboardDlg SMouseDlg notInsertedDialg)

option(ZUV_CHECK_NAMED_IDS "Fail the build when the named-ID table differs from app/namedids.expected" ON)

# A layout added later re-runs the configuration, which then depends on it.
file(GLOB _zuv_layout_files CONFIGURE_DEPENDS ${ZUV_RES}/layout/*.xml)
set(_zuv_layout_args "")
set(_zuv_layout_deps "")
foreach(layout IN LISTS ZUV_TABLE_LAYOUTS)
  set(file ${ZUV_RES}/layout/${layout}.xml)
  list(APPEND _zuv_layout_args --layout ${layout}=${file})
  if(EXISTS ${file})
    list(APPEND _zuv_layout_deps ${file})
  endif()
endforeach()
set(_zuv_check_args --expect ${CMAKE_SOURCE_DIR}/app/namedids.expected)
if(NOT ZUV_CHECK_NAMED_IDS)
  list(APPEND _zuv_check_args --warn-only)
endif()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_zuv_ids_out ${CMAKE_BINARY_DIR}/generated)
add_custom_command(
  OUTPUT ${_zuv_ids_out}/namedids.cpp ${_zuv_ids_out}/namedids_index.h
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_named_ids.py
          ${_zuv_layout_args} ${_zuv_check_args} --out ${_zuv_ids_out}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_named_ids.py ${CMAKE_SOURCE_DIR}/app/namedids.expected
          ${_zuv_layout_deps}
  COMMENT "Generating the named-ID table from the layouts"
  VERBATIM)

zuv_library(zuv_namedids
  SOURCES
    ${_zuv_ids_out}/namedids.cpp
  LIBS
    zuv_kit)

# --- registration, skin folder, tray --------------------------------------------------------

zuv_library(zuv_trayicon
  SOURCES
    trayicon/sshellnotifyicon.cpp
    trayicon/sshellnofityhwnd2.cpp
  LIBS
    zuv_kit
    shell32)

zuv_library(zuv_registercontrols
  SOURCES
    registercontrols.cpp
  LIBS
    zuv_controls
    zuv_trayicon)

zuv_library(zuv_skinloader
  SOURCES
    sskinloader.cpp
  LIBS
    zuv_kit
    zuv_langfile
    shlwapi)

# --- the program's resource script ----------------------------------------------------------

# app.rc: the shell's layouts, UI definition, tables, translators and pictures, the
# controls' set and both models' sets. The product, the end-to-end tests and the demo all
# embed it with zuv_embed_app(<target>).
set(ZUV_APP_RC ${CMAKE_BINARY_DIR}/generated/app.rc CACHE INTERNAL "")
set(ZUV_APP_RC_DEPENDS
  ${ZUV_RES}/layout/XML_MAINWND.xml ${ZUV_RES}/layout/notInsertedDialg.xml
  ${ZUV_RES}/uidef/xml_init.xml ${ZUV_RES}/values/string.xml ${ZUV_RES}/values/color.xml
  ${ZUV_RES}/skins/shell.xml
  ${ZUV_RES}/translator/lang_cn.xml ${ZUV_RES}/translator/lang_jp.xml
  ${CMAKE_BINARY_DIR}/pictures/shell.rc
  CACHE INTERNAL "")
set(ZUV_APP_PICTURES ${CMAKE_BINARY_DIR}/pictures)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/app.rc.in ${ZUV_APP_RC} @ONLY)

function(zuv_embed_app target)
  target_sources(${target} PRIVATE ${ZUV_APP_RC})
  set(deps ${ZUV_APP_RC_DEPENDS} ${ZUV_CONTROLS_RC_DEPENDS} ${ZUV_MODELS_RC_DEPENDS})
  set_source_files_properties(${ZUV_APP_RC} PROPERTIES OBJECT_DEPENDS "${deps}")
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated)
  add_dependencies(${target} zuv_pictures)
endfunction()
