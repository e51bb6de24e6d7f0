#ifndef VARNEL_PYTHON_PATH_ARGUMENT_H_
#define VARNEL_PYTHON_PATH_ARGUMENT_H_

#include <pybind11/pybind11.h>

#include <filesystem>

namespace varnel::python {

// path, a str, bytes or os.PathLike, as a filesystem path. Raises TypeError
// naming the type, as os.fspath does, for any other object (None included).
std::filesystem::path pathArgument(const pybind11::object& path);

}  // namespace varnel::python

#endif  // VARNEL_PYTHON_PATH_ARGUMENT_H_
