#ifndef VARNEL_PYTHON_FINDINGS_H_
#define VARNEL_PYTHON_FINDINGS_H_

#include <pybind11/pybind11.h>

namespace varnel::python {

// Adds to module
// - _check(path, form, cp_tolerance, enthalpy_tolerance, entropy_tolerance,
//   select, ignore): the checker's report of the file, with the findings of
//   the codes in select (all when empty) and not in ignore, as a dict
//   {"form", "species", "findings": [dict per finding]}, which
//   varnel.findings turns into objects. Raises ReadError naming the path
//   when the file cannot be opened or read, ValueError for another form or
//   a code the checker does not know (listing those it knows);
// - _format_report(path, form, species, findings, format, notes): a report
//   of varnel.Finding objects as varnel-check writes it with --format
//   text, json or sarif (ValueError for another format).
void bindCheck(pybind11::module_& module);

}  // namespace varnel::python

#endif  // VARNEL_PYTHON_FINDINGS_H_
