#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"
#include "varnel/varnel.h"

// Formation properties through the public interface, on small new-form
// files of fits with a constant Cp, whose H and G follow by hand:
// Cp/R = c, H/RT = c + b1/T, S/R = c ln T + b2.

namespace varnel::testing {
namespace {

constexpr double r = 8.314462618;
constexpr double t298 = 298.15;

struct Element {
  const char* symbol;
  double atoms;
};

struct Fit {
  const char* name;
  const char* remark;
  std::vector<Element> elements;
  double low;
  double high;
  double cpOverR;
  double b1;
  double b2;
};

// One new-form record of a single interval: exponents -2 to 4, of which
// only the constant term (a3) is set.
std::string record(const Fit& fit) {
  char line[128];
  std::string text;
  std::snprintf(line, sizeof line, "%-15s%s\n", fit.name, fit.remark);
  text += line;
  std::string elements;
  for (std::size_t i = 0; i < 5; ++i) {
    const Element element =
        i < fit.elements.size() ? fit.elements[i] : Element{"", 0.0};
    std::snprintf(line, sizeof line, "%-2s%6.2f", element.symbol,
                  element.atoms);
    elements += line;
  }
  std::snprintf(line, sizeof line, " 1 TEST   %s 0%13.7f%15.3f\n",
                elements.c_str(), 1.0, 0.0);
  text += line;
  std::snprintf(line, sizeof line,
                "%11.3f%11.3f7 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0%17.3f\n",
                fit.low, fit.high, 0.0);
  text += line;
  std::snprintf(line, sizeof line, "%16.9E%16.9E%16.9E%16.9E%16.9E\n", 0.0,
                0.0, fit.cpOverR, 0.0, 0.0);
  text += line;
  std::snprintf(line, sizeof line, "%16.9E%16.9E%16s%16.9E%16.9E\n", 0.0, 0.0,
                "", fit.b1, fit.b2);
  text += line;
  return text;
}

Database loaded(const std::vector<Fit>& fits) {
  std::string text = "THERMO\n   200.000  1000.000  6000.000 20000.000\n";
  for (const Fit& fit : fits) text += record(fit);
  text += "END\n";
  std::istringstream input(text);
  Database database;
  EXPECT_TRUE(loadDatabase(input, FileForm::newForm, database).ok());
  EXPECT_EQ(database.size(), fits.size());
  return database;
}

// References whose H(298.15 K) is 0 have b1 = -c 298.15, so that
// H = c R (T - 298.15). AL is the two-phase element: crystal to 900 K,
// liquid from there, 1000 R higher in H.
const std::vector<Fit> fixture = {
    {"H2", "", {{"H", 2}}, 200, 3000, 3.5, -3.5 * t298, 15},
    {"O2", "", {{"O", 2}}, 200, 6000, 3.5, -3.5 * t298, 20},
    {"O3", "Ref-Elm. Not O's reference while O2 is there", {{"O", 3}},
     200, 6000, 5, -5 * t298 + 17000, 25},
    {"H2O", "", {{"H", 2}, {"O", 1}}, 200, 6000, 4, -4 * t298 - 29000, 10},
    {"AL(cr)", "Cubic. Ref-Elm.", {{"AL", 1}}, 200, 900, 3, -3 * t298, 5},
    {"AL(L)", "liquid. ref-elm.", {{"AL", 1}}, 900, 3000, 4,
     -4 * t298 + 1000, 6},
    {"ALH", "", {{"AL", 1}, {"H", 1}}, 200, 3000, 4, -4 * t298 + 30000, 20},
    {"NH", "", {{"N", 1}, {"H", 1}}, 200, 3000, 4, 0, 0},
    {"CL2", "", {{"CL", 2}}, 200, 6000, 4.5, -4.5 * t298, 20},
    {"HCL", "", {{"H", 1}, {"CL", 1}}, 200, 3000, 3.5, 0, 0},
    {"AR", "", {{"AR", 1}}, 200, 6000, 2.5, -2.5 * t298, 18},
    {"e-", "the electron: no element of the table", {}, 200, 6000, 2.5, 0,
     0},
};

std::vector<std::string> namesOf(const std::vector<Species>& species) {
  std::vector<std::string> names;
  for (const Species s : species) names.emplace_back(s.name());
  return names;
}

TEST(Formation, ChoosesNamedThenBuiltInThenMarkedReferences) {
  const Database database = loaded(fixture);
  struct Case {
    const char* species;
    ReferenceChoice choice;
    std::vector<std::vector<std::string>> expected;  // per element
  };
  const std::vector<Case> cases = {
      // Built-in O2 before the marked O3; CL2 and AR found in any case.
      {"H2O", {}, {{"H2"}, {"O2"}}},
      {"HCL", {}, {{"H2"}, {"CL2"}}},
      {"AR", {}, {{"AR"}}},
      // The named species before the built-in one; a symbol in any case.
      {"H2O", {{{"o", {"O3"}}}}, {{"H2"}, {"O3"}}},
      // Both marked phases, the lower first, whatever order they are named.
      {"ALH", {}, {{"H2"}, {"AL(cr)", "AL(L)"}}},
      {"ALH", {{{"Al", {"AL(L)", "AL(cr)"}}}}, {{"H2"}, {"AL(cr)", "AL(L)"}}},
      // No source holds a reference of N.
      {"NH", {}, {{"H2"}, {}}},
  };
  for (const Case& c : cases) {
    std::vector<ElementReference> references;
    const Status status = chooseReferences(database, *database.find(c.species),
                                           c.choice, references);
    ASSERT_TRUE(status.ok()) << c.species << ": " << status.message();
    ASSERT_EQ(references.size(), c.expected.size()) << c.species;
    for (std::size_t i = 0; i < references.size(); ++i) {
      EXPECT_EQ(namesOf(references[i].species), c.expected[i]) << c.species;
    }
  }
  std::vector<ElementReference> references;
  ASSERT_TRUE(
      chooseReferences(database, *database.find("ALH"), {}, references).ok());
  // In ascending atomic number.
  EXPECT_EQ(references[0].symbol, "H");
  EXPECT_EQ(references[1].symbol, "Al");
  EXPECT_EQ(references[1].atomicNumber, 13);
  EXPECT_EQ(references[1].atoms, 1);
}

TEST(Formation, RefusesAChoiceThatCannotBeAReference) {
  const Database database = loaded(fixture);
  const Species water = *database.find("H2O");
  struct Case {
    ReferenceChoice choice;
    const char* problem;
    const char* element;
  };
  const std::vector<Case> cases = {
      {{{{"Q", {"O2"}}}}, "'Q' is not an element of the element table", "Q"},
      {{{{"O", {"O4"}}}}, "no species 'O4' for the reference of O in the database",
       "O"},
      {{{{"O", {"H2O"}}}},
       "'H2O' cannot be the reference of O: it is not made of O alone", "O"},
      // Checked even for an element the species does not hold.
      {{{{"N", {"NH"}}}},
       "'NH' cannot be the reference of N: it is not made of N alone", "N"},
  };
  for (const Case& c : cases) {
    std::vector<ElementReference> references;
    const Status status =
        chooseReferences(database, water, c.choice, references);
    EXPECT_EQ(status.code(), StatusCode::invalidArgument);
    EXPECT_EQ(status.message(), c.problem);
    FormationProperties out;
    const Status both =
        formationProperties(database, water, 500.0, c.choice, out);
    EXPECT_EQ(both.code(), StatusCode::invalidArgument);
    EXPECT_EQ(both.message(), c.problem);
    EXPECT_EQ(out.missingElement, c.element);
  }
}

TEST(Formation, PropertiesOfWaterFromItsElementsByHand) {
  const Database database = loaded(fixture);
  const Species water = *database.find("H2O");
  for (const double t : {200.0, t298, 1000.0, 3000.0}) {
    // H2O - H2 - O2/2: H = R (4 - 3.5 - 1.75) (T - 298.15) - 29000 R,
    // S = R ((4 - 3.5 - 1.75) ln T + 10 - 15 - 10).
    const double dfH = r * (-1.25 * (t - t298) - 29000);
    const double dfG = dfH - t * r * (-1.25 * std::log(t) - 15);
    FormationProperties out;
    ASSERT_TRUE(formationProperties(database, water, t, {}, out).ok()) << t;
    EXPECT_NEAR(out.dfH, dfH, 1e-9 * std::abs(dfH)) << t;
    EXPECT_NEAR(out.dfG, dfG, 1e-9 * std::abs(dfG)) << t;
    EXPECT_NEAR(out.logKf, -dfG / (r * t * std::log(10.0)), 1e-9) << t;
    EXPECT_EQ(out.missingElement, "");
  }
  // O3 named for O: a third of it per O atom.
  FormationProperties out;
  ASSERT_TRUE(formationProperties(database, water, 1000.0, {{{"O", {"O3"}}}}, out).ok());
  EXPECT_NEAR(out.dfH, r * ((0.5 - 5.0 / 3) * (1000 - t298) - 29000 - 17000.0 / 3),
              1e-6);
  // A reference element's own formation properties are zero.
  ASSERT_TRUE(formationProperties(database, *database.find("AR"), 1500.0, {}, out).ok());
  EXPECT_EQ(out.dfH, 0.0);
  EXPECT_EQ(out.dfG, 0.0);
  EXPECT_EQ(out.logKf, 0.0);
}

TEST(Formation, TwoPhaseReferenceSwitchesAtItsBound) {
  const Database database = loaded(fixture);
  const Species alh = *database.find("ALH");
  // ALH - AL - H2/2 with AL(cr): R (4 - 3 - 1.75) (T - 298.15) + 30000 R;
  // with AL(L), 1 more in Cp/R and 1000 R more in H.
  const auto crystal = [](double t) { return r * (-0.75 * (t - t298) + 30000); };
  const auto liquid = [](double t) { return r * (-1.75 * (t - t298) + 29000); };
  const std::vector<ReferenceChoice> choices = {
      {}, {{{"AL", {"AL(L)", "AL(cr)"}}}}};
  for (const ReferenceChoice& choice : choices) {
    FormationProperties out;
    for (const double t : {899.5, 900.0}) {
      ASSERT_TRUE(formationProperties(database, alh, t, choice, out).ok());
      EXPECT_NEAR(out.dfH, crystal(t), 1e-6) << t;
    }
    for (const double t : {900.5, 3000.0}) {
      ASSERT_TRUE(formationProperties(database, alh, t, choice, out).ok());
      EXPECT_NEAR(out.dfH, liquid(t), 1e-6) << t;
    }
  }
  // Named alone, the crystal ends at its bound.
  FormationProperties out;
  EXPECT_FALSE(formationProperties(database, alh, 900.5, {{{"AL", {"AL(cr)"}}}},
                                out).ok());
  EXPECT_EQ(out.missingElement, "Al");
}

TEST(Formation, NamesTheElementWithoutAReferenceAtT) {
  const Database database = loaded(fixture);
  struct Case {
    const char* species;
    double kelvin;
    const char* missing;  // "" for the species' own failure
  };
  const std::vector<Case> cases = {
      {"NH", 500.0, "N"},      // no reference of N at all
      {"H2O", 4000.0, "H"},    // H2 ends at 3000 K
      {"H2O", 7000.0, ""},     // H2O ends at 6000 K
      {"e-", 500.0, ""},       // no element
  };
  for (const Case& c : cases) {
    FormationProperties out{1, 2, 3, "x"};
    EXPECT_FALSE(formationProperties(database, *database.find(c.species),
                                  c.kelvin, {}, out).ok())
        << c.species;
    EXPECT_EQ(out.missingElement, c.missing) << c.species;
    EXPECT_EQ(out.dfG, 2.0) << c.species;  // untouched
  }
}

TEST(Formation, PublishedJanafValuesFromNasaData) {
  const std::filesystem::path shared = sharedDir();
  if (shared.empty()) GTEST_SKIP() << "../shared is absent: no NASA data";
  Database database;
  ASSERT_TRUE(loadDatabase((shared / "data" / "nasa-thermo.inp").string(),
                         FileForm::newForm, database).ok());
  struct Case {
    const char* species;
    double kelvin;
    double dfH;  // kJ/mol
    double dfG;  // kJ/mol
    double logKf;
  };
  // NIST-JANAF Thermochemical Tables (Chase, 1998).
  const std::vector<Case> cases = {
      {"CO2", 298.15, -393.52, -394.39, 69.10},
      {"CO2", 1000.0, -394.62, -395.89, 20.68},
      {"H2O", 298.15, -241.83, -228.58, 40.05},
      {"H2O", 1000.0, -247.86, -192.59, 10.06},
  };
  for (const Case& c : cases) {
    const std::optional<Species> species = database.find(c.species);
    ASSERT_TRUE(species.has_value()) << c.species;
    std::vector<ElementReference> references;
    ASSERT_TRUE(chooseReferences(database, *species, {}, references).ok());
    for (const ElementReference& reference : references) {
      // Built in (O2, H2) or marked (C(gr)) alike.
      ASSERT_EQ(reference.species.size(), 1u) << reference.symbol;
    }
    FormationProperties out;
    ASSERT_TRUE(formationProperties(*species, references, c.kelvin, out).ok());
    EXPECT_NEAR(out.dfH / 1000, c.dfH, 0.1) << c.species << " " << c.kelvin;
    EXPECT_NEAR(out.dfG / 1000, c.dfG, 0.1) << c.species << " " << c.kelvin;
    EXPECT_NEAR(out.logKf, c.logKf, 0.01) << c.species << " " << c.kelvin;
  }
}

}  // namespace
}  // namespace varnel::testing
