#ifndef VARNEL_FITTING_FIT_SAMPLES_H_
#define VARNEL_FITTING_FIT_SAMPLES_H_

#include <vector>

#include "fitting/refit_status.h"
#include "thermo/species_record.h"
#include "thermo/temperature_powers.h"

namespace varnel::fitting {

// The temperatures a refit spans, K, both included.
struct TargetRange {
  double low = 0.0;   // TL
  double high = 0.0;  // TH
};

// Finds the target range of source: TL is the lowest bound of its ranges, TH
// the smaller of their highest bound and highestTemperature. Ranges that
// cover no temperature (low above high, or a NaN bound) are passed over.
// Fails with noRange, badLowBound (TL not above 0 K), emptyTarget (TH not
// above TL), tooWide, or gap when the ranges leave part of [TL, TH]
// uncovered (from and to are the uncovered span).
RefitStatus findTargetRange(const SpeciesRecord& source,
                            double highestTemperature, TargetRange& target);

// The source at the samples of a target range: T_k = TL, TL + 1 K, ... below
// TH, and TH itself, in ascending order, each evaluated in the first range of
// the source that covers it. The powers of each T_k are kept for evaluating
// the fit there too.
struct FitSamples {
  std::vector<double> temperatures;
  std::vector<TemperaturePowers> powers;
  std::vector<double> cpOverR;
  std::vector<double> hOverRT;
  std::vector<double> sOverR;

  std::size_t size() const { return temperatures.size(); }
};

// Samples source over target, which findTargetRange gave. Fails with
// notFinite at the first sample where a value is not finite, or gap where
// no range covers a sample. May throw std::bad_alloc.
RefitStatus sampleSource(const SpeciesRecord& source, const TargetRange& target,
                         FitSamples& samples);

}  // namespace varnel::fitting

#endif  // VARNEL_FITTING_FIT_SAMPLES_H_
