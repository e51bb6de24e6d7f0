# SPDX-License-Identifier: MIT
#
# Run by CPack for every generator once the files to package are installed
# in its staging tree (CPACK_PRE_BUILD_SCRIPTS). For the Debian packages
# only, it makes each package's tree what Debian policy asks for: manual
# pages compressed with gzip -9n, under share/doc/<package> the copyright
# file (which carries the license, so LICENSE itself goes) and a compressed
# changelog.Debian, both written by packaging.cmake at configure time, and
# the lintian overrides of a package made outside the Debian archive.

if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

find_program(VARNEL_GZIP gzip REQUIRED)

function(varnel_gzip file)
  execute_process(COMMAND ${VARNEL_GZIP} -9nf ${file}
    COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Each package's tree: root is its prefix, package its name.
function(varnel_debian_tree root package)
  # A page that is a link to another becomes a link to the other's .gz.
  file(GLOB_RECURSE pages LIST_DIRECTORIES false "${root}/share/man/*")
  foreach(page IN LISTS pages)
    if(page MATCHES "\\.gz$")
      continue()
    endif()
    if(IS_SYMLINK ${page})
      file(READ_SYMLINK ${page} target)
      file(REMOVE ${page})
      file(CREATE_LINK ${target}.gz ${page}.gz SYMBOLIC)
    else()
      varnel_gzip(${page})
    endif()
  endforeach()

  set(doc "${root}/share/doc/${package}")
  file(REMOVE ${doc}/LICENSE)
  file(COPY ${CPACK_VARNEL_DEBIAN_FILES}/copyright
            ${CPACK_VARNEL_DEBIAN_FILES}/changelog.Debian
    DESTINATION ${doc}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  varnel_gzip(${doc}/changelog.Debian)
  file(CHMOD ${root}/share ${root}/share/doc ${doc}
    DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                          GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

  # No bug in Debian's tracker announces this package, so its first
  # changelog entry has none to close.
  set(overrides "${root}/share/lintian/overrides")
  file(WRITE ${overrides}/${package} "\
# Built outside the Debian archive: there is no ITP bug to close.
${package}: initial-upload-closes-no-bugs
")
  file(CHMOD ${root}/share/lintian ${overrides}
    DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                          GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  file(CHMOD ${overrides}/${package}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

# One tree per install component (packaging.cmake), named after it.
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} upper)
  varnel_debian_tree(
    "${CPACK_TEMPORARY_DIRECTORY}/${component}${CPACK_PACKAGING_INSTALL_PREFIX}"
    "${CPACK_DEBIAN_${upper}_PACKAGE_NAME}")
endforeach()
