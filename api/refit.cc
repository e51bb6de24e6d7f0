/*
 * Passes a refit request from the public types to the fitting layer and copies the answer back.
 * The species is unwrapped to its record and the options are converted field by field; on success
 * the result is spread over the public structure, and on failure only the status returns.
 * Enumerations cross the boundary by plain casts, which the assertions at the top make valid.
 */
#include "varnel/refit.h"

#include <new>

#include "api/database_state.h"
#include "fitting/refit.h"

namespace varnel {

namespace {

// The public enumerations mirror the fitting layer's, value for value.
template <typename Public, typename Internal>
constexpr bool same(Public a, Internal b) {
  // Two different scoped enumerations cannot be compared directly, so both go through int.
  return static_cast<int>(a) == static_cast<int>(b);
}
static_assert(same(Smoothness::value, fitting::Smoothness::value) &&
              same(Smoothness::slope, fitting::Smoothness::slope) &&
              same(Smoothness::curvature, fitting::Smoothness::curvature));
static_assert(
    same(CommonTemperatureRule::standard,
         fitting::CommonTemperatureRule::standard) &&
    same(CommonTemperatureRule::fixed, fitting::CommonTemperatureRule::fixed) &&
    same(CommonTemperatureRule::scan, fitting::CommonTemperatureRule::scan));
// Renumbering an enumerator on one side stops the build here instead of silently changing what a
// cast means. A new enumerator needs its own line, since these checks see only the ones listed.
static_assert(
    same(RefitProblem::none, fitting::RefitProblem::none) &&
    same(RefitProblem::badOptions, fitting::RefitProblem::badOptions) &&
    same(RefitProblem::noRange, fitting::RefitProblem::noRange) &&
    same(RefitProblem::badLowBound, fitting::RefitProblem::badLowBound) &&
    same(RefitProblem::emptyTarget, fitting::RefitProblem::emptyTarget) &&
    same(RefitProblem::tooWide, fitting::RefitProblem::tooWide) &&
    same(RefitProblem::gap, fitting::RefitProblem::gap) &&
    same(RefitProblem::notFinite, fitting::RefitProblem::notFinite) &&
    same(RefitProblem::underdetermined,
         fitting::RefitProblem::underdetermined) &&
    same(RefitProblem::fitOverflow, fitting::RefitProblem::fitOverflow) &&
    same(RefitProblem::brokenMeeting, fitting::RefitProblem::brokenMeeting) &&
    same(RefitProblem::outOfMemory, fitting::RefitProblem::outOfMemory));

fitting::RefitOptions internalOptions(const RefitOptions& options) {
  fitting::RefitOptions internal;
  internal.highestTemperature = options.highestTemperature;
  internal.rule = static_cast<fitting::CommonTemperatureRule>(options.rule);
  internal.commonTemperature = options.commonTemperature;
  internal.smoothness = static_cast<fitting::Smoothness>(options.smoothness);
  internal.significantDigits = options.significantDigits;
  return internal;
}

fitting::RefitStatus internalStatus(const RefitStatus& status) {
  return {static_cast<fitting::RefitProblem>(status.problem), status.from,
          status.to};
}

}  // namespace

RefitStatus refit(const Species& species, const RefitOptions& options,
                  Refit& result) {
  fitting::RefitResult internal;
  const fitting::RefitStatus status = fitting::refitSpecies(
      SpeciesRecordAccess::of(species), internalOptions(options), internal);
  if (!status.ok()) {
    // Returns before result is touched, so the caller's earlier Refit survives a failure.
    return {static_cast<RefitProblem>(status.problem), status.from, status.to};
  }
  // Both ranges take the same tCommon, so the upper one starts exactly where the lower one ends.
  result.lower = {internal.tLow, internal.tCommon, internal.lower};
  result.upper = {internal.tCommon, internal.tHigh, internal.upper};
  result.oneRange = internal.oneRange;
  result.sampleCount = internal.sampleCount;
  result.sumOfSquares = internal.sumOfSquares;
  result.maxCpError = internal.maxCpError;
  result.maxCpErrorTemperature = internal.maxCpErrorTemperature;
  result.maxHError = internal.maxHError;
  result.maxSError = internal.maxSError;
  return {};
}

std::string describe(const RefitStatus& status) {
  try {
    return fitting::describeRefitStatus(internalStatus(status));
  } catch (const std::bad_alloc&) {
    // An empty string needs no allocation, so this return works even when memory has run out.
    return {};
  }
}

}  // namespace varnel
