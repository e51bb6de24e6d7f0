/*
 * Checks two records field by field and stops at the first mismatch: the whole-record fields come
 * first, then the ranges in order. The mismatches leave through two small helpers that fill the
 * caller's text and give back false, so the order of the checks decides which difference is
 * reported. Numbers are compared by bit pattern rather than by value. The size checks come before
 * the loops that rely on them, so they must keep their place.
 */
#include "writers/record_comparison.h"

#include <bit>
#include <cstdint>

#include "text/number_writing.h"

namespace varnel {

namespace {

// Stricter than == on zeros, as 0.0 and -0.0 differ here, and looser on NaN, as a NaN matches
// another with the same bits.
bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The result is false in every case, so that a check can report and return in one statement; a
// null difference only drops the text.
bool differs(std::string* difference, std::string what) {
  if (difference != nullptr) *difference = std::move(what);
  return false;
}

// For a number: what b holds and what a holds instead.
bool differsNumber(std::string* difference, std::string what, double a,
                   double b) {
  // The text reverses the parameters: b is the number expected and a the one found, so a swapped
  // call would still compile but report them the wrong way round.
  return differs(difference, what + " " + shortestFloatText(b) +
                                 " reads back as " + shortestFloatText(a));
}

}  // namespace

bool recordsAgree(const SpeciesRecord& a, const SpeciesRecord& b,
                  Agreement agreement, std::string* difference) {
  if (a.name != b.name) return differs(difference, "name");
  if (a.remark != b.remark) return differs(difference, "remark");
  if (a.phase != b.phase) return differs(difference, "phase");
  if (!(a.composition == b.composition)) {
    return differs(difference, "composition");
  }
  // The loop below indexes b.ranges by a's positions, so unequal counts must leave here.
  if (a.ranges.size() != b.ranges.size()) {
    return differs(difference, "number of ranges");
  }
  const bool whole = agreement == Agreement::wholeRecord;
  if (whole) {
    if (a.referenceCode != b.referenceCode) {
      return differs(difference, "reference code");
    }
    if (!sameBits(a.molecularWeight, b.molecularWeight)) {
      return differsNumber(difference, "molecular weight", a.molecularWeight,
                           b.molecularWeight);
    }
    if (!sameBits(a.heatOfFormation298, b.heatOfFormation298)) {
      return differsNumber(difference, "heat of formation",
                           a.heatOfFormation298, b.heatOfFormation298);
    }
  }
  for (std::size_t i = 0; i < a.ranges.size(); ++i) {
    const TemperatureRange& x = a.ranges[i];
    const TemperatureRange& y = b.ranges[i];
    // The field's name, made only when it differs.
    auto field = [i](std::string_view what, std::size_t term = 0) {
      std::string name = "range ";
      name += std::to_string(i + 1);
      name += ' ';
      name += what;
      // Term 0 means the field has no term number, which is why callers pass t + 1: i = 1 and t =
      // 2 give "range 2 coefficient 3".
      if (term > 0) {
        name += ' ';
        name += std::to_string(term);
      }
      return name;
    };
    if (!sameBits(x.tLow, y.tLow)) {
      return differsNumber(difference, field("tLow"), x.tLow, y.tLow);
    }
    if (!sameBits(x.tHigh, y.tHigh)) {
      return differsNumber(difference, field("tHigh"), x.tHigh, y.tHigh);
    }
    if (x.termCount != y.termCount) {
      return differs(difference, field("term count"));
    }
    // Equal counts were checked just above, so x's count serves both. Entries past it are ignored,
    // and leftovers there cannot make records differ; the second limit holds the index below
    // maxTermCount even for a larger count.
    for (std::int32_t t = 0; t < x.termCount && t < maxTermCount; ++t) {
      const auto term = static_cast<std::size_t>(t + 1);
      if (!sameBits(x.exponents[t], y.exponents[t])) {
        return differsNumber(difference, field("exponent", term),
                             x.exponents[t], y.exponents[t]);
      }
      if (!sameBits(x.coefficients[t], y.coefficients[t])) {
        return differsNumber(difference, field("coefficient", term),
                             x.coefficients[t], y.coefficients[t]);
      }
    }
    if (!sameBits(x.enthalpyConstant, y.enthalpyConstant)) {
      return differsNumber(difference, field("b1"), x.enthalpyConstant,
                           y.enthalpyConstant);
    }
    if (!sameBits(x.entropyConstant, y.entropyConstant)) {
      return differsNumber(difference, field("b2"), x.entropyConstant,
                           y.entropyConstant);
    }
    if (whole && !sameBits(x.h298MinusH0, y.h298MinusH0)) {
      return differsNumber(difference, field("H(298.15)-H(0)"), x.h298MinusH0,
                           y.h298MinusH0);
    }
  }
  return true;
}

}  // namespace varnel
