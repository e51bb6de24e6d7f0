#ifndef VARNEL_CHECK_MESSAGE_TEXT_H_
#define VARNEL_CHECK_MESSAGE_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace varnel {

// A number for a message: at most six significant digits, no trailing
// zeros ("298.15", "1000", "3.52136", "1e-05"), "inf" and "nan" for the
// non-finite; the same in every locale.
std::string numberText(double value);

// text in double quotes, for quoting a field in a message. Bytes outside
// printable ASCII are written as \xHH so that a message stays one line.
std::string quotedText(std::string_view text);

// "1 record" / "2 records": count, a blank and the noun, with an s unless
// count is 1.
std::string counted(std::size_t count, std::string_view noun);

}  // namespace varnel

#endif  // VARNEL_CHECK_MESSAGE_TEXT_H_
