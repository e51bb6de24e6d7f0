#ifndef VARNEL_PYTHON_REFIT_H_
#define VARNEL_PYTHON_REFIT_H_

#include <pybind11/pybind11.h>

namespace varnel::python {

// Adds Species.refit(tmid=None, t_high=6000.0, smooth="slope", digits=0) to
// the Species class already in module: the species refitted to the
// 7-coefficient form (varnel/refit.h) as a dict. Raises ValueError naming
// the species and the reason when it cannot be refitted, or for options
// that are not valid.
void bindRefit(pybind11::module_& module);

}  // namespace varnel::python

#endif  // VARNEL_PYTHON_REFIT_H_
