# What `cmake --install` puts under the prefix: the tool and its manual
# page, and the library with its headers, CMake package and pkg-config file.
include(CMakePackageConfigHelpers)

# An install rule that names no component is part of the Debian package
# varnel (see packaging.cmake).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME varnel)

set(VARNEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Varnel)

install(TARGETS Varnel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/Varnel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(TARGETS varnel-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/varnel-check.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(TARGETS varnel-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/varnel-convert.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(TARGETS varnel EXPORT VarnelTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/varnel DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")
install(EXPORT VarnelTargets NAMESPACE Varnel::
  DESTINATION ${VARNEL_CMAKE_DIR})

configure_package_config_file(cmake/VarnelConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/VarnelConfig.cmake
  INSTALL_DESTINATION ${VARNEL_CMAKE_DIR})
write_basic_package_version_file(
  ${CMAKE_CURRENT_BINARY_DIR}/VarnelConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/VarnelConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/VarnelConfigVersion.cmake
  DESTINATION ${VARNEL_CMAKE_DIR})

# pkg-config. A program links the static library with what its objects
# use: yaml-cpp for the YAML writer and the thread library, named on the
# line `pkg-config --libs varnel` gives, since that is the line users
# write (not --static); the C++ runtime comes with a C++ compiler. The
# shared library names these itself (DT_NEEDED), so its users link
# nothing more.
set(VARNEL_PC_CFLAGS "")
set(VARNEL_PC_REQUIRES "")
set(VARNEL_PC_LIBS "")
if(BUILD_SHARED_LIBS)
  set(VARNEL_PC_CFLAGS "-DVARNEL_SHARED_LIBRARY")
else()
  if(VARNEL_YAML)
    set(VARNEL_PC_REQUIRES "Requires: yaml-cpp")
  endif()
  set(VARNEL_PC_LIBS "${CMAKE_THREAD_LIBS_INIT}")
endif()
# The prefix is found from the file's own place, so the file stays right
# whatever prefix `cmake --install --prefix` is given.
file(RELATIVE_PATH VARNEL_PC_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" VARNEL_PC_PREFIX "${VARNEL_PC_PREFIX}")
configure_file(cmake/varnel.pc.in ${CMAKE_CURRENT_BINARY_DIR}/varnel.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/varnel.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
