#ifndef VARNEL_READERS_NEW_FORM_RECORD_H_
#define VARNEL_READERS_NEW_FORM_RECORD_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "readers/new_form_layout.h"
#include "thermo/species_record.h"

namespace varnel {

// The interval count of a record's data line.
std::int32_t newFormIntervalCount(std::string_view dataLine);

// The number of lines of a record with that interval count: the name and
// data lines, and three per interval for a positive count.
std::size_t newFormRecordLines(std::int32_t intervals);

// Decodes one new-form (9-coefficient) record from exactly its lines, as the
// file reader framed them, by the columns of readers/new_form_layout.h: the
// name line, the data line and three lines per interval. Interval groups the
// span does not hold in full are not decoded. A line shorter than a field reads
// the missing part as blank. bounds are the database's interval bounds b[0..3]:
// interval k defaults to b[k] and b[k+1], interval 3 to b[3] and 0, later ones
// to 0 and 0 (missing entries count as 0). Returns 0, or -1 when the record
// cannot be stored: a blank name (record.name is then empty and nothing else
// was read) or an interval whose term count exceeds the eight terms a range
// holds.
int decodeNewFormRecord(SpeciesRecord& record,
                        std::span<const std::string> lines,
                        const std::vector<double>& bounds);

// The atom count the decoder stores for an atom count field: its whole
// part when that is a positive 32-bit integer, otherwise 0 (left out).
std::int32_t newFormAtomCount(std::string_view field);

// The intervals of a record of that interval count that a record of lines
// lines holds in full.
std::size_t newFormHeldIntervals(std::int32_t intervals, std::size_t lines);

// Fills range from the temperature line and the two coefficient lines of one
// interval. A bound below 1e-10 takes its default. Coefficients 1-5 are read
// whatever the term count; exponents and coefficients 6-8 only up to it.
// Returns 0, or -1 when the term count in column 23 is above 8 (the range
// then has termCount 0).
int decodeNewFormInterval(TemperatureRange& range, std::string_view tLine,
                          std::string_view c1Line, std::string_view c2Line,
                          double defaultLow, double defaultHigh);

}  // namespace varnel

#endif  // VARNEL_READERS_NEW_FORM_RECORD_H_
