#ifndef VARNEL_PYTHON_REFIT_H_
#define VARNEL_PYTHON_REFIT_H_

#include <pybind11/pybind11.h>

#include <string>

#include "varnel/refit_types.h"

namespace varnel::python {

// Sets the rule of options from tmid: None for the standard rule (1000 K
// where it lies inside), "auto" for the scan, a number of kelvin for that
// common temperature. ValueError for any other text.
void setCommonTemperature(const pybind11::object& tmid, RefitOptions& options);

// The smoothness named "value", "slope" or "curvature"; ValueError for
// another name.
Smoothness smoothnessNamed(const std::string& name);

// Adds Species.refit(tmid=None, t_high=6000.0, smooth="slope", digits=0) to
// the Species class already in module: the species refitted to the
// 7-coefficient form (varnel/refit.h) as a dict. Raises ValueError naming
// the species and the reason when it cannot be refitted, or for options
// that are not valid.
void bindRefit(pybind11::module_& module);

}  // namespace varnel::python

#endif  // VARNEL_PYTHON_REFIT_H_
