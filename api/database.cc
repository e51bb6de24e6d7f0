/*
 * Loads a thermo file into a Database and gives access to its species. Loading builds a State
 * apart from the caller's object, lets the reader fill it, lists the address of each record, and
 * attaches the State only when all of that has succeeded. A Species is a view of one record inside
 * that State, so it can be used only while the State lives. Evaluation finds the range covering a
 * temperature, folds its fit for the kernels, and scales the reduced results to SI when asked.
 */
#include "varnel/database.h"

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

std::string_view Species::name() const { return record_->name; }

std::string_view Species::remark() const { return record_->remark; }

std::size_t Species::rangeCount() const { return record_->ranges.size(); }

TemperatureBounds Species::range(std::size_t index) const {
  // An index past the last range gives default bounds, so nothing is read beyond the vector.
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
  // Clamped to 0 through maxTerms so that the copy below stays inside the arrays of fit; a stored
  // count of -1 becomes 0 and copies nothing.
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

// Uses the same search as evaluate, so the two agree on which temperatures have a range.
bool Species::covers(double temperature) const {
  return coveringRange(*record_, temperature) != nullptr;
}

std::size_t Species::elementCount() const {
  return record_->composition.size();
}

ElementCount Species::element(std::size_t index) const {
  if (index >= record_->composition.size()) return {};
  // The symbol is not part of the composition entry; it is looked up by atomic number on each
  // call.
  const auto& [atomicNumber, count] =
      *(record_->composition.begin() + static_cast<std::ptrdiff_t>(index));
  return {atomicNumber, count, elementTable.symbolOf(atomicNumber)};
}

int Species::evaluate(double temperature, ReducedProperties& out) const {
  const TemperatureRange* covering = coveringRange(*record_, temperature);
  if (covering == nullptr) return -1;
  // covering points into record_->ranges, so the pointer difference is its index: data() + 1 gives
  // 1. fit takes that index, not a pointer.
  const auto index = static_cast<std::size_t>(covering - record_->ranges.data());
  // The range is folded again on every call. A SpeciesSet keeps its folded ranges, which suits
  // repeated evaluation better.
  out = kernels::evaluateRange(kernels::compileRange(fit(index)),
                               kernels::TemperatureTerms(temperature));
  return 0;
}

int Species::evaluate(double temperature, Properties& out) const {
  // Filled locally first, so out keeps its old value when no range covers the temperature.
  ReducedProperties reduced;
  if (evaluate(temperature, reduced) != 0) return -1;
  out = kernels::siProperties(reduced, temperature);
  return 0;
}

Database::Database() noexcept = default;
Database::~Database() = default;
Database::Database(Database&& other) noexcept = default;
Database& Database::operator=(Database&& other) noexcept = default;

std::size_t Database::size() const {
  // Without a state the size is 0, so begin() and end() hold the same index.
  return state_ ? state_->ordered.size() : 0;
}

std::optional<Species> Database::find(std::string_view name) const {
  if (!state_) return std::nullopt;
  const SpeciesRecord* record = state_->thermo.species.lookup(name);
  if (record == nullptr) return std::nullopt;
  return Species(record);
}

// Requires index < size(), which also implies that state_ is set.
Species Database::at(std::size_t index) const {
  return Species(state_->ordered[index]);
}

Database::const_iterator Database::begin() const {
  return const_iterator(this, 0);
}

Database::const_iterator Database::end() const {
  return const_iterator(this, size());
}

int loadDatabase(const std::string& path, FileForm form, Database& database) {
  LoadResult ignored;
  return loadDatabase(path, form, database, ignored);
}

int loadDatabase(std::istream& input, FileForm form, Database& database) {
  LoadResult ignored;
  return loadDatabase(input, form, database, ignored);
}

int loadDatabase(const std::string& path, FileForm form, Database& database,
                 LoadResult& result) {
  // Emptied before the file is opened, so a failed load never leaves the earlier species in place.
  // Species taken from the earlier contents must not be used afterwards.
  database = Database();
  result = {};
  std::ifstream file;
  result.status = openInputFile(path, file, result.systemError);
  if (result.status != LoadStatus::ok) return -1;
  return loadDatabase(file, form, database, result);
}

int loadDatabase(std::istream& input, FileForm form, Database& database,
                 LoadResult& result) {
  database = Database();
  result = {};
  // The readers report running out of memory by status; making the state
  // and its order here is the one other place it can happen.
  try {
    // Held locally until the end: an early return or an exception destroys it and leaves database
    // empty.
    auto state = std::make_unique<Database::State>();
    state->form = form;
    result.status = readThermoStream(state->thermo, input, form);
    if (result.status != LoadStatus::ok) return -1;
    state->ordered.reserve(state->thermo.species.size());
    for (const auto& entry : state->thermo.species) {
      // These addresses lead into state->thermo.species, so that container must stay unchanged
      // from here on. Handing over the State by pointer does not move the records.
      state->ordered.push_back(&entry.second);
    }
    database.state_ = std::move(state);
    return 0;
  } catch (const std::bad_alloc&) {
    result.status = LoadStatus::outOfMemory;
    return -1;
  }
}

const char* loadStatusText(LoadStatus status) {
  // With no default label, a compiler can warn when a new status has no text; a value outside the
  // enumeration falls through to "unknown".
  switch (status) {
    case LoadStatus::ok:
      return "read";
    case LoadStatus::cannotOpen:
      return "the file cannot be opened";
    case LoadStatus::noThermoLine:
      return "no line begins with THERMO";
    case LoadStatus::noBoundsLine:
      return "the file ends right after its THERMO line";
    case LoadStatus::endsInsideRecord:
      return "the file ends inside a record";
    case LoadStatus::tooManyTerms:
      return "a record has more than 8 terms in a range";
    case LoadStatus::outOfMemory:
      return "memory ran out while reading it";
  }
  return "unknown";
}

}  // namespace varnel
