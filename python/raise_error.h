#ifndef VARNEL_PYTHON_RAISE_ERROR_H_
#define VARNEL_PYTHON_RAISE_ERROR_H_

#include <pybind11/pybind11.h>

#include <utility>

namespace varnel::python {

// Raises the exception of that name from varnel.errors, made from args.
template <typename... Args>
[[noreturn]] void raise(const char* name, Args&&... args) {
  const pybind11::object type =
      pybind11::module_::import("varnel.errors").attr(name);
  const pybind11::object error = type(std::forward<Args>(args)...);
  PyErr_SetObject(type.ptr(), error.ptr());
  throw pybind11::error_already_set();
}

}  // namespace varnel::python

#endif  // VARNEL_PYTHON_RAISE_ERROR_H_
