#include "readers/old_form_record.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "elements/element_index.h"
#include "readers/blank_free_field.h"
#include "readers/fit_bounds.h"
#include "readers/old_form_layout.h"
#include "text/line_helpers.h"
#include "text/number_inspection.h"
#include "text/number_parsing.h"
#include "thermo/range_order.h"
#include "thermo/temperature_powers.h"

namespace varnel {

namespace {

using namespace oldFormFields;

// The old form fits Cp/R with the powers T^0 .. T^4 (oldFormTermCount
// terms); a6 and a7 are the integration constants.
constexpr auto polynomialTermCount =
    static_cast<std::size_t>(oldFormTermCount);
constexpr std::size_t enthalpyConstantIndex = 6;
constexpr std::size_t entropyConstantIndex = 7;

// Low bounds written near room temperature (within 15 K of 290 K) are moved
// down to 270 K, so that such fits still cover the reference temperature.
constexpr double roomLowBoundCentre = 290.0;
constexpr double roomLowBoundHalfWidth = 15.0;
constexpr double roomLowBoundReplacement = 270.0;

// R * 298.15 K in J/mol: turns H/RT at the reference temperature into J/mol.
constexpr double enthalpyScale298 = 2478.9570295567;

// What a blank inside a coefficient field stands for, by position.
constexpr std::string_view numberTemplate = " 0.00000000e+00";

// One coefficient field, repaired and converted.
double parseCoefficient(std::string_view text) {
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

using CoefficientTexts = std::array<std::string_view, oldFormCoefficients>;

// A low bound near room temperature moved to 270 K.
double roomRuled(double low) {
  return std::fabs(low - roomLowBoundCentre) < roomLowBoundHalfWidth
             ? roomLowBoundReplacement
             : low;
}

// The low bound of an interval from its text: the room-temperature rule
// comes before the default, so a default low bound is never moved.
double lowBoundOf(std::string_view text, double defaultLow) {
  return boundOrDefault(roomRuled(parseReal(text)), defaultLow);
}

// The five terms T^0 .. T^4 and the two constants of an interval from its
// seven coefficient fields a1..a7.
void fillCoefficients(TemperatureRange& range,
                      const CoefficientTexts& fields) {
  range.termCount = static_cast<std::int32_t>(polynomialTermCount);
  for (std::size_t i = 0; i < polynomialTermCount; ++i) {
    range.exponents[i] = static_cast<double>(i);
  }
  for (std::size_t j = 0; j < polynomialTermCount; ++j) {
    range.coefficients[j] = parseCoefficient(fields[j]);
  }
  range.enthalpyConstant = parseCoefficient(fields[enthalpyConstantIndex - 1]);
  range.entropyConstant = parseCoefficient(fields[entropyConstantIndex - 1]);
}

// H(298.15) - H(0) = R * 298.15 * sum a_i 298.15^e_i / (e_i + 1): the
// polynomial's enthalpy at 298.15 K above 0 K, for an interval whose
// bounds hold 298.15 K. b1 is added and taken off again; keeping that
// order keeps the value's last bits as established.
void setEnthalpyAbove0K(TemperatureRange& range) {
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

// Fills one interval from its two bound texts and its seven coefficient
// fields a1..a7.
void fillRange(TemperatureRange& range, std::string_view lowText,
               std::string_view highText, const CoefficientTexts& fields,
               double defaultLow, double defaultHigh) {
  range.tLow = lowBoundOf(lowText, defaultLow);
  range.tHigh = boundOrDefault(parseReal(highText), defaultHigh);
  fillCoefficients(range, fields);
  setEnthalpyAbove0K(range);
}

// The bounds where the two intervals meet for a common temperature given
// for every record: it, where the record's bounds hold it strictly inside
// (the upper interval's low bound under the room-temperature rule, as if
// columns 66-73 held it); elsewhere the record is a fit of one range over
// its bounds, its other half of no width at the high bound, or at the low
// bound when only the upper half holds a fit (the lower one all zeros).
void meetAt(TemperatureRange& lower, TemperatureRange& upper,
            double commonTemperature) {
  if (lower.tLow < commonTemperature && commonTemperature < upper.tHigh) {
    lower.tHigh = commonTemperature;
    upper.tLow = roomRuled(commonTemperature);
  } else if (holdsOnlyZeros(lower) && !holdsOnlyZeros(upper)) {
    lower.tHigh = lower.tLow;
    upper.tLow = lower.tLow;
  } else {
    lower.tHigh = upper.tHigh;
    upper.tLow = upper.tHigh;
  }
}

// The seven coefficient fields of one interval, as the layout places them.
template <typename Fields>
CoefficientTexts coefficientTexts(const PaddedLines& padded,
                                  const Fields& fields) {
  CoefficientTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = fields[i].cut(padded[fields[i].line]);
  }
  return texts;
}

}  // namespace

std::string_view oldFormName(std::string_view line1) {
  const std::string_view field =
      fieldAt<oldFormLayout, OldFormItem::name>.cut(line1);
  return field.substr(0, field.find(' '));
}

std::string_view paddedOldFormLine(
    std::span<const std::string> lines, std::size_t index,
    std::array<char, oldFormLineWidth>& storage) {
  const std::string_view line = index < lines.size()
                                    ? std::string_view(lines[index])
                                    : std::string_view();
  if (line.size() >= oldFormLineWidth) return line;
  storage.fill(' ');
  std::copy(line.begin(), line.end(), storage.begin());
  return std::string_view(storage.data(), storage.size());
}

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

int decodeOldFormRecord(SpeciesRecord& record,
                        std::span<const std::string> lines,
                        const std::vector<double>& bounds) {
  return decodeOldFormRecord(record, lines, bounds, ReadOptions());
}

int decodeOldFormRecord(SpeciesRecord& record,
                        std::span<const std::string> lines,
                        const std::vector<double>& bounds,
                        const ReadOptions& options) {
  record.reset();

  LineStorage storage;
  PaddedLines padded;
  padded[0] = paddedOldFormLine(lines, 0, storage[0]);
  const std::string_view line1 = padded[0];
  record.name.assign(oldFormName(line1));
  if (record.name.empty()) return -1;
  for (std::size_t i = 1; i < oldFormRecordLines; ++i) {
    padded[i] = paddedOldFormLine(lines, i, storage[i]);
  }

  record.remark.assign(
      trimBlanks(fieldAt<oldFormLayout, OldFormItem::date>.cut(line1)));

  for (std::size_t k = 0; k < oldFormElementFields; ++k) {
    const std::int32_t atomicNumber = elementIndex().atomicNumberOfField(
        fieldsAt<oldFormLayout, OldFormItem::elementSymbol,
                 oldFormElementFields>[k]
            .cut(line1));
    const std::int32_t count = parseInteger(trimBlanks(
        fieldsAt<oldFormLayout, OldFormItem::atomCount, oldFormElementFields>[k]
            .cut(line1)));
    addElement(record.composition, atomicNumber, count);
  }

  const std::string_view phase =
      fieldAt<oldFormLayout, OldFormItem::phase>.cut(line1);
  record.phase = phase.empty() ? 0 : phaseOf(phase.front());

  // The common bound has fewer columns than the other two; blanks before it
  // make it a field of their width.
  std::array<char, temperatureWidth> commonText;
  commonText.fill(' ');
  const std::string_view commonField8 =
      fieldAt<oldFormLayout, OldFormItem::commonBound>.cut(line1);
  std::copy(commonField8.begin(), commonField8.end(),
            commonText.end() -
                static_cast<std::ptrdiff_t>(
                    fieldAt<oldFormLayout, OldFormItem::commonBound>.width));
  const std::string_view common(commonText.data(), commonText.size());

  const std::string_view lowText =
      fieldAt<oldFormLayout, OldFormItem::lowBound>.cut(line1);
  const std::string_view highText =
      fieldAt<oldFormLayout, OldFormItem::highBound>.cut(line1);
  const CoefficientTexts lowerFields =
      coefficientTexts(padded, fieldsAt<oldFormLayout, OldFormItem::coefficient,
                                        oldFormCoefficients, 1>);
  const CoefficientTexts upperFields =
      coefficientTexts(padded, fieldsAt<oldFormLayout, OldFormItem::coefficient,
                                        oldFormCoefficients, 2>);
  record.ranges.resize(oldFormIntervalCount);
  TemperatureRange& lower = record.ranges[0];
  TemperatureRange& upper = record.ranges[1];
  if (!options.commonTemperature) {
    fillRange(lower, lowText, common, lowerFields, boundAt(bounds, 0),
              boundAt(bounds, 1));
    fillRange(upper, common, highText, upperFields, boundAt(bounds, 1),
              boundAt(bounds, 2));
  } else {
    lower.tLow = lowBoundOf(lowText, boundAt(bounds, 0));
    upper.tHigh = boundOrDefault(parseReal(highText), boundAt(bounds, 2));
    fillCoefficients(lower, lowerFields);
    fillCoefficients(upper, upperFields);
    meetAt(lower, upper, *options.commonTemperature);
    setEnthalpyAbove0K(lower);
    setEnthalpyAbove0K(upper);
  }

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
  CoefficientTexts fields;
  for (std::size_t j = 0; j < fields.size(); ++j) {
    fields[j] =
        cutField(coefficientText, j * coefficientWidth + 1, coefficientWidth);
  }
  fillRange(range, cutField(temperatureText, 1, temperatureWidth),
            cutField(temperatureText, temperatureWidth + 1, temperatureWidth),
            fields, defaultLow, defaultHigh);
}

std::string fillNumberBlanks(std::string_view field) {
  std::string filled(field.size(), ' ');
  fillNumberBlanksInto(field, filled.data());
  return filled;
}

}  // namespace varnel
