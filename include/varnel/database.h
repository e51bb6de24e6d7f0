#ifndef VARNEL_DATABASE_H_
#define VARNEL_DATABASE_H_

// Species fits read from a thermo file of either form, exactly as the
// Varnel tool reads them, and their evaluation at any temperature.
//
// Every fit is a list of temperature ranges. In each, with terms a_i T^e_i,
//   Cp/R = sum a_i T^e_i
//   H/RT = sum a_i T^e_i / (e_i + 1) + b1 / T      (a_i ln T / T for e_i = -1)
//   S/R  = sum a_i T^e_i / e_i + b2                 (a_i ln T for e_i = 0)
// with R = 8.314462618 J/(mol K). Both bounds of a range are inclusive, and
// a temperature is evaluated in the first range that covers it.
//
// Nothing here throws. What can fail returns a Status (varnel/status.h).
// There is no global state: separate databases may be used from separate
// threads, and one loaded database may be read from several threads at once.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <iterator>
#include <ostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "varnel/export.h"
#include "varnel/file_form.h"
#include "varnel/fit_range.h"
#include "varnel/status.h"
#include "varnel/reduced_properties.h"

namespace varnel {

struct SpeciesRecord;
class Database;
enum class TargetForm;
struct WriteOptions;
struct WriteResult;

// The bounds of one temperature range of a fit, K, both inclusive.
struct TemperatureBounds {
  double low = 0.0;
  double high = 0.0;
};

// One element of a species' composition.
struct ElementCount {
  std::int32_t atomicNumber = 0;
  std::int32_t count = 0;  // atoms per molecule, at least 1
  std::string symbol;      // "C", "He", "Cl"
};

// Properties in SI units at one temperature: Cp and S in J/(mol K), H and
// G = H - T S in J/mol. H is on the basis of the fit's enthalpy constant, the
// basis of the report's Hf column (for most files the heat of formation at
// 298.15 K plus the sensible enthalpy from 298.15 K to T).
struct Properties {
  double cp = 0.0;
  double h = 0.0;
  double s = 0.0;
  double g = 0.0;
};

// Reads a thermo file of the given form into database, replacing what it
// held, by the rules the Varnel tool reads it with. Returns ok, or why the
// file cannot be read: cannotOpen (with the system's error number: ENOENT,
// EACCES, EISDIR, ...), noThermoLine, noBoundsLine, endsInsideRecord,
// tooManyTerms (a new-form term count above 8) or outOfMemory, the message
// statusText's words for the code. On failure the database is left empty.
// Prints nothing.
VARNEL_API Status loadDatabase(const std::string& path, FileForm form,
                               Database& database);

// The same from an open stream, which should be in binary mode so that the
// bytes of the file are read as they stand.
VARNEL_API Status loadDatabase(std::istream& input, FileForm form,
                               Database& database);

// Declared with its contract in varnel/list_report.h.
VARNEL_API Status writeListReport(std::ostream& out, const Database& database);

// One species of a Database. A light handle: it stays valid as long as the
// Database it came from is neither destroyed, moved from nor reloaded.
class VARNEL_API Species {
 public:
  // The name as the file gives it, also the key of the database.
  std::string_view name() const;

  // The file's remark on the species, trimmed: the comment of the name line
  // (columns 16-80) in the new form, the date field (columns 19-24) in the
  // old form.
  std::string_view remark() const;

  // The temperature ranges in the order of the file's intervals.
  std::size_t rangeCount() const;
  // Range index, for index < rangeCount(); {0, 0} otherwise.
  TemperatureBounds range(std::size_t index) const;
  // The whole fit of range index, for index < rangeCount(); a FitRange of
  // zeros otherwise.
  FitRange fit(std::size_t index) const;

  // The phase code: in the 7-coefficient form 1 for a liquid (L or l in column
  // 45), 2 for a solid (S or s), 0 otherwise; in the 9-coefficient form the
  // integer of the file's phase field (0 for a gas).
  std::int32_t phase() const;
  // The 9-coefficient form's reference code (columns 4-9 of the data
  // line), without surrounding blanks; empty for the 7-coefficient form.
  std::string_view referenceCode() const;
  // The molecular weight in g/mol the 9-coefficient form gives; 0 for the
  // 7-coefficient form, which gives none.
  double molecularWeight() const;

  // Whether some range covers temperature (K).
  bool covers(double temperature) const;

  // The elements in ascending atomic number. Only elements the element
  // table knows, with a positive whole atom count, are held.
  std::size_t elementCount() const;
  // Element index, for index < elementCount(); a zero count otherwise.
  ElementCount element(std::size_t index) const;

  // Evaluates the fit at temperature (K) in the first range that covers it,
  // by the evaluation of SpeciesSet. Returns ok and sets out, or notCovered
  // without touching out when no range covers the temperature.
  Status evaluate(double temperature, ReducedProperties& out) const;
  Status evaluate(double temperature, Properties& out) const;

 private:
  friend class Database;
  friend struct SpeciesRecordAccess;
  explicit Species(const SpeciesRecord* record) : record_(record) {}

  const SpeciesRecord* record_;
};

// The species of one file, keyed by name. The first record of a name wins.
// Walked in report order: ascending byte order of the names.
class VARNEL_API Database {
 public:
  class const_iterator;

  // An empty database.
  Database() noexcept;
  ~Database();
  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // The number of species.
  std::size_t size() const;
  bool empty() const { return size() == 0; }

  // The species of that name (compared byte for byte, case-sensitive), or
  // nothing.
  std::optional<Species> find(std::string_view name) const;

  // Species index in report order, for index < size().
  Species at(std::size_t index) const;

  // The walk in report order.
  const_iterator begin() const;
  const_iterator end() const;

 private:
  friend Status loadDatabase(std::istream& input, FileForm form,
                             Database& database);
  friend Status writeListReport(std::ostream& out, const Database& database,
                                std::string& stoppedAt);
  friend Status writeDatabase(std::ostream& out, const Database& database,
                              TargetForm form, const WriteOptions& options,
                              WriteResult& result);
  struct State;
  std::unique_ptr<State> state_;
};

class Database::const_iterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = Species;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = Species;

  const_iterator() = default;
  Species operator*() const { return database_->at(index_); }
  const_iterator& operator++() {
    ++index_;
    return *this;
  }
  const_iterator operator++(int) {
    const_iterator before = *this;
    ++index_;
    return before;
  }
  bool operator==(const const_iterator& other) const {
    return index_ == other.index_ && database_ == other.database_;
  }

 private:
  friend class Database;
  const_iterator(const Database* database, std::size_t index)
      : database_(database), index_(index) {}

  const Database* database_ = nullptr;
  std::size_t index_ = 0;
};

}  // namespace varnel

#endif  // VARNEL_DATABASE_H_
