# SPDX-License-Identifier: MIT
#
# Run by CPack for every generator once the files to package are installed
# in its staging tree (CPACK_PRE_BUILD_SCRIPTS). For the Debian package
# only, it makes the tree what Debian policy asks for: manual pages
# compressed with gzip -9n, under share/doc/<package> the copyright file
# (which carries the license, so LICENSE itself goes) and a compressed
# changelog.Debian, both written by packaging.cmake at configure time, and
# the lintian overrides of a package made outside the Debian archive.

if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

find_program(VARNEL_GZIP gzip REQUIRED)
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

function(varnel_gzip file)
  execute_process(COMMAND ${VARNEL_GZIP} -9nf ${file}
    COMMAND_ERROR_IS_FATAL ANY)
endfunction()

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

set(doc "${root}/share/doc/${CPACK_DEBIAN_PACKAGE_NAME}")
file(REMOVE ${doc}/LICENSE)
file(COPY ${CPACK_VARNEL_DEBIAN_FILES}/copyright
          ${CPACK_VARNEL_DEBIAN_FILES}/changelog.Debian
  DESTINATION ${doc}
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
varnel_gzip(${doc}/changelog.Debian)

# No bug in Debian's tracker announces this package, so its first changelog
# entry has none to close.
set(overrides "${root}/share/lintian/overrides")
file(WRITE ${overrides}/${CPACK_DEBIAN_PACKAGE_NAME} "\
# Built outside the Debian archive: there is no ITP bug to close.
${CPACK_DEBIAN_PACKAGE_NAME}: initial-upload-closes-no-bugs
")
file(CHMOD ${root}/share/lintian ${overrides}
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                        GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(CHMOD ${overrides}/${CPACK_DEBIAN_PACKAGE_NAME}
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
