/*
 * Loads a thermodynamic database from a path or a stream and answers queries about its species.
 * Loading builds a separate state, the parsed records plus a vector of pointers that gives them an
 * index, and hands it to the Database only once everything has succeeded. A Species only points at
 * one of those records, so it must not be used after the state that owns the record is gone.
 * Evaluation finds the range that covers the temperature, folds its fit for the kernels and
 * computes reduced properties, which a second overload converts to SI units.
 */
#include "varnel/database.h"

#include <cstdio>
#include <fstream>
#include <new>
#include <utility>
#include <vector>

#include "api/database_state.h"
#include "api/fit_kernels.h"
#include "elements/element_table.h"
#include "readers/input_file.h"
#include "readers/thermo_reader.h"
#include "thermo/species_record.h"
#include "thermo/thermo_database.h"

namespace varnel {

namespace {

// %g keeps six significant digits, so 298.15 prints as "298.15" but 1234.567 as "1234.57".
Status notCoveredStatus(double temperature) {
  char text[64];
  std::snprintf(text, sizeof text, "no range covers %g K", temperature);
  return {StatusCode::notCovered, text};
}

}  // namespace

std::string_view Species::name() const { return record_->name; }

std::string_view Species::remark() const { return record_->remark; }

std::size_t Species::rangeCount() const { return record_->ranges.size(); }

// An index past the last range gives default bounds, not an error. fit() and element() treat
// theirs the same way; Database::at does no such check.
TemperatureBounds Species::range(std::size_t index) const {
  if (index >= record_->ranges.size()) return {};
  const TemperatureRange& range = record_->ranges[index];
  return {range.tLow, range.tHigh};
}

FitRange Species::fit(std::size_t index) const {
  FitRange fit;
  if (index >= record_->ranges.size()) return fit;
  const TemperatureRange& range = record_->ranges[index];
  fit.low = range.tLow;
  fit.high = range.tHigh;
  // Clamped to 0 .. maxTerms, so that the loop below copies at most maxTerms terms whatever the
  // record says: a count of -1 becomes 0.
  fit.termCount = range.termCount < 0 ? 0
                  : range.termCount < FitRange::maxTerms ? range.termCount
                                                         : FitRange::maxTerms;
  for (int i = 0; i < fit.termCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    fit.exponents[at] = range.exponents[at];
    fit.coefficients[at] = range.coefficients[at];
  }
  fit.b1 = range.enthalpyConstant;
  fit.b2 = range.entropyConstant;
  fit.h298MinusH0 = range.h298MinusH0;
  return fit;
}

std::int32_t Species::phase() const { return record_->phase; }

std::string_view Species::referenceCode() const {
  return record_->referenceCode;
}

double Species::molecularWeight() const { return record_->molecularWeight; }

// Uses the same search as evaluate(), so a temperature accepted here does not make evaluate()
// return notCovered.
bool Species::covers(double temperature) const {
  return coveringRange(*record_, temperature) != nullptr;
}

std::size_t Species::elementCount() const {
  return record_->composition.size();
}

ElementCount Species::element(std::size_t index) const {
  if (index >= record_->composition.size()) return {};
  const auto& [atomicNumber, count] =
      *(record_->composition.begin() + static_cast<std::ptrdiff_t>(index));
  return {atomicNumber, count, elementTable.symbolOf(atomicNumber)};
}

Status Species::evaluate(double temperature, ReducedProperties& out) const {
  const TemperatureRange* covering = coveringRange(*record_, temperature);
  if (covering == nullptr) return notCoveredStatus(temperature);
  // The difference of the pointers is the range's index (the third range gives 2). This needs
  // coveringRange to return a pointer into record_->ranges itself, not to a copy.
  const auto index = static_cast<std::size_t>(covering - record_->ranges.data());
  // The fit is copied and folded again on each call. For many temperatures of one species,
  // evaluateEach folds the ranges once.
  out = kernels::evaluateRange(kernels::compileRange(fit(index)),
                               kernels::TemperatureTerms(temperature));
  return {};
}

// out is written only on success; when no range covers the temperature it keeps its old values.
Status Species::evaluate(double temperature, Properties& out) const {
  ReducedProperties reduced;
  Status status = evaluate(temperature, reduced);
  if (!status.ok()) return status;
  out = kernels::siProperties(reduced, temperature);
  return {};
}

// Defaulted here, where Database::State is a complete type, because destroying a state needs its
// full definition.
Database::Database() noexcept = default;
Database::~Database() = default;
Database::Database(Database&& other) noexcept = default;
Database& Database::operator=(Database&& other) noexcept = default;

// A database that was never loaded, or whose load failed, has no state and counts as empty, which
// makes begin() equal end().
std::size_t Database::size() const {
  return state_ ? state_->ordered.size() : 0;
}

std::optional<Species> Database::find(std::string_view name) const {
  if (!state_) return std::nullopt;
  const SpeciesRecord* record = state_->thermo.species.lookup(name);
  if (record == nullptr) return std::nullopt;
  return Species(record);
}

// The caller must keep index below size(); without a state no index is valid.
Species Database::at(std::size_t index) const {
  return Species(state_->ordered[index]);
}

Database::const_iterator Database::begin() const {
  return const_iterator(this, 0);
}

Database::const_iterator Database::end() const {
  return const_iterator(this, size());
}

Status loadDatabase(const std::string& path, FileForm form,
                    Database& database) {
  // Cleared before the file is opened, so a failed open also leaves the database empty, and any
  // Species taken from its earlier contents must no longer be used.
  database = Database();
  std::ifstream file;
  int systemError = 0;
  const StatusCode code = openInputFile(path, file, systemError);
  if (code != StatusCode::ok) return {code, statusText(code), systemError};
  return loadDatabase(file, form, database);
}

Status loadDatabase(std::istream& input, FileForm form, Database& database) {
  database = Database();
  // The readers report running out of memory by status; making the state
  // and its order here is the one other place it can happen.
  try {
    // Owned locally until the end: an early return or an exception frees the half-built state and
    // leaves database empty.
    auto state = std::make_unique<Database::State>();
    state->form = form;
    const StatusCode code = readThermoStream(state->thermo, input, form);
    if (code != StatusCode::ok) return {code, statusText(code)};
    state->ordered.reserve(state->thermo.species.size());
    for (const auto& entry : state->thermo.species) {
      // Keeps the address of the record inside the container, so this must come after reading, and
      // no species may be added or removed later.
      state->ordered.push_back(&entry.second);
    }
    database.state_ = std::move(state);
    return {};
  } catch (const std::bad_alloc&) {
    return {StatusCode::outOfMemory, statusText(StatusCode::outOfMemory)};
  }
}

const char* statusText(StatusCode code) noexcept {
  // There is no default case, so compilers that warn about unhandled enumerators point here when a
  // StatusCode is added. A value outside the cases falls through to "unknown".
  switch (code) {
    case StatusCode::ok:
      return "read";
    case StatusCode::cannotOpen:
      return "the file cannot be opened";
    case StatusCode::noThermoLine:
      return "no line begins with THERMO";
    case StatusCode::noBoundsLine:
      return "the file ends right after its THERMO line";
    case StatusCode::endsInsideRecord:
      return "the file ends inside a record";
    case StatusCode::tooManyTerms:
      return "a record has more than 8 terms in a range";
    case StatusCode::outOfMemory:
      return "memory ran out while reading it";
    case StatusCode::notFound:
      return "not found";
    case StatusCode::notCovered:
      return "no range covers the temperature";
    case StatusCode::invalidArgument:
      return "an argument cannot be used";
    case StatusCode::refitFailed:
      return "the refit has no answer";
    case StatusCode::writeFailed:
      return "the output cannot be written";
    case StatusCode::unsupported:
      return "this build cannot do it";
    case StatusCode::badInput:
      return "the input is refused";
  }
  return "unknown";
}

}  // namespace varnel
