#ifndef VARNEL_PYTHON_WRITER_H_
#define VARNEL_PYTHON_WRITER_H_

#include <pybind11/pybind11.h>

namespace varnel::python {

// Adds Database.write, the LeftOut type and _convert to the module; the
// Database type must be bound already.
void bindWriter(pybind11::module_& module);

}  // namespace varnel::python

#endif  // VARNEL_PYTHON_WRITER_H_
