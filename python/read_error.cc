/*
 * Maps the status of reading a file to a Python exception, testing the most specific cases first
 * and leaving the rest to one general message.
 */
#include "python/read_error.h"

#include "python/raise_error.h"

#include <new>
#include <string>
#include <system_error>

namespace py = pybind11;

namespace varnel::python {

void raiseReadError(StatusCode status, int systemError, FileForm form,
                    const py::object& path) {
  if (status == StatusCode::ok) return;
  if (status == StatusCode::outOfMemory) throw std::bad_alloc();
  // Without a system error number there is no errno to report, so cannotOpen then takes the
  // general message below.
  if (status == StatusCode::cannotOpen && systemError != 0) {
    raise("ReadError", py::int_(systemError),
          std::error_code(systemError, std::generic_category()).message(),
          path);
  }
  raise("ReadError", py::none(),
        std::string("not a thermo file of the ") +
            (form == FileForm::newForm ? "new" : "old") +
            " form: " + statusText(status),
        path);
}

}  // namespace varnel::python
