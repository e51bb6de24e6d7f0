/*
 * Runs the fit on one species' record and translates its outcome for the caller: a failure becomes
 * a Status with a described reason, a success is copied field by field into the Refit.
 */
#include "varnel/refit.h"

#include <new>

#include "api/database_state.h"
#include "fitting/refit.h"

namespace varnel {

Status refit(const Species& species, const RefitOptions& options,
             Refit& result, RefitStatus* why) {
  fitting::RefitResult internal;
  const RefitStatus status =
      fitting::refitSpecies(SpeciesRecordAccess::of(species), options, internal);
  // Set before the success test, so why also receives the status of a refit that succeeded.
  if (why != nullptr) *why = status;
  if (!status.ok()) {
    const StatusCode code =
        status.problem == RefitProblem::badOptions    ? StatusCode::invalidArgument
        : status.problem == RefitProblem::outOfMemory ? StatusCode::outOfMemory
                                                      : StatusCode::refitFailed;
    // Building the description can run out of memory; the code chosen above is still returned
    // then, with statusText's wording.
    try {
      return {code, fitting::describeRefitStatus(status)};
    } catch (const std::bad_alloc&) {
      return {code, statusText(code)};
    }
  }
  // Reached only on success, so a failed refit leaves result untouched.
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

}  // namespace varnel
