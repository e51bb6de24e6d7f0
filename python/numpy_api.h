#ifndef VARNEL_PYTHON_NUMPY_API_H_
#define VARNEL_PYTHON_NUMPY_API_H_

namespace varnel::python {

// Imports numpy and takes pybind11's table of its C functions, once, while
// the module loads. pybind11 takes that table on first use inside a
// function-local static whose initialisation imports numpy; were that first
// use in two threads at once, one would wait for the static while holding
// the interpreter lock and the other for the lock inside numpy's import,
// for ever. Taken here, under the import's lock, no later call does it.
// Throws pybind11::error_already_set when numpy cannot be imported.
void takeNumpyApi();

}  // namespace varnel::python

#endif  // VARNEL_PYTHON_NUMPY_API_H_
