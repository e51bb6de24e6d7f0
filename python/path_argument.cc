#include "python/path_argument.h"

#include <pybind11/stl/filesystem.h>

namespace varnel::python {

std::filesystem::path pathArgument(const pybind11::object& path) {
  // os.fspath raises the TypeError; pybind11's own cast would raise a
  // RuntimeError about casting.
  const pybind11::object checked =
      pybind11::module_::import("os").attr("fspath")(path);
  return checked.cast<std::filesystem::path>();
}

}  // namespace varnel::python
