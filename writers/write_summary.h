#ifndef VARNEL_WRITERS_WRITE_SUMMARY_H_
#define VARNEL_WRITERS_WRITE_SUMMARY_H_

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "fitting/refit.h"
#include "varnel/target_form.h"

namespace varnel {

// Why a species was left out of what was written.
enum class OmissionReason {
  nameTooLong,          // longer than the target's name columns
  nameNotWritable,      // a blank in an old-form name, or a name the reader
                        // takes for a comment or the end line
  tooManyElements,      // more than the five element fields
  atomCountTooLarge,    // wider than its count columns
  noFit,                // no temperature range at all
  rangesNotContiguous,  // ranges that do not follow one another
  needsRefit,           // terms the target cannot hold exactly: more than two
                        // ranges, or exponents other than the target's
  notExact,             // a number or bound that would read back otherwise
  notRefittable,        // a refit was asked for and fails: a gap, ...
  refitErrorTooLarge,   // a refit's max |dCp/R| above the largest allowed
  badRange,             // a range the checker calls bad-range
                        // (thermo/range_order.h)
  weightAsCommonTemperature,  // old form: a molecular weight read as the
                              // common temperature (readers/weight_as_common.h)
};
inline constexpr std::size_t omissionReasonCount = 12;

// The reason's code, "name-too-long", ..., for messages and programs.
const char* omissionCode(OmissionReason reason);

// One species left out, with the reason in a few words for people.
struct Omission {
  std::string species;
  OmissionReason reason = OmissionReason::notExact;
  std::string message;
};

// What the target needs and the source lacks, or cannot hold as it is:
// derived or adapted, counted per species.
enum class DerivedValue {
  molecularWeight,    // from the standard atomic weights
  heatOfFormation,    // from the fit at 298.15 K
  noHeatOfFormation,  // no range at 298.15 K: the heat of formation is 0
  h298MinusH0,        // H(298.15 K) - H(0), written 0
  phaseAsSolid,       // a new-form phase other than 0, 1, 2 written as S
  remarkCut,          // a remark longer than the target's columns, cut
};
inline constexpr std::size_t derivedValueCount = 6;

// A line saying what was done, for a count of species ("molecular weight
// from the standard atomic weights").
const char* derivedValueText(DerivedValue value);

// A species refitted to the old form: what its source spanned and the
// refit.
struct RefitNote {
  std::string species;
  std::size_t sourceRanges = 0;
  double sourceLow = 0.0;   // K, the source's lowest bound
  double sourceHigh = 0.0;  // K, its highest
  fitting::RefitResult refit;
  bool written = false;  // false when left out for its error
  // Written with a max |dCp/R| above refitWarningCpError, no largest
  // error having been given.
  bool aboveWarning = false;
};

// What a write did.
struct WriteSummary {
  std::size_t written = 0;
  std::vector<Omission> leftOut;  // in the order of the species given
  std::array<std::size_t, derivedValueCount> derived{};  // by DerivedValue
  std::vector<RefitNote> refits;  // in the order of the species given
};

}  // namespace varnel

#endif  // VARNEL_WRITERS_WRITE_SUMMARY_H_
