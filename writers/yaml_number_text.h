#ifndef VARNEL_WRITERS_YAML_NUMBER_TEXT_H_
#define VARNEL_WRITERS_YAML_NUMBER_TEXT_H_

#include <cstddef>

namespace varnel {

// The most characters writeYamlNumber writes.
inline constexpr std::size_t yamlNumberRoom = 32;

// Writes shortestFloatText(value) (text/number_writing.h), the YAML
// writer's text of a number. A value that a decimal of at most ten
// significant digits reads back as (every number a thermo file's fields
// hold: %15.8E has nine, %16.9E ten) gets its digits from one scaling by a
// power of ten and a check that they read back, instead of
// std::to_chars's general search for the shortest digits, which took most
// of the fast YAML path's time (bench/README.md, "YAML"); every other value
// goes through shortestFloatText. out must have room for yamlNumberRoom
// characters; returns the end of the text written.
char* writeYamlNumber(double value, char* out);

}  // namespace varnel

#endif  // VARNEL_WRITERS_YAML_NUMBER_TEXT_H_
