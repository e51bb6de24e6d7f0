#ifndef VARNEL_PYTHON_FILE_TEXT_H_
#define VARNEL_PYTHON_FILE_TEXT_H_

#include <pybind11/pybind11.h>

#include <string_view>

namespace varnel::python {

// Names and texts are bytes of the file. Python sees them as UTF-8 text,
// with any byte that is not UTF-8 kept as a lone surrogate the way
// os.fsdecode keeps it, so that every name found in a file finds its
// species again.
inline constexpr const char* fileTextErrors = "surrogateescape";

// The bytes as such a str.
inline pybind11::str fileText(std::string_view bytes) {
  PyObject* text = PyUnicode_DecodeUTF8(
      bytes.data(), static_cast<Py_ssize_t>(bytes.size()), fileTextErrors);
  if (text == nullptr) throw pybind11::error_already_set();
  return pybind11::reinterpret_steal<pybind11::str>(text);
}

}  // namespace varnel::python

#endif  // VARNEL_PYTHON_FILE_TEXT_H_
