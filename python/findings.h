#ifndef VARNEL_PYTHON_FINDINGS_H_
#define VARNEL_PYTHON_FINDINGS_H_

#include <pybind11/pybind11.h>

namespace varnel::python {

// Adds _check(path, form, cp_tolerance, enthalpy_tolerance,
// entropy_tolerance) to module: the checker's report of the file as a dict
// {"form", "species", "findings": [dict per finding]}, which varnel.findings
// turns into objects. Raises ReadError naming the path when the file cannot
// be opened or read, ValueError for another form.
void bindCheck(pybind11::module_& module);

}  // namespace varnel::python

#endif  // VARNEL_PYTHON_FINDINGS_H_
