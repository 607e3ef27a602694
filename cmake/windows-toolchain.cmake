# Cross-building for 64-bit Windows with Debian's mingw-w64 (the -posix compilers, for
# std::thread), against the libraries tools/windows-libs builds into DRAVIK_WINDOWS_LIBS.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT DRAVIK_WINDOWS_LIBS AND DEFINED ENV{DRAVIK_WINDOWS_LIBS})
  set(DRAVIK_WINDOWS_LIBS $ENV{DRAVIK_WINDOWS_LIBS})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DRAVIK_WINDOWS_LIBS)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${DRAVIK_WINDOWS_LIBS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees the cross-built libraries only, never the build machine's own.
if(DRAVIK_WINDOWS_LIBS)
  set(ENV{PKG_CONFIG_LIBDIR} "${DRAVIK_WINDOWS_LIBS}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
endif()

# Programs built here run under wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
