#include "readers/old_form_record.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "elements/element_index.h"
#include "readers/blank_free_field.h"
#include "readers/fit_bounds.h"
#include "text/line_helpers.h"
#include "text/number_inspection.h"
#include "text/number_parsing.h"
#include "thermo/temperature_powers.h"

namespace varnel {

namespace {

// Field widths of the record lines.
constexpr std::size_t coefficientWidth = 15;
constexpr std::size_t temperatureWidth = 10;
constexpr std::size_t nameWidth = 18;
constexpr std::size_t dateWidth = 6;
constexpr std::size_t symbolWidth = 2;
constexpr std::size_t countWidth = 3;
constexpr std::size_t commonTemperatureWidth = 8;

// Columns (1-based) of line 1.
constexpr std::size_t dateColumn = 19;
constexpr std::size_t phaseColumn = 45;
constexpr std::size_t lowTemperatureColumn = 46;
constexpr std::size_t highTemperatureColumn = 56;
constexpr std::size_t commonTemperatureColumn = 66;
constexpr std::array<std::size_t, 5> symbolColumns = {25, 30, 35, 40, 74};

// Where the coefficients of each interval lie: the upper interval's seven
// fields run from column 1 of line 2 through column 30 of line 3, the lower
// interval's from column 31 of line 3 through column 60 of line 4.
constexpr std::size_t upperFirstPieceWidth = 75;   // line 2, columns 1-75
constexpr std::size_t upperSecondPieceWidth = 30;  // line 3, columns 1-30
constexpr std::size_t lowerFirstPieceColumn = 31;  // line 3, columns 31-75
constexpr std::size_t lowerFirstPieceWidth = 45;
constexpr std::size_t lowerSecondPieceWidth = 60;  // line 4, columns 1-60

constexpr std::size_t coefficientFieldCount = 7;
constexpr std::size_t coefficientTextWidth =
    coefficientFieldCount * coefficientWidth;
constexpr std::size_t temperatureTextWidth = 2 * temperatureWidth;

constexpr std::size_t recordLines = 4;

// The old form fits Cp/R with the powers T^0 .. T^4.
constexpr std::size_t polynomialTermCount = 5;

// Low bounds written near room temperature (within 15 K of 290 K) are moved
// down to 270 K, so that such fits still cover the reference temperature.
constexpr double roomLowBoundCentre = 290.0;
constexpr double roomLowBoundHalfWidth = 15.0;
constexpr double roomLowBoundReplacement = 270.0;

// R * 298.15 K in J/mol: turns H/RT at the reference temperature into J/mol.
constexpr double enthalpyScale298 = 2478.9570295567;

// What a blank inside a coefficient field stands for, by position.
constexpr std::string_view numberTemplate = " 0.00000000e+00";

// A record line as a view of at least oldFormLineWidth characters: the line
// itself when it is long enough, otherwise a copy padded with blanks in
// storage. Every field of the record lies within the first 80 columns, so a
// short line reads exactly as the same line with its trailing blanks kept.
std::string_view paddedLine(const std::vector<std::string>& lines,
                            std::size_t index,
                            std::array<char, oldFormLineWidth>& storage) {
  const std::string_view line = index < lines.size()
                                    ? std::string_view(lines[index])
                                    : std::string_view();
  if (line.size() >= oldFormLineWidth) return line;
  storage.fill(' ');
  std::copy(line.begin(), line.end(), storage.begin());
  return std::string_view(storage.data(), storage.size());
}

// Writes first followed by second into out, which must hold both.
template <std::size_t size>
std::string_view joinPieces(std::string_view first, std::string_view second,
                            std::array<char, size>& out) {
  const std::size_t firstLength = std::min(first.size(), size);
  const std::size_t secondLength = std::min(second.size(), size - firstLength);
  std::copy_n(first.begin(), firstLength, out.begin());
  std::copy_n(second.begin(), secondLength, out.begin() + firstLength);
  return std::string_view(out.data(), firstLength + secondLength);
}

// fillNumberBlanks into a caller's buffer of the field's length.
void fillNumberBlanksInto(std::string_view field, char* out) {
  std::copy(field.begin(), field.end(), out);
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return;
  const std::size_t last = field.find_last_not_of(' ');
  // Only blanks strictly inside the number are filled, so a number aligned
  // left or right in its field keeps its value; position 1, the sign, can
  // never lie inside and is never filled.
  const std::size_t end = std::min(last, numberTemplate.size());
  for (std::size_t i = first + 1; i < end; ++i) {
    if (out[i] == ' ') out[i] = numberTemplate[i];
  }
}

// One coefficient field, repaired and converted.
double parseCoefficient(std::string_view coefficientText, std::size_t field) {
  const std::string_view text =
      cutField(coefficientText, (field - 1) * coefficientWidth + 1,
               coefficientWidth);
  if (needsNoBlankRepair(text)) return parseReal(text);
  std::array<char, coefficientWidth> filled;
  fillNumberBlanksInto(text, filled.data());
  return parseReal(std::string_view(filled.data(), text.size()));
}

std::int32_t phaseOf(char letter) {
  switch (letter) {
    case 'L':
    case 'l':
      return 1;
    case 'S':
    case 's':
      return 2;
    default:
      return 0;
  }
}

}  // namespace

int oldFormLineMarker(std::string_view line) {
  if (line.size() < oldFormLineWidth) return 0;
  const char marker = line[oldFormLineWidth - 1];
  return marker >= '1' && marker <= '4' ? marker - '0' : 0;
}

int decodeOldFormRecord(SpeciesRecord& record,
                        const std::vector<std::string>& lines,
                        const std::vector<double>& bounds) {
  record.reset();

  std::array<char, oldFormLineWidth> storage1;
  const std::string_view line1 = paddedLine(lines, 0, storage1);
  const std::string_view nameField = cutField(line1, 1, nameWidth);
  record.name.assign(nameField.substr(0, nameField.find(' ')));
  if (record.name.empty()) return -1;

  std::array<char, oldFormLineWidth> storage2;
  std::array<char, oldFormLineWidth> storage3;
  std::array<char, oldFormLineWidth> storage4;
  const std::string_view line2 = paddedLine(lines, 1, storage2);
  const std::string_view line3 = paddedLine(lines, 2, storage3);
  const std::string_view line4 = paddedLine(lines, 3, storage4);

  record.remark.assign(trimBlanks(cutField(line1, dateColumn, dateWidth)));

  for (const std::size_t column : symbolColumns) {
    const std::int32_t atomicNumber = elementIndex().atomicNumberOfField(
        cutField(line1, column, symbolWidth));
    const std::int32_t count = parseInteger(
        trimBlanks(cutField(line1, column + symbolWidth, countWidth)));
    addElement(record.composition, atomicNumber, count);
  }

  const std::string_view phaseField = cutField(line1, phaseColumn, 1);
  record.phase = phaseField.empty() ? 0 : phaseOf(phaseField.front());

  // The common temperature has only 8 columns; two leading blanks make it a
  // 10-column field like the other two.
  std::array<char, temperatureWidth> commonText;
  const std::string_view common = joinPieces(
      "  ",
      cutField(line1, commonTemperatureColumn, commonTemperatureWidth),
      commonText);
  const std::string_view low =
      cutField(line1, lowTemperatureColumn, temperatureWidth);
  const std::string_view high =
      cutField(line1, highTemperatureColumn, temperatureWidth);

  std::array<char, temperatureTextWidth> temperatures;
  std::array<char, coefficientTextWidth> coefficients;

  TemperatureRange lower;
  buildOldFormRange(
      lower, joinPieces(low, common, temperatures),
      joinPieces(cutField(line3, lowerFirstPieceColumn, lowerFirstPieceWidth),
                 cutField(line4, 1, lowerSecondPieceWidth), coefficients),
      boundAt(bounds, 0), boundAt(bounds, 1));
  record.ranges.push_back(lower);

  TemperatureRange upper;
  buildOldFormRange(
      upper, joinPieces(common, high, temperatures),
      joinPieces(cutField(line2, 1, upperFirstPieceWidth),
                 cutField(line3, 1, upperSecondPieceWidth), coefficients),
      boundAt(bounds, 1), boundAt(bounds, 2));
  record.ranges.push_back(upper);

  // The lower interval comes first, so it wins when both cover 298.15 K.
  double hOverRT = 0.0;
  double sOverR = 0.0;
  double cpOverR = 0.0;
  if (evaluateThermo(record, referencePowers(), hOverRT, sOverR, cpOverR) ==
      0) {
    record.heatOfFormation298 = enthalpyScale298 * hOverRT;
  }
  return 0;
}

void buildOldFormRange(TemperatureRange& range,
                       std::string_view temperatureText,
                       std::string_view coefficientText, double defaultLow,
                       double defaultHigh) {
  range.termCount = static_cast<std::int32_t>(polynomialTermCount);
  for (std::size_t i = 0; i < polynomialTermCount; ++i) {
    range.exponents[i] = static_cast<double>(i);
  }

  // The room-temperature rule comes before the default, so a default low
  // bound is never moved.
  range.tLow = parseReal(cutField(temperatureText, 1, temperatureWidth));
  if (std::fabs(range.tLow - roomLowBoundCentre) < roomLowBoundHalfWidth) {
    range.tLow = roomLowBoundReplacement;
  }
  range.tLow = boundOrDefault(range.tLow, defaultLow);
  range.tHigh = boundOrDefault(
      parseReal(cutField(temperatureText, temperatureWidth + 1,
                         temperatureWidth)),
      defaultHigh);

  for (std::size_t j = 0; j < polynomialTermCount; ++j) {
    range.coefficients[j] = parseCoefficient(coefficientText, j + 1);
  }
  range.enthalpyConstant = parseCoefficient(coefficientText, 6);
  range.entropyConstant = parseCoefficient(coefficientText, 7);

  // H(298.15) - H(0) = R * 298.15 * sum a_i 298.15^e_i / (e_i + 1): the
  // polynomial's enthalpy at 298.15 K above 0 K. b1 is added and taken off
  // again; keeping that order keeps the value's last bits as established.
  if (range.tLow <= referenceTemperature &&
      referenceTemperature <= range.tHigh) {
    double sum = 0.0;
    for (std::size_t i = 0; i < polynomialTermCount; ++i) {
      const double e = range.exponents[i];
      sum += range.coefficients[i] * referencePowers().power(e) / (e + 1.0);
    }
    const double b1 = range.enthalpyConstant;
    range.h298MinusH0 =
        (referenceTemperature * (b1 / referenceTemperature + sum) - b1) *
        gasConstant;
  }
}

void inspectOldFormRecord(const std::vector<std::string>& lines,
                          std::span<const std::size_t> lineNumbers,
                          DiagnosticsSink& sink) {
  std::array<std::array<char, oldFormLineWidth>, recordLines> storage;
  std::array<std::string_view, recordLines> padded;
  std::array<std::string_view, recordLines> asRead;
  for (std::size_t i = 0; i < recordLines; ++i) {
    padded[i] = paddedLine(lines, i, storage[i]);
    asRead[i] = i < lines.size() ? std::string_view(lines[i])
                                 : std::string_view();
  }
  const std::string_view nameField = cutField(padded[0], 1, nameWidth);
  const std::string_view name = nameField.substr(0, nameField.find(' '));
  if (name.empty()) return;

  auto lineNumberOf = [&](std::size_t i) {
    return i < lineNumbers.size() ? lineNumbers[i] : 0;
  };
  ReaderDiagnostic base;
  base.recordLine = lineNumberOf(0);
  base.species = name;

  // Line 1: elements, then the three temperatures.
  base.line = lineNumberOf(0);
  for (std::size_t k = 0; k < symbolColumns.size(); ++k) {
    const std::size_t column = symbolColumns[k];
    ReaderDiagnostic element = base;
    element.index = k + 1;
    inspectElementField(sink, element, padded[0], column, symbolWidth,
                        column + symbolWidth, countWidth, parseInteger);
  }
  struct Place {
    std::size_t column;
    std::size_t width;
    const char* name;
  };
  constexpr Place temperaturePlaces[] = {
      {lowTemperatureColumn, temperatureWidth, "low bound"},
      {highTemperatureColumn, temperatureWidth, "high bound"},
      {commonTemperatureColumn, commonTemperatureWidth, "common bound"}};
  std::array<FieldSpan, std::size(temperaturePlaces)> temperatureSpans;
  for (std::size_t i = 0; i < std::size(temperaturePlaces); ++i) {
    const Place& place = temperaturePlaces[i];
    const std::string_view field =
        cutField(padded[0], place.column, place.width);
    ReaderDiagnostic number = base;
    number.column = place.column;
    number.what = place.name;
    inspectNumberField(sink, number, field, field);
    temperatureSpans[i] = {place.column, place.column + place.width - 1,
                           place.name};
  }
  inspectLineLength(sink, base, asRead[0], temperatureSpans);

  // Lines 2 to 4: the coefficients, 15 columns each. The upper interval's
  // a1-a7 run from line 2 into line 3, the lower interval's from line 3
  // into line 4.
  struct Coefficient {
    std::size_t line;  // 1 to 3: lines 2 to 4
    std::size_t column;
    std::size_t interval;  // 1 lower, 2 upper
    std::size_t index;
    const char* name;
  };
  constexpr Coefficient coefficientPlaces[] = {
      {1, 1, 2, 1, "upper a1"},  {1, 16, 2, 2, "upper a2"},
      {1, 31, 2, 3, "upper a3"}, {1, 46, 2, 4, "upper a4"},
      {1, 61, 2, 5, "upper a5"}, {2, 1, 2, 6, "upper a6"},
      {2, 16, 2, 7, "upper a7"}, {2, 31, 1, 1, "lower a1"},
      {2, 46, 1, 2, "lower a2"}, {2, 61, 1, 3, "lower a3"},
      {3, 1, 1, 4, "lower a4"},  {3, 16, 1, 5, "lower a5"},
      {3, 31, 1, 6, "lower a6"}, {3, 46, 1, 7, "lower a7"}};
  for (std::size_t lineIndex = 1; lineIndex < recordLines; ++lineIndex) {
    base.line = lineNumberOf(lineIndex);
    std::array<FieldSpan, std::size(coefficientPlaces)> spans;
    std::size_t spanCount = 0;
    for (const Coefficient& place : coefficientPlaces) {
      if (place.line != lineIndex) continue;
      const std::string_view raw =
          cutField(padded[lineIndex], place.column, coefficientWidth);
      std::array<char, coefficientWidth> filled;
      fillNumberBlanksInto(raw, filled.data());
      ReaderDiagnostic number = base;
      number.column = place.column;
      number.what = "coefficient";
      number.index = place.index;
      number.interval = place.interval;
      inspectNumberField(sink, number, raw,
                         std::string_view(filled.data(), raw.size()));
      spans[spanCount++] = {place.column, place.column + coefficientWidth - 1,
                            place.name};
    }
    inspectLineLength(sink, base, asRead[lineIndex],
                      std::span(spans.data(), spanCount));
  }
}

std::string fillNumberBlanks(std::string_view field) {
  std::string filled(field.size(), ' ');
  fillNumberBlanksInto(field, filled.data());
  return filled;
}

}  // namespace varnel
