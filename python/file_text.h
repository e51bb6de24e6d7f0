#ifndef VARNEL_PYTHON_FILE_TEXT_H_
#define VARNEL_PYTHON_FILE_TEXT_H_

#include <pybind11/pybind11.h>

#include <optional>
#include <string>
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

// The bytes of a name given as such a str; nothing for any other object or
// for a str that no file's bytes decode to.
inline std::optional<std::string> fileBytes(pybind11::handle text) {
  if (!PyUnicode_Check(text.ptr())) return std::nullopt;
  PyObject* bytes =
      PyUnicode_AsEncodedString(text.ptr(), "utf-8", fileTextErrors);
  if (bytes == nullptr) {
    PyErr_Clear();
    return std::nullopt;
  }
  return std::string(pybind11::reinterpret_steal<pybind11::bytes>(bytes));
}

}  // namespace varnel::python

#endif  // VARNEL_PYTHON_FILE_TEXT_H_
