/*
 * Measures how a dropped duplicate record departs from the kept one and words the result.
 * compareDuplicate first tests the two fits for exact equality, then values both at the report's
 * temperatures and keeps the largest gap. describeDuplicate takes that result and rewrites a
 * finding that already carries its line and species. NaN marks a value a fit cannot give, and the
 * comparison relies on how NaN behaves in differences.
 */
#include "check/duplicate_difference.h"

#include <cmath>
#include <iterator>

#include "report/list_report.h"
#include "check/message_text.h"

namespace varnel {

namespace {

// Equality is exact, without tolerance, so a change in the last digit makes two ranges differ, and
// a NaN coefficient makes a range unequal even to itself.
bool sameRange(const TemperatureRange& a, const TemperatureRange& b) {
  if (a.termCount != b.termCount || a.tLow != b.tLow || a.tHigh != b.tHigh ||
      a.enthalpyConstant != b.enthalpyConstant ||
      a.entropyConstant != b.entropyConstant) {
    return false;
  }
  // The min keeps the index inside the arrays when termCount exceeds maxTermCount. Entries past
  // the count are not compared.
  for (int i = 0; i < std::min(a.termCount, maxTermCount); ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    if (a.exponents[k] != b.exponents[k] ||
        a.coefficients[k] != b.coefficients[k]) {
      return false;
    }
  }
  return true;
}

bool sameFit(const SpeciesRecord& a, const SpeciesRecord& b) {
  if (a.ranges.size() != b.ranges.size() ||
      a.composition.size() != b.composition.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.ranges.size(); ++i) {
    if (!sameRange(a.ranges[i], b.ranges[i])) return false;
  }
  // The sizes were found equal above, so stepping other along with the loop cannot pass the end of
  // b.composition.
  auto other = b.composition.begin();
  for (const auto& element : a.composition) {
    if (element != *other++) return false;
  }
  return true;
}

// One quantity of the report: Hf (kJ/mol), S or Cp (J/(mol K)), NaN where
// no range covers its temperature.
struct Quantity {
  double hf;
  double s;
  double cp;
};

// H/RT times R and T gives J/mol, and the division by 1000 makes it kJ/mol: with R near 8.314, an
// H/RT of -100 at 298.15 K becomes about -247.9. A nonzero return of evaluateThermo turns all
// three values into NaN.
Quantity quantityAt(const SpeciesRecord& record, double temperature) {
  constexpr double notAvailable = std::numeric_limits<double>::quiet_NaN();
  double hOverRT = 0.0;
  double sOverR = 0.0;
  double cpOverR = 0.0;
  if (evaluateThermo(record, temperature, hOverRT, sOverR, cpOverR) != 0) {
    return {notAvailable, notAvailable, notAvailable};
  }
  return {hOverRT * gasConstant * temperature / 1000.0, sOverR * gasConstant,
          cpOverR * gasConstant};
}

}  // namespace

DuplicateDifference compareDuplicate(const SpeciesRecord& kept,
                                     const SpeciesRecord& dropped) {
  DuplicateDifference result;
  result.identical = sameFit(kept, dropped);
  // Values missing from both fits count nowhere, and a value missing from one raises oneFitOnly.
  const auto consider = [&](std::string quantity, double a, double b) {
    if (std::isnan(a) != std::isnan(b)) ++result.oneFitOnly;
    const double difference = std::fabs(a - b);
    // Written as a negation so that a NaN difference also returns here. Equal values return too,
    // since difference starts at 0, and in a tie the quantity considered first stays.
    if (!(difference > result.difference)) return;
    result.quantity = std::move(quantity);
    result.kept = a;
    result.dropped = b;
    result.difference = difference;
  };
  const Quantity keptAt298 = quantityAt(kept, referenceTemperature);
  const Quantity droppedAt298 = quantityAt(dropped, referenceTemperature);
  consider("Hf", keptAt298.hf, droppedAt298.hf);
  consider("S", keptAt298.s, droppedAt298.s);
  for (const double t : reportTemperatures) {
    consider("Cp at " + numberText(t) + " K", quantityAt(kept, t).cp,
             quantityAt(dropped, t).cp);
  }
  return result;
}

// Needs finding.species set beforehand. Code, message and values are overwritten, so a provisional
// duplicate finding can be passed in.
void describeDuplicate(const DuplicateDifference& difference,
                       std::size_t keptLine, Finding& finding) {
  const std::string first = "a record of " + finding.species + " at line " +
                            std::to_string(keptLine) + " comes first";
  finding.values = {{"keptLine", static_cast<double>(keptLine)}};
  if (difference.identical) {
    finding.code = FindingCode::duplicateIdentical;
    finding.message = first + " with the same fit: Varnel drops this copy";
    return;
  }
  finding.code = FindingCode::duplicate;
  const std::string only =
      std::to_string(difference.oneFitOnly) +
      " of the report's values come from one fit only";
  std::string how;
  if (!difference.quantity.empty()) {
    const std::string unit =
        difference.quantity == "Hf" ? "kJ/mol" : "J/(mol K)";
    how = ", whose " + difference.quantity + " differs most: " +
          numberText(difference.kept) + " kept, " +
          numberText(difference.dropped) + " here, in " + unit +
          (difference.oneFitOnly == 0 ? "" : "; " + only);
    finding.values.emplace_back("largestDifference", difference.difference);
    finding.values.emplace_back("keptValue", difference.kept);
    finding.values.emplace_back("droppedValue", difference.dropped);
    finding.texts = {{"quantity", difference.quantity}, {"unit", unit}};
  } else if (difference.oneFitOnly > 0) {
    how = ", which shares none of the report's values with it (" + only + ")";
  } else {
    // The fits differ somewhere, but not in a value the report shows.
    how = ", whose report values are the same";
  }
  finding.values.emplace_back("oneFitOnly",
                              static_cast<double>(difference.oneFitOnly));
  finding.message =
      first + ": Varnel keeps it and drops this other fit" + how;
}

}  // namespace varnel
