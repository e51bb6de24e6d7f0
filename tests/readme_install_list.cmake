# Fails when the README leaves out a program or manual page that
# `cmake --install` installs: the "Without a package" list must name each
# as bin/NAME and share/man/man1/NAME.1, and the package table's row of
# varnel each program.
#
#   cmake -DBUILD_DIR=<build> -DREADME=<README.md> -DWORK=<folder>
#         -P tests/readme_install_list.cmake

file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR}
  --prefix ${WORK} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

file(READ ${README} readme)
# The paragraph after "Without a package", up to "not the Python module".
string(FIND "${readme}" "Without a package" start)
string(SUBSTRING "${readme}" ${start} -1 list)
string(FIND "${list}" "not the Python module" end)
string(SUBSTRING "${list}" 0 ${end} list)
string(REGEX REPLACE "[ \n]+" " " list "${list}")
string(REGEX MATCH "\n\\| `varnel` \\|[^\n]*" packageRow "${readme}")

file(GLOB programs RELATIVE ${WORK}/bin ${WORK}/bin/*)
file(GLOB pages RELATIVE ${WORK}/share/man/man1 ${WORK}/share/man/man1/*)
set(missing 0)
foreach(program IN LISTS programs)
  string(FIND "${list}" "`bin/${program}`" at)
  if(at EQUAL -1)
    message("README: \"Without a package\" does not name bin/${program}")
    math(EXPR missing "${missing} + 1")
  endif()
  string(FIND "${packageRow}" "`${program}`" at)
  if(at EQUAL -1)
    message("README: the package table's varnel row does not name ${program}")
    math(EXPR missing "${missing} + 1")
  endif()
endforeach()
foreach(page IN LISTS pages)
  string(FIND "${list}" "`share/man/man1/${page}`" at)
  if(at EQUAL -1)
    message("README: \"Without a package\" does not name share/man/man1/${page}")
    math(EXPR missing "${missing} + 1")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
list(LENGTH programs programCount)
list(LENGTH pages pageCount)
if(missing GREATER 0 OR programCount EQUAL 0 OR pageCount EQUAL 0)
  message(FATAL_ERROR "readme_install_list: ${missing} installed files the README leaves out (${programCount} programs, ${pageCount} manual pages)")
endif()
message("readme_install_list: the README names ${programCount} programs and ${pageCount} manual pages")
