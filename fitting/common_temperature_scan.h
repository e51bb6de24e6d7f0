#ifndef VARNEL_FITTING_COMMON_TEMPERATURE_SCAN_H_
#define VARNEL_FITTING_COMMON_TEMPERATURE_SCAN_H_

#include <vector>

#include "fitting/fit_samples.h"
#include "fitting/range_fit.h"

namespace varnel::fitting {

// The sum of squares fitTwoRanges leaves at each of candidates (ascending
// common temperatures, K), with the samples reduced once for all of them.
// fitTwoRanges reduces every sample anew for each common temperature; here
// the lower range's factor is built upwards and the upper range's
// downwards, each taking in only the samples between two candidates, and
// each candidate solves the 10 rows of its two factors. This takes a scan of
// 121 candidates from 121 reductions of some 5,800 samples to one
// (bench/README.md has the figures). A candidate whose samples do not
// determine the fit gets NaN. May throw std::bad_alloc.
std::vector<double> scanSumsOfSquares(const FitSamples& samples,
                                      Smoothness smoothness,
                                      const std::vector<double>& candidates);

}  // namespace varnel::fitting

#endif  // VARNEL_FITTING_COMMON_TEMPERATURE_SCAN_H_
