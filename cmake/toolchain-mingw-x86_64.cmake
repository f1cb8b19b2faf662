# The same sources as 64-bit Windows, for hosts that cannot run 32-bit Wine.
set(ZUV_MINGW_ARCH x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
