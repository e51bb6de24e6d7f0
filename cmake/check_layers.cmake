# Fails when a source file includes a header from a layer above its own.
#
#   cmake -DSOURCE_DIR=<project root> -P cmake/check_layers.cmake
#
# Each folder below is one layer, listed from the bottom up with its rank.
# A file may include headers of its own folder and of folders of a lower
# rank; folders of one rank are side by side and include none of each
# other. The public headers in include/varnel are the api layer's and may
# include only each other. library/ is the front door: the public check and
# convert over the checker's and the converter's layers. A folder of
# interfaceOnlyLayers (the Python module) may include its own headers and
# the public ones, nothing else. Tests, benchmarks, fuzzers and examples
# sit outside the layers and are not checked.
set(layers
  text 1
  thermo 2
  elements 3
  fitting 3
  readers 4
  report 5
  writers 6
  check 6
  api 7
  app 7
  companion 7
  convert 7
  checker 8
  converter 8
  library 9
  python 10
)

cmake_policy(SET CMP0057 NEW)  # if(IN_LIST)

if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "check_layers: set SOURCE_DIR to the project root")
endif()

set(rankOf_varnel 6)  # "varnel/..." names a public header
set(interfaceOnlyLayers python)
# Public headers of plain vocabulary, enumerations and plain structs that
# include nothing: every layer may name them, so that one type serves
# the core, the library and the programs.
set(vocabularyHeaders varnel/file_form.h varnel/status_code.h
  varnel/reduced_properties.h varnel/refit_types.h varnel/target_form.h)
list(LENGTH layers length)
math(EXPR last "${length} - 1")
set(folders "")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET layers ${i} folder)
  list(GET layers ${j} rank)
  set(rankOf_${folder} ${rank})
  list(APPEND folders ${folder})
endforeach()

set(violations 0)
function(check_file file ownFolder ownRank)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1"
      included "${line}")
    string(REGEX MATCH "^[^/]*" top "${included}")
    if(included IN_LIST vocabularyHeaders)
      continue()
    endif()
    if(top STREQUAL included)
      set(problem "names no layer folder")
    elseif(ownFolder STREQUAL "include/varnel" OR
           ownFolder IN_LIST interfaceOnlyLayers)
      if(top STREQUAL "varnel" OR top STREQUAL ownFolder)
        continue()
      endif()
      set(problem "reaches below the public interface")
    elseif(NOT DEFINED rankOf_${top})
      set(problem "names no layer folder")
    elseif(top STREQUAL ownFolder OR rankOf_${top} LESS ownRank)
      continue()
    elseif(top STREQUAL "varnel" AND ownRank GREATER_EQUAL rankOf_varnel)
      continue()
    else()
      set(problem "is a layer above or beside ${ownFolder}")
    endif()
    message(SEND_ERROR "${shown} includes ${included}: ${top} ${problem}")
    math(EXPR count "${violations} + 1")
    set(violations ${count} PARENT_SCOPE)
  endforeach()
endfunction()

foreach(folder IN LISTS folders ITEMS include/varnel)
  if(folder STREQUAL "include/varnel")
    set(rank ${rankOf_varnel})
  else()
    set(rank ${rankOf_${folder}})
  endif()
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h"
    "${SOURCE_DIR}/${folder}/*.cc")
  foreach(file IN LISTS files)
    check_file("${file}" "${folder}" "${rank}")
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "check_layers: ${violations} upward include(s)")
endif()
message(STATUS "check_layers: every include points to its own layer or one below")
