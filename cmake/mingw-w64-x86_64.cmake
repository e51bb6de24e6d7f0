# Cross-build for 64-bit Windows with MinGW-w64 from a Linux host, and run the
# built programs under Wine (tests, and GoogleTest's discovery of them).
#
# The -posix compilers use the POSIX thread model; the win32 model has no
# std::mutex or std::thread in the standard library.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingwTriplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingwTriplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingwTriplet}-g++-posix)

set(CMAKE_FIND_ROOT_PATH /usr/${mingwTriplet})
# Libraries built for the target beside Debian's (yaml-cpp, .ci/windows.sh).
if(DEFINED ENV{VARNEL_MINGW_PREFIX})
  list(APPEND CMAKE_FIND_ROOT_PATH $ENV{VARNEL_MINGW_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Link the GCC runtime and winpthread in, so the .exe files run on their own
# (under Wine or copied to a Windows machine) without MinGW DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
