/*
 * Decides whether a species record can be put into the old form, the new form or YAML without
 * refitting, and builds the copy that the target's writer takes. The checks of name, composition
 * and range bounds run first and read only the source; then the source is copied and the copy is
 * adapted to the target. Each helper returns an omission to refuse the species or nullopt to go
 * on, and the first refusal is the one reported. Nothing is kept between calls: results travel
 * through the caller's converted and derived.
 */
#include "writers/conversion_rules.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "elements/atomic_weights.h"
#include "fitting/refit_status.h"
#include "readers/new_form_layout.h"
#include "readers/old_form_layout.h"
#include "readers/weight_as_common.h"
#include "text/line_helpers.h"
#include "thermo/range_order.h"

namespace varnel {

namespace {

// What each fixed form's columns hold.
constexpr std::size_t oldNameWidth =
    fieldOf(oldFormLayout, OldFormItem::name).width;
constexpr std::size_t newNameWidth =
    fieldOf(newFormLayout, NewFormItem::name).width;
// The remark goes into the old form's date columns, so their width is its limit.
constexpr std::size_t oldRemarkWidth =
    fieldOf(oldFormLayout, OldFormItem::date).width;

// The largest whole number a field of width columns shows.
constexpr std::int64_t largestInColumns(std::size_t width) {
  // Ten to the power width, less one: width 3 gives 1000 - 1 = 999. The product fits in 64 bits up
  // to a width of 18.
  std::int64_t largest = 1;
  for (std::size_t i = 0; i < width; ++i) largest *= 10;
  return largest - 1;
}

// The old form's phase codes: G 0, L 1, S 2.
constexpr std::int32_t solidPhase = 2;

// The exponents of the terms each target holds, in order.
constexpr int polynomialFirst = 0;  // the 7-coefficient form: T^0 .. T^4
constexpr int polynomialTerms = oldFormTermCount;
constexpr int nasa9First = -2;  // NASA9: T^-2 .. T^4
constexpr int nasa9Terms = 7;

Omission omission(const SpeciesRecord& source, OmissionReason reason,
                  std::string message) {
  return {std::string(source.name), reason, std::move(message)};
}

// Puts the terms of range on the exponents first .. first + count - 1, in
// that order, into out. Terms with a zero coefficient may have any
// exponent; every other term needs one of those exponents, at most once.
bool onExponents(const TemperatureRange& range, int first, int count,
                 TemperatureRange& out) {
  // Copying first carries over the bounds and the integration constants. The terms are then
  // emptied before range is read, so out must not be the same object as range.
  out = range;
  out.termCount = count;
  out.exponents = {};
  out.coefficients = {};
  std::array<bool, maxTermCount> taken{};
  for (std::int32_t i = 0; i < range.termCount && i < maxTermCount; ++i) {
    const double coefficient = range.coefficients[i];
    if (coefficient == 0.0) continue;
    const double e = range.exponents[i];
    const double slot = e - first;
    // The slot is the distance from first: with first -2, T^-2 gives 0 and T^4 gives 6. An
    // exponent of 0.5 fails the floor test, and a NaN fails the negated range test, so neither
    // reaches the cast.
    if (!(slot >= 0 && slot < count) || slot != std::floor(slot)) return false;
    const auto index = static_cast<std::size_t>(slot);
    // Two terms on one exponent are refused, since the second would overwrite the first.
    if (taken[index]) return false;
    taken[index] = true;
    out.coefficients[index] = coefficient;
  }
  // Slots that got no term still receive their exponent, with a coefficient of zero, so the result
  // has all count terms in ascending order.
  for (int i = 0; i < count; ++i) out.exponents[i] = first + i;
  return true;
}

// Whether each range begins exactly where the one before it ends, compared without tolerance. No
// range or a single one counts as meeting.
bool rangesMeet(const SpeciesRecord& record) {
  for (std::size_t i = 1; i < record.ranges.size(); ++i) {
    if (record.ranges[i - 1].tHigh != record.ranges[i].tLow) return false;
  }
  return true;
}

// Refuses a name the fixed columns would cut or a reader would take for something else. YAML has
// no such columns, so any name passes there.
std::optional<Omission> checkName(const SpeciesRecord& source,
                                  TargetForm target) {
  if (target == TargetForm::yaml) return std::nullopt;
  const std::size_t width =
      target == TargetForm::oldForm ? oldNameWidth : newNameWidth;
  if (source.name.size() > width) {
    return omission(
        source, OmissionReason::nameTooLong,
        "the name is longer than " + std::to_string(width) + " characters");
  }
  if (target == TargetForm::oldForm &&
      source.name.find(' ') != std::string::npos) {
    return omission(source, OmissionReason::nameNotWritable,
                    "the name holds a blank, where an old-form name ends");
  }
  if (nameEndsOrComments(source.name)) {
    return omission(source, OmissionReason::nameNotWritable,
                    "a line beginning with the name is read as the end "
                    "line or a comment");
  }
  return std::nullopt;
}

// Refuses more elements than the form has fields for, or a count with too many digits; YAML has
// neither limit. The first atom count field's width stands for all of them.
std::optional<Omission> checkComposition(const SpeciesRecord& source,
                                         TargetForm target) {
  if (target == TargetForm::yaml) return std::nullopt;
  const std::size_t elementFields = target == TargetForm::oldForm
                                        ? oldFormElementFields
                                        : newFormElementFields;
  if (source.composition.size() > elementFields) {
    return omission(source, OmissionReason::tooManyElements,
                    "more than " + std::to_string(elementFields) + " elements");
  }
  const std::int64_t largest = largestInColumns(
      target == TargetForm::oldForm
          ? fieldOf(oldFormLayout, OldFormItem::atomCount, 1).width
          : fieldOf(newFormLayout, NewFormItem::atomCount, 1).width);
  for (const auto& [atomicNumber, count] : source.composition) {
    if (count > largest) {
      return omission(source, OmissionReason::atomCountTooLarge,
                      "an atom count of " + std::to_string(count) +
                          " is wider than its columns");
    }
  }
  return std::nullopt;
}

// The old form's two ranges from a new-form fit. Where this says a refit
// is needed, a refit of the fit onto T^0 .. T^4 is what would write it.
std::optional<Omission> oldFormRanges(const SpeciesRecord& source,
                                      SpeciesRecord& converted) {
  const std::size_t count = source.ranges.size();
  if (count == 0) {
    return omission(source, OmissionReason::noFit, "no temperature range");
  }
  // Tested before the bounds and the terms, so three ranges are reported as needing a refit even
  // when they also leave a gap.
  if (count > 2) {
    return omission(source, OmissionReason::needsRefit,
                    std::to_string(count) + " ranges: the old form holds two");
  }
  if (!rangesMeet(source)) {
    return omission(source, OmissionReason::rangesNotContiguous,
                    "the ranges do not meet: the old form's share their "
                    "common bound");
  }
  // The ranges are rebuilt from source, so emptying the copy's list loses nothing.
  converted.ranges.clear();
  for (const TemperatureRange& range : source.ranges) {
    TemperatureRange polynomial;
    if (!onExponents(range, polynomialFirst, polynomialTerms, polynomial)) {
      return omission(source, OmissionReason::needsRefit,
                      "terms other than T^0 to T^4");
    }
    converted.ranges.push_back(polynomial);
  }
  if (count == 1) {
    // A single range 200 to 1000 becomes 200 to 1000 and 1000 to 1000: the upper half has no width
    // and repeats the lower one's coefficients.
    TemperatureRange upper = converted.ranges.front();
    upper.tLow = upper.tHigh;
    converted.ranges.push_back(upper);
  }
  return std::nullopt;
}

// Works on converted's ranges, not source's, because the empty halves have already been dropped
// there; source only names the species in an omission. Each result is built in a separate object,
// as onExponents needs.
std::optional<Omission> nasa9Ranges(const SpeciesRecord& source,
                                    SpeciesRecord& converted) {
  for (TemperatureRange& range : converted.ranges) {
    TemperatureRange nasa9;
    if (!onExponents(range, nasa9First, nasa9Terms, nasa9)) {
      return omission(source, OmissionReason::needsRefit,
                      "terms other than T^-2 to T^4");
    }
    range = nasa9;
  }
  return std::nullopt;
}

// Leaves out of converted, a copy of source, the ranges that add nothing
// to the fit (isEmptyHalf): YAML holds a fit of one range as one range.
void dropEmptyHalves(const SpeciesRecord& source, SpeciesRecord& converted) {
  // Compacts in place: kept never passes i. With an empty second range of three, range 0 stays,
  // range 2 moves to place 1, and the list shrinks to two. The question is put to source because
  // converted is changing meanwhile.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < source.ranges.size(); ++i) {
    if (!isEmptyHalf(source, i)) converted.ranges[kept++] = source.ranges[i];
  }
  converted.ranges.resize(kept);
}

}  // namespace

