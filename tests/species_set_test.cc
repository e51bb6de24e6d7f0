/*
 * Evaluates whole sets of species at one temperature and checks every slot against a term-by-term
 * evaluation of the record behind it. The same text is loaded twice, into a Database from which
 * the sets are selected and into a ThermoDatabase whose records give the reference values. Small
 * fixtures in the old and new forms supply bounds, gaps and unusual exponents, and real databases
 * follow where the shared folder exists. Slots follow the order of the selected names, so names
 * and set have to be passed to the comparison together. Further tests cover failed selection,
 * short outputs, moving a set and concurrent evaluation.
 */
#include "varnel/species_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "readers/thermo_reader.h"
#include "test_support.h"
#include "thermo/species_record.h"
#include "thermo/thermo_database.h"

namespace varnel::testing {
namespace {

// NaN is unequal even to itself, so the tests look for it with std::isnan. It serves both as a
// probe temperature and as the mark of an expected missing value.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Old form: JUMP has Cp/R = 3 from 350 to 1000 K and 2 from 1000 to 5000 K,
// FLAT Cp/R = 1 from 200 to 6000 K with b1 = 500, b2 = -5.
const std::string oldFormText =
    "THERMO\n   300.000  1000.000  5000.000\n"
    "JUMP              TEST  AR  1               G   350.000  5000.000 1000.00      1\n"
    " 2.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n"
    " 0.00000000E+00 0.00000000E+00 3.00000000E+00 0.00000000E+00 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00                   4\n"
    "FLAT              TEST  N   2               G   200.000  6000.000 1000.00      1\n"
    " 1.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n"
    " 5.00000000E+02-5.00000000E+00 1.00000000E+00 0.00000000E+00 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00 5.00000000E+02-5.00000000E+00                   4\n"
    "END\n";

// One temperature interval of a record. Coefficients pair with exponents by index and may be
// fewer: newFormRecord writes 0 for those left out. b1 / T is added to H/RT and b2 to S/R.
struct Interval {
  double low;
  double high;
  std::vector<double> exponents;
  std::vector<double> coefficients;
  double b1 = 0.0;
  double b2 = 0.0;
};

// One new-form record in its columns.
std::string newFormRecord(const std::string& name,
                          const std::vector<Interval>& intervals) {
  char line[128];
  // name may have at most 15 characters, since the unsigned subtraction would wrap for a longer
  // one.
  std::string text = name + std::string(15 - name.size(), ' ') + "test\n";
  // The widths add up to 80 columns: 2 for the count, 16 of fixed text, 32 blanks, 2 for the flag,
  // then 13 and 15 for the numbers.
  std::snprintf(line, sizeof line, "%2zu TEST   C   1.00%32s 0%13.7f%15.3f\n",
                intervals.size(), "", 12.0, 0.0);
  text += line;
  for (const Interval& interval : intervals) {
    // Two bounds of 11 columns and a one-digit count of terms fill 23 columns, so an interval can
    // have at most 9 exponents by this field; the padding below lowers that to 8.
    std::snprintf(line, sizeof line, "%11.3f%11.3f%1zu", interval.low,
                  interval.high, interval.exponents.size());
    std::string t = line;
    for (const double e : interval.exponents) {
      std::snprintf(line, sizeof line, "%5.1f", e);
      t += line;
    }
    // Seven exponents end at column 23 + 7 * 5 = 58 and are padded to 65; the 15 characters after
    // that complete 80 columns. Eight end at 63 and still fit.
    text += t + std::string(65 - t.size(), ' ') + "       8670.000\n";
    // Five coefficients on the first line, the rest on the second.
    const std::size_t terms = interval.exponents.size();
    std::string c;
    // At least five values are written, so the first line is full even for a short fit: ROOT has
    // three exponents and gets two zeros after them.
    for (std::size_t i = 0; i < std::max<std::size_t>(terms, 5); ++i) {
      // With seven terms, the first five go out here when i reaches 5, and the last two stay in c
      // for the line that also takes b1 and b2.
      if (i == 5) text += c + "\n", c.clear();
      // A negative value fills all 16 columns, as in -3.212990724E+02, so neighbours may touch and
      // only the column position separates them.
      std::snprintf(line, sizeof line, "%16.9E",
                    i < interval.coefficients.size() ? interval.coefficients[i]
                                                     : 0.0);
      c += line;
    }
    // With five terms or fewer the loop ends before i is 5, so the first line is still waiting in
    // c. Once it is written, c is empty and the second line starts with blanks.
    if (terms <= 5) text += c + "\n", c.clear();
    // Three fields of 16 columns come before b1 and b2, whether used or blank: two leftover terms
    // take 32 columns and get 16 blanks.
    c += std::string(48 - c.size(), ' ');
    std::snprintf(line, sizeof line, "%16.9E%16.9E", interval.b1, interval.b2);
    text += c + line + "\n";
  }
  return text;
}

// Seven exponents, which with b1 and b2 make nine constants for an interval.
const std::vector<double> nine = {-2, -1, 0, 1, 2, 3, 4};
const std::vector<double> coNine = {1.699368094e+04,  -3.212990724e+02,
                                    5.871501421e+00,  -8.513171805e-03,
                                    1.490722307e-05,  -1.106467559e-08,
                                    3.074000479e-12};
// Five exponents, which with b1 and b2 make seven constants for an interval.
const std::vector<double> seven = {0, 1, 2, 3, 4};
const std::vector<double> ch4Seven = {5.14987613e+00, -1.36709788e-02,
                                      4.91800599e-05, -4.84743026e-08,
                                      1.66693956e-11};

// New form: each species takes another way through the set.
const std::string newFormText =
    "THERMO\n    200.00   1000.00   6000.00  20000.     9/09/04\n" +
    newFormRecord("ONE", {{200, 6000, nine, coNine, -1.3e4, -8.7}}) +
    newFormRecord("TWO", {{200, 1000, nine, coNine, -1.3e4, -8.7},
                          {1000, 6000, nine, {3e5, -1.7e3, 5.6, -4e-4}, 1, 2}}) +
    newFormRecord("THREE", {{200, 1000, nine, coNine, -1.3e4, -8.7},
                            {1000, 3000, nine, {0, 0, 5.0, -1e-4}, -1e4, -4.6},
                            {3000, 6000, nine, {1e4, 0, 4.0, 1e-4}, 5, 6}}) +
    newFormRecord("FOUR", {{200, 500, seven, ch4Seven, -1e4, -4.6},
                           {500, 1000, seven, {3.0, 2e-3}, 2, 3},
                           {1000, 3000, seven, {5.0, -1e-4}, 4, 5},
                           {3000, 6000, seven, {4.0}, 6, 7}}) +
    newFormRecord("GAP", {{200, 1000, seven, ch4Seven, -1e4, -4.6},
                          {1500, 6000, seven, {4.0, 1e-4}, 5, 6}}) +
    newFormRecord("OVERLAP", {{200, 1000, seven, ch4Seven, -1e4, -4.6},
                              {500, 6000, seven, {4.0, 1e-4}, 5, 6}}) +
    newFormRecord("DOWNWARD", {{1000, 6000, seven, {4.0, 1e-4}, 5, 6},
                               {200, 1000, seven, ch4Seven, -1e4, -4.6}}) +
    newFormRecord("ROOT", {{200, 6000, {0, 0.5, 1}, {3.0, 0.02, 1e-4}, 1, 2}}) +
    newFormRecord("LOG", {{200, 6000, {-1, 0, 1.5}, {250, 3.0, 1e-6}, -50, 4}}) +
    newFormRecord("MIXED", {{200, 1000, seven, ch4Seven, -1e4, -4.6},
                            {1000, 6000, nine, coNine, -1.3e4, -8.7}}) +
    "END\n";

// The temperatures that probe every bound of the fixtures, and beyond.
const double probes[] = {100.0,  199.99, 200.0,  298.15, 499.9,  500.0,
                         500.01, 999.99, 1000.0, 1000.01, 1200.0, 1500.0,
                         2999.0, 3000.0, 3000.5, 5000.0, 6000.0, 6000.01,
                         nan,    -300.0};

// The 1 + |plain| keeps the tolerance above zero when plain is 0. magnitude widens it for sums
// whose large terms cancel: plain = 3 with magnitude = 1000 allows 4e-12 + 1e-11 = 1.4e-11. A NaN
// on either side fails.
void expectClose(double value, double plain, double magnitude = 0.0) {
  EXPECT_NEAR(value, plain, 1e-12 * (1.0 + std::fabs(plain)) + 1e-14 * magnitude)
      << value << " against " << plain;
}

// The sums of the magnitudes of the terms of record at kelvin: a sum
// rounds to within a few units in the last place of these, however much
// its terms cancel (as in the fits of crystals at 200 K).
ReducedProperties termMagnitudes(const SpeciesRecord& record, double kelvin) {
  ReducedProperties sums;
  // kelvin must lie in a range of record, because the result is used unchecked. The caller gets
  // here only after evaluateThermo has returned 0.
  const TemperatureRange* range = coveringRange(record, kelvin);
  const double log = std::fabs(std::log(kelvin));
  for (int i = 0; i < range->termCount; ++i) {
    const double e = range->exponents[static_cast<std::size_t>(i)];
    const double term = std::fabs(
        range->coefficients[static_cast<std::size_t>(i)] * std::pow(kelvin, e));
    sums.cpOverR += term;
    // Integrating T^e and dividing by T gives T^e / (e + 1), except at e = -1, where the integral
    // is a logarithm. For e = 2 the Cp term counts a third here and, in the next line, half for
    // S/R, whose own logarithm belongs to e = 0.
    sums.hOverRT += std::fabs(e + 1) < 1e-10 ? term * log : term / std::fabs(e + 1);
    sums.sOverR += std::fabs(e) < 1e-10 ? term * log : term / std::fabs(e);
  }
  sums.hOverRT += std::fabs(range->enthalpyConstant / kelvin);
  sums.sOverR += std::fabs(range->entropyConstant);
  return sums;
}

// Evaluates set at kelvin and compares each slot with the record of that
// name through the report's term-by-term evaluation, and with
// Species::evaluate; the slots of species no range covers must be NaN, and
// the result says whether there are such.
void expectSetMatchesRecords(const Database& database,
                             const ThermoDatabase& thermo,
                             const std::vector<std::string_view>& names,
                             const SpeciesSet& set, double kelvin) {
  SCOPED_TRACE(kelvin);
  // The outputs start as zeros, so a NaN found later was written by evaluate and is not left over.
  std::vector<double> cp(names.size()), h(names.size()), s(names.size());
  const Status status = set.evaluate(kelvin, cp, h, s);
  bool all = true;
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(std::string(names[i]));
    // Each name must be in thermo, as the result of lookup is dereferenced at once.
    const SpeciesRecord& record = *thermo.species.lookup(names[i]);
    ReducedProperties plain;
    const int covered = evaluateThermo(record, kelvin, plain.hOverRT,
                                       plain.sOverR, plain.cpOverR);
    ReducedProperties single;
    // The single-species call has to succeed exactly where the reference found a range. A failed
    // assertion leaves only this helper, not the test that called it.
    ASSERT_EQ(database.find(names[i])->evaluate(kelvin, single).ok(),
              covered == 0);
    if (covered != 0) {
      all = false;
      EXPECT_TRUE(std::isnan(cp[i]) && std::isnan(h[i]) && std::isnan(s[i]));
      continue;
    }
    // Only the comparison with the reference sum gets the wider tolerance; set and single species
    // are held to the tight one, even where terms cancel.
    const ReducedProperties magnitude = termMagnitudes(record, kelvin);
    expectClose(cp[i], plain.cpOverR, magnitude.cpOverR);
    expectClose(h[i], plain.hOverRT, magnitude.hOverRT);
    expectClose(s[i], plain.sOverR, magnitude.sOverR);
    expectClose(cp[i], single.cpOverR);
    expectClose(h[i], single.hOverRT);
    expectClose(s[i], single.sOverR);
  }
  // One uncovered species is enough for notCovered, although the other slots have been checked as
  // filled.
  EXPECT_EQ(status.code(), all ? StatusCode::ok : StatusCode::notCovered);
}

// Reading uses up a stream, so each loader gets its own over the same text.
void loadBoth(const std::string& text, FileForm form, Database& database,
              ThermoDatabase& thermo) {
  std::istringstream input(text);
  ASSERT_TRUE(loadDatabase(input, form, database).ok());
  std::istringstream again(text);
  ASSERT_EQ(readThermoStream(thermo, again, form), StatusCode::ok);
}

TEST(SpeciesSet, MatchesTheTermSumAtEveryBoundAndIsNanWhereNoRangeCovers) {
  for (const auto& [text, form] :
       {std::pair{oldFormText, FileForm::oldForm},
        std::pair{newFormText, FileForm::newForm}}) {
    Database database;
    ThermoDatabase thermo;
    loadBoth(text, form, database, thermo);
    // Report order, then the reverse with a name twice.
    std::vector<std::string_view> names;
    for (const Species species : database) names.push_back(species.name());
    SpeciesSet all;
    ASSERT_TRUE(selectAll(database, all).ok());
    ASSERT_EQ(all.size(), database.size());
    std::vector<std::string_view> reversed(names.rbegin(), names.rend());
    // The first name now fills the last two slots. For the old form the report order FLAT, JUMP
    // becomes JUMP, FLAT, FLAT.
    reversed.push_back(names.front());
    SpeciesSet chosen;
    ASSERT_TRUE(selectSpecies(database, reversed, chosen).ok());
    // At 1200 K, for example, GAP lies between its intervals, which end at 1000 and resume at 1500
    // K, so its slot must be NaN while its neighbours hold values.
    for (const double kelvin : probes) {
      expectSetMatchesRecords(database, thermo, names, all, kelvin);
      expectSetMatchesRecords(database, thermo, reversed, chosen, kelvin);
    }
  }
}

TEST(SpeciesSet, TheFirstRangeThatCoversABoundWins) {
  Database database;
  std::istringstream input(oldFormText);
  ASSERT_TRUE(loadDatabase(input, FileForm::oldForm, database).ok());
  // This order differs from the report order and fixes the slots: JUMP is 0 and FLAT is 1.
  const std::string_view names[] = {"JUMP", "FLAT"};
  SpeciesSet set;
  ASSERT_TRUE(selectSpecies(database, names, set).ok());
  double cp[2], h[2], s[2];
  struct Case {
    double kelvin;
    StatusCode status;
    double jumpCp;
  };
  constexpr StatusCode ok = StatusCode::ok;
  constexpr StatusCode none = StatusCode::notCovered;
  // 1000 K ends one JUMP interval and starts the next; Cp/R = 3 shows that the first was taken,
  // while 1000.5 K gives 2. At 349.5 and 5500 K only FLAT, valid from 200 to 6000 K, has a value.
  for (const Case c : {Case{350.0, ok, 3.0}, Case{1000.0, ok, 3.0},
                       Case{1000.5, ok, 2.0}, Case{5000.0, ok, 2.0},
                       Case{349.5, none, nan}, Case{5500.0, none, nan}}) {
    SCOPED_TRACE(c.kelvin);
    EXPECT_EQ(set.evaluate(c.kelvin, cp, h, s).code(), c.status);
    if (std::isnan(c.jumpCp)) {
      EXPECT_TRUE(std::isnan(cp[0]) && std::isnan(h[0]) && std::isnan(s[0]));
    } else {
      EXPECT_EQ(cp[0], c.jumpCp);
    }
    // FLAT is filled whatever JUMP gives.
    EXPECT_EQ(cp[1], 1.0);
    // At 1000 K this is 1 + 500 / 1000 = 1.5, and S/R is ln 1000 - 5, about 1.908.
    expectClose(h[1], 1.0 + 500.0 / c.kelvin);
    expectClose(s[1], std::log(c.kelvin) - 5.0);
  }
}

TEST(SpeciesSet, SelectionFailsWholeAndShortOutputsAreRefused) {
  Database database;
  std::istringstream input(oldFormText);
  ASSERT_TRUE(loadDatabase(input, FileForm::oldForm, database).ok());
  SpeciesSet set;
  ASSERT_TRUE(selectAll(database, set).ok());
  // Names are case-sensitive, so the second one is missing. The first exists, which shows that a
  // partly matched list leaves nothing selected.
  const std::string_view missing[] = {"JUMP", "jump"};
  const Status missed = selectSpecies(database, missing, set);
  EXPECT_EQ(missed.code(), StatusCode::notFound);
  EXPECT_EQ(missed.message(), "no species jump in the database");
  // The set held two species before the call, so a failed selection also discards the earlier
  // contents.
  EXPECT_TRUE(set.empty());
  EXPECT_TRUE(set.evaluate(1000.0, {}, {}, {}).ok());

  ASSERT_TRUE(selectAll(database, set).ok());
  // s is one slot short for two species. The value 7 would reveal any write made before the sizes
  // were checked.
  std::vector<double> cp(2, 7.0), h(2, 7.0), s(1, 7.0);
  EXPECT_EQ(set.evaluate(1000.0, cp, h, s).code(),
            StatusCode::invalidArgument);
  EXPECT_EQ(cp, std::vector<double>(2, 7.0));

  // The set keeps its own copy of the fits.
  database = Database();
  s.resize(2);
  EXPECT_TRUE(set.evaluate(1000.0, cp, h, s).ok());
  EXPECT_EQ(cp[1], 3.0);  // JUMP, second in report order
  SpeciesSet moved = std::move(set);
  EXPECT_EQ(moved.size(), 2u);
  EXPECT_TRUE(set.empty());  // NOLINT: a moved-from set is empty
}

TEST(SpeciesSet, ThreadsEvaluateOneSetAtOnce) {
  Database database;
  std::istringstream input(newFormText);
  ASSERT_TRUE(loadDatabase(input, FileForm::newForm, database).ok());
  SpeciesSet set;
  ASSERT_TRUE(selectAll(database, set).ok());
  const std::size_t n = set.size();
  // One buffer holds Cp/R in its first n slots, H/RT in the next n and S/R in the last n. The
  // status is dropped because some temperatures are uncovered for GAP, which gives NaN.
  auto valuesAt = [&set, n](double kelvin) {
    std::vector<double> values(3 * n);
    const std::span<double> all(values);
    set.evaluate(kelvin, all.first(n), all.subspan(n, n), all.last(n));
    return values;
  };
  std::vector<std::vector<double>> expected;
  // The temperatures run from 200 to 200 + 29 * 199 = 5971 K. These values are computed before any
  // thread starts.
  for (int i = 0; i < 200; ++i) expected.push_back(valuesAt(200.0 + 29.0 * i));
  // Each worker increments only its own element, so no lock is needed, and the counts are read
  // after the joins.
  std::vector<int> mismatches(4, 0);
  std::vector<std::thread> threads;
  for (std::size_t worker = 0; worker < mismatches.size(); ++worker) {
    // worker is captured by value because the loop changes it; the rest is captured by reference
    // and outlives the threads, which are joined below.
    threads.emplace_back([&, worker] {
      for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 200; ++i) {
          const std::vector<double> values = valuesAt(200.0 + 29.0 * i);
          for (std::size_t k = 0; k < values.size(); ++k) {
            const double want = expected[static_cast<std::size_t>(i)][k];
            // Values must agree exactly, as every thread does the same arithmetic. Two NaNs count
            // as equal, for instance for GAP at 1012 K.
            if (values[k] != want && !(std::isnan(values[k]) && std::isnan(want))) {
              ++mismatches[worker];
            }
          }
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

// Every species of the real databases, at temperatures spread over their
// ranges, against the report's evaluation.
TEST(SpeciesSet, MatchesTheTermSumOnTheSharedDatabases) {
  const std::filesystem::path shared = sharedDir();
  if (shared.empty()) GTEST_SKIP() << "../shared is absent";
  for (const auto& [file, form] :
       {std::pair{"gri30-thermo30.dat", FileForm::oldForm},
        std::pair{"llnl-nc7h16-therm.dat", FileForm::oldForm},
        std::pair{"nasa-thermo.inp", FileForm::newForm}}) {
    SCOPED_TRACE(file);
    Database database;
    ThermoDatabase thermo;
    loadBoth(readFile(shared / "data" / file), form, database, thermo);
    std::vector<std::string_view> names;
    for (const Species species : database) names.push_back(species.name());
    SpeciesSet set;
    ASSERT_TRUE(selectAll(database, set).ok());
    // Steps grow with the temperature, from about 7 K at 200 K to several hundred near the end,
    // which gives 127 temperatures.
    for (double kelvin = 200.0; kelvin <= 20000.0; kelvin *= 1.0371) {
      expectSetMatchesRecords(database, thermo, names, set, kelvin);
      // Stops at the first failing temperature, so that one error is not repeated for all that
      // follow.
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace varnel::testing
