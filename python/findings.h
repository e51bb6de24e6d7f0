#ifndef VARNEL_PYTHON_FINDINGS_H_
#define VARNEL_PYTHON_FINDINGS_H_

#include <pybind11/pybind11.h>

namespace varnel::python {

// Adds to module
// - Finding, one varnel::CheckFinding: line, column, severity, code,
//   species, message, values, texts, ranges;
// - CheckReport, a varnel::CheckResult with the path it was checked at:
//   form, species, errors, warnings, path, the findings by iteration, len()
//   and index, format(kind, notes) and to_sarif() as varnel-check writes
//   them;
// - _check(path, form, cp_tolerance, enthalpy_tolerance, entropy_tolerance,
//   select, ignore): the CheckReport of the file, with the findings of the
//   codes in select (all when empty) and not in ignore. Raises ReadError
//   naming the path when the file cannot be opened or read, ValueError for
//   another form, a tolerance that is not a finite number of 0 or more, or
//   a code the checker does not know (listing those it knows).
void bindCheck(pybind11::module_& module);

}  // namespace varnel::python

#endif  // VARNEL_PYTHON_FINDINGS_H_
