/*
 * Exposes the library's refit as a method of the Species class. The Python arguments are first
 * turned into RefitOptions, which rejects unknown words before any fitting starts; the fit then
 * runs without the interpreter lock, and its result is unpacked into a dict of plain Python
 * values. The two option parsers have external linkage, so other bindings can read the same words
 * in the same way.
 */
#include "python/refit.h"

#include <string>

#include "python/file_text.h"
#include "varnel/varnel.h"

namespace py = pybind11;

namespace varnel::python {
namespace {

py::list coefficients(const RefitRange& range) {
  py::list list;
  for (const double a : range.a) list.append(a);
  return list;
}

py::dict refitDict(const Species& species, const py::object& tmid,
                   double tHigh, const std::string& smooth, int digits) {
  RefitOptions options;
  // All Python arguments are converted here, while the lock is held, so that the fit below works
  // on C++ values only.
  setCommonTemperature(tmid, options);
  options.highestTemperature = tHigh;
  options.smoothness = smoothnessNamed(smooth);
  options.significantDigits = digits;

  Refit result;
  Status status;
  {
    py::gil_scoped_release unlocked;
    status = refit(species, options, result);
  }
  // Memory running out is separated from the other failures, which become a ValueError with the
  // library's reason.
  if (status.code() == StatusCode::outOfMemory) throw std::bad_alloc();
  if (!status.ok()) {
    throw py::value_error(std::string(
        py::str("cannot refit {}: {}")
            .format(fileText(species.name()), fileText(status.message()))));
  }

  py::dict error;
  error["cp"] = result.maxCpError;
  error["cp_at"] = result.maxCpErrorTemperature;
  error["h"] = result.maxHError;
  error["s"] = result.maxSError;
  py::dict out;
  out["ranges"] = py::make_tuple(
      py::make_tuple(result.lower.low, result.lower.high),
      py::make_tuple(result.upper.low, result.upper.high));
  out["coefficients"] =
      py::make_tuple(coefficients(result.lower), coefficients(result.upper));
  // The common temperature is read back from the lower range's upper bound: ranges of (200, 1000)
  // and (1000, 6000) give 1000.
  out["common"] = result.lower.high;
  out["one_range"] = result.oneRange;
  out["samples"] = result.sampleCount;
  out["sum_of_squares"] = result.sumOfSquares;
  out["error"] = error;
  return out;
}

}  // namespace

void setCommonTemperature(const py::object& tmid, RefitOptions& options) {
  // None leaves the options untouched, so the rule they were constructed with applies.
  if (tmid.is_none()) return;
  // Text is handled before the cast to double, and the only word accepted is 'auto' in lower case.
  if (py::isinstance<py::str>(tmid)) {
    if (tmid.cast<std::string>() != "auto") {
      throw py::value_error(std::string(
          py::str("tmid must be a temperature, 'auto' or None, not {!r}")
              .format(tmid)));
    }
    options.rule = CommonTemperatureRule::scan;
    return;
  }
  options.rule = CommonTemperatureRule::fixed;
  options.commonTemperature = tmid.cast<double>();
}

Smoothness smoothnessNamed(const std::string& name) {
  if (name == "value") return Smoothness::value;
  if (name == "slope") return Smoothness::slope;
  if (name == "curvature") return Smoothness::curvature;
  throw py::value_error(
      std::string(py::str("smooth must be 'value', 'slope' or 'curvature', "
                          "not {!r}")
                      .format(name)));
}

// Species must already be in the module. Borrowing it as a class_ gives access to def on the
// existing type without registering it a second time.
void bindRefit(py::module_& module) {
  auto species =
      py::reinterpret_borrow<py::class_<Species>>(module.attr("Species"));
  species.def(
      "refit", &refitDict, py::kw_only(), py::arg("tmid") = py::none(),
      py::arg("t_high") = 6000.0, py::arg("smooth") = "slope",
      py::arg("digits") = 0,
      "The species refitted to the 7-coefficient form: two ranges of\n"
      "Cp/R = a1 + a2 T + a3 T^2 + a4 T^3 + a5 T^4, with a6 and a7 for H\n"
      "and S, fitted by least squares to Cp/R at every kelvin from the\n"
      "lowest bound to min(highest bound, t_high), the ranges equal at the\n"
      "common temperature in value, and with smooth 'slope' (the default)\n"
      "in slope, with 'curvature' in curvature too. tmid: None for 1000 K\n"
      "(one range when 1000 K is not inside), a temperature, or 'auto' for\n"
      "the multiple of 10 K from 800 to 2000 K with the least sum of\n"
      "squares. digits > 0 rounds the coefficients as a writer of that many\n"
      "significant digits does (9 for the old form).\n\n"
      "Returns {'ranges': ((TL, Tm), (Tm, TH)), 'coefficients': ([a1..a7],\n"
      "[a1..a7]), 'common': Tm, 'one_range': bool, 'samples': N,\n"
      "'sum_of_squares': float, 'error': {'cp': max |dCp/R|, 'cp_at': its T,\n"
      "'h': max |dH/RT|, 's': max |dS/R|}}, lower range first. Raises\n"
      "ValueError naming the reason when the species cannot be refitted.");
}

}  // namespace varnel::python
