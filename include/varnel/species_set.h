#ifndef VARNEL_SPECIES_SET_H_
#define VARNEL_SPECIES_SET_H_

// A fixed list of species compiled for evaluation at one temperature at a
// time, as a flow or kinetics code evaluates its mechanism in every cell at
// every step.

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "varnel/database.h"
#include "varnel/export.h"

namespace varnel {

// The species of one database, in the caller's order, with their fits held
// as arrays of coefficients per range and evaluated by Horner's rule. The
// fits of whole exponents 0 to 4 (the 7-coefficient form) and -2 to 4 (the
// 9-coefficient form) are evaluated without a power function; any other
// exponent takes the general power. The values are those of
// Species::evaluate to within 1e-12 (1 + |value|). They differ from the
// term-by-term sum of the formulas in database.h by rounding alone: by
// less than 1e-14 times the sum of the magnitudes of the terms, which is
// 1e-12 (1 + |value|) unless the terms cancel by more than two orders of
// magnitude, as in some fits of crystals near 200 K.
//
// A set holds copies of the coefficients: it stays valid when the
// Database it came from is destroyed or reloaded. Nothing throws; one set
// may be evaluated from several threads at once.
class VARNEL_API SpeciesSet {
 public:
  // An empty set.
  SpeciesSet() noexcept;
  ~SpeciesSet();
  SpeciesSet(SpeciesSet&& other) noexcept;
  SpeciesSet& operator=(SpeciesSet&& other) noexcept;
  SpeciesSet(const SpeciesSet&) = delete;
  SpeciesSet& operator=(const SpeciesSet&) = delete;

  // The number of species.
  std::size_t size() const;
  bool empty() const { return size() == 0; }

  // Evaluates every species at kelvin (K): slot i of each span receives the
  // value of species i, Cp/R, H/RT and S/R. Returns ok when a range of
  // every species covers kelvin, and notCovered when some species has none:
  // that species' slots are NaN and the others are filled. Each span must
  // hold at least size() values; when one holds fewer, nothing is written
  // and the result is invalidArgument.
  Status evaluate(double kelvin, std::span<double> cpOverR,
                  std::span<double> hOverRT,
                  std::span<double> sOverR) const;

 private:
  friend Status selectSpecies(const Database& database,
                              std::span<const std::string_view> names,
                              SpeciesSet& out);
  friend Status selectAll(const Database& database, SpeciesSet& out);
  struct State;
  std::unique_ptr<State> state_;
};

// Makes out the set of the species of database with these names, in this
// order (compared byte for byte, case-sensitive; a name may come twice).
// Returns ok, notFound naming the first name missing from database, or
// outOfMemory; out is then empty.
VARNEL_API Status selectSpecies(const Database& database,
                                std::span<const std::string_view> names,
                                SpeciesSet& out);

// Makes out the set of every species of database, in report order (the
// order of the walk). Returns ok, or outOfMemory with out empty.
VARNEL_API Status selectAll(const Database& database, SpeciesSet& out);

}  // namespace varnel

#endif  // VARNEL_SPECIES_SET_H_
