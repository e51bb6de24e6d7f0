/*
 * Judges one species' fit by the ranges, temperatures and elements of its record, and appends what
 * it finds to one list. checkFit runs the checks in a fixed order: the bounds of each range, the
 * temperatures covered, each pair of neighbouring ranges, the sign of Cp/R, then the elements. The
 * record is only read, so a check does not see what an earlier one found; those that need usable
 * bounds test them again with isProper. A finding on a range stands at that range's line where
 * FitPlace gives one, otherwise at the record's first line.
 */
#include "check/fit_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "check/cp_lower_bound.h"
#include "check/cp_minimum.h"
#include "check/message_text.h"
#include "check/powers_memo.h"
#include "text/line_helpers.h"
#include "elements/composition_order.h"
#include "elements/element_table.h"
#include "readers/weight_as_common.h"
#include "report/list_report.h"
#include "thermo/range_order.h"
#include "thermo/temperature_powers.h"

namespace varnel {

namespace {

// Bounds closer than this (K) count as one temperature: two ranges that
// meet there neither leave a gap nor overlap.
constexpr double sharedBoundTolerance = 1e-6;

// Terms of the discontinuity tests that keep them finite where Cp/R is 0.
constexpr double cpFloor = 1e-4;

std::string rangeText(const TemperatureRange& range) {
  return numberText(range.tLow) + "-" + numberText(range.tHigh) + " K";
}

std::string rangesText(const SpeciesRecord& record) {
  // checkFit words its no298Range finding with this, so a record without ranges needs a text of
  // its own.
  if (record.ranges.empty()) return "no ranges";
  std::string text = record.ranges.size() == 1 ? "range " : "ranges ";
  for (std::size_t i = 0; i < record.ranges.size(); ++i) {
    if (i > 0) text += ", ";
    text += rangeText(record.ranges[i]);
  }
  return text;
}

// A finding on the species' fit.
Finding fitFinding(const SpeciesRecord& record, FindingCode code,
                   std::size_t line, std::string message) {
  return makeFinding(code, line, std::move(message), record.name);
}

void addRanges(const SpeciesRecord& record, Finding& finding) {
  for (const TemperatureRange& range : record.ranges) {
    finding.ranges.emplace_back(range.tLow, range.tHigh);
  }
}

// False for NaN, infinite, equal or descending bounds. The checks that compare or evaluate fits
// skip such ranges, whose bounds give no interval to work on; reporting them is left to
// checkBounds.
bool isProper(const TemperatureRange& range) {
  return std::isfinite(range.tLow) && std::isfinite(range.tHigh) &&
         range.tLow < range.tHigh;
}

void checkBounds(const SpeciesRecord& record, const FitPlace& place,
                 const CheckOptions& options, std::vector<Finding>& findings) {
  // A molecular weight read as the common temperature makes the lower
  // range descend: the finding that names it stands for that range's.
  const double weight = options.form == FileForm::oldForm
                            ? weightAsCommonTemperature(record)
                            : 0.0;
  for (std::size_t i = 0; i < record.ranges.size(); ++i) {
    const TemperatureRange& range = record.ranges[i];
    // The whole record is passed, not the range alone, because a half of no width that adds
    // nothing is not bad, and that cannot be told from the bounds alone.
    if (!isBadRange(record, i)) continue;
    const std::size_t line =
        i < place.rangeLines.size() ? place.rangeLines[i] : place.recordLine;
    // Only the first range can take this finding, and weight is 0 when no molecular weight was
    // taken for the common temperature. The continue below keeps the same range from being given
    // as badRange too; later ranges still are.
    if (i == 0 && weight > 0.0) {
      Finding finding =
          fitFinding(record, FindingCode::weightAsCommonTemperature, line,
                     weightAsCommonText(record, weight, numberText));
      finding.values = {{"common", range.tHigh},
                        {"low", range.tLow},
                        {"molecularWeight", weight}};
      addRanges(record, finding);
      findings.push_back(std::move(finding));
      continue;
    }
    Finding finding = fitFinding(record, FindingCode::badRange, line,
                                 badRangeText(record, i, numberText));
    // Ranges are numbered from 1 for the reader, so index 0 is given as range 1.
    finding.values = {{"range", static_cast<double>(i + 1)},
                      {"low", range.tLow},
                      {"high", range.tHigh}};
    finding.ranges.emplace_back(range.tLow, range.tHigh);
    findings.push_back(std::move(finding));
  }
}

// Report temperatures no range covers, one finding for each run of
// neighbouring columns.
void checkReportTemperatures(const SpeciesRecord& record,
                             const FitPlace& place,
                             std::vector<Finding>& findings) {
  constexpr std::size_t columns = std::size(reportTemperatures);
  std::size_t i = 0;
  while (i < columns) {
    if (coveringRange(record, reportTemperatures[i]) != nullptr) {
      ++i;
      continue;
    }
    std::size_t last = i;
    // Extends the run while the next column is uncovered too; the bound is tested first so that
    // the array is not read past its end. With columns 2, 3 and 4 uncovered, i stays 2, last ends
    // at 4, one finding counts last - i + 1 = 3 columns, and the walk goes on at 5.
    while (last + 1 < columns &&
           coveringRange(record, reportTemperatures[last + 1]) == nullptr) {
      ++last;
    }
    const double from = reportTemperatures[i];
    const double to = reportTemperatures[last];
    const std::string which =
        last == i ? numberText(from) + " K"
                  : numberText(from) + " to " + numberText(to) + " K";
    Finding finding = fitFinding(
        record, FindingCode::reportTemperatureUncovered, place.recordLine,
        "no range covers " + which + " (" + rangesText(record) +
            "): the report shows n.a. there");
    finding.values = {{"from", from},
                      {"to", to},
                      {"columns", static_cast<double>(last - i + 1)}};
    addRanges(record, finding);
    findings.push_back(std::move(finding));
    i = last + 1;
  }
}

// What one of the three discontinuity tests compares.
struct JumpTest {
  FindingCode code;
  const char* quantity;
  double lower;
  double upper;
  double deviation;
  double tolerance;
};

void checkNeighbours(const SpeciesRecord& record, const FitPlace& place,
                     const CheckOptions& options,
                     std::vector<Finding>& findings) {
  for (std::size_t i = 0; i + 1 < record.ranges.size(); ++i) {
    const TemperatureRange& below = record.ranges[i];
    const TemperatureRange& above = record.ranges[i + 1];
    // One improper range takes both its pairs out of the test: with range 2 of three improper,
    // neither 1 and 2 nor 2 and 3 are compared, and 1 and 3 are not compared in their place.
    if (!isProper(below) || !isProper(above)) continue;
    const std::size_t line = i + 1 < place.rangeLines.size()
                                 ? place.rangeLines[i + 1]
                                 : place.recordLine;
    // Made only for a finding: most pairs of ranges give none.
    const auto pair = [i] {
      return "ranges " + std::to_string(i + 1) + " and " +
             std::to_string(i + 2);
    };
    // Positive for a gap, negative for an overlap. A lower range ending at 1000 K gives 200 with
    // an upper one from 1200 K and -100 with one from 900 K. Either case ends the work on the
    // pair, so the jump tests below see only ranges that meet within the tolerance.
    const double gap = above.tLow - below.tHigh;
    if (gap > sharedBoundTolerance) {
      Finding finding = fitFinding(record, FindingCode::rangeGap, line,
          pair() + " leave a gap from " + numberText(below.tHigh) + " to " +
              numberText(above.tLow) + " K where no fit applies");
      finding.values = {{"from", below.tHigh}, {"to", above.tLow}};
      addRanges(record, finding);
      findings.push_back(std::move(finding));
      continue;
    }
    if (gap < -sharedBoundTolerance) {
      // The upper range may end inside the lower one: 200-1000 K and 300-600 K overlap only up to
      // 600 K, not 1000 K.
      const double to = std::min(below.tHigh, above.tHigh);
      Finding finding = fitFinding(record, FindingCode::rangeOverlap, line,
          pair() + " overlap from " + numberText(above.tLow) + " to " +
              numberText(to) + " K: Varnel uses range " +
              std::to_string(i + 1) + " there");
      finding.values = {{"from", above.tLow}, {"to", to}};
      addRanges(record, finding);
      findings.push_back(std::move(finding));
      continue;
    }

    // The ranges share a temperature: the fits should meet there.
    const double t = below.tHigh;
    // H/RT and S/R have no meaning at or below 0 K, so a pair that meets there is not compared.
    if (!(t > 0.0)) continue;
    // Both fits are evaluated from the same powers, hence at the same temperature, even where
    // above.tLow differs from t by less than the tolerance. A difference between them then comes
    // from the coefficients alone.
    const TemperaturePowers& powers = powersAtMemo(t);
    const ReducedProperties lo = evaluateRange(below, powers);
    const ReducedProperties hi = evaluateRange(above, powers);
    const double cpScale = std::fabs(lo.cpOverR);
    // Deviations are relative to the lower range's values, so swapping the ranges would change
    // them. For Cp/R of 4.0 below and 4.1 above, the deviation is 0.1 / 4.0001, about 0.025. For
    // S/R of 30 and 30.3 with the same Cp/R below, it is 0.3 / (30 + 4), about 0.0088.
    const JumpTest tests[] = {
        {FindingCode::discontinuityCp, "Cp/R", lo.cpOverR, hi.cpOverR,
         std::fabs(lo.cpOverR - hi.cpOverR) / (cpScale + cpFloor),
         options.cpTolerance},
        {FindingCode::discontinuityH, "H/RT", lo.hOverRT, hi.hOverRT,
         std::fabs(lo.hOverRT - hi.hOverRT) / cpScale,
         options.enthalpyTolerance},
        {FindingCode::discontinuityS, "S/R", lo.sOverR, hi.sOverR,
         std::fabs(lo.sOverR - hi.sOverR) / (std::fabs(lo.sOverR) + cpScale),
         options.entropyTolerance},
    };
    for (const JumpTest& test : tests) {
      // A deviation equal to its tolerance passes. Each test stands alone, so one pair can give up
      // to three findings.
      if (!(test.deviation > test.tolerance)) continue;
      Finding finding = fitFinding(record, test.code, line,
          std::string(test.quantity) + " jumps at " + numberText(t) +
              " K between " + pair() + ": " + numberText(test.lower) +
              " below, " + numberText(test.upper) + " above (deviation " +
              numberText(test.deviation) + " > " +
              numberText(test.tolerance) + ")");
      finding.values = {{"temperature", t},
                        {"lower", test.lower},
                        {"upper", test.upper},
                        {"deviation", test.deviation},
                        {"tolerance", test.tolerance}};
      addRanges(record, finding);
      findings.push_back(std::move(finding));
    }
  }
}

void checkHeatCapacitySign(const SpeciesRecord& record, const FitPlace& place,
                           std::vector<Finding>& findings) {
  for (std::size_t i = 0; i < record.ranges.size(); ++i) {
    const TemperatureRange& range = record.ranges[i];
    // A range that cpSurelyPositive settles needs no minimum; cpMinimumOf is called only for the
    // rest.
    if (!isProper(range) || cpSurelyPositive(range)) continue;
    const CpMinimum least = cpMinimumOf(range);
    // A least value of exactly 0 is reported too. Written as a negation, the test also skips a NaN
    // minimum, which has no value or temperature to name.
    if (!(least.cpOverR <= 0.0)) continue;
    const std::size_t line =
        i < place.rangeLines.size() ? place.rangeLines[i] : place.recordLine;
    Finding finding = fitFinding(
        record, FindingCode::negativeCp, line,
        "Cp/R falls to " + numberText(least.cpOverR) + " at " +
            numberText(least.temperature) + " K, its least value in range " +
            std::to_string(i + 1) + " (" + rangeText(range) + ")");
    finding.values = {{"temperature", least.temperature},
                      {"cpOverR", least.cpOverR}};
    finding.ranges.emplace_back(range.tLow, range.tHigh);
    findings.push_back(std::move(finding));
  }
}

void checkElements(const SpeciesRecord& record, const FitPlace& place,
                   std::vector<Finding>& findings) {
  OrderedComposition ordered;
  orderComposition(record.composition, ordered);
  // Only a species of more elements than the report's slots has some left
  // out.
  if (ordered.size() > reportElementSlots) {
    std::vector<std::int32_t> shown;
    std::vector<std::int32_t> left;
    std::size_t slot = 0;
    // The entries come in report order, so the first reportElementSlots of them are shown and the
    // rest left out. slot is compared before it is raised, which makes the first entry slot 0.
    for (const auto& [order, element] : ordered) {
      (slot++ < reportElementSlots ? shown : left).push_back(element.first);
    }
    // Joins symbols as in a sentence: one stands alone, two give "A and B", three give "A, B and
    // C".
    auto symbols = [](const std::vector<std::int32_t>& numbers) {
      std::string text;
      for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) text += i + 1 == numbers.size() ? " and " : ", ";
        text += toUpperCopy(elementTable.symbolOf(numbers[i]));
      }
      return text;
    };
    Finding finding = fitFinding(
        record, FindingCode::elementNotShown, place.recordLine,
        std::to_string(ordered.size()) + " elements: the report shows " +
            symbols(shown) + " and leaves out " + symbols(left));
    finding.values = {{"elements", static_cast<double>(ordered.size())}};
    // Named leftOut, not element: groupFileLevelCauses folds only warnings that carry an element
    // text, and this one depends on the species' own composition, so it stays with its species.
    finding.texts = {{"leftOut", symbols(left)}};
    findings.push_back(std::move(finding));
  }
  // Elements that share a place in the report order with one of lower
  // atomic number (KR and XE) get no slot.
  for (const auto& [atomicNumber, count] : record.composition) {
    // An element is missing from ordered when another holds its place. The loop looks for both at
    // once: listed tells whether this element is there, holder which element has its key. An
    // element the table lacks takes the place of unknownElement, so two such elements in one
    // species compete for it.
    bool listed = false;
    std::int32_t holder = 0;
    const auto row = elementTable.byNumber.find(atomicNumber);
    const std::int32_t order = row != elementTable.byNumber.end()
                                   ? row->second.reportOrder
                                   : elementTable.unknownElement.reportOrder;
    for (const auto& [key, element] : ordered) {
      if (element.first == atomicNumber) listed = true;
      if (key == order) holder = element.first;
    }
    if (listed) continue;
    const std::string symbol = toUpperCopy(elementTable.symbolOf(atomicNumber));
    // groupFileLevelCauses groups these warnings by equal message, so the text must name nothing
    // peculiar to the species. It also appends " of N species" to the first one, which reads on
    // from the closing "out".
    Finding finding = fitFinding(
        record, FindingCode::elementNotShown, place.recordLine,
        symbol + " shares its place in the report's element order with " +
            toUpperCopy(elementTable.symbolOf(holder)) +
            ", so the report leaves " + symbol + " out");
    // The name "element" is the one groupFileLevelCauses searches for; under another name these
    // warnings would no longer be folded.
    finding.texts = {{"element", symbol}};
    findings.push_back(std::move(finding));
  }
}

}  // namespace

void checkFit(const SpeciesRecord& record, const FitPlace& place,
              const CheckOptions& options, std::vector<Finding>& findings) {
  checkBounds(record, place, options, findings);
  // A species with no range at 298.15 K gets this one finding in place of those on single report
  // columns, which are looked for only in the other branch. The checks after it run in both cases.
  if (coveringRange(record, referenceTemperature) == nullptr) {
    Finding finding =
        fitFinding(record, FindingCode::no298Range, place.recordLine,
                  "no range covers 298.15 K (" + rangesText(record) + ")");
    addRanges(record, finding);
    findings.push_back(std::move(finding));
  } else {
    checkReportTemperatures(record, place, findings);
  }
  checkNeighbours(record, place, options, findings);
  checkHeatCapacitySign(record, place, findings);
  checkElements(record, place, findings);
}

}  // namespace varnel
