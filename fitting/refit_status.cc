/*
 * Turns the outcome of a refit into a phrase that a caller puts after a species name or a lead-in,
 * so the phrases have no capital or full stop. The status's problem picks the wording, and its
 * from and to pass through one number format, so a temperature reads alike in each message.
 */
#include "fitting/refit_status.h"

#include <cstdio>

namespace varnel::fitting {

namespace {

std::string span(const RefitStatus& status) {
  return kelvinText(status.from) + "-" + kelvinText(status.to) + " K";
}

}  // namespace

std::string kelvinText(double temperature) {
  // Six significant digits, sign, point and exponent fit well within 32 characters; 1234567
  // becomes 1.23457e+06.
  char text[32];
  std::snprintf(text, sizeof text, "%g", temperature);
  return text;
}

std::string describeRefitStatus(const RefitStatus& status) {
  switch (status.problem) {
    case RefitProblem::none:
      return {};
    case RefitProblem::badOptions:
      return "the refit's options are not valid";
    case RefitProblem::noRange:
      return "no range of its fit covers any temperature";
    case RefitProblem::badLowBound:
      return "its lowest bound, " + kelvinText(status.from) +
             " K, is not above 0 K";
    // Both ends are spelled out because from can lie above to here: 7000 and 6000 would read oddly
    // as a span.
    case RefitProblem::emptyTarget:
      return "no temperatures to fit: its fit starts at " +
             kelvinText(status.from) + " K and is refitted up to " +
             kelvinText(status.to) + " K";
    case RefitProblem::tooWide:
      return "its target range " + span(status) + " is wider than " +
             kelvinText(maxTargetWidth) + " K";
    case RefitProblem::gap:
      // Equal ends mean a single uncovered temperature, which a span would show as 1000-1000 K.
      return status.from == status.to
                 ? "no range of its fit covers " + kelvinText(status.from) +
                       " K"
                 : "its ranges leave " + span(status) + " uncovered";
    case RefitProblem::notFinite:
      return "its Cp/R, H/RT or S/R is not finite at " +
             kelvinText(status.from) + " K";
    case RefitProblem::underdetermined:
      return "its samples over " + span(status) + " do not determine the fit";
    case RefitProblem::fitOverflow:
      return "the fit over " + span(status) + " overflows a double";
    case RefitProblem::brokenMeeting:
      return "rounded to its digits, its fit no longer meets at " +
             kelvinText(status.from) + " K: the range above it is too narrow";
    case RefitProblem::outOfMemory:
      return "not enough memory to refit it";
  }
  // Reached only by a value that is no enumerator, since each case returns.
  return {};
}

}  // namespace varnel::fitting