bool nameEndsOrComments(std::string_view name) {
  // The empty test comes first, as an empty view has no first character to read.
  return startsWithWord(name, endWord) || (!name.empty() && name[0] == '!');
}

// When an omission comes back, converted may still be untouched or only partly adapted, so its
// contents count only with nullopt. The marks in derived are set after the last possible refusal
// of their case, so an omission comes with none set.
std::optional<Omission> convertSpecies(
    const SpeciesRecord& source, FileForm sourceForm, TargetForm target,
    SpeciesRecord& converted, std::array<bool, derivedValueCount>& derived) {
  // Clears the marks an earlier species may have left in the caller's array.
  derived = {};
  auto mark = [&derived](DerivedValue value) {
    derived[static_cast<std::size_t>(value)] = true;
  };
  if (auto bad = checkName(source, target)) return bad;
  if (auto bad = checkComposition(source, target)) return bad;
  // An index equal to the number of ranges means that none is bad.
  if (const std::size_t bad = firstBadRange(source);
      bad < source.ranges.size()) {
    // Only the first range of an old-form record is tested for this mistake; 0.0 stands for not
    // found and leads to the general bad-range message.
    const double weight = sourceForm == FileForm::oldForm && bad == 0
                              ? weightAsCommonTemperature(source)
                              : 0.0;
    if (weight > 0.0) {
      return omission(source, OmissionReason::weightAsCommonTemperature,
                      weightAsCommonText(source, weight, fitting::kelvinText));
    }
    return omission(source, OmissionReason::badRange,
                    badRangeText(source, bad, fitting::kelvinText));
  }
  converted = source;

  switch (target) {
    case TargetForm::oldForm:
      if (sourceForm == FileForm::newForm) {
        if (auto bad = oldFormRanges(source, converted)) return bad;
        // Codes outside 0 to 2 have no old-form letter of their own: a phase of 3 becomes 2, and
        // the change is marked.
        if (converted.phase < 0 || converted.phase > solidPhase) {
          converted.phase = solidPhase;
          mark(DerivedValue::phaseAsSolid);
        }
      }
      if (converted.remark.size() > oldRemarkWidth) {
        converted.remark.resize(oldRemarkWidth);
        // A cut can end on a blank: at six columns "AB 12 345" becomes "AB 12 ", which is trimmed
        // to "AB 12".
        converted.remark.assign(trimBlanks(converted.remark));
        mark(DerivedValue::remarkCut);
      }
      // The old form has no columns for these two, so they are emptied whichever form the source
      // had.
      converted.referenceCode.clear();
      converted.molecularWeight = 0.0;
      break;
    case TargetForm::newForm:
      if (sourceForm == FileForm::oldForm) {
        converted.molecularWeight = molecularWeightOf(source.composition);
        mark(DerivedValue::molecularWeight);
        // The old-form decoder keeps the fit's heat of formation, 0 when
        // no range covers 298.15 K.
        mark(coveringRange(source, referenceTemperature) != nullptr
                 ? DerivedValue::heatOfFormation
                 : DerivedValue::noHeatOfFormation);
        for (TemperatureRange& range : converted.ranges) {
          range.h298MinusH0 = 0.0;
        }
        mark(DerivedValue::h298MinusH0);
      }
      break;
    case TargetForm::yaml:
      // Must come before the tests below, so that an empty half counts neither as a range nor as a
      // break between ranges. A record of nothing but empty halves is then refused as having no
      // fit.
      dropEmptyHalves(source, converted);
      if (converted.ranges.empty()) {
        return omission(source, OmissionReason::noFit, "no temperature range");
      }
      if (!rangesMeet(converted)) {
        return omission(source, OmissionReason::rangesNotContiguous,
                        "the ranges do not meet in ascending order");
      }
      // The source form picks the YAML model: new-form terms are moved onto the NASA9 exponents,
      // while old-form ranges keep their terms and only their number is checked.
      if (sourceForm == FileForm::newForm) {
        if (auto bad = nasa9Ranges(source, converted)) return bad;
      } else if (converted.ranges.size() > 2) {
        return omission(source, OmissionReason::needsRefit,
                        "NASA7 holds two ranges");
      }
      break;
  }
  return std::nullopt;
}

}  // namespace varnel
