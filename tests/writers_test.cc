/*
 * Checks that species records survive being written in the old, new and YAML forms, and that the
 * threaded runners beneath the writer keep their promises. Most writer tests follow one path:
 * fixed-column text is built, read into a database, written for a target, then read back or
 * compared as text, with a WriteSummary telling what was left out and why. A species left out is
 * not an error, so writeThermo still returns 0 and a test has to look at the summary as well. The
 * last two tests drive the chunk runners directly with counting callbacks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "readers/thermo_reader.h"
#include "thermo/thermo_database.h"
#include "writers/chunk_pipeline.h"
#include "writers/conversion_rules.h"
#include "writers/parallel_chunks.h"
#include "writers/record_comparison.h"
#include "writers/thermo_writer.h"

namespace varnel {
namespace {

// Two old-form species; O2's second coefficient has a Fortran exponent and
// its third blanks inside.
// clang-format off
const std::string oldFile =
    "THERMO ALL\n"
    "   300.000  1000.000  5000.000\n"
    "O2                TPIS89O   2               G   200.000  3500.000  1000.000    1\n"
    " 3.28253784E+00  1.48308754-03-7.5796  69E-07 2.09470555E-10-2.16717794E-14    2\n"
    "-1.08845772E+03 5.45323129E+00 3.78245636E+00-2.99673416E-03 9.84730201E-06    3\n"
    "-9.68129509E-09 3.24372837E-12-1.06394356E+03 3.65767573E+00                   4\n"
    "CH4               L 8/88C   1H   4          G   200.000  3500.000  1000.000    1\n"
    " 7.48514950E-02 1.33909467E-02-5.73285809E-06 1.22292535E-09-1.01815230E-13    2\n"
    "-9.46834459E+03 1.84373180E+01 5.14987613E+00-1.36709788E-02 4.91800599E-05    3\n"
    "-4.84743026E-08 1.66693956E-11-1.02466476E+04-4.64130376E+00                   4\n"
    "END\n";
// clang-format on

// New-form lines for the species below: a name line, a data line, and for
// each interval its bounds line and two coefficient lines.
const std::string newHead =
    "thermo\n"
    "    200.00   1000.00   6000.00  20000.00   9/09/04\n";
// The name is padded to 18 columns so that the remark starts in column 19; a longer name would be
// cut there. The interval count goes into the data line as given and is not checked against
// intervalLines, so a caller must pass the number of interval blocks it appends.
std::string newRecord(const std::string& name, int intervals,
                      const std::string& intervalLines) {
  std::string record = name;
  record.resize(18, ' ');
  record += "test remark\n ";
  record += std::to_string(intervals);
  record +=
      " g 5/97 AR  1.00    0.00    0.00    0.00    0.00 0   39.9480000"
      "          0.000\n";
  record += intervalLines;
  return record;
}
// Follows the 22 columns of the two bounds directly: seven terms, then their exponents from -2 to
// 4.
const std::string polynomialExponents =
    "7 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         6197.428";
// Only the coefficient of T^-2 varies. The one of T^-1 is zero, so with a zero aMinus2 the fit
// uses T^0 to T^4 alone, which the old form can hold; with a nonzero one it cannot be written
// there exactly. aMinus2 must fill its 16 columns, or the four coefficients after it shift.
std::string interval(const std::string& bounds, const std::string& aMinus2) {
  return bounds + polynomialExponents + "\n" + aMinus2 +
         " 0.000000000D+00 2.500000000D+00 1.000000000D-04 0.000000000D+00\n"
         " 0.000000000D+00 0.000000000D+00 0.000000000D+00-7.453750000D+02"
         " 4.379674910D+00\n";
}
const std::string low = "    200.000   1000.000";
const std::string high = "   1000.000   6000.000";
const std::string top = "   6000.000  20000.000";
const std::string zero = " 0.000000000D+00";
const std::string nonzero = " 1.000000000D+03";

// A failed read is reported but does not stop the test, so the database returned may then be empty
// or partial.
ThermoDatabase read(const std::string& text, FileForm form) {
  ThermoDatabase database;
  std::istringstream input(text);
  const StatusCode status = readThermoStream(database, input, form);
  EXPECT_EQ(status, StatusCode::ok) << text;
  return database;
}

// The pointers lead into the database, so it has to outlive them and stay unchanged while they are
// used. Their order is that in which the species are iterated, not that of the file read.
std::vector<const SpeciesRecord*> recordsOf(const ThermoDatabase& database) {
  std::vector<const SpeciesRecord*> records;
  for (const auto& [name, record] : database.species)
    records.push_back(&record);
  return records;
}

// Returning 0 is expected even when species are left out; the caller learns of those from summary.
std::string write(const ThermoDatabase& database, FileForm form,
                  TargetForm target, WriteSummary& summary) {
  WriteSource source{form, database.intervalBounds, database.headerNote};
  std::ostringstream out;
  EXPECT_EQ(writeThermo(out, recordsOf(database), source, target, summary), 0);
  return out.str();
}

// Reading what was written gives the same records, bit for bit, and
// writing those again gives the same bytes.
void expectRoundTrip(const std::string& file, FileForm form, TargetForm target,
                     FileForm targetForm, Agreement agreement) {
  // targetForm must be the file form that target produces, since the text is read back with it. A
  // failed ASSERT in here leaves only this helper, not the test that called it.
  const ThermoDatabase source = read(file, form);
  WriteSummary summary;
  const std::string written = write(source, form, target, summary);
  // front() is evaluated only when the expectation fails, which is when leftOut has an element.
  EXPECT_TRUE(summary.leftOut.empty()) << summary.leftOut.front().message;
  const ThermoDatabase back = read(written, targetForm);
  // With equal counts, finding each source name in the copy also proves that the copy has no
  // species of its own.
  ASSERT_EQ(back.speciesCount(), source.speciesCount()) << written;
  for (const auto& [name, record] : source.species) {
    const SpeciesRecord* copy = back.species.lookup(name);
    ASSERT_NE(copy, nullptr) << name;
    std::string difference;
    EXPECT_TRUE(recordsAgree(*copy, record, agreement, &difference))
        << name << ": " << difference << "\n"
        << written;
  }
  WriteSummary again;
  // The first writing may change the layout of the source, so it is not compared with the source
  // text; the second has nothing left to change.
  EXPECT_EQ(write(back, targetForm, target, again), written);
}

// The new-form species hold what the old form cannot: Ar has a T^-2 term in its upper interval and
// Ar+ has three intervals. The crossing from old to new is held to Agreement::fit only, while
// writing in the same form must keep the whole record.
TEST(Writers, RoundTripsAndFixedPoints) {
  const std::string newFile =
      newHead +
      newRecord("Ar", 2, interval(low, zero) + interval(high, nonzero)) +
      newRecord(
          "Ar+", 3,
          interval(low, zero) + interval(high, zero) + interval(top, zero)) +
      "END\n";
  expectRoundTrip(oldFile, FileForm::oldForm, TargetForm::oldForm,
                  FileForm::oldForm, Agreement::wholeRecord);
  expectRoundTrip(newFile, FileForm::newForm, TargetForm::newForm,
                  FileForm::newForm, Agreement::wholeRecord);
  expectRoundTrip(oldFile, FileForm::oldForm, TargetForm::newForm,
                  FileForm::newForm, Agreement::fit);
}

TEST(Writers, OldFormLinesAreCanonical) {
  WriteSummary summary;
  // The temporary database lives until write returns, which covers the record pointers taken
  // inside it.
  const std::string written =
      write(read(oldFile, FileForm::oldForm), FileForm::oldForm,
            TargetForm::oldForm, summary);
  // Only the header stands before CH4, so CH4 is written ahead of O2 although the file gives O2
  // first.
  EXPECT_EQ(written.substr(0, written.find("CH4")),
            "THERMO ALL\n"
            "   300.000  1000.000  5000.000\n");
  // The odd fields of oldFile come out regular: 1.48308754-03 gains its E, and the two blanks in
  // -7.5796  69E-07 are read as zeros, giving -7.57960069E-07. The common temperature moves into
  // columns 66 to 73, directly against the high bound.
  EXPECT_NE(
      written.find("O2                TPIS89O   2               G   200.000  "
                   "3500.0001000.000      1\n"
                   " 3.28253784E+00 1.48308754E-03-7.57960069E-07 "
                   "2.09470555E-10-2.16717794E-14    2\n"),
      std::string::npos)
      << written;
}

// One new-form species to be written in the old form. intervalCount must equal the number of
// blocks in intervals, and reason is compared with the text of omissionCode.
struct NewToOld {
  const char* what;
  std::string intervals;
  int intervalCount;
  const char* reason;  // "" when written
};

TEST(Writers, NewFormToOldOnlyWhereExact) {
  // An old-form record has two halves that meet at a common temperature. One range can fill both,
  // but three cannot fit, and ranges of 200 to 1000 K and 6000 to 20000 K leave a gap that no
  // common temperature describes.
  const NewToOld cases[] = {
      {"two ranges on T^0..T^4", interval(low, zero) + interval(high, zero), 2,
       ""},
      {"one range, written as both halves", interval(low, zero), 1, ""},
      {"a T^-2 term", interval(low, zero) + interval(high, nonzero), 2,
       "needs-refit"},
      {"three ranges",
       interval(low, zero) + interval(high, zero) + interval(top, zero), 3,
       "needs-refit"},
      {"ranges that do not meet", interval(low, zero) + interval(top, zero), 2,
       "ranges-not-contiguous"},
      {"a low bound read as 270 K",
       interval("    300.000   1000.000", zero) + interval(high, zero), 2,
       "not-exact"},
  };
  for (const NewToOld& c : cases) {
    const ThermoDatabase source =
        read(newHead + newRecord("Ar", c.intervalCount, c.intervals) + "END\n",
             FileForm::newForm);
    WriteSummary summary;
    const std::string written =
        write(source, FileForm::newForm, TargetForm::oldForm, summary);
    if (*c.reason == '\0') {
      EXPECT_TRUE(summary.leftOut.empty()) << c.what;
      const ThermoDatabase back = read(written, FileForm::oldForm);
      const SpeciesRecord* ar = back.species.lookup("Ar");
      ASSERT_NE(ar, nullptr) << c.what;
      const SpeciesRecord& original = *source.species.lookup("Ar");
      // Every temperature evaluates as before.
      for (const double t : {200.0, 298.15, 999.0, 1000.0}) {
        // Index 0 holds the values of the original and index 1 those of the record read back. They
        // are compared exactly, without a tolerance, at the low bound, inside the range and on
        // both sides of the switch at 1000 K.
        double h[2], s[2], cp[2];
        ASSERT_EQ(evaluateThermo(original, t, h[0], s[0], cp[0]), 0);
        ASSERT_EQ(evaluateThermo(*ar, t, h[1], s[1], cp[1]), 0) << c.what;
        EXPECT_EQ(h[0], h[1]) << c.what << " " << t;
        EXPECT_EQ(s[0], s[1]) << c.what << " " << t;
        EXPECT_EQ(cp[0], cp[1]) << c.what << " " << t;
      }
    } else {
      ASSERT_EQ(summary.leftOut.size(), 1u) << c.what;
      EXPECT_STREQ(omissionCode(summary.leftOut[0].reason), c.reason)
          << c.what << ": " << summary.leftOut[0].message;
      // With its only species left out the file is still complete: a header with the first three
      // of newHead's four bounds, then END.
      EXPECT_EQ(written, "THERMO ALL\n   200.000  1000.000  6000.000\nEND\n");
    }
  }
}

TEST(Writers, NamesAndCompositionsTheColumnsCannotHold) {
  // The record is copied because the database is a temporary that is gone after this statement; a
  // pointer from lookup would dangle.
  SpeciesRecord record = *read(oldFile, FileForm::oldForm).species.lookup("O2");
  struct Case {
    std::string name;
    TargetForm target;
    const char* reason;
  };
  // The length cases stand on either side of each limit: 18 characters fit the old form and 19 do
  // not, 15 fit the new form and 16 do not. A blank inside a name is refused only by the old form,
  // and endo, which begins with the letters of the END line, by the new one.
  const Case cases[] = {
      {"ABCDEFGHIJKLMNOPQR", TargetForm::oldForm, ""},
      {"ABCDEFGHIJKLMNOPQRS", TargetForm::oldForm, "name-too-long"},
      {"ABCDEFGHIJKLMNO", TargetForm::newForm, ""},
      {"ABCDEFGHIJKLMNOP", TargetForm::newForm, "name-too-long"},
      {"C2H4 OXIDE", TargetForm::oldForm, "name-not-writable"},
      {"C2H4 OXIDE", TargetForm::newForm, ""},
      {"endo", TargetForm::newForm, "name-not-writable"},
      {"!O2", TargetForm::oldForm, "name-not-writable"},
      {"ENDO", TargetForm::yaml, ""},
  };
  for (const Case& c : cases) {
    record.name = c.name;
    SpeciesRecord converted;
    std::array<bool, derivedValueCount> derived{};
    const auto omitted =
        convertSpecies(record, FileForm::oldForm, c.target, converted, derived);
    // The std::string on the right makes this a comparison of contents; two char pointers would be
    // compared by address.
    EXPECT_EQ(omitted ? omissionCode(omitted->reason) : "",
              std::string(c.reason))
        << c.name;
  }
  record.name = "O2";
  // Emptied first, so that the 1000 atoms of element 8 are the whole composition. The old form
  // gives a count three columns, as in "O   2", so 1000 is one too many; the new form accepts the
  // same record below.
  record.composition = {};
  addElement(record.composition, 8, 1000);
  SpeciesRecord converted;
  std::array<bool, derivedValueCount> derived{};
  const auto omitted = convertSpecies(record, FileForm::oldForm,
                                      TargetForm::oldForm, converted, derived);
  ASSERT_TRUE(omitted);
  EXPECT_EQ(omitted->reason, OmissionReason::atomCountTooLarge);
  EXPECT_FALSE(convertSpecies(record, FileForm::oldForm, TargetForm::newForm,
                              converted, derived));
}

// O2 of oldFile with the bounds written in columns 46-73 (low, high,
// common); upper and lower, when given, replace a half's seven
// coefficients (a1..a7, 15 columns each).
std::string o2With(const std::string& bounds, const std::string& upper = "",
                   const std::string& lower = "") {
  // Each line is 80 columns and a newline, so the four lines start at offsets 0, 81, 162 and 243.
  // The replacements overwrite as many characters as they bring, which keeps later columns in
  // place, provided that bounds has 28 characters and each half 105. CH4 is dropped, leaving O2 as
  // the only species.
  const std::size_t start = oldFile.find("O2 ");
  std::string record = oldFile.substr(start, 4 * 81);
  record.replace(45, bounds.size(), bounds);
  const auto put = [&record](std::size_t offset, const std::string& text) {
    record.replace(offset, text.size(), text);
  };
  // The upper half: line 2 columns 1-75, line 3 columns 1-30; the lower
  // half: line 3 columns 31-75, line 4 columns 1-60.
  if (!upper.empty()) {
    put(81, upper.substr(0, 75));
    put(162, upper.substr(75));
  }
  if (!lower.empty()) {
    put(192, lower.substr(0, 45));
    put(243, lower.substr(45));
  }
  return oldFile.substr(0, oldFile.find("O2 ")) + record + "END\n";
}

std::string sevenTimes(const std::string& field) {
  std::string fields;
  for (int i = 0; i < 7; ++i) fields += field;
  return fields;
}

// A range of no width that holds a second, distinct fit, and a range that
// descends, are what the checker calls bad-range: left out, with its
// words, for every target and with a refit. A half of no width that holds
// zeros or the other half's fit writes a fit of one range: kept as it
// stands in both forms, one range in YAML.
TEST(Writers, RangesTheCheckerCallsBadAreLeftOutAndOneRangeIsOneRange) {
  const std::string zeros = sevenTimes(" 0.00000000E+00");
  // The coefficients O2 already has in its lower half. Given as the upper half, they make both
  // halves the same fit.
  const std::string lowerOfO2 =
      " 3.78245636E+00-2.99673416E-03 9.84730201E-06-9.68129509E-09"
      " 3.24372837E-12-1.06394356E+03 3.65767573E+00";
  struct Case {
    const char* what;
    std::string file;
    FileForm form;
    const char* message;  // "" for a fit of one range
    const char* yamlRanges;
  };
  // The old-form bounds are low, high and common, so 200, 1000, 1000 gives a lower range of 200 to
  // 1000 K and an upper one of no width, which still holds O2's own upper fit. With 2000, 3500,
  // 1000 the lower range runs down from 2000 to 1000 K. With 200, 3500, 200 it is the lower half
  // that has no width.
  const Case cases[] = {
      {"a second, distinct fit in an upper half of no width",
       o2With("   200.000  1000.0001000.000"), FileForm::oldForm,
       "range 2 runs from 1000 to 1000 K: its low bound is not below its "
       "high bound, and it holds a second, distinct fit (the other half of a "
       "fit of one range holds zeros or the same fit)",
       ""},
      {"a lower range that descends", o2With("  2000.000  3500.0001000.000"),
       FileForm::oldForm,
       "range 1 runs from 2000 to 1000 K: its low bound is not below its high "
       "bound",
       ""},
      {"a new-form interval that descends",
       newHead + newRecord("Ar", 1, interval("   1000.000    200.000", zero)) +
           "END\n",
       FileForm::newForm,
       "range 1 runs from 1000 to 200 K: its low bound is not below its high "
       "bound",
       ""},
      {"a new-form interval of no width with a fit of its own",
       newHead +
           newRecord("Ar", 2,
                     interval(low, zero) +
                         interval("   1000.000   1000.000", nonzero)) +
           "END\n",
       FileForm::newForm,
       "range 2 runs from 1000 to 1000 K: its low bound is not below its "
       "high bound, and it holds a second, distinct fit (the other half of a "
       "fit of one range holds zeros or the same fit)",
       ""},
      {"one range, the upper half of zeros",
       o2With("   273.150   600.000 600.000", zeros), FileForm::oldForm, "",
       "[273.15, 600.0]"},
      {"one range, both halves the same",
       o2With("   200.000   600.000 600.000", lowerOfO2), FileForm::oldForm,
       "", "[200.0, 600.0]"},
      {"one range, the lower half of zeros",
       o2With("   200.000  3500.000 200.000", "", zeros), FileForm::oldForm, "",
       "[200.0, 3500.0]"},
  };
  RefitPolicy refit;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ThermoDatabase source = read(c.file, c.form);
    ASSERT_EQ(source.speciesCount(), 1u);
    const WriteSource from{c.form, source.intervalBounds, source.headerNote};
    for (const TargetForm target :
         {TargetForm::oldForm, TargetForm::newForm, TargetForm::yaml}) {
      for (const RefitPolicy* policy : {static_cast<RefitPolicy*>(nullptr),
                                        &refit}) {
        // The refit is tried for the old form alone, so each case is written four times: once for
        // each target without a policy and once more with one.
        if (policy != nullptr && target != TargetForm::oldForm) continue;
        WriteSummary summary;
        std::ostringstream out;
        ASSERT_EQ(writeThermo(out, recordsOf(source), from, target, summary,
                              policy),
                  0);
        if (*c.message != '\0') {
          ASSERT_EQ(summary.leftOut.size(), 1u) << out.str();
          EXPECT_EQ(summary.leftOut[0].reason, OmissionReason::badRange);
          EXPECT_EQ(summary.leftOut[0].message, c.message);
          EXPECT_EQ(summary.written, 0u);
          // A range that is bad is not repaired by fitting it again: no refit is recorded even
          // when a policy was passed.
          EXPECT_TRUE(summary.refits.empty());
          continue;
        }
        EXPECT_TRUE(summary.leftOut.empty()) << summary.leftOut[0].message;
        EXPECT_EQ(summary.written, 1u);
        if (target != TargetForm::yaml) continue;
        const std::string yaml = out.str();
        EXPECT_NE(yaml.find(std::string("temperature-ranges: ") +
                            c.yamlRanges + "\n    data:\n      - ["),
                  std::string::npos)
            << yaml;
        // The first row after data: is also the last in the text, so there is one row of
        // coefficients and the half without width has not become a second range.
        EXPECT_EQ(yaml.find("      - [", yaml.find("data:")),
                  yaml.rfind("      - ["))
            << yaml;
      }
    }
    if (*c.message == '\0') {
      // Both halves as they stand, bit for bit.
      expectRoundTrip(c.file, FileForm::oldForm, TargetForm::oldForm,
                      FileForm::oldForm, Agreement::wholeRecord);
      expectRoundTrip(c.file, FileForm::oldForm, TargetForm::newForm,
                      FileForm::newForm, Agreement::fit);
    }
  }
}

// Records written in chunks on threads: the same text and summary as on one
// thread, whatever the number of threads, with species left out and values
// derived scattered through the chunks.
TEST(Writers, ChunkedWritingMatchesOneThread) {
  // 3000 old-form species; every seventh name (17 characters) is too long
  // for the new form.
  std::string oldMany = "THERMO ALL\n   300.000  1000.000  5000.000\n";
  const std::string oldRecord = oldFile.substr(oldFile.find("O2 "));
  const std::string o2Record = oldRecord.substr(0, 4 * 81);
  // Numbers are padded to four digits; i stays below 3000, so 4 - digits.size() cannot wrap. For i
  // = 7 the name is O2_long_name_0007, 17 characters: within the 18 of the old form but over the
  // 15 of the new. The padded name replaces the first 18 columns and leaves the rest of the record
  // in place.
  for (int i = 0; i < 3000; ++i) {
    std::string digits = std::to_string(i);
    digits.insert(0, 4 - digits.size(), '0');
    std::string name = (i % 7 == 0 ? "O2_long_name_" : "O2_") + digits;
    name.resize(18, ' ');
    oldMany += name + o2Record.substr(18);
  }
  oldMany += "END\n";
  // 3000 new-form species; every third has three intervals, which the old
  // form cannot hold; the others are of its shape.
  std::string newMany = newHead;
  for (int i = 0; i < 3000; ++i) {
    const std::string name = "Ar" + std::to_string(i);
    newMany += i % 3 == 0
                   ? newRecord(name, 3,
                               interval(low, zero) + interval(high, zero) +
                                   interval(top, zero))
                   : newRecord(name, 2,
                               interval(low, zero) + interval(high, zero));
  }
  newMany += "END\n";

  struct Case {
    const std::string* file;
    FileForm form;
    TargetForm target;
    bool leavesOut;
  };
  const Case cases[] = {
      {&oldMany, FileForm::oldForm, TargetForm::oldForm, false},
      {&oldMany, FileForm::oldForm, TargetForm::newForm, true},
      {&newMany, FileForm::newForm, TargetForm::newForm, false},
      {&newMany, FileForm::newForm, TargetForm::oldForm, true},
  };
  for (const Case& c : cases) {
    const ThermoDatabase database = read(*c.file, c.form);
    // Also proves that the generated names are distinct and that each record was read, so the
    // chunks really have 3000 species to share.
    ASSERT_EQ(database.speciesCount(), 3000u);
    const WriteSource source{c.form, database.intervalBounds,
                             database.headerNote};
    auto writeOn = [&](unsigned jobs, WriteSummary& summary) {
      std::ostringstream out;
      EXPECT_EQ(writeThermo(out, recordsOf(database), source, c.target,
                            summary, nullptr, jobs),
                0);
      return out.str();
    };
    WriteSummary one;
    const std::string text = writeOn(1, one);
    // Guards against a comparison of two files without species, which would pass for any number of
    // threads.
    EXPECT_GT(one.written, 0u);
    EXPECT_EQ(!one.leftOut.empty(), c.leavesOut);
    for (const unsigned jobs : {2u, 3u, 8u}) {
      WriteSummary many;
      EXPECT_EQ(writeOn(jobs, many), text) << jobs;
      EXPECT_EQ(many.written, one.written);
      EXPECT_EQ(many.derived, one.derived);
      // Must hold before the loop indexes both lists. The entries are compared by position, so
      // what the chunks left out has to be joined in chunk order, not in the order in which
      // threads finish.
      ASSERT_EQ(many.leftOut.size(), one.leftOut.size());
      for (std::size_t i = 0; i < one.leftOut.size(); ++i) {
        EXPECT_EQ(many.leftOut[i].species, one.leftOut[i].species);
        EXPECT_EQ(many.leftOut[i].reason, one.leftOut[i].reason);
        EXPECT_EQ(many.leftOut[i].message, one.leftOut[i].message);
      }
    }
  }
}

TEST(ParallelChunks, EachChunkOnceAndAThrowBecomesAStatus) {
  for (const unsigned jobs : {0u, 1u, 3u, 64u}) {
    // A plain int for each chunk is enough without a lock, because a chunk that runs once is the
    // only one to touch its element.
    std::vector<int> calls(100, 0);
    EXPECT_EQ(runChunks(calls.size(), jobs,
                        [&calls](std::size_t chunk) { ++calls[chunk]; }),
              0);
    EXPECT_EQ(calls, std::vector<int>(100, 1)) << jobs;
    // Shared by all chunks, which may run on different threads, so it has to be atomic.
    std::atomic<int> done{0};
    EXPECT_EQ(runChunks(10, jobs,
                        [&done](std::size_t chunk) {
                          if (chunk == 7) throw std::bad_alloc();
                          ++done;
                        }),
              -1);
    // Chunk 7 throws before it counts, so at most 9 of the 10 are counted. Fewer are allowed, as
    // chunks not yet begun need not run after a throw.
    EXPECT_LE(done.load(), 9);
  }
  EXPECT_EQ(runChunks(0, 4, [](std::size_t) { FAIL(); }), 0);
  EXPECT_GE(defaultJobs(), 1u);
  EXPECT_LE(defaultJobs(), maxDefaultJobs);
}

// Every chunk is made once and taken in order from the slot it was made
// in, which is not made again before it is taken; take's stop and a
// make's throw come back as statuses, with no chunk taken after either.
TEST(ChunkPipeline, TakesEachChunkInOrderFromItsSlot) {
  for (const unsigned jobs : {0u, 1u, 2u, 5u}) {
    for (const std::size_t slots : {1u, 3u, 10u}) {
      SCOPED_TRACE(std::to_string(jobs) + " jobs, " + std::to_string(slots) +
                   " slots");
      constexpr std::size_t chunks = 200;
      // Chunks are numbered 0 to 199, so the value 200 marks an empty slot.
      std::vector<std::size_t> inSlot(slots, chunks);  // the chunk made in it
      std::vector<int> made(chunks, 0);
      std::vector<std::size_t> taken;
      std::atomic<bool> clash{false};
      // With 3 slots, chunk 4 goes to slot 1 and may be made only once chunk 1 has been taken from
      // it. A breach is noted in an atomic flag, as several threads may be making chunks at once,
      // and is checked after the run.
      const auto make = [&](unsigned, std::size_t chunk, std::size_t slot) {
        if (slot != chunk % slots || inSlot[slot] != chunks) clash = true;
        inSlot[slot] = chunk;
        ++made[chunk];
      };
      // Empties the slot for the chunk that comes next in it. taken is an ordinary vector without
      // a lock, so this relies on takes not overlapping.
      const auto take = [&](std::size_t chunk, std::size_t slot) {
        if (inSlot[slot] != chunk) clash = true;
        inSlot[slot] = chunks;
        taken.push_back(chunk);
        return true;
      };
      EXPECT_EQ(runChunkPipeline(chunks, jobs, slots, make, take), 0);
      EXPECT_FALSE(clash.load());
      EXPECT_EQ(made, std::vector<int>(chunks, 1));
      ASSERT_EQ(taken.size(), chunks);
      for (std::size_t i = 0; i < chunks; ++i) EXPECT_EQ(taken[i], i);

      taken.clear();
      // The refusal comes from chunk 50 after it was recorded, so chunks 0 to 50 are taken, 51 in
      // all, and the status is 1 rather than the -1 of a throw.
      EXPECT_EQ(runChunkPipeline(
                    chunks, jobs, slots, [](unsigned, std::size_t, std::size_t) {},
                    [&](std::size_t chunk, std::size_t) {
                      taken.push_back(chunk);
                      return chunk < 50;
                    }),
                1);
      EXPECT_EQ(taken.size(), 51u);

      taken.clear();
      EXPECT_EQ(runChunkPipeline(
                    chunks, jobs, slots,
                    [](unsigned, std::size_t chunk, std::size_t) {
                      if (chunk == 120) throw std::bad_alloc();
                    },
                    [&](std::size_t chunk, std::size_t) {
                      taken.push_back(chunk);
                      return true;
                    }),
                -1);
      // Chunk 120 is never made, so at most the 120 chunks before it can be taken; some of those
      // may be dropped too.
      EXPECT_LE(taken.size(), 120u);
    }
  }
  // Without chunks neither callback may run, and that counts as success.
  EXPECT_EQ(runChunkPipeline(
                0, 4, 8, [](unsigned, std::size_t, std::size_t) { FAIL(); },
                [](std::size_t, std::size_t) {
                  // FAIL() returns without a value, which a lambda that returns bool cannot do, so
                  // the failure is added and the lambda goes on.
                  ADD_FAILURE();
                  return true;
                }),
            0);
}

}  // namespace
}  // namespace varnel
