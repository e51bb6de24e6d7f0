#ifndef VARNEL_PYTHON_FORMATION_H_
#define VARNEL_PYTHON_FORMATION_H_

#include <pybind11/pybind11.h>

namespace varnel::python {

// Adds the formation properties to module's Database, which must be bound
// already: formation(name, T, references=None), a dict of dfH, dfG (J/mol)
// and logKf, and formation_references(name, references=None), the
// reference species of each element.
void bindFormation(pybind11::module_& module);

}  // namespace varnel::python

#endif  // VARNEL_PYTHON_FORMATION_H_
