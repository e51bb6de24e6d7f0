# Header-only packages of the checker: CLI11 and nlohmann-json for
# varnel-check (target varnel_checker_dependencies), Eigen for the check
# layer's polynomial roots (target varnel_check_dependencies). A native
# build takes them from their CMake packages (Debian: libcli11-dev,
# nlohmann-json3-dev, libeigen3-dev). The Windows cross build finds packages
# in the MinGW sysroot only; there the header folders of the build host are
# linked into a folder of the build tree of their own, so that no other host
# header can stand in for a MinGW one.
add_library(varnel_checker_dependencies INTERFACE)
add_library(varnel_check_dependencies INTERFACE)
if(CMAKE_CROSSCOMPILING)
  set(hostHeaders ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${hostHeaders})
  foreach(header IN ITEMS CLI/CLI.hpp nlohmann/json.hpp Eigen/Eigenvalues)
    string(REGEX REPLACE "/.*" "" folder ${header})
    find_path(VARNEL_${folder}_HEADERS ${header}
      PATHS /usr/include /usr/local/include PATH_SUFFIXES eigen3
      NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT VARNEL_${folder}_HEADERS)
      message(FATAL_ERROR "varnel-check needs ${header} on the build host")
    endif()
    file(CREATE_LINK ${VARNEL_${folder}_HEADERS}/${folder}
      ${hostHeaders}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(varnel_checker_dependencies SYSTEM INTERFACE
    ${hostHeaders})
  target_include_directories(varnel_check_dependencies SYSTEM INTERFACE
    ${hostHeaders})
else()
  find_package(CLI11 REQUIRED)
  find_package(nlohmann_json 3 REQUIRED)
  find_package(Eigen3 3.3 REQUIRED NO_MODULE)
  target_link_libraries(varnel_checker_dependencies INTERFACE
    CLI11::CLI11 nlohmann_json::nlohmann_json)
  target_link_libraries(varnel_check_dependencies INTERFACE Eigen3::Eigen)
endif()
