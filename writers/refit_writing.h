#ifndef VARNEL_WRITERS_REFIT_WRITING_H_
#define VARNEL_WRITERS_REFIT_WRITING_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "fitting/refit.h"
#include "thermo/species_record.h"
#include "writers/write_summary.h"

namespace varnel {

// How the old-form writer refits a species whose fit it cannot hold as it
// is: the refit's options (its digits are set to the old form's), and the
// largest max |dCp/R| a refit may have to be written, if any.
struct RefitPolicy {
  RefitOptions options;
  std::optional<double> maxCpError;
};

// A refit without --max-cp-error is still written above this max |dCp/R|,
// with a warning.
inline constexpr double refitWarningCpError = 0.25;

// Refits source for the old form: the refit of the problem in
// fitting/refit.h, with every coefficient rounded to the old form's digits,
// into refitted (source with the two refitted ranges) and note. Returns
// why not: the refit fails (notRefittable, with its reason), or its
// max |dCp/R| is above policy.maxCpError (refitErrorTooLarge; note is set).
std::optional<Omission> refitForOldForm(const SpeciesRecord& source,
                                        const RefitPolicy& policy,
                                        SpeciesRecord& refitted,
                                        RefitNote& note);

// A refit's error as the comment and the messages show it: four decimals.
std::string refitErrorText(double error);

// The comment line written just before a refitted record, which the
// readers skip: "! CO2: refit from 3 ranges (200-20000 K) to
// 200-1000-6000 K: max |dCp/R| 0.0123 at 5400 K, max |dH/RT| 0.0004,
// max |dS/R| 0.0006" and a line feed.
std::string refitComment(const RefitNote& note);

}  // namespace varnel

#endif  // VARNEL_WRITERS_REFIT_WRITING_H_
