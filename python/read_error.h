#ifndef VARNEL_PYTHON_READ_ERROR_H_
#define VARNEL_PYTHON_READ_ERROR_H_

#include <pybind11/pybind11.h>

#include "varnel/varnel.h"

namespace varnel::python {

// Raises varnel.ReadError for a load or check of the file at path that
// ended with status: for a file that cannot be opened, errno and strerror
// as the system gives them (ENOENT, EACCES, EISDIR); for one of the other
// form or damaged, errno None and the reason. MemoryError for outOfMemory.
// Returns only for StatusCode::ok.
void raiseReadError(StatusCode status, int systemError, FileForm form,
                    const pybind11::object& path);

}  // namespace varnel::python

#endif  // VARNEL_PYTHON_READ_ERROR_H_
