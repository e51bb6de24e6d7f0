#ifndef VARNEL_FORMATION_H_
#define VARNEL_FORMATION_H_

// Formation properties of a species from the elements in their reference
// states, as thermochemical tables give them. For a species with n_e atoms
// of each element e, at temperature T,
//   dfH(T)   = H(T) - sum_e (n_e / nu_e) H_ref,e(T)
//   dfG(T)   = G(T) - sum_e (n_e / nu_e) G_ref,e(T)
//   log Kf   = -dfG(T) / (R T ln 10)
// where the reference species of element e holds nu_e atoms of e and
// nothing else, and H and G are those of Species::evaluate.
//
// The reference species of an element come from the first of these sources
// that yields any species of the database made of that element alone:
//   1. the species the caller names for the element in a ReferenceChoice;
//   2. built in: H2, O2, N2, F2 and Cl2, the noble gases He, Ne, Ar, Kr and
//      Xe as atoms, and C(gr) for carbon, names matched in any letter case
//      (so CL2 and AR are found);
//   3. the species whose remark holds "Ref-Elm", in any letter case, as
//      NASA's files mark the phases of their reference elements.
// A source may yield several species, one per phase (AL(cr) and AL(L)). At
// each T the first of them, in ascending order of their lowest bound, whose
// range covers T is used, so at a bound two phases share the lower phase
// counts. Where none of them covers T, the element has no reference there.
//
// The composition is the one the readers hold (Species::element): elements
// outside the element table, and the electron of an ion, are not in it.
//
// Nothing here throws. What can fail returns a Status (varnel/status.h).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "varnel/database.h"
#include "varnel/export.h"

namespace varnel {

// The reference species a caller names: element symbol, in any letter case
// ("Al", "AL"), to the names of its species, one per phase, as the file
// spells them. An element it does not name, or names no species for, takes
// the built-in or marked references.
struct ReferenceChoice {
  std::map<std::string, std::vector<std::string>> names;
};

// The reference species of one element of a species.
struct ElementReference {
  std::int32_t atomicNumber = 0;
  std::string symbol;        // "C", "Al"
  std::int32_t atoms = 0;    // n_e: atoms of the element in the species
  // In the order they are tried: ascending lowest bound. Empty when no
  // source yields any. Handles into the database they were chosen from.
  std::vector<Species> species;
};

// Formation properties at one temperature: dfH and dfG in J/mol, log Kf
// the decimal logarithm of the equilibrium constant of formation.
struct FormationProperties {
  double dfH = 0.0;
  double dfG = 0.0;
  double logKf = 0.0;
  // Set on failure: the symbol of the element without a reference at that
  // temperature; empty when the species itself fails (no range covers the
  // temperature, or it has no element).
  std::string missingElement;
};

// Chooses the reference species of every element of species from database
// (which holds species). Returns ok and sets references to one entry per
// element, in ascending atomic number. Returns invalidArgument with a
// one-line reason as its message when choice names something that cannot
// be a reference: a symbol the element table lacks, a species database
// lacks, or one not made of that element alone; outOfMemory. Every entry of
// choice is checked, whether species holds its element or not.
VARNEL_API Status chooseReferences(const Database& database,
                                   const Species& species,
                                   const ReferenceChoice& choice,
                                   std::vector<ElementReference>& references);

// The formation properties of species at kelvin (K), from the references
// chooseReferences chose for it. Returns ok and sets out. Otherwise sets
// only out.missingElement and returns invalidArgument when species has no
// element (references empty), notCovered when it has no range covering
// kelvin (missingElement empty) or when none of an element's reference
// species covers kelvin (missingElement the first such element's symbol),
// or outOfMemory. A reference species not made of its element alone is
// passed over.
VARNEL_API Status formationProperties(
    const Species& species, const std::vector<ElementReference>& references,
    double kelvin, FormationProperties& out);

// Both steps at once. When choice cannot be used, returns invalidArgument
// with out.missingElement the symbol of the element it names wrongly.
VARNEL_API Status formationProperties(const Database& database,
                                      const Species& species, double kelvin,
                                      const ReferenceChoice& choice,
                                      FormationProperties& out);

}  // namespace varnel

#endif  // VARNEL_FORMATION_H_
