#include "fitting/refit_status.h"

#include <cstdio>

namespace varnel::fitting {

namespace {

// A temperature as the messages show it: 298.15, 1000, 20000.
std::string kelvin(double temperature) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", temperature);
  return text;
}

std::string span(const RefitStatus& status) {
  return kelvin(status.from) + "-" + kelvin(status.to) + " K";
}

}  // namespace

std::string describeRefitStatus(const RefitStatus& status) {
  switch (status.problem) {
    case RefitProblem::none:
      return {};
    case RefitProblem::badOptions:
      return "the refit's options are not valid";
    case RefitProblem::noRange:
      return "no range of its fit covers any temperature";
    case RefitProblem::badLowBound:
      return "its lowest bound, " + kelvin(status.from) +
             " K, is not above 0 K";
    case RefitProblem::emptyTarget:
      return "no temperatures to fit: its fit starts at " +
             kelvin(status.from) + " K and is refitted up to " +
             kelvin(status.to) + " K";
    case RefitProblem::tooWide:
      return "its target range " + span(status) + " is wider than " +
             kelvin(maxTargetWidth) + " K";
    case RefitProblem::gap:
      return status.from == status.to
                 ? "no range of its fit covers " + kelvin(status.from) + " K"
                 : "its ranges leave " + span(status) + " uncovered";
    case RefitProblem::notFinite:
      return "its Cp/R, H/RT or S/R is not finite at " + kelvin(status.from) +
             " K";
    case RefitProblem::underdetermined:
      return "its samples over " + span(status) +
             " do not determine the fit";
    case RefitProblem::fitOverflow:
      return "the fit over " + span(status) + " overflows a double";
    case RefitProblem::brokenMeeting:
      return "rounded to its digits, its fit no longer meets at " +
             kelvin(status.from) + " K: the range above it is too narrow";
    case RefitProblem::outOfMemory:
      return "not enough memory to refit it";
  }
  return {};
}

}  // namespace varnel::fitting
