#include "writers/refit_writing.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "readers/old_form_layout.h"
#include "text/number_writing.h"

namespace varnel {

namespace {

// The significant digits of the old form's coefficients: %15.8E holds 9.
constexpr int oldFormDigits = scientificDigits(oldFormCoefficientWidth) + 1;

// A temperature as the comment shows it: 200, 298.15, 20000.
std::string kelvin(double temperature) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", temperature);
  return text;
}

// An error as the comment shows it: four decimals.
std::string errorText(double error) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", error);
  return text;
}

}  // namespace

std::optional<Omission> refitForOldForm(const SpeciesRecord& source,
                                        const RefitPolicy& policy,
                                        SpeciesRecord& refitted,
                                        RefitNote& note) {
  fitting::RefitOptions options = policy.options;
  options.significantDigits = oldFormDigits;
  fitting::RefitResult result;
  const fitting::RefitStatus status =
      fitting::refitSpecies(source, options, result);
  const std::string name(source.name);
  if (!status.ok()) {
    return Omission{name, OmissionReason::notRefittable,
                    "cannot refit: " + fitting::describeRefitStatus(status)};
  }

  note = RefitNote();
  note.species = name;
  note.sourceRanges = source.ranges.size();
  note.sourceLow = std::numeric_limits<double>::infinity();
  note.sourceHigh = -std::numeric_limits<double>::infinity();
  for (const TemperatureRange& range : source.ranges) {
    if (!(range.tLow <= range.tHigh)) continue;
    note.sourceLow = std::min(note.sourceLow, range.tLow);
    note.sourceHigh = std::max(note.sourceHigh, range.tHigh);
  }
  note.refit = result;
  note.aboveWarning =
      !policy.maxCpError && result.maxCpError > refitWarningCpError;
  if (policy.maxCpError && result.maxCpError > *policy.maxCpError) {
    return Omission{name, OmissionReason::refitErrorTooLarge,
                    "the refit's max |dCp/R| " + errorText(result.maxCpError) +
                        " at " + kelvin(result.maxCpErrorTemperature) +
                        " K is above --max-cp-error " +
                        errorText(*policy.maxCpError)};
  }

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
         kelvin(note.sourceLow) + "-" + kelvin(note.sourceHigh) + " K) to " +
         kelvin(refit.tLow) + "-" + kelvin(refit.tCommon) + "-" +
         kelvin(refit.tHigh) + " K: max |dCp/R| " +
         errorText(refit.maxCpError) + " at " +
         kelvin(refit.maxCpErrorTemperature) + " K, max |dH/RT| " +
         errorText(refit.maxHError) + ", max |dS/R| " +
         errorText(refit.maxSError) + "\n";
}

}  // namespace varnel
