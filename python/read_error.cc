#include "python/read_error.h"

#include <new>
#include <string>
#include <system_error>

namespace py = pybind11;

namespace varnel::python {

namespace {

[[noreturn]] void raise(const py::object& errorNumber, const std::string& text,
                        const py::object& path) {
  const py::object type = py::module_::import("varnel.errors").attr("ReadError");
  const py::object error = type(errorNumber, text, path);
  PyErr_SetObject(type.ptr(), error.ptr());
  throw py::error_already_set();
}

}  // namespace

void raiseReadError(LoadStatus status, int systemError, FileForm form,
                    const py::object& path) {
  if (status == LoadStatus::ok) return;
  if (status == LoadStatus::outOfMemory) throw std::bad_alloc();
  if (status == LoadStatus::cannotOpen && systemError != 0) {
    raise(py::int_(systemError),
          std::error_code(systemError, std::generic_category()).message(),
          path);
  }
  raise(py::none(),
        std::string("not a thermo file of the ") +
            (form == FileForm::newForm ? "new" : "old") +
            " form: " + loadStatusText(status),
        path);
}

}  // namespace varnel::python
