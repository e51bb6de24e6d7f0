#include "readers/new_form_record.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "elements/element_table.h"
#include "readers/line_helpers.h"

namespace varnel {

namespace {

// A temperature bound below this is taken as missing: blank, zero or
// negative fields all fall back to the default bound.
constexpr double missingBoundLimit = 1e-10;

// Coefficients 1-5 sit on the first coefficient line, 6-8 on the second.
constexpr std::size_t firstLineCoefficients = 5;
constexpr std::size_t coefficientWidth = 16;
constexpr std::size_t exponentColumn = 24;
constexpr std::size_t exponentWidth = 5;

constexpr std::size_t elementFields = 5;
constexpr std::size_t elementFieldWidth = 8;

// An atom count is stored only when its whole-number part is a positive
// 32-bit signed integer; the comparison is false for NaN as well.
constexpr double smallestAtomCount = 1.0;
constexpr double atomCountLimit = 2147483648.0;  // 2^31

// The header temperature line gives four bounds.
constexpr std::size_t boundCount = 4;

// The name line, the second line, then three lines per interval.
constexpr std::size_t headLines = 2;
constexpr std::size_t linesPerInterval = 3;

double boundOrDefault(double bound, double fallback) {
  return bound < missingBoundLimit ? fallback : bound;
}

// Entry i of the database's bounds, 0 where the list is shorter.
double boundAt(const std::vector<double>& bounds, std::size_t i) {
  return i < bounds.size() ? bounds[i] : 0.0;
}

std::int32_t atomCountOf(std::string_view field) {
  const double count = parseReal(field);
  if (count >= smallestAtomCount && count < atomCountLimit) {
    return static_cast<std::int32_t>(count);  // drops the fraction
  }
  return 0;
}

}  // namespace

int decodeNewFormInterval(TemperatureRange& range, std::string_view tLine,
                          std::string_view c1Line, std::string_view c2Line,
                          double defaultLow, double defaultHigh) {
  range.termCount = 0;
  range.tLow = boundOrDefault(parseReal(cutField(tLine, 1, 11)), defaultLow);
  range.tHigh = boundOrDefault(parseReal(cutField(tLine, 12, 11)), defaultHigh);
  range.h298MinusH0 = 0.0;

  // One column holds the count, so it can say 9 although a range has room
  // for eight terms; such a fit cannot be stored.
  const std::int32_t terms = parseInteger(cutField(tLine, 23, 1));
  if (terms > maxTermCount) return -1;
  range.termCount = terms;
  const std::size_t used = terms > 0 ? static_cast<std::size_t>(terms) : 0;

  for (std::size_t i = 0; i < used; ++i) {
    const std::size_t column = exponentColumn + exponentWidth * i;
    range.exponents[i] = parseReal(cutField(tLine, column, exponentWidth));
  }
  range.h298MinusH0 = parseReal(cutField(tLine, 66, 15));

  // The first line is read whole whatever the term count says.
  for (std::size_t i = 0; i < firstLineCoefficients; ++i) {
    const std::size_t column = 1 + coefficientWidth * i;
    range.coefficients[i] =
        parseReal(cutField(c1Line, column, coefficientWidth));
  }
  for (std::size_t i = firstLineCoefficients; i < used; ++i) {
    const std::size_t column =
        1 + coefficientWidth * (i - firstLineCoefficients);
    range.coefficients[i] =
        parseReal(cutField(c2Line, column, coefficientWidth));
  }
  range.enthalpyConstant = parseReal(cutField(c2Line, 49, coefficientWidth));
  range.entropyConstant = parseReal(cutField(c2Line, 65, coefficientWidth));
  return 0;
}

int decodeNewFormRecord(SpeciesRecord& record,
                        const std::vector<std::string>& lines,
                        const std::vector<double>& bounds) {
  record.reset();
  // A missing line reads like an empty one.
  const std::string_view nameLine =
      !lines.empty() ? std::string_view(lines[0]) : std::string_view();
  const std::string_view dataLine =
      lines.size() > 1 ? std::string_view(lines[1]) : std::string_view();

  record.name.assign(trimBlanks(cutField(nameLine, 1, 15)));
  if (record.name.empty()) return -1;
  record.remark.assign(trimBlanks(cutField(nameLine, 16, 65)));

  const std::int32_t intervals = parseInteger(cutField(dataLine, 1, 2));
  record.referenceCode.assign(trimBlanks(cutField(dataLine, 4, 6)));
  for (std::size_t k = 1; k <= elementFields; ++k) {
    const std::size_t column = 3 + elementFieldWidth * k;
    const std::string symbol =
        toUpperCopy(trimBlanks(cutField(dataLine, column, 2)));
    addElement(record.composition, elementTable.atomicNumberOf(symbol),
               atomCountOf(cutField(dataLine, column + 2, 6)));
  }
  record.phase = parseInteger(cutField(dataLine, 51, 2));
  record.molecularWeight = parseReal(cutField(dataLine, 53, 13));
  record.heatOfFormation298 = parseReal(cutField(dataLine, 66, 15));
  if (intervals <= 0) return 0;

  // Only the interval groups the list holds are decoded; lines after the
  // last one are not read.
  const std::size_t held =
      lines.size() > headLines ? (lines.size() - headLines) / linesPerInterval
                               : 0;
  const std::size_t count =
      static_cast<std::size_t>(intervals) < held
          ? static_cast<std::size_t>(intervals)
          : held;
  for (std::size_t k = 0; k < count; ++k) {
    // Interval k defaults to bounds k and k+1; there are four bounds, so
    // interval 3 has no default upper bound and later ones none at all.
    const double defaultLow = k < boundCount ? boundAt(bounds, k) : 0.0;
    const double defaultHigh =
        k + 1 < boundCount ? boundAt(bounds, k + 1) : 0.0;
    const std::size_t first = headLines + linesPerInterval * k;
    TemperatureRange& range = record.ranges.emplace_back();
    if (decodeNewFormInterval(range, lines[first], lines[first + 1],
                              lines[first + 2], defaultLow,
                              defaultHigh) != 0) {
      return -1;
    }
  }
  return 0;
}

}  // namespace varnel
