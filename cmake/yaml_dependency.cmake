# The YAML writer: yaml-cpp's emitter when yaml-cpp is found (Debian:
# libyaml-cpp-dev; the Windows cross build makes its own, see
# .ci/windows.sh), otherwise a writer that writes nothing and says so.
# VARNEL_YAML tells which: ON when YAML can be written.
if(CMAKE_CROSSCOMPILING)
  find_package(yaml-cpp CONFIG QUIET)
else()
  find_package(yaml-cpp CONFIG)
endif()
if(yaml-cpp_FOUND)
  set(VARNEL_YAML ON)
  varnel_add_layer(varnel_writers_yaml writers/yaml_writer.cc
    writers/yaml_fast_record.cc writers/yaml_number_text.cc)
  target_link_libraries(varnel_writers_yaml PUBLIC varnel_writers yaml-cpp)
else()
  set(VARNEL_YAML OFF)
  message(STATUS "yaml-cpp not found: the writers write no YAML")
  varnel_add_layer(varnel_writers_yaml writers/yaml_writer_unavailable.cc)
  target_link_libraries(varnel_writers_yaml PUBLIC varnel_writers)
endif()

# What a program that writes (varnel-convert, tests, fuzzers, the Python
# module) links beside varnel_core: the YAML writer and its emitter.
add_library(varnel_yaml INTERFACE)
target_sources(varnel_yaml INTERFACE $<TARGET_OBJECTS:varnel_writers_yaml>)
if(VARNEL_YAML)
  target_link_libraries(varnel_yaml INTERFACE yaml-cpp)
endif()
