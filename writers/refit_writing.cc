/*
 * Turns a species the old form cannot hold into one it can, and words the result for people. The
 * refit runs first, then its note is filled, then its error is held against the policy's limit,
 * and only a refit that passes all of this reaches the output record. The comment line is built
 * later from the same note, so both report the same figures.
 */
#include "writers/refit_writing.h"

#include <algorithm>
#include <limits>

#include "readers/old_form_layout.h"
#include "text/fixed_format.h"
#include "text/number_writing.h"

namespace varnel {

namespace {

// The significant digits of the old form's coefficients: %15.8E holds 9.
constexpr int oldFormDigits = scientificDigits(oldFormCoefficientWidth) + 1;

constexpr int errorDecimals = 4;

}  // namespace

std::string refitErrorText(double error) {
  return formatFixed(error, 0, errorDecimals);
}

std::optional<Omission> refitForOldForm(const SpeciesRecord& source,
                                        const RefitPolicy& policy,
                                        SpeciesRecord& refitted,
                                        RefitNote& note) {
  RefitOptions options = policy.options;
  // Set on a local copy, so digits given in the policy are overridden and the policy itself stays
  // unchanged.
  options.significantDigits = oldFormDigits;
  fitting::RefitResult result;
  const RefitStatus status =
      fitting::refitSpecies(source, options, result);
  const std::string name(source.name);
  if (!status.ok()) {
    return Omission{name, OmissionReason::notRefittable,
                    "cannot refit: " + fitting::describeRefitStatus(status)};
  }

  // Filled only once the refit has succeeded: RecordWriting::append takes an empty species name to
  // mean there is no refit to list.
  note = RefitNote();
  note.species = name;
  note.sourceRanges = source.ranges.size();
  note.sourceLow = std::numeric_limits<double>::infinity();
  note.sourceHigh = -std::numeric_limits<double>::infinity();
  for (const TemperatureRange& range : source.ranges) {
    // The negated test also skips a range with a NaN bound, which tLow > tHigh would let through.
    if (!(range.tLow <= range.tHigh)) continue;
    note.sourceLow = std::min(note.sourceLow, range.tLow);
    note.sourceHigh = std::max(note.sourceHigh, range.tHigh);
  }
  note.refit = result;
  // With no limit, an error of 0.3 sets this; with a limit of 0.5 it stays false and the record is
  // still written.
  note.aboveWarning =
      !policy.maxCpError && result.maxCpError > refitWarningCpError;
  if (policy.maxCpError && result.maxCpError > *policy.maxCpError) {
    return Omission{
        name, OmissionReason::refitErrorTooLarge,
        "the refit's max |dCp/R| " + refitErrorText(result.maxCpError) +
            " at " + fitting::kelvinText(result.maxCpErrorTemperature) +
            " K is above --max-cp-error " + refitErrorText(*policy.maxCpError)};
  }

  // Reached only on success, so an omission leaves refitted as it was.
  refitted = source;
  refitted.ranges.clear();
  for (const TemperatureRange& range : fitting::refitRanges(result)) {
    refitted.ranges.push_back(range);
  }
  return std::nullopt;
}

std::string refitComment(const RefitNote& note) {
  const fitting::RefitResult& refit = note.refit;
  return "! " + note.species + ": refit from " +
         std::to_string(note.sourceRanges) +
         (note.sourceRanges == 1 ? " range (" : " ranges (") +
         fitting::kelvinText(note.sourceLow) + "-" +
         fitting::kelvinText(note.sourceHigh) + " K) to " +
         fitting::kelvinText(refit.tLow) + "-" +
         fitting::kelvinText(refit.tCommon) + "-" +
         fitting::kelvinText(refit.tHigh) + " K: max |dCp/R| " +
         refitErrorText(refit.maxCpError) + " at " +
         fitting::kelvinText(refit.maxCpErrorTemperature) + " K, max |dH/RT| " +
         refitErrorText(refit.maxHError) + ", max |dS/R| " +
         refitErrorText(refit.maxSError) + "\n";
}

}  // namespace varnel
