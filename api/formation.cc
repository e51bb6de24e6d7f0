/*
 * Computes the enthalpy and Gibbs energy of formation of a species, and log10 of its formation
 * constant, by subtracting the H and G of its elements in their reference species from its own.
 * The work has two steps: choose() lists candidate reference species for each element, then the
 * calculation takes, at the given temperature, the first candidate that covers it. The lists do
 * not depend on temperature, so a caller can choose once and evaluate many times. They hold
 * Species that point into the database, which must therefore outlive them.
 */
#include "varnel/formation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <string_view>
#include <utility>

#include "elements/element_table.h"
#include "text/line_helpers.h"
#include "thermo/species_record.h"

namespace varnel {
namespace {

// The built-in reference species, their names in upper case.
struct BuiltInReference {
  std::int32_t atomicNumber;
  std::string_view name;
};
// Matched as whole names once the species name is in upper case: "C(gr)" matches, "C" does not.
// Elements not listed here depend on the mark in the remark or on the caller's choice.
constexpr std::array<BuiltInReference, 11> builtInReferences = {{
    {1, "H2"},
    {2, "HE"},
    {6, "C(GR)"},
    {7, "N2"},
    {8, "O2"},
    {9, "F2"},
    {10, "NE"},
    {17, "CL2"},
    {18, "AR"},
    {36, "KR"},
    {54, "XE"},
}};

// What NASA's files write in the remark of a reference element's phases,
// in upper case.
constexpr std::string_view referenceMark = "REF-ELM";

// The atoms of the element in species when it is made of that element
// alone, 0 otherwise.
std::int32_t soleElementAtoms(const Species& species,
                              std::int32_t atomicNumber) {
  // The 0 doubles as "not usable as a reference". For atomic number 8, O2 gives 2, while H2O gives
  // 0 because it has two elements.
  if (species.elementCount() != 1) return 0;
  const ElementCount element = species.element(0);
  return element.atomicNumber == atomicNumber ? element.count : 0;
}

bool isBuiltInReference(const Species& species, std::int32_t atomicNumber) {
  const std::string name = toUpperCopy(species.name());
  return std::any_of(builtInReferences.begin(), builtInReferences.end(),
                     [&](const BuiltInReference& reference) {
                       return reference.atomicNumber == atomicNumber &&
                              reference.name == name;
                     });
}

// The mark may stand anywhere in the remark, in upper or lower case.
bool isMarkedReference(const Species& species) {
  return toUpperCopy(species.remark()).find(referenceMark) !=
         std::string::npos;
}

// A species without ranges gives infinity and so sorts last.
double lowestBound(const Species& species) {
  double lowest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < species.rangeCount(); ++i) {
    lowest = std::min(lowest, species.range(i).low);
  }
  return lowest;
}

// The order matters because coveringReference takes the first match: where two phases both cover a
// temperature, the one whose data starts lower is used. The sort is stable, so species with equal
// bounds keep the order of the database or of the caller's names.
void sortByLowestBound(std::vector<Species>& species) {
  std::stable_sort(species.begin(), species.end(),
                   [](const Species& a, const Species& b) {
                     return lowestBound(a) < lowestBound(b);
                   });
}

// The built-in reference species of the element in database, or else its
// marked ones.
std::vector<Species> defaultReferences(const Database& database,
                                       std::int32_t atomicNumber) {
  std::vector<Species> builtIn;
  std::vector<Species> marked;
  for (const Species species : database) {
    if (soleElementAtoms(species, atomicNumber) == 0) continue;
    if (isBuiltInReference(species, atomicNumber)) {
      builtIn.push_back(species);
    } else if (isMarkedReference(species)) {
      marked.push_back(species);
    }
  }
  // The two lists are never mixed: one built-in match discards all marked species. The result may
  // be empty, which is no error until a formation property is asked for.
  return builtIn.empty() ? marked : builtIn;
}

// The species choice names, by atomic number. Returns -1 with the symbol as
// the caller wrote it and the reason when choice cannot be used.
int namedReferences(const Database& database, const ReferenceChoice& choice,
                    std::map<std::int32_t, std::vector<Species>>& named,
                    std::string& symbol, std::string& problem) {
  // Each entry is checked, also those for elements the species does not contain, so an unusable
  // choice fails whatever the species is.
  for (const auto& [written, names] : choice.names) {
    const std::int32_t atomicNumber = elementTable.atomicNumberOf(written);
    if (atomicNumber <= 0) {
      symbol = written;
      problem = "'" + written + "' is not an element of the element table";
      return -1;
    }
    for (const std::string& name : names) {
      const std::optional<Species> species = database.find(name);
      if (!species) {
        symbol = written;
        problem = "no species '" + name + "' for the reference of " +
                  written + " in the database";
        return -1;
      }
      if (soleElementAtoms(*species, atomicNumber) == 0) {
        symbol = written;
        problem = "'" + name + "' cannot be the reference of " + written +
                  ": it is not made of " + written + " alone";
        return -1;
      }
      // Entries that resolve to the same element add to one list. An element written with no names
      // gets no list here and falls back to the defaults in choose().
      named[atomicNumber].push_back(*species);
    }
  }
  return 0;
}

// Returns -1 with symbol and problem filled by namedReferences. references is replaced only at the
// end, so a failure leaves the caller's list as it was.
int choose(const Database& database, const Species& species,
           const ReferenceChoice& choice,
           std::vector<ElementReference>& references, std::string& symbol,
           std::string& problem) {
  std::map<std::int32_t, std::vector<Species>> named;
  if (namedReferences(database, choice, named, symbol, problem) != 0) {
    return -1;
  }
  std::vector<ElementReference> chosen;
  for (std::size_t i = 0; i < species.elementCount(); ++i) {
    const ElementCount element = species.element(i);
    ElementReference reference;
    reference.atomicNumber = element.atomicNumber;
    reference.symbol = element.symbol;
    reference.atoms = element.count;
    const auto found = named.find(element.atomicNumber);
    // Named species replace the defaults entirely; if none of them covers a temperature, the
    // defaults are not tried. The list is moved out of the map, which relies on an element coming
    // up only once in a species.
    reference.species = found != named.end()
                            ? std::move(found->second)
                            : defaultReferences(database, element.atomicNumber);
    sortByLowestBound(reference.species);
    chosen.push_back(std::move(reference));
  }
  references = std::move(chosen);
  return 0;
}

// "1000 K", for messages.
std::string temperatureText(double kelvin) {
  char text[40];
  std::snprintf(text, sizeof text, "%g K", kelvin);
  return text;
}

// The first of the element's reference species that covers kelvin, with
// the element's atoms in it, or nullptr.
const Species* coveringReference(const ElementReference& reference,
                                 double kelvin, std::int32_t& atoms) {
  for (const Species& species : reference.species) {
    atoms = soleElementAtoms(species, reference.atomicNumber);
    // The lists can come straight from a caller, so the atoms are checked again:
    // formationProperties divides by this count, which must not be 0.
    if (atoms > 0 && species.covers(kelvin)) return &species;
  }
  return nullptr;
}

}  // namespace

