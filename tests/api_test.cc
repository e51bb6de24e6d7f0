/*
 * Exercises loading, lookup, evaluation, reports and refitting through the public interface. Many
 * checks use a small old-form text held in memory, whose coefficients are simple enough to work
 * the expected values out by hand; others load sample files from the examples folder or compare
 * with stored reports. A recurring check is that a failure has a defined outcome: a failed load
 * empties the database, while a failed evaluation or refit leaves the caller's result as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"
#include "varnel/varnel.h"

// The public interface, used as a program that links the library would use
// it: only the headers in include/varnel.

namespace varnel::testing {
namespace {

// One species with Cp/R = 1 from 200 to 6000 K and entropy constant -5,
// followed by one whose fit starts at 350 K.
const std::string twoSpecies =
    "THERMO\n   300.000  1000.000  5000.000\n"
    "N2                TEST  N   2               G   200.000  6000.000 1000.00      1\n"
    " 1.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n"
    " 0.00000000E+00-5.00000000E+00 1.00000000E+00 0.00000000E+00 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00 0.00000000E+00-5.00000000E+00                   4\n"
    "ZZ                TEST  C   1HE 2           G   350.000  6000.000 1000.00      1\n"
    " 1.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00    2\n"
    " 0.00000000E+00 0.00000000E+00 1.00000000E+00 0.00000000E+00 0.00000000E+00    3\n"
    " 0.00000000E+00 0.00000000E+00 0.00000000E+00 0.00000000E+00                   4\n"
    "END\n";

// R in J/(mol K), written out here so that the SI results are checked against a value that does
// not come from the library.
constexpr double gasConstantR = 8.314462618;

Database loaded(const std::string& text, FileForm form = FileForm::oldForm) {
  std::istringstream input(text);
  Database database;
  // EXPECT and not ASSERT, because a GoogleTest ASSERT returns without a value and does not
  // compile in a function that returns one.
  EXPECT_TRUE(loadDatabase(input, form, database).ok());
  return database;
}

TEST(Api, FindsWalksAndDescribesSpecies) {
  const Database database = loaded(twoSpecies);
  ASSERT_EQ(database.size(), 2u);
  std::vector<std::string> names;
  for (const Species species : database) names.emplace_back(species.name());
  EXPECT_EQ(names, (std::vector<std::string>{"N2", "ZZ"}));
  // The lookup distinguishes capitals from small letters.
  EXPECT_FALSE(database.find("n2").has_value());

  const std::optional<Species> zz = database.find("ZZ");
  ASSERT_TRUE(zz.has_value());
  ASSERT_EQ(zz->rangeCount(), 2u);
  // The record gives 350, 6000 and 1000 K as its low, high and common temperatures, which become
  // the ranges 350-1000 and 1000-6000.
  EXPECT_EQ(zz->range(0).low, 350.0);
  EXPECT_EQ(zz->range(0).high, 1000.0);
  EXPECT_EQ(zz->range(1).low, 1000.0);
  EXPECT_EQ(zz->range(1).high, 6000.0);
  EXPECT_EQ(zz->range(2).high, 0.0);  // past the end
  ASSERT_EQ(zz->elementCount(), 2u);  // ascending atomic number
  // The record lists C before HE; atomic numbers 2 and 6 put helium first, and the symbol comes
  // back as He although the file has capitals.
  EXPECT_EQ(zz->element(0).symbol, "He");
  EXPECT_EQ(zz->element(0).count, 2);
  EXPECT_EQ(zz->element(1).symbol, "C");
  EXPECT_EQ(zz->element(1).atomicNumber, 6);
  EXPECT_EQ(zz->element(2).count, 0);
}

TEST(Api, EvaluatesInReducedAndSiUnitsAndSaysWhenNoRangeCovers) {
  const Database database = loaded(twoSpecies);
  const Species n2 = *database.find("N2");
  ReducedProperties reduced;
  ASSERT_TRUE(n2.evaluate(298.15, reduced).ok());
  EXPECT_EQ(reduced.cpOverR, 1.0);
  EXPECT_DOUBLE_EQ(reduced.hOverRT, 1.0);  // b1 = 0: H/RT = 1
  // Integrating Cp/(R T) = 1/T gives ln T, so S/R is ln T plus the fit's constant -5.
  EXPECT_DOUBLE_EQ(reduced.sOverR, std::log(298.15) - 5.0);

  Properties si;
  // 1000 K is the bound that both ranges share. Their coefficients are the same, so the result
  // does not depend on which one is used.
  ASSERT_TRUE(n2.evaluate(1000.0, si).ok());
  EXPECT_DOUBLE_EQ(si.cp, gasConstantR);
  EXPECT_DOUBLE_EQ(si.h, gasConstantR * 1000.0);
  EXPECT_DOUBLE_EQ(si.s, gasConstantR * (std::log(1000.0) - 5.0));
  EXPECT_DOUBLE_EQ(si.g, si.h - 1000.0 * si.s);

  const Species zz = *database.find("ZZ");
  EXPECT_FALSE(zz.covers(298.15));
  EXPECT_TRUE(zz.covers(350.0));
  // Marker values: the check on g below shows that a refused evaluation does not write to the
  // result.
  Properties untouched{1, 2, 3, 4};
  const Status uncovered = zz.evaluate(298.15, untouched);
  EXPECT_EQ(uncovered.code(), StatusCode::notCovered);
  EXPECT_EQ(uncovered.message(), "no range covers 298.15 K");
  EXPECT_EQ(untouched.g, 4.0);
  // Half a kelvin above the upper bound is refused too, with no extrapolation.
  EXPECT_FALSE(n2.evaluate(6000.5, reduced).ok());
}

TEST(Api, EvaluatesOnePropertyAtManyTemperaturesAsOneAtATime) {
  const Database database = loaded(twoSpecies);
  const double nan = std::nan("");
  // 298.15 K is covered for N2 but not for ZZ, while 6000.5 K and NaN are covered for neither, so
  // covered and uncovered entries mix in one call.
  const std::vector<double> kelvin = {350.0, 298.15, 1000.0, 6000.5, nan};
  for (const Species species : database) {
    for (const Property property :
         {Property::cp, Property::h, Property::s, Property::g}) {
      SCOPED_TRACE(std::string(species.name()));
      std::vector<double> out(kelvin.size());
      ASSERT_TRUE(evaluateEach(species, property, kelvin, out).ok());
      for (std::size_t i = 0; i < kelvin.size(); ++i) {
        Properties one;
        if (species.evaluate(kelvin[i], one).ok()) {
          EXPECT_EQ(out[i], propertyValue(one, property)) << kelvin[i];
        } else {
          EXPECT_TRUE(std::isnan(out[i])) << kelvin[i];
        }
      }
      // In place, over the temperatures themselves.
      std::vector<double> inPlace = kelvin;
      ASSERT_TRUE(evaluateEach(species, property, inPlace, inPlace).ok());
      for (std::size_t i = 0; i < kelvin.size(); ++i) {
        // NaN compares unequal to itself, so uncovered entries need the second test.
        EXPECT_TRUE(inPlace[i] == out[i] ||
                    (std::isnan(inPlace[i]) && std::isnan(out[i])));
      }
    }
  }
  // Two places for five temperatures: the call is refused and the 7.0 markers remain.
  std::vector<double> shorter(2, 7.0);
  EXPECT_EQ(evaluateEach(*database.find("N2"), Property::cp, kelvin, shorter)
                .code(),
            StatusCode::invalidArgument);
  EXPECT_EQ(shorter, std::vector<double>(2, 7.0));
}

TEST(Api, GivesTheFitAndTheRecordsFieldsOfBothForms) {
  Database old = loaded(twoSpecies);
  const Species n2 = *old.find("N2");
  EXPECT_EQ(n2.phase(), 0);
  EXPECT_EQ(n2.remark(), "TEST");
  EXPECT_EQ(n2.referenceCode(), "");
  EXPECT_EQ(n2.molecularWeight(), 0.0);
  // The record writes the upper range's seven numbers first, but ranges are indexed by rising
  // temperature, so they are at index 1. Its seventh number, -5, is b2.
  const FitRange upper = n2.fit(1);  // the file's first coefficient line
  EXPECT_EQ(upper.low, 1000.0);
  EXPECT_EQ(upper.high, 6000.0);
  ASSERT_EQ(upper.termCount, 5);
  // Five terms use powers 0 to 4 of T; the three places after them stay 0.
  EXPECT_EQ(upper.exponents, (std::array<double, 8>{0, 1, 2, 3, 4, 0, 0, 0}));
  EXPECT_EQ(upper.coefficients[0], 1.0);
  EXPECT_EQ(upper.b2, -5.0);
  EXPECT_EQ(n2.fit(2).termCount, 0);  // past the end
  EXPECT_EQ(n2.fit(2).high, 0.0);

  Database air;
  ASSERT_TRUE(loadDatabase((examplesDir() / "air-sample.inp").string(),
                         FileForm::newForm, air).ok());
  const Species co = *air.find("CO");
  EXPECT_EQ(co.remark(), "Carbon monoxide, sample fit");
  EXPECT_EQ(co.referenceCode(), "VNL26");
  EXPECT_EQ(co.molecularWeight(), 28.0101);
  ASSERT_EQ(co.rangeCount(), 3u);
  const FitRange last = co.fit(2);
  EXPECT_EQ(last.low, 6000.0);
  EXPECT_EQ(last.high, 20000.0);
  ASSERT_EQ(last.termCount, 7);
  EXPECT_EQ(last.exponents, (std::array<double, 8>{-2, -1, 0, 1, 2, 3, 4, 0}));
  EXPECT_EQ(last.coefficients[0], -7.100338489e+05);
  EXPECT_EQ(last.coefficients[6], 1.099470034e-20);
  EXPECT_EQ(last.b1, -1.558124603e+04);
  EXPECT_EQ(last.b2, -3.273060175e+00);
  EXPECT_EQ(last.h298MinusH0, 8670.0);
}

TEST(Api, FailedLoadsLeaveAnEmptyDatabase) {
  Database database = loaded(twoSpecies);
  // The database holds two species before this call, so being empty afterwards shows that the
  // failure cleared it.
  EXPECT_FALSE(loadDatabase("/no/such/file.dat", FileForm::oldForm, database).ok());
  EXPECT_TRUE(database.empty());
  EXPECT_EQ(database.begin(), database.end());

  // The first 200 characters are 7 + 31 + 81 + 81: the THERMO line, the bounds and two of the four
  // lines of N2.
  const std::vector<std::string> unreadable = {"no header here\n",
                                               twoSpecies.substr(0, 200)};
  for (const std::string& text : unreadable) {
    database = loaded(twoSpecies);
    std::istringstream input(text);
    EXPECT_FALSE(loadDatabase(input, FileForm::oldForm, database).ok());
    EXPECT_TRUE(database.empty());
  }
}

TEST(Api, AFailedLoadSaysWhy) {
  TemporaryFolder folder;
  struct Case {
    const char* label;
    std::string path;
    StatusCode status;
    int systemError;
  };
  // A new-form record of one interval whose term count (column 23) is 9.
  const std::string nineTerms =
      "THERMO\n    200.00   1000.00   6000.00  20000.\nCO\n 1\n" +
      std::string("    200.000   1000.000") + "9\n 1.0\n 0.0\n";
  writeFile(folder.path() / "nine.inp", nineTerms);
  writeFile(folder.path() / "cut.dat", twoSpecies.substr(0, 200));
  writeFile(folder.path() / "bare.dat", "THERMO\n");
  writeFile(folder.path() / "none.dat", "no header here\n");
  // The last value is the errno when the file cannot be opened, and 0 when reading its contents
  // failed.
  const Case cases[] = {
      {"missing", (folder.path() / "absent.dat").string(),
       StatusCode::cannotOpen, ENOENT},
      {"a directory", folder.path().string(), StatusCode::cannotOpen, EISDIR},
      {"no THERMO line", (folder.path() / "none.dat").string(),
       StatusCode::noThermoLine, 0},
      {"nothing after THERMO", (folder.path() / "bare.dat").string(),
       StatusCode::noBoundsLine, 0},
      {"ends inside a record", (folder.path() / "cut.dat").string(),
       StatusCode::endsInsideRecord, 0},
      {"nine terms", (folder.path() / "nine.inp").string(),
       StatusCode::tooManyTerms, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Database database;
    // Of these files only nine.inp has that ending, so it alone is read as the new form.
    const FileForm form = c.path.ends_with(".inp") ? FileForm::newForm
                                                   : FileForm::oldForm;
    const Status result = loadDatabase(c.path, form, database);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.code(), c.status);
    EXPECT_EQ(result.systemError(), c.systemError);
    EXPECT_EQ(result.message(), statusText(c.status));
    // Without this, the comparison above would also pass if both texts were empty.
    EXPECT_STRNE(statusText(result.code()), "");
    EXPECT_TRUE(database.empty());
  }
  Database database;
  std::istringstream input(twoSpecies);
  const Status result = loadDatabase(input, FileForm::oldForm, database);
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.code(), StatusCode::ok);
  EXPECT_EQ(result.systemError(), 0);
  EXPECT_EQ(result.message(), "");
}

TEST(Api, ReportStopsAtTheFirstSpeciesWithoutARangeAt298K) {
  std::ostringstream report;
  EXPECT_FALSE(writeListReport(report, loaded(twoSpecies)).ok());
  const std::string text = report.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);  // header and N2
  // By hand: 8.314 x 298.15 / 1000 = 2.48 kJ/mol, 8.314 x (ln 298.15 - 5) = 5.80 J/(mol K), and Cp
  // = R = 8.31.
  EXPECT_NE(text.find(" N2            2.48     5.80     8.31"), std::string::npos);
  std::string stoppedAt = "before";
  std::ostringstream again;
  EXPECT_FALSE(writeListReport(again, loaded(twoSpecies), stoppedAt).ok());
  EXPECT_EQ(stoppedAt, "ZZ");

  // No species at all is a success and leaves the three header lines.
  std::ostringstream empty;
  EXPECT_TRUE(writeListReport(empty, Database()).ok());
  const std::string header = empty.str();
  EXPECT_EQ(std::count(header.begin(), header.end(), '\n'), 3);
}

TEST(Api, ReportsOfTheExamplesMatchTheToolsFiles) {
  struct Case {
    const char* input;
    FileForm form;
    const char* expected;
  };
  for (const Case& c : {Case{"combustion-sample.dat", FileForm::oldForm,
                             "combustion-sample.lst"},
                        Case{"air-sample.inp", FileForm::newForm,
                             "air-sample.lst"}}) {
    SCOPED_TRACE(c.input);
    Database database;
    ASSERT_TRUE(loadDatabase((examplesDir() / c.input).string(), c.form,
                           database).ok());
    std::ostringstream report;
    EXPECT_TRUE(writeListReport(report, database).ok());
    // The whole text is compared, so a changed blank or digit fails.
    EXPECT_EQ(report.str(),
              readFile(std::filesystem::path(VARNEL_EXPECTED_DIR) / c.expected));
  }
}

TEST(Api, RefitsASpeciesToTwoSevenCoefficientRangesAndSaysWhyNot) {
  Database database;
  ASSERT_TRUE(loadDatabase((examplesDir() / "air-sample.inp").string(),
                         FileForm::newForm, database).ok());
  const Species co = *database.find("CO");  // 200-20000 K, three ranges
  Refit result;
  ASSERT_TRUE(refit(co, RefitOptions(), result).ok());
  EXPECT_EQ(result.lower.low, 200.0);
  EXPECT_EQ(result.lower.high, 1000.0);
  EXPECT_EQ(result.upper.low, 1000.0);
  EXPECT_EQ(result.upper.high, 6000.0);
  // The count matches one sample per kelvin from 200 to 6000, both ends counted: 6000 - 200 + 1 =
  // 5801.
  EXPECT_EQ(result.sampleCount, 5801u);
  EXPECT_LT(result.maxCpError, 0.05);

  // a1..a7 in order: the lower range's H/RT and S/R are CO's at 298.15 K.
  const std::array<double, 7>& a = result.lower.a;
  const double t = 298.15;
  ReducedProperties source;
  ASSERT_TRUE(co.evaluate(t, source).ok());
  // Cp/R is a1 + a2 T + ... + a5 T^4. Integrating gives the divisors 2 to 5 in H/RT, with a6/T
  // added; S/R integrates Cp/(R T), hence ln T, the divisors 2 to 4 and a7.
  EXPECT_NEAR(a[0] + a[1] * t / 2 + a[2] * t * t / 3 + a[3] * t * t * t / 4 +
                  a[4] * t * t * t * t / 5 + a[5] / t,
              source.hOverRT, 1e-9);
  EXPECT_NEAR(a[0] * std::log(t) + a[1] * t + a[2] * t * t / 2 +
                  a[3] * t * t * t / 3 + a[4] * t * t * t * t / 4 + a[6],
              source.sOverR, 1e-9);

  RefitOptions tooLow;
  tooLow.highestTemperature = 150.0;
  // A marker that must survive the failed refit.
  result.sampleCount = 7;
  RefitStatus why;
  const Status status = refit(co, tooLow, result, &why);
  EXPECT_EQ(status.code(), StatusCode::refitFailed);
  EXPECT_EQ(why.problem, RefitProblem::emptyTarget);
  EXPECT_EQ(why.from, 200.0);
  EXPECT_EQ(result.sampleCount, 7u);
  EXPECT_EQ(status.message(),
            "no temperatures to fit: its fit starts at 200 K and is refitted "
            "up to 150 K");
  // The 150 K limit is still set, so invalidArgument instead of refitFailed shows that the digits
  // are refused first.
  tooLow.significantDigits = 18;
  EXPECT_EQ(refit(co, tooLow, result).code(), StatusCode::invalidArgument);
}

}  // namespace
}  // namespace varnel::testing
