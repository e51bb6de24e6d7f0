// The public library on arbitrary bytes: the first byte picks the form
// (even: old, odd: new), the rest is the file. Whatever loads is walked,
// evaluated through every accessor and as a species set, its formation
// properties taken, and reported, and must agree with itself. The same
// bytes are checked, and the findings formatted in every output.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "varnel/varnel.h"

namespace {

// Temperatures that probe the range bounds, the report's and odd ones.
constexpr double probeTemperatures[] = {0.0,   -1.0,   200.0, 298.15,
                                        1000.0, 6000.0, 1e300, NAN};

// The set's value and the species' own: the same, both NaN, or within the
// set's promise.
bool agree(double set, double single) {
  if (set == single || (std::isnan(set) && std::isnan(single))) return true;
  return std::fabs(set - single) <= 1e-12 * (1.0 + std::fabs(single));
}

// Every species as one set, at every probe temperature, against
// Species::evaluate.
void checkSpeciesSet(const varnel::Database& database) {
  using varnel::fuzzing::check;
  varnel::SpeciesSet set;
  check(varnel::selectAll(database, set).ok(), "selectAll failed");
  check(set.size() == database.size(), "the set and the database differ");
  std::vector<double> cp(set.size()), h(set.size()), s(set.size());
  for (const double temperature : probeTemperatures) {
    const varnel::Status status = set.evaluate(temperature, cp, h, s);
    bool all = true;
    std::size_t i = 0;
    for (const varnel::Species species : database) {
      varnel::ReducedProperties single;
      if (!species.evaluate(temperature, single).ok()) {
        all = false;
        check(std::isnan(cp[i]) && std::isnan(h[i]) && std::isnan(s[i]),
              "a set's species no range covers is not NaN");
      } else {
        check(agree(cp[i], single.cpOverR) && agree(h[i], single.hOverRT) &&
                  agree(s[i], single.sOverR),
              "the set and Species::evaluate disagree");
      }
      ++i;
    }
    check(status.code() == (all ? varnel::StatusCode::ok
                                : varnel::StatusCode::notCovered),
          "the set's status is wrong");
  }
}

// The species' formation properties, by the default references and with
// the species named as the reference of its first element.
void checkFormation(const varnel::Database& database,
                    const varnel::Species& species) {
  using varnel::fuzzing::check;
  std::vector<varnel::ElementReference> references;
  check(varnel::chooseReferences(database, species, {}, references).ok(),
        "the default references were refused");
  check(references.size() == species.elementCount(),
        "not one reference entry per element");
  for (const double temperature : probeTemperatures) {
    varnel::FormationProperties out;
    const varnel::Status status =
        varnel::formationProperties(species, references, temperature, out);
    if (status.ok()) {
      check(species.covers(temperature) && out.missingElement.empty(),
            "formation properties where the species has no range");
      continue;
    }
    bool named = out.missingElement.empty();
    for (const varnel::ElementReference& reference : references) {
      named = named || reference.symbol == out.missingElement;
    }
    check(named, "the missing element is none of the species'");
    check(!status.message().empty(), "a failure without a reason");
  }
  if (species.elementCount() == 0) return;
  varnel::ReferenceChoice choice;
  choice.names[species.element(0).symbol].emplace_back(species.name());
  varnel::FormationProperties out;
  const varnel::Status status =
      varnel::formationProperties(database, species, 1000.0, choice, out);
  check(status.ok() || !status.message().empty(),
        "formation failed without a reason");
}

// The bytes checked as the library checks a stream: the species the check
// loads are the database's, and every output of its findings is made.
void checkFindings(const std::uint8_t* data, std::size_t size,
                   varnel::FileForm form, const varnel::Database& database,
                   bool loaded) {
  using varnel::fuzzing::check;
  auto input = varnel::fuzzing::inputOf(data, size);
  varnel::CheckRequest request;
  request.form = form;
  varnel::CheckResult result;
  check(varnel::checkStream(input, request, result).ok(),
        "the check of a stream failed");
  check(!loaded || result.speciesCount == database.size() ||
            result.errors() > 0,
        "the check loads other species than the database, without an error");
  for (const varnel::FindingFormat format :
       {varnel::FindingFormat::text, varnel::FindingFormat::json,
        varnel::FindingFormat::sarif}) {
    std::string text;
    check(varnel::formatFindings(result, "fuzz.dat", format, {}, text).ok() &&
              !text.empty(),
          "findings that cannot be formatted");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using varnel::fuzzing::check;
  if (size == 0) return 0;
  const varnel::FileForm form = varnel::fuzzing::formOfFirstByte(data[0]);
  auto input = varnel::fuzzing::inputOf(data + 1, size - 1);
  varnel::Database database;
  const varnel::Status loaded = varnel::loadDatabase(input, form, database);
  checkFindings(data + 1, size - 1, form, database, loaded.ok());
  if (!loaded.ok()) {
    check(loaded.message() == varnel::statusText(loaded.code()),
          "a failed load without the words of its code");
    check(database.empty(), "a failed load left species behind");
    return 0;
  }

  std::size_t walked = 0;
  for (const varnel::Species species : database) {
    ++walked;
    const std::optional<varnel::Species> found = database.find(species.name());
    check(found.has_value() && found->name() == species.name(),
          "a walked species is not found by its name");
    for (std::size_t i = 0; i < species.rangeCount(); ++i) {
      const varnel::TemperatureBounds bounds = species.range(i);
      const varnel::FitRange fit = species.fit(i);
      check(fit.low == bounds.low || (std::isnan(fit.low) && std::isnan(bounds.low)),
            "fit and range disagree");
      check(fit.termCount >= 0 && fit.termCount <= varnel::FitRange::maxTerms,
            "a fit with a term count out of bounds");
    }
    for (std::size_t i = 0; i < species.elementCount(); ++i) {
      check(species.element(i).count > 0, "an element without atoms");
    }
    for (const double temperature : probeTemperatures) {
      varnel::Properties properties;
      const varnel::Status evaluated = species.evaluate(temperature, properties);
      check(evaluated.ok() == species.covers(temperature),
            "evaluate and covers disagree");
    }
    checkFormation(database, species);
  }
  check(walked == database.size(), "the walk and size disagree");
  checkSpeciesSet(database);

  std::ostringstream report;
  std::string stoppedAt;
  const varnel::Status written =
      varnel::writeListReport(report, database, stoppedAt);
  check(written.ok() || (written.code() == varnel::StatusCode::notCovered &&
                         database.find(stoppedAt).has_value()),
        "a report that stopped at no species of the database");
  return 0;
}