Status chooseReferences(const Database& database, const Species& species,
                        const ReferenceChoice& choice,
                        std::vector<ElementReference>& references) {
  try {
    std::string symbol;
    std::string problem;
    if (choose(database, species, choice, references, symbol, problem) != 0) {
      return {StatusCode::invalidArgument, problem};
    }
    return {};
  } catch (const std::bad_alloc&) {
    return {StatusCode::outOfMemory, statusText(StatusCode::outOfMemory)};
  }
}

// references must be those chosen for this species, since the atom counts are read from them and
// not compared with it. When a status other than ok is returned, dfH, dfG and logKf are not
// written. missingElement names the element whose references do not cover kelvin, and is cleared
// when the species itself is the cause.
Status formationProperties(const Species& species,
                           const std::vector<ElementReference>& references,
                           double kelvin, FormationProperties& out) {
  try {
    Properties own;
    // Without this test the sums below would stay 0 and the species' own H and G would pass for
    // formation values.
    if (references.empty()) {
      out.missingElement.clear();
      return {StatusCode::invalidArgument,
              std::string(species.name()) + " has no element"};
    }
    if (!species.evaluate(kelvin, own).ok()) {
      out.missingElement.clear();
      return {StatusCode::notCovered,
              "no range of " + std::string(species.name()) + " covers " +
                  temperatureText(kelvin)};
    }
    double elementsH = 0.0;
    double elementsG = 0.0;
    for (const ElementReference& reference : references) {
      std::int32_t atoms = 0;
      const Species* used = coveringReference(reference, kelvin, atoms);
      Properties element;
      if (used == nullptr || !used->evaluate(kelvin, element).ok()) {
        out.missingElement = reference.symbol;
        return {StatusCode::notCovered, "no reference species of " +
                                            reference.symbol + " covers " +
                                            temperatureText(kelvin)};
      }
      // Reference molecules needed per molecule of the species. For H2O, hydrogen gives 2 / 2 = 1
      // of H2 and oxygen 1 / 2 = 0.5 of O2; without the cast the latter would be the integer 0.
      const double share = static_cast<double>(reference.atoms) / atoms;
      elementsH += share * element.h;
      elementsG += share * element.g;
    }
    // For H2O this is h(H2O) - h(H2) - 0.5 h(O2). A species that serves as its own reference has a
    // share of 1 and gives 0.
    out.dfH = own.h - elementsH;
    out.dfG = own.g - elementsG;
    // From dfG = -R T ln Kf, divided by ln 10 for the decimal logarithm. At 298.15 K, R T ln 10 is
    // about 5708 J/mol, so a dfG of -57080 J/mol gives a logKf of about 10.
    out.logKf = -out.dfG / (gasConstant * kelvin * std::log(10.0));
    out.missingElement.clear();
    return {};
  } catch (const std::bad_alloc&) {
    return {StatusCode::outOfMemory, statusText(StatusCode::outOfMemory)};
  }
}

// Chooses the references anew on each call, walking the whole database for each element without
// named species. For many temperatures, call chooseReferences once and use the other overload.
Status formationProperties(const Database& database, const Species& species,
                           double kelvin, const ReferenceChoice& choice,
                           FormationProperties& out) {
  try {
    std::vector<ElementReference> references;
    std::string symbol;
    std::string problem;
    if (choose(database, species, choice, references, symbol, problem) != 0) {
      // The symbol as the caller wrote it in choice, which need not be an element of the species.
      out.missingElement = symbol;
      return {StatusCode::invalidArgument, problem};
    }
    return formationProperties(species, references, kelvin, out);
  } catch (const std::bad_alloc&) {
    return {StatusCode::outOfMemory, statusText(StatusCode::outOfMemory)};
  }
}

}  // namespace varnel
