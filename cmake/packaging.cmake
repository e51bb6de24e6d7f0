# SPDX-License-Identifier: MIT
#
# Packages made with CPack from a build (cd build/<preset>):
#   cpack -G DEB   the Debian packages, installing under /usr
#   cpack -G TGZ   a tarball of all their files
# Each Debian package holds the install components listed below, and this
# file adds the README, the license and the examples under
# share/doc/varnel. deb_staging.cmake then compresses the manual pages and
# adds the copyright file and changelog that Debian asks for to each.

set(VARNEL_PACKAGE_CONTACT "The Varnel developers <varnel@example.org>"
  CACHE STRING "Maintainer of the packages, as: Name <address>")

set(VARNEL_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/varnel)
install(FILES README.md LICENSE DESTINATION ${VARNEL_DOC_DIR})
install(DIRECTORY examples/ DESTINATION ${VARNEL_DOC_DIR}/examples)

set(CPACK_PACKAGE_NAME varnel)
set(CPACK_PACKAGE_VENDOR "The Varnel developers")
set(CPACK_PACKAGE_CONTACT "${VARNEL_PACKAGE_CONTACT}")
# Each package's description: its synopsis, then lines within 80 columns,
# as Debian's package descriptions want them. CPACK_PACKAGE_DESCRIPTION_SUMMARY
# stays at CPack's default, which the Debian generator does not put before
# them.
string(JOIN "\n" CPACK_COMPONENT_VARNEL_DESCRIPTION
  "property lists from files of thermochemical fits"
  "Varnel reads a file of thermochemical species fits, in the old NASA"
  "7-coefficient form or in the NASA 9-coefficient form, and writes a"
  "fixed-column property list: for each species in name order the heat of"
  "formation and the entropy at 298.15 K, the heat capacity at 300 to 1500 K"
  "and up to four elements with their atom counts. It is a command-line tool"
  "for work with published thermodynamic databases, as combustion mechanisms"
  "ship them.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
# The license fields of the generators that have one, as SPDX identifiers.
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_FREEBSD_PACKAGE_LICENSE MIT)
set(CPACK_GENERATOR DEB TGZ)

# The Debian packages, one per install component:
#   varnel          component varnel, every install rule that names no
#                   component: the tool, the checker, the converter and
#                   their manual pages,
#                   the library with its headers, CMake package and
#                   pkg-config file, and the documents
#   python3-varnel  component python_debian, the Python module, when it is
#                   built (VARNEL_BUILD_PYTHON)
set(CPACK_COMPONENTS_ALL varnel)
if(VARNEL_BUILD_PYTHON)
  list(APPEND CPACK_COMPONENTS_ALL python_debian)
endif()
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)

# The Debian packages install under CPack's default prefix for them, /usr,
# and are built from the one source package varnel.
set(CPACK_DEBIAN_PACKAGE_NAME varnel)
set(CPACK_DEBIAN_PACKAGE_SOURCE varnel)
# Revision 1 of the upstream version: this is not a package native to Debian.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_VARNEL_PACKAGE_NAME varnel)
# A program links the static library, as varnel.pc says, with yaml-cpp's
# development files.
if(VARNEL_YAML AND NOT BUILD_SHARED_LIBS)
  set(CPACK_DEBIAN_VARNEL_PACKAGE_SUGGESTS "libyaml-cpp-dev, pkg-config")
endif()

# The module is built for one Python version and goes with the very build
# of the library and tool it was made with.
set(CPACK_DEBIAN_PYTHON_DEBIAN_PACKAGE_NAME python3-varnel)
set(CPACK_DEBIAN_PYTHON_DEBIAN_PACKAGE_SECTION python)
if(VARNEL_BUILD_PYTHON)
  math(EXPR nextPythonMinor "${VARNEL_PYTHON_VERSION_MINOR} + 1")
  set(pythonVersion
    "${VARNEL_PYTHON_VERSION_MAJOR}.${VARNEL_PYTHON_VERSION_MINOR}")
  set(CPACK_DEBIAN_PYTHON_DEBIAN_PACKAGE_DEPENDS
    "python3 (>= ${pythonVersion}~), python3 (<< ${VARNEL_PYTHON_VERSION_MAJOR}.${nextPythonMinor}), python3-numpy, varnel (= ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})")
endif()
set(CPACK_DEBIAN_PYTHON_DEBIAN_PACKAGE_RECOMMENDS python3-matplotlib)
# Byte-compiled at installation and its cache removed before removal.
set(CPACK_DEBIAN_PYTHON_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${PROJECT_SOURCE_DIR}/cmake/debian/python3-varnel/postinst
  ${PROJECT_SOURCE_DIR}/cmake/debian/python3-varnel/prerm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
string(JOIN "\n" CPACK_COMPONENT_PYTHON_DEBIAN_DESCRIPTION
  "Python module for files of thermochemical fits"
  "The varnel module reads files of thermochemical species fits, in the old"
  "NASA 7-coefficient form or in the NASA 9-coefficient form, with the same"
  "readers as the Varnel tool, and gives Cp, H, S and G as numbers or numpy"
  "arrays, the formation properties from the elements in their reference"
  "states, the tool's list report and its checker's findings. On the command"
  "line, python3 -m varnel writes tables (also in the JANAF layout), plots"
  "and comparisons of two files.")

# Debian's copyright file, in the machine-readable format, with the license
# text of LICENSE; and a one-entry changelog. Dated by SOURCE_DATE_EPOCH when
# set, so a rebuild can be identical.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licenseText)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" copyrightLine "${licenseText}")
set(copyrightHolders "${CMAKE_MATCH_1}")
string(FIND "${licenseText}" "Permission is hereby granted" termsStart)
string(SUBSTRING "${licenseText}" ${termsStart} -1 licenseTerms)
string(STRIP "${licenseTerms}" licenseTerms)
string(REPLACE "\n\n" "\n.\n" licenseTerms "${licenseTerms}")
string(REPLACE "\n" "\n " licenseTerms " ${licenseTerms}")
string(TIMESTAMP changelogDate "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(CPACK_VARNEL_DEBIAN_FILES ${PROJECT_BINARY_DIR}/debian)
file(WRITE ${CPACK_VARNEL_DEBIAN_FILES}/copyright "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}
Upstream-Contact: ${VARNEL_PACKAGE_CONTACT}

Files: *
Copyright: ${copyrightHolders}
License: MIT
${licenseTerms}
")
file(WRITE ${CPACK_VARNEL_DEBIAN_FILES}/changelog.Debian "\
${CPACK_DEBIAN_PACKAGE_NAME} (${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}) unstable; urgency=medium

  * ${PROJECT_NAME} ${PROJECT_VERSION}, packaged with CPack from the release build.

 -- ${VARNEL_PACKAGE_CONTACT}  ${changelogDate}
")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_staging.cmake)

include(CPack)
