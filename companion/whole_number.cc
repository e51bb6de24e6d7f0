/*
 * Turns an option's text into a bounded whole number or a worded refusal. The value is written
 * only once every test has passed; the later branches just choose the wording.
 */
#include "companion/whole_number.h"

#include <charconv>

namespace varnel {

std::string readWholeNumber(std::string_view option, std::string_view text,
                            std::uintmax_t least, std::uintmax_t most,
                            std::uintmax_t typeMost, std::uintmax_t& value) {
  // Tested separately because from_chars stops quietly at the first non-digit: "12x" would
  // otherwise give 12.
  const bool digitsAlone =
      !text.empty() && text.find_first_not_of("0123456789") ==
                           std::string_view::npos;
  std::uintmax_t read = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, read);
  // On overflow from_chars leaves read at 0, so the comparison with most cannot notice it; only
  // the error code can.
  const bool tooLarge = digitsAlone && error == std::errc::result_out_of_range;
  if (digitsAlone && !tooLarge && stop == end && read >= least &&
      read <= most) {
    value = read;
    return {};
  }
  const std::string range =
      most == typeMost ? "of " + std::to_string(least) + " or more"
                       : "from " + std::to_string(least) + " to " +
                             std::to_string(most);
  std::string refusal(option);
  refusal += ": ";
  refusal += text;
  // With least 1 and both most and typeMost 255, "300" is told the largest is 255, while "0" falls
  // through to "of 1 or more". A narrower most needs no such case, since its range already names
  // both ends.
  if (most == typeMost && (tooLarge || (digitsAlone && read > most))) {
    return refusal + " is more than the largest it takes, " +
           std::to_string(typeMost);
  }
  return refusal + " is not a whole number " + range;
}

}  // namespace varnel
