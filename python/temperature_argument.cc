/*
 * Reads the T argument as one double or as an array of doubles, and gives callers an output array
 * of T's shape and the error for a temperature that no range covers.
 */
#include "python/temperature_argument.h"

#include <string>
#include <vector>

#include "python/file_text.h"

namespace py = pybind11;

namespace varnel::python {

TemperatureArgument temperatureArgument(py::handle temperature) {
  constexpr const char* expected = "T must be a number or an array of numbers";
  const bool text =
      PyUnicode_Check(temperature.ptr()) || PyBytes_Check(temperature.ptr());
  // Text is kept out of this branch because str and bytes also pass as sequences.
  if (!text && (py::isinstance<py::array>(temperature) ||
                PySequence_Check(temperature.ptr()))) {
    TemperatureArray array = TemperatureArray::ensure(temperature);
    // ensure clears the Python error and returns an empty object when the conversion fails, so the
    // TypeError is raised here.
    if (!array) throw py::type_error(expected);
    return {std::nullopt, std::move(array)};
  }
  py::detail::make_caster<double> number;
  // Loading with conversion on accepts an int too: 300 becomes 300.0.
  if (text || !number.load(temperature, true)) throw py::type_error(expected);
  return {py::detail::cast_op<double>(number), std::nullopt};
}

py::array_t<double> arrayShapedLike(const TemperatureArray& temperatures) {
  return py::array_t<double>(std::vector<py::ssize_t>(
      temperatures.shape(), temperatures.shape() + temperatures.ndim()));
}

void raiseNotCovered(const Species& species, double kelvin) {
  throw py::value_error(
      std::string(py::str("no fit range of {} covers T = {} K")
                      .format(fileText(species.name()), py::float_(kelvin))));
}

}  // namespace varnel::python
