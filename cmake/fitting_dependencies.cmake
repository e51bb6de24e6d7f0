# Eigen, header-only, for the fitting layer: the target
# varnel_fitting_dependencies carries it. A native build takes it from its
# CMake package (Debian: libeigen3-dev). The Windows cross build finds
# packages in the MinGW sysroot only; there it takes the build host's
# eigen3 folder, which holds Eigen's headers and no others, so no host
# header can stand in for a MinGW one.
add_library(varnel_fitting_dependencies INTERFACE)
if(CMAKE_CROSSCOMPILING)
  find_path(VARNEL_EIGEN_HEADERS Eigen/Dense
    PATHS /usr/include/eigen3 /usr/local/include/eigen3
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT VARNEL_EIGEN_HEADERS)
    message(FATAL_ERROR "the fitting layer needs Eigen/Dense on the build host")
  endif()
  target_include_directories(varnel_fitting_dependencies SYSTEM INTERFACE
    ${VARNEL_EIGEN_HEADERS})
else()
  find_package(Eigen3 3.3 REQUIRED NO_MODULE)
  target_link_libraries(varnel_fitting_dependencies INTERFACE Eigen3::Eigen)
endif()
