#ifndef VARNEL_READERS_OLD_FORM_RECORD_H_
#define VARNEL_READERS_OLD_FORM_RECORD_H_

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "readers/old_form_layout.h"
#include "readers/read_options.h"
#include "thermo/species_record.h"

namespace varnel {

// Decodes the four lines of an old-form (7-coefficient) record into record,
// which is reset first; the columns are those of readers/old_form_layout.h.
// Every line is read as if padded with blanks to 80 columns, so a line that
// ends early never shifts the fields after it. bounds are the database's
// default interval bounds (low, common, high; missing entries count as 0).
// Returns -1 when the name (columns 1-18 up to the first blank) is empty;
// nothing past the name is read then. Otherwise 0: two ranges, lower interval
// first, and the heat of formation at 298.15 K from the fit (0 when no range
// covers 298.15 K).
int decodeOldFormRecord(SpeciesRecord& record,
                        std::span<const std::string> lines,
                        const std::vector<double>& bounds);

// The same, read as options say: with options.commonTemperature K, columns
// 66-73 are not read. A record whose bounds (low and high, as read) hold K
// strictly inside has its intervals meet at K, the upper one's low bound
// under the room-temperature rule as if the columns held K. Any other is
// read as a fit of one range over its bounds: the lower interval spans
// them and the upper one is of no width at the high bound, or, when the
// lower interval's coefficients are all zero and the upper one's are not,
// the lower one is of no width at the low bound and the upper one spans
// them.
int decodeOldFormRecord(SpeciesRecord& record,
                        std::span<const std::string> lines,
                        const std::vector<double>& bounds,
                        const ReadOptions& options);

// Line index of a record as the decoder reads it: the line itself when it
// has at least oldFormLineWidth characters, otherwise a copy padded with
// blanks in storage (a line lines lacks reads as all blanks).
std::string_view paddedOldFormLine(
    std::span<const std::string> lines, std::size_t index,
    std::array<char, oldFormLineWidth>& storage);

// The name of a record: the name field of its first line up to its first
// blank.
std::string_view oldFormName(std::string_view line1);

// fillNumberBlanks into out, which has room for the field's length.
void fillNumberBlanksInto(std::string_view field, char* out);

// Fills one interval: temperatureText holds the low and high bound in two
// 10-character fields, coefficientText the seven 15-character coefficient
// fields a1..a7. A low bound within 15 K of 290 K becomes 270 K; a bound
// below 1e-10 takes its default.
void buildOldFormRange(TemperatureRange& range,
                       std::string_view temperatureText,
                       std::string_view coefficientText, double defaultLow,
                       double defaultHigh);

// Repairs a coefficient field written with blanks inside the number: every
// blank between the first and the last non-blank character, from position 2
// on, takes the character of " 0.00000000e+00" at its position. Leading and
// trailing blanks stay, so a number aligned left or right reads unchanged.
std::string fillNumberBlanks(std::string_view field);

}  // namespace varnel

#endif  // VARNEL_READERS_OLD_FORM_RECORD_H_
