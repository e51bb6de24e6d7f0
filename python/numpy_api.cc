#include "python/numpy_api.h"

#include <pybind11/numpy.h>

namespace varnel::python {

void takeNumpyApi() {
  // Making an array is the public way to have pybind11 fill the table.
  const pybind11::array_t<double> first(0);
  static_cast<void>(first);
}

}  // namespace varnel::python
