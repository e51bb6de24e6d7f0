// Writing thermo files from Python: Database.write, and varnel._convert,
// which python3 -m varnel convert runs. Both release the interpreter lock
// while they write.

#include "python/writer.h"

#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <filesystem>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "python/file_text.h"
#include "python/refit.h"
#include "varnel/varnel.h"

namespace py = pybind11;

namespace varnel::python {
namespace {

// The match is exact, so 'Old' raises ValueError, with the rejected text quoted as Python's repr.
// Database.write and _convert both choose their target through it.
TargetForm targetFormOf(const std::string& form) {
  if (form == "old") return TargetForm::oldForm;
  if (form == "new") return TargetForm::newForm;
  if (form == "yaml") return TargetForm::yaml;
  throw py::value_error(std::string(
      py::str("form must be 'old', 'new' or 'yaml', not {!r}").format(form)));
}

// Names given as str, as the bytes a file holds them in.
std::vector<std::string> namesOf(const py::object& species) {
  std::vector<std::string> names;
  for (const py::handle name : species) {
    // The encoder below takes only str, so a name given as bytes is refused too.
    if (!PyUnicode_Check(name.ptr())) {
      throw py::type_error("species must be names (str)");
    }
    // The encoder returns a new reference; reinterpret_steal takes it over, so the temporary bytes
    // object is released once its content is copied.
    names.push_back(std::string(py::reinterpret_steal<py::bytes>(
        PyUnicode_AsEncodedString(name.ptr(), "utf-8", fileTextErrors))));
  }
  return names;
}

// Turns its arguments into C++ values, writes without the lock, then maps the outcome to a Python
// exception or to the list of species left out. The checks after the write run from the most
// specific cause to the most general, and their order decides which exception is raised.
py::list write(const Database& database, const py::object& path,
               const std::string& form, const py::object& species) {
  // Comes first, so an unknown form raises before the species or the path are looked at.
  const TargetForm target = targetFormOf(form);
  WriteOptions options;
  if (!species.is_none()) options.species = namesOf(species);
  // os.fspath raises TypeError for an object that is not a path. The string is kept for the
  // filename of a later OSError.
  const std::string shown =
      py::str(py::module_::import("os").attr("fspath")(path));
  const auto fsPath = path.cast<std::filesystem::path>();

  WriteResult result;
  Status status;
  {
    // The arguments are C++ values by now, as nothing in this block may touch a Python object. The
    // block closes before the checks below, which create Python objects and need the lock again.
    py::gil_scoped_release unlocked;
    status = writeDatabaseFile(fsPath.string(), database, target, options,
                               result);
  }
  if (status.code() == StatusCode::outOfMemory) throw std::bad_alloc();
  // Tested ahead of the general failures, so that missing names give KeyError and not the OSError
  // raised for other causes.
  if (!result.notFound.empty()) {
    std::string names;
    for (const std::string& name : result.notFound) {
      // Only names after the first get a separator: X and Y give "no species X, Y: nothing
      // written".
      names += (names.empty() ? "" : ", ") + name;
    }
    throw py::key_error("no species " + names + ": nothing written");
  }
  // Nonzero when the failure came with an errno, which decides between the two forms of OSError
  // below.
  const int systemError = status.systemError();
  if (!status.ok() && systemError != 0) {
    // As open() raises it: OSError gives the subclass of the errno
    // (PermissionError for EACCES, FileNotFoundError for ENOENT).
    PyErr_SetObject(
        PyExc_OSError,
        py::make_tuple(systemError,
                       std::error_code(systemError, std::generic_category())
                           .message(),
                       shown)
            .ptr());
    // PyErr_SetObject only marks the error as pending; this exception picks it up and carries it
    // through the C++ frames to the interpreter.
    throw py::error_already_set();
  }
  if (!status.ok()) {
    // Without an errno, None takes its place and the status message serves as strerror. The tuple
    // keeps three items so that OSError still fills in filename, but None selects no subclass.
    PyErr_SetObject(PyExc_OSError,
                    py::make_tuple(py::none(), status.message(), shown).ptr());
    throw py::error_already_set();
  }
  py::list leftOut;
  // write is handed no module, so it finds the class by import. Calling it runs the constructor
  // bound in bindWriter, which encodes the decoded species name back to bytes.
  const py::object type = py::module_::import("varnel._varnel").attr("LeftOut");
  for (const LeftOut& item : result.leftOut) {
    leftOut.append(type(fileText(item.species), item.reason, item.message));
  }
  return leftOut;
}

}  // namespace

void bindWriter(py::module_& module) {
  py::class_<LeftOut>(module, "LeftOut",
                      "A species Database.write left out: species, reason "
                      "(a code such as 'needs-refit') and message.")
      .def(py::init([](py::str species, std::string reason,
                       std::string message) {
             // species is stored as encoded bytes, as in the entries the library makes, so the
             // property and the repr can decode either kind with fileText.
             return LeftOut{std::string(py::reinterpret_steal<py::bytes>(
                                PyUnicode_AsEncodedString(species.ptr(),
                                                          "utf-8",
                                                          fileTextErrors))),
                            std::move(reason), std::move(message)};
           }),
           py::arg("species"), py::arg("reason"), py::arg("message"))
      .def_property_readonly(
          "species", [](const LeftOut& item) { return fileText(item.species); })
      .def_readonly("reason", &LeftOut::reason)
      .def_readonly("message", &LeftOut::message)
      .def("__repr__", [](const LeftOut& item) {
        return py::str("<varnel.LeftOut {!r} {}: {}>")
            .format(fileText(item.species), item.reason, item.message);
      });

  // Adds write to the Database class the module already has. reinterpret_borrow takes a reference
  // of its own but checks no type, so the attribute must be that class.
  py::reinterpret_borrow<py::class_<Database>>(module.attr("Database"))
      .def("write", &write, py::arg("path"), py::arg("form") = "old",
           py::arg("species") = py::none(),
           "Writes the database to path (str or os.PathLike) in form: 'old'\n"
           "(7-coefficient), 'new' (9-coefficient) or 'yaml'; only the names\n"
           "of species (in that order) when given, every species in name\n"
           "order otherwise. What is written reads back exactly; a species\n"
           "that cannot be written so is left out. Returns the list of\n"
           "LeftOut. The file is replaced only once written whole. Raises\n"
           "KeyError (writing nothing) for a name the database lacks,\n"
           "OSError when the file cannot be written (with the system's\n"
           "errno, strerror and the path as filename where it gave one, so\n"
           "PermissionError for a folder it may not write), ValueError for\n"
           "another form.");

  // Fills the conversion options, runs the conversion and reports by exit status. Apart from
  // exhausted memory and refused options, a failed conversion does not raise but returns status 2
  // with its messages.
  module.def(
      "_convert",
      [](const std::string& input, const std::string& output,
         const std::string& form, const std::string& target,
         const std::vector<std::string>& speciesLists,
         const std::string& speciesText, bool sort, bool asVarnelReads,
         bool refit, const py::object& tmid, double tHigh,
         const std::string& smooth, const std::optional<double>& maxCpError) {
        ConversionOptions options;
        options.form = form == "new" ? FileForm::newForm : FileForm::oldForm;
        options.target = targetFormOf(target);
        // The lists are added before the species file's text, all to the same options.species; a
        // failure of either kind is raised as MemoryError.
        for (const std::string& list : speciesLists) {
          if (!appendSpeciesList(list, options.species).ok()) {
            throw std::bad_alloc();
          }
        }
        if (!appendSpeciesOfText(speciesText, options.species).ok()) {
          throw std::bad_alloc();
        }
        options.sortByName = sort;
        // Without refit, tmid, tHigh, smooth and maxCpError are neither used nor checked.
        if (refit) {
          ConversionRefit chosen;
          // tmid is still a Python object, so it has to be read here, before the lock is released.
          setCommonTemperature(tmid, chosen.options);
          chosen.options.highestTemperature = tHigh;
          chosen.options.smoothness = smoothnessNamed(smooth);
          chosen.maxCpError = maxCpError;
          options.refit = chosen;
        }
        options.asVarnelReads = asVarnelReads;
        ConversionResult result;
        Status status;
        {
          py::gil_scoped_release unlocked;
          status = convertFile(input, output, options, result);
        }
        if (status.code() == StatusCode::outOfMemory) throw std::bad_alloc();
        // Tested before the exit status is worked out, since refused options would otherwise come
        // back as status 2.
        if (status.code() == StatusCode::invalidArgument) {
          throw py::value_error(status.message());
        }
        // A failed run gives 2, a successful run with a complete result 0, and a successful run
        // with an incomplete result 1.
        const int exitStatus = !status.ok()        ? 2
                               : result.complete() ? 0
                                                   : 1;
        // Returned as bytes because pybind11 would decode a std::string as UTF-8 and raise on
        // messages that are not valid UTF-8.
        return py::make_tuple(exitStatus, py::bytes(result.messages));
      },
      py::arg("input"), py::arg("output"), py::arg("form"),
      py::arg("target"), py::arg("species_lists"), py::arg("species_text"),
      py::arg("sort"), py::kw_only(), py::arg("as_varnel_reads") = false,
      py::arg("refit") = false, py::arg("tmid") = py::none(),
      py::arg("t_high") = 6000.0, py::arg("smooth") = "slope",
      py::arg("max_cp_error") = py::none(),
      "varnel-convert's run on the species of the comma-separated lists and\n"
      "of a species file's text (bytes), with --as-varnel-reads when\n"
      "as_varnel_reads and with refit the refit of --refit and its options\n"
      "(tmid None, 'auto' or K): (exit status, messages as bytes).\n"
      "ValueError for refit options the conversion refuses.");

  // Bound directly, so Python code tests a temperature by the library's own rule.
  module.def("_writable_temperature", &writableTemperature,
             py::arg("kelvin"),
             "Whether kelvin can be a temperature of a refit: below 10000 K\n"
             "with at most three decimals, as the old form's bounds hold it.");
}

}  // namespace varnel::python
