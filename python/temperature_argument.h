#ifndef VARNEL_PYTHON_TEMPERATURE_ARGUMENT_H_
#define VARNEL_PYTHON_TEMPERATURE_ARGUMENT_H_

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <optional>

#include "varnel/database.h"

namespace varnel::python {

using TemperatureArray =
    pybind11::array_t<double, pybind11::array::c_style |
                                  pybind11::array::forcecast>;

// T as the module's functions take it: a number (kelvin), or an array or a
// sequence of numbers (array, C-contiguous doubles). Just one is set.
struct TemperatureArgument {
  std::optional<double> kelvin;
  std::optional<TemperatureArray> array;
};

// Reads T. Raises TypeError for anything else, text included.
TemperatureArgument temperatureArgument(pybind11::handle temperature);

// A new array of doubles of the shape of temperatures.
pybind11::array_t<double> arrayShapedLike(const TemperatureArray& temperatures);

// Raises ValueError: no fit range of species covers kelvin.
[[noreturn]] void raiseNotCovered(const Species& species, double kelvin);

}  // namespace varnel::python

#endif  // VARNEL_PYTHON_TEMPERATURE_ARGUMENT_H_
