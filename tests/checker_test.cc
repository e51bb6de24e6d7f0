#include "check/checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "readers/diagnostics.h"
#include "check/record_inspection.h"
#include "elements/element_table.h"
#include "readers/new_form_layout.h"
#include "readers/thermo_reader.h"
#include "text/line_helpers.h"
#include "report/list_report.h"
#include "test_support.h"
#include "thermo/thermo_database.h"

namespace varnel {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;
using testing::runUnprivileged;
using testing::writeFile;

// What a test compares of a finding: where, what and for which species.
struct Seen {
  std::string code;
  std::size_t line;
  std::size_t column;
  std::string species;

  // Compares the four fields, which lets whole vectors of findings go into one EXPECT_EQ.
  bool operator==(const Seen&) const = default;
};

// googletest finds this by argument lookup and uses it to print the vectors of a failed
// comparison; without it a mismatch would show up as raw bytes.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  return out << seen.code << " at " << seen.line << ":" << seen.column
             << " [" << seen.species << "]";
}

// The findings other than notes, in report order.
std::vector<Seen> seenIn(const CheckReport& report) {
  std::vector<Seen> seen;
  for (const Finding& finding : report.findings) {
    // Notes such as summary and default-bounds turn up in reports without any fault, so they are
    // left out here; otherwise the clean cases could not expect an empty list.
    if (finding.severity() == Severity::note) continue;
    seen.push_back(
        {std::string(finding.name()), finding.line, finding.column, finding.species});
  }
  return seen;
}

CheckReport check(const std::string& text, bool newForm,
                  CheckOptions options = {},
                  const RunOptions& run = plainCheckRun) {
  options.form = newForm ? FileForm::newForm : FileForm::oldForm;
  std::istringstream input(text);
  CheckReport report;
  EXPECT_EQ(checkStream(input, options, report, run), 0);
  return report;
}

// Writes text over line from the 1-based column on.
std::string put(std::string line, std::size_t column, std::string_view text) {
  // Replaces as many characters as text has, so later columns stay in place. Text that runs past
  // the end lengthens the line, and column may be at most one past the last character: on an
  // 80-column line, 81 appends and 82 throws std::out_of_range.
  line.replace(column - 1, text.size(), text);
  return line;
}

// Old form: a THERMO line, the default bounds, then records from line 3.
const std::string oldHead = testing::oldFormHead();

// A species with Cp/R = 1 from 200 to 6000 K, continuous at 1000 K.
using OldRecord = std::array<std::string, 4>;
OldRecord oldRecord(std::string_view name = "N2") {
  return testing::unitOldFormLines(name);
}

std::string text(const OldRecord& record) {
  std::string joined;
  // Each 80-column line becomes 81 characters with its newline. The test of a file that ends early
  // counts on this: its first 162 characters are exactly two lines.
  for (const std::string& line : record) joined += line + "\n";
  return joined;
}

OldRecord edited(OldRecord record, std::size_t line, std::size_t column,
                 std::string_view field) {
  record[line - 1] = put(record[line - 1], column, field);
  return record;
}

// New form: records from line 3, their first interval's lines 5 to 7.
const std::string newHead = testing::newFormHead();

// The three lines of one interval: t has the bounds, term count and exponents, c1 the first five
// coefficients, c2 the remaining ones and the two integration constants.
struct Interval {
  std::string t, c1, c2;
};

// Cp/R = 3.5 between the bounds.
Interval interval(double low, double high) {
  const auto [t, c1, c2] = testing::sampleNewFormIntervalLines(low, high);
  return {t, c1, c2};
}

struct NewRecord {
  std::string name = "N2";
  std::string data = testing::sampleNewFormDataLine();
  std::vector<Interval> intervals = {interval(200, 6000)};
};

// Pads the name to its 15-column field. A longer name would make the unsigned subtraction wrap and
// the string constructor throw.
std::string text(const NewRecord& record) {
  std::string joined =
      record.name + std::string(15 - record.name.size(), ' ') + "sample\n" +
      record.data + "\n";
  for (const Interval& i : record.intervals) {
    joined += i.t + "\n" + i.c1 + "\n" + i.c2 + "\n";
  }
  return joined;
}

// The count is passed apart from the intervals so that a test can make the two disagree.
NewRecord newRecord(std::string name, std::vector<Interval> intervals,
                    int count) {
  NewRecord record;
  record.name = std::move(name);
  record.intervals = std::move(intervals);
  // Writes a single digit, so count must lie between 0 and 9.
  record.data[1] = static_cast<char>('0' + count);
  return record;
}

// A new-form file of record, changed by edit, and an END line.
template <typename Edit>
std::string newFileWith(NewRecord record, Edit edit) {
  // Changes the function's own copy; the caller's record stays clean for the next case.
  edit(record);
  return newHead + text(record) + "END\n";
}

// One row of a table: a file, the form to read it in, and the findings other than notes in the
// exact order of the report.
struct Case {
  const char* label;
  bool newForm;
  std::string text;
  std::vector<Seen> expected;
};

// A mismatch does not end the loop, so one run shows every failing row, and the trace names it by
// its label.
void expectFindings(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(seenIn(check(c.text, c.newForm)), c.expected);
  }
}

// Expected columns follow from the edit. In the missing-letter case the field starts at 16, four
// blanks and the eight characters of 0.000000 fill 16 to 27, and the sign stands at 28. In the
// element case five-column fields start at 25, 30, 35 and 40; the count 1.5 is reported at 42,
// where the count part of the fourth field begins. Faults that concern the element list as a whole
// have column 0.
TEST(Checker, OldFormFieldsReadByAMendOrNotAsWritten) {
  const OldRecord n2 = oldRecord();
  expectFindings({
      {"clean", false, oldHead + text(n2) + "END\n", {}},
      {"a D exponent is plain", false,
       oldHead + text(edited(n2, 2, 1, " 1.00000000D+00")) + "END\n", {}},
      {"exponent without a letter: column of its sign", false,
       oldHead + text(edited(n2, 2, 16, "    0.000000+00")) + "END\n",
       {{"repaired-number", 4, 28, "N2"}}},
      {"a blank inside a number: column of the blank", false,
       oldHead + text(edited(n2, 2, 1, " 1.00000000E 00")) + "END\n",
       {{"repaired-number", 4, 13, "N2"}}},
      {"an exponent letter without digits", false,
       oldHead + text(edited(n2, 2, 16, " 0.00000000Ex00")) + "END\n",
       {{"unreadable-number", 4, 27, "N2"}}},
      {"a line that ends inside a4", false,
       [&] {
         OldRecord r = n2;
         // The fourth coefficient fills columns 46 to 60. Cutting after 52 leaves part of it, and
         // the finding points at 53, the first column that is gone.
         r[1].resize(52);
         return oldHead + text(r) + "END\n";
       }(),
       {{"short-line", 4, 53, "N2"}}},
      {"a tab before a field", false,
       [&] {
         OldRecord r = n2;
         // Offset 15 is column 16. Inserting, unlike put, pushes the rest of the line one column
         // to the right.
         r[2].insert(15, "\t");
         return oldHead + text(r) + "END\n";
       }(),
       {{"tab", 5, 16, "N2"}}},
      {"element symbols and counts", false,
       oldHead + text(edited(n2, 1, 25, "W   1O   3X   1C 1.5")) + "END\n",
       {{"element-not-shown", 3, 25, "N2"},
        {"element-not-shown", 3, 35, "N2"},
        {"odd-atom-count", 3, 42, "N2"}}},
      {"five elements: the report shows four", false,
       oldHead +
           text(edited(edited(n2, 1, 25, "C   1H   4N   1O   1"), 1, 74,
                       "S   1")) +
           "END\n",
       {{"element-not-shown", 3, 0, "N2"}}},
      {"xenon shares krypton's slot", false,
       oldHead + text(edited(n2, 1, 25, "KR  1XE  1")) + "END\n",
       {{"element-not-shown", 3, 0, "N2"}}},
  });
}

TEST(Checker, OldFormRecordsAndFits) {
  const OldRecord n2 = oldRecord();
  expectFindings({
      {"a record without a name is skipped", false,
       oldHead + text(oldRecord(" ")) + text(n2) + "END\n",
       {{"empty-name", 3, 0, ""}}},
      {"a second record of a name with another fit is dropped", false,
       oldHead + text(n2) + text(edited(n2, 2, 1, " 2.00000000E+00")) +
           "END\n",
       {{"duplicate", 7, 0, "N2"}}},
      {"no range at 298.15 K", false,
       oldHead + text(edited(oldRecord("ZZ"), 1, 46, "   350.000")) +
           text(n2) + "END\n",
       {{"no-298-range", 3, 0, "ZZ"}}},
      {"one fit written as both halves, the common bound at the top", false,
       oldHead + text(edited(n2, 1, 66, "6000.00 ")) + "END\n", {}},
      {"one fit with an upper half of zeros and no width", false,
       oldHead +
           text(edited(edited(edited(n2, 1, 66, "6000.00 "), 2, 1,
                              " 0.00000000E+00"),
                       3, 16, " 0.00000000E+00")) +
           "END\n",
       {}},
      {"one fit with a lower half of zeros and no width", false,
       oldHead +
           text(edited(edited(edited(n2, 1, 66, "200.000 "), 3, 31,
                              " 0.00000000E+00"),
                       4, 46, " 0.00000000E+00")) +
           "END\n",
       {}},
      {"a molecular weight in the common-temperature columns", false,
       oldHead + text(edited(n2, 1, 66, "28.0134 ")) + "END\n",
       {{"weight-as-common-temperature", 3, 0, "N2"}}},
      {"a common temperature below the low bound that is no weight", false,
       oldHead + text(edited(n2, 1, 66, "150.000 ")) + "END\n",
       {{"bad-range", 3, 0, "N2"}}},
      {"a second, distinct fit in a half of no width", false,
       oldHead +
           text(edited(edited(n2, 1, 66, "6000.00 "), 2, 1,
                       " 2.00000000E+00")) +
           "END\n",
       {{"bad-range", 3, 0, "N2"}}},
      {"a low bound above the high bound", false,
       oldHead + text(edited(n2, 1, 46, "  2000.000")) + "END\n",
       {{"bad-range", 3, 0, "N2"}, {"no-298-range", 3, 0, "N2"}}},
      {"Cp/R below zero in both ranges", false,
       oldHead +
           text(edited(edited(n2, 2, 1, "-1.00000000E+00"), 3, 31,
                       "-1.00000000E+00")) +
           "END\n",
       {{"negative-cp", 3, 0, "N2"}, {"negative-cp", 3, 0, "N2"}}},
      {"Cp/R of the upper range twice that of the lower", false,
       oldHead + text(edited(n2, 2, 1, " 2.00000000E+00")) + "END\n",
       {{"discontinuity-cp", 3, 0, "N2"},
        {"discontinuity-h", 3, 0, "N2"},
        {"discontinuity-s", 3, 0, "N2"}}},
      {"H/RT jumps by the upper range's b1", false,
       oldHead + text(edited(n2, 3, 1, " 1.00000000E+02")) + "END\n",
       {{"discontinuity-h", 3, 0, "N2"}}},
      {"S/R jumps where the ranges meet", false,
       oldHead + text(edited(n2, 4, 46, "-4.00000000E+00")) + "END\n",
       {{"discontinuity-s", 3, 0, "N2"}}},
      {"a common bound of 300 K: the upper range starts at 270 K", false,
       oldHead + text(edited(n2, 1, 66, " 300.000")) + "END\n",
       {{"range-overlap", 3, 0, "N2"}}},
  });
}

// With a common temperature for every record, columns 66-73 are not read:
// a weight or text there is no finding, and neither is a record whose
// bounds do not hold that temperature, read as one range.
TEST(Checker, ACommonTemperatureForEveryRecord) {
  const OldRecord n2 = oldRecord();
  CheckOptions options;
  options.commonTemperature = 1000.0;
  const std::string file =
      oldHead + text(edited(n2, 1, 66, "28.0134 ")) +
      text(edited(edited(edited(oldRecord("AL"), 1, 25, "AL  1"), 1, 56,
                         "   933.610"),
                  1, 66, "26.9815 ")) +
      "END\n";
  EXPECT_EQ(seenIn(check(file, false, options)),
            (std::vector<Seen>{{"report-temperature-uncovered", 7, 0, "AL"}}));
  EXPECT_EQ(seenIn(check(file, false)),
            (std::vector<Seen>{
                {"weight-as-common-temperature", 3, 0, "N2"},
                {"weight-as-common-temperature", 7, 0, "AL"},
                {"report-temperature-uncovered", 7, 0, "AL"}}));

  // Text in the columns left unread is no number to report.
  const std::string lettered =
      oldHead + text(edited(n2, 1, 66, "  B  28.")) + "END\n";
  EXPECT_EQ(seenIn(check(lettered, false, options)), std::vector<Seen>{});
  EXPECT_EQ(seenIn(check(lettered, false)).front(),
            (Seen{"unreadable-number", 3, 68, "N2"}));
}

TEST(Checker, OldFormFraming) {
  const std::string a = text(oldRecord("A"));
  const std::string c = text(oldRecord("C"));
  const std::string d = text(oldRecord("D"));
  const OldRecord b = oldRecord("B");
  expectFindings({
      {"the file ends inside a record", false,
       oldHead + text(oldRecord()) + text(oldRecord("O2")).substr(0, 162),
       {{"truncated-record", 7, 0, ""}}},
      // B's line 3 twice: Varnel reads out of step from line 10 and the file
      // ends inside a record; the checker frames B, C and D by column 80.
      {"a line too many", false,
       oldHead + a + b[0] + "\n" + b[1] + "\n" + b[2] + "\n" + b[2] + "\n" +
           b[3] + "\n" + c + d + "END\n",
       {{"truncated-record", 10, 0, ""}}},
      // B lacks its line 3: out of step from line 9, the END line is read as
      // a record line and the load succeeds.
      {"a line missing", false,
       oldHead + a + b[0] + "\n" + b[1] + "\n" + b[3] + "\n" + c + d + "END\n",
       {{"misframed-record", 9, 0, ""}}},
      {"no THERMO line", false, "data\nTHERMAL\n",
       {{"no-thermo-line", 0, 0, ""}}},
      {"THERMO after blanks", false, "data\n THERMO\n",
       {{"no-thermo-line", 2, 2, ""}}},
      {"THERMO cut short, after a tab Varnel drops", false, "\t  therm\n",
       {{"no-thermo-line", 1, 3, ""}}},
      {"nothing after THERMO", false, "THERMO\n",
       {{"no-bounds-line", 1, 0, ""}}},
  });
}

// A first line that ends in & (in column 80, or past it as CHEMKIN readers
// write it) announces lines of more elements, which Varnel reads as the
// record's. The checker frames the record without them, so that the lines
// after it are not misframed, and says so once; an & past column 80 right
// before the record's line 2 is a stray one.
TEST(Checker, ContinuationLines) {
  const std::string a = text(oldRecord("A"));
  const std::string c = text(oldRecord("C"));
  OldRecord b = oldRecord("B");
  b[0] = put(b[0], 25, "C   0H   0");
  auto continued = [&](std::string mark, std::string more) {
    OldRecord marked = b;
    if (mark == "80") {
      marked[0][79] = '&';
    } else {
      marked[0] += mark;
    }
    return oldHead + a + marked[0] + "\n" + more + marked[1] + "\n" +
           marked[2] + "\n" + marked[3] + "\n" + c + "END\n";
  };
  // B from line 7, its lines of more elements, then C; Varnel reads out of
  // step from B's line 2 on, and the file ends inside a record.
  const std::vector<Seen> outOfStep = {{"continuation-line", 7, 81, "B"},
                                       {"no-elements", 7, 0, "B"},
                                       {"truncated-record", 9, 0, ""}};
  std::vector<Seen> inColumn80 = outOfStep;
  inColumn80[0].column = 80;
  std::vector<Seen> twoLines = outOfStep;
  twoLines[2].line = 10;
  std::vector<Seen> withComment = outOfStep;
  withComment[0].column = 82;
  withComment.insert(withComment.begin() + 1, {"ignored-text", 7, 84, "B"});
  expectFindings({
      {"an & in column 81", false, continued("&", "C 778    H 263\n"),
       outOfStep},
      {"an & in column 80", false, continued("80", "C 778    H 263\n"),
       inColumn80},
      {"two lines of more elements", false,
       continued("&", "C      778&\nH      264\n"), twoLines},
      {"an & before a comment", false,
       continued(" & ! more next", "C 778    H 263\n"), withComment},
      {"a stray & past column 80", false, continued("&", ""),
       {{"ignored-text", 7, 81, "B"}, {"no-elements", 7, 0, "B"}}},
  });
}

TEST(Checker, NewFormFieldsAndFits) {
  NewRecord n2;
  // Every row gets its own copy of n2, so edits do not add up from case to case.
  auto with = [&](auto edit) { return newFileWith(n2, edit); };
  expectFindings({
      {"clean", true, newHead + text(n2) + "END\n", {}},
      {"a blank term count", true,
       with([](NewRecord& r) { r.intervals[0].t[22] = ' '; }),
       {{"term-count", 5, 23, "N2"}, {"negative-cp", 5, 0, "N2"}}},
      {"an exponent sign without digits", true,
       with([](NewRecord& r) {
         // The exponent letter is the 13th character of this 16-column field, and the finding
         // points there, although a sign follows it and a lone digit stands after the blank.
         r.intervals[0].c1 = put(r.intervals[0].c1, 1, " -0.35101023E+ 0");
       }),
       {{"unreadable-number", 6, 13, "N2"}}},
      {"a coefficient line that ends inside b2", true,
       with([](NewRecord& r) { r.intervals[0].c2.resize(69); }),
       {{"short-line", 7, 70, "N2"}}},
      {"atom counts and symbols", true,
       with([](NewRecord& r) {
         // Element fields are eight columns wide from column 11, two for the symbol and six for
         // the count. W is therefore reported at its symbol in 19 and O at its count in 37. The
         // electron's count of -1 is accepted, while the same count for O is odd.
         r.data = put(r.data, 11, "N   2.50W   1.00E  -1.00O  -1.00");
       }),
       {{"odd-atom-count", 4, 13, "N2"},
        {"element-not-shown", 4, 19, "N2"},
        {"odd-atom-count", 4, 37, "N2"}}},
      {"a name field of blanks", true,
       with([](NewRecord& r) { r.name = ""; }), {{"empty-name", 3, 0, ""}}},
      {"no range at 1500 K", true,
       with([](NewRecord& r) { r.intervals = {interval(200, 1000)}; }),
       {{"report-temperature-uncovered", 3, 0, "N2"}}},
      {"a gap between the ranges", true,
       newHead +
           text(newRecord("N2", {interval(200, 1000), interval(1200, 6000)},
                          2)) +
           "END\n",
       {{"range-gap", 8, 0, "N2"}}},
      {"overlapping ranges", true,
       newHead +
           text(newRecord("N2", {interval(200, 1200), interval(1000, 6000)},
                          2)) +
           "END\n",
       {{"range-overlap", 8, 0, "N2"}}},
  });
}

TEST(Checker, TextVarnelDoesNotReadAndSpeciesWithoutElements) {
  const OldRecord n2 = oldRecord();
  const NewRecord n2New;
  auto withNew = [&](auto edit) { return newFileWith(n2New, edit); };
  expectFindings({
      // The element field holds "  C  ": no symbol, a C in the count.
      {"a count without its symbol", false,
       oldHead + text(edited(n2, 1, 25, "  C  ")) + "END\n",
       {{"ignored-text", 3, 27, "N2"}, {"no-elements", 3, 0, "N2"}}},
      {"a symbol without its count", false,
       oldHead + text(edited(n2, 1, 25, "N    ")) + "END\n",
       {{"ignored-text", 3, 27, "N2"}, {"no-elements", 3, 0, "N2"}}},
      {"an atom count that is not a number", false,
       oldHead + text(edited(n2, 1, 25, "N  x2")) + "END\n",
       {{"ignored-text", 3, 27, "N2"}, {"no-elements", 3, 0, "N2"}}},
      {"text in the unread columns of a coefficient line", false,
       oldHead + text(edited(edited(n2, 2, 76, "XYZ"), 4, 61, "1.0")) +
           "END\n",
       {{"ignored-text", 4, 76, "N2"}, {"ignored-text", 6, 61, "N2"}}},
      {"text past column 80", false,
       oldHead + text(edited(n2, 3, 81, " extra")) + "END\n",
       {{"ignored-text", 5, 82, "N2"}}},
      {"an exponent past the term count", true,
       withNew([](NewRecord& r) { r.intervals[0].t = put(r.intervals[0].t,
                                                           59, "  5.0"); }),
       {{"ignored-text", 5, 59, "N2"}}},
      {"a coefficient past the term count", true,
       withNew([](NewRecord& r) {
         r.intervals[0].c2 = put(r.intervals[0].c2, 33, " 1.000000000D+00");
       }),
       {{"ignored-text", 7, 33, "N2"}}},
      {"text in the unread column 3 of the data line", true,
       withNew([](NewRecord& r) { r.data[2] = 'X'; }),
       {{"ignored-text", 4, 3, "N2"}}},
      {"no element fields", true,
       withNew([](NewRecord& r) { r.data = put(r.data, 11, "        "); }),
       {{"no-elements", 3, 0, "N2"}}},
      {"the electron alone", true,
       withNew([](NewRecord& r) { r.data = put(r.data, 11, "E   1.00"); }),
       {}},
      {"the electron alone, old form", false,
       oldHead + text(edited(n2, 1, 25, "E   1")) + "END\n", {}},
      // An element field that explains the empty composition does not
      // take the place of no-elements.
      {"an element the table lacks alone", false,
       oldHead + text(edited(n2, 1, 25, "W   1")) + "END\n",
       {{"element-not-shown", 3, 25, "N2"}, {"no-elements", 3, 0, "N2"}}},
      {"an ion of an element the table lacks", true,
       withNew([](NewRecord& r) {
         r.data = put(r.data, 11, "W   1.00E  -1.00");
       }),
       {{"no-elements", 3, 0, "N2"}, {"element-not-shown", 4, 11, "N2"}}},
      {"a symbol field that holds no symbol", false,
       oldHead + text(edited(n2, 1, 25, "1   1")) + "END\n",
       {{"no-elements", 3, 0, "N2"}}},
  });
  const CheckReport tungsten =
      check(oldHead + text(edited(n2, 1, 25, "W   1FE  1")) + "END\n", false);
  const auto noElements = std::find_if(
      tungsten.findings.begin(), tungsten.findings.end(),
      [](const Finding& f) { return f.code == FindingCode::noElements; });
  ASSERT_NE(noElements, tungsten.findings.end());
  EXPECT_EQ(noElements->message,
            "the species has no elements Varnel reads: its report row shows "
            "none (Varnel's element table lacks W, FE)");
}

// An atom count wider than its field runs into the field beside it: Varnel
// then reads other elements than the file's. The message says what Varnel
// reads there and what the file most likely says.
TEST(Checker, AtomCountsThatSpillIntoTheNextField) {
  const OldRecord n2 = oldRecord();
  struct Spill {
    const char* label;
    bool newForm;
    std::string text;
    std::vector<Seen> expected;
    std::string message;  // of the spilled-atom-count finding
  };
  const std::vector<Spill> cases = {
      // C at column 24, its count in columns 26-29: Varnel reads the
      // symbol "1", the count 250, then H 812.
      {"right-aligned, back into its own symbol field", false,
       oldHead + text(edited(n2, 1, 24, "C 1250H 812     ")) + "END\n",
       {{"spilled-atom-count", 3, 26, "N2"}},
       "atom count \"1250\" (columns 26-29) runs across the symbol of "
       "element field 1 (columns 25-26) and the count of element field 1 "
       "(columns 27-29): there Varnel reads H 812, the file most likely says "
       "C 1250 H 812"},
      {"written against its symbol", false,
       oldHead + text(edited(n2, 1, 25, "C1250H 812      ")) + "END\n",
       {{"spilled-atom-count", 3, 26, "N2"}},
       "atom count \"1250\" (columns 26-29) runs across the symbol of "
       "element field 1 (columns 25-26) and the count of element field 1 "
       "(columns 27-29): there Varnel reads H 812, the file most likely says "
       "C 1250 H 812"},
      // The rest of the line one column to the right: H is lost.
      {"into the next symbol", false,
       oldHead + text(edited(n2, 1, 25, "C 1250H 812O   2")) + "END\n",
       {{"spilled-atom-count", 3, 27, "N2"}},
       "atom count \"1250\" (columns 27-30) runs across the count of "
       "element field 1 (columns 27-29) and the symbol of element field 2 "
       "(columns 30-31): there Varnel reads C 125, the file most likely says "
       "C 1250 H 812 O 2"},
      {"alone, so that nothing is read", false,
       oldHead + text(edited(n2, 1, 25, "C1250")) + "END\n",
       {{"spilled-atom-count", 3, 26, "N2"}, {"no-elements", 3, 0, "N2"}},
       "atom count \"1250\" (columns 26-29) runs across the symbol of "
       "element field 1 (columns 25-26) and the count of element field 1 "
       "(columns 27-29): there Varnel reads no element, the file most likely "
       "says C 1250"},
      {"in the new form", true,
       newFileWith(NewRecord(),
                   [](NewRecord& r) {
                     r.data = put(r.data, 11, "C 1250.00H  812.00");
                   }),
       {{"spilled-atom-count", 4, 13, "N2"}},
       "atom count \"1250.00\" (columns 13-19) runs across the count of "
       "element field 1 (columns 13-18) and the symbol of element field 2 "
       "(columns 19-20): there Varnel reads C 1250, the file most likely "
       "says C 1250.00 H 812.00"},
      // Three digits fill the field and the next symbol follows.
      {"a full field", false,
       oldHead + text(edited(n2, 1, 25, "C 100H 202")) + "END\n", {}, ""},
      // Varnel reads 1.0 of the 1.00: the same count.
      {"the last digit of a fraction", true,
       newFileWith(NewRecord(),
                   [](NewRecord& r) {
                     r.data = put(r.data, 11, "N    2.00   0.00 ");
                   }),
       {}, ""},
  };
  for (const Spill& c : cases) {
    SCOPED_TRACE(c.label);
    const CheckReport report = check(c.text, c.newForm);
    EXPECT_EQ(seenIn(report), c.expected);
    for (const Finding& finding : report.findings) {
      if (finding.code == FindingCode::spilledAtomCount) {
        EXPECT_EQ(finding.message, c.message);
      }
    }
  }
}

// An end-of-line comment is one finding however many words it holds, and
// its message quotes it, cut short when it is long; text before it stays a
// finding of its own.
TEST(Checker, AnEndOfLineCommentIsOneFinding) {
  const OldRecord n2 = oldRecord();
  const std::string longComment =
      "! fitted again in 1999 to the tables of the second edition";
  struct Comment {
    const char* label;
    bool newForm;
    std::string text;
    std::vector<std::string> messages;
  };
  const std::vector<Comment> cases = {
      {"past column 80", false,
       oldHead + text(edited(n2, 1, 81, "  ! not a real species")) + "END\n",
       {"the comment \"! not a real species\" in column 83 past the line's "
        "80 columns: Varnel does not read it"}},
      {"in the unread columns of line 4, over its line number", false,
       oldHead + text(edited(n2, 4, 62, "! see above")) + "END\n",
       {"the comment \"! see above       4\" in column 62 where no "
        "field of the record lies: Varnel does not read it"}},
      {"long, after a word", false,
       oldHead + text(edited(n2, 3, 81, " extra " + longComment)) + "END\n",
       {"\"extra\" in column 82 past the line's 80 columns: Varnel does not "
        "read it",
        "the comment \"! fitted again in 1999 to the tables\"... in column "
        "88 past the line's 80 columns: Varnel does not read it"}},
      {"new form, past column 80", true,
       newFileWith(NewRecord(),
                   [](NewRecord& r) { r.intervals[0].c1 += " ! a b c"; }),
       {"the comment \"! a b c\" in column 82 past the line's 80 columns: "
        "Varnel does not read it"}},
  };
  for (const Comment& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> messages;
    for (const Finding& finding : check(c.text, c.newForm).findings) {
      if (finding.code == FindingCode::ignoredText) {
        messages.push_back(finding.message);
      }
    }
    EXPECT_EQ(messages, c.messages);
  }
}

TEST(Checker, NewFormFramingAndStops) {
  NewRecord rejected;
  // Index 22 is column 23, the term count.
  rejected.intervals[0].t[22] = '9';
  const NewRecord o2 = newRecord("O2", {interval(200, 1000)}, 1);
  const NewRecord ar = newRecord("AR", {interval(200, 6000)}, 1);
  expectFindings({
      // Varnel fails at the 9; the checker goes on and finds O2's range.
      {"a term count of 9, and a record after it", true,
       newHead + text(rejected) + text(o2) + "END\n",
       {{"term-count", 5, 23, "N2"},
        {"report-temperature-uncovered", 8, 0, "O2"}}},
      // N2 says two intervals but has one: Varnel takes O2's first three
      // lines as the second, then stores O2's coefficient line as a species
      // "0.000000000D+0" without ranges, which stops the report.
      {"an interval count too high", true,
       newHead + text(newRecord("N2", {interval(200, 6000)}, 2)) +
           text(newRecord("O2", {interval(200, 6000)}, 1)) + text(ar) +
           "END\n",
       {{"misframed-record", 8, 0, ""},
        {"no-298-range", 11, 0, "0.000000000D+0"}}},
      // N2 says one interval but has two: its second temperature line is
      // read as a name line. The checker frames N2 as Varnel reads it, with
      // one interval, which ends at 1000 K.
      {"an interval count too low", true,
       newHead +
           text(newRecord("N2", {interval(200, 1000), interval(1000, 6000)},
                          1)) +
           text(newRecord("O2", {interval(200, 6000)}, 1)) + "END\n",
       {{"report-temperature-uncovered", 3, 0, "N2"},
        {"misframed-record", 8, 0, ""},
        {"no-298-range", 10, 0, "0.000000000D+0"}}},
  });
}

TEST(Checker, FileInTheOtherForm) {
  const std::string newText = newHead + text(NewRecord{}) +
                              text(newRecord("O2", {interval(200, 6000)}, 1)) +
                              "END\n";
  const std::string oldText = oldHead + text(oldRecord()) + "END\n";
  expectFindings({
      // Read as old, the new-form file ends inside its third record.
      {"new form read without -new", false, newText,
       {{"wrong-form", 1, 0, ""}, {"truncated-record", 11, 0, ""}}},
      // Read as new, N2's range takes the default bounds 300 and 1000 K,
      // which leave out 298.15 K: the report stops at once.
      {"old form read with -new", true, oldText,
       {{"wrong-form", 1, 0, ""}, {"no-298-range", 3, 0, "N2"}}},
      {"new form read with -new", true, newText, {}},
  });
  // The table compares no texts, so the option named by the first finding is checked here
  // separately.
  const CheckReport report = check(newText, false);
  ASSERT_FALSE(report.findings.empty());
  ASSERT_EQ(report.findings.front().texts.size(), 1u);
  EXPECT_EQ(report.findings.front().texts.front().second, "-new");
}

// The findings on the records of a file read in the wrong form are counted
// as they are made, not held: on one thread, and on several, where the
// fits are checked in chunks on the workers, the same findings and the
// same count of those left out.
TEST(Checker, FileInTheOtherFormCountsWhatItLeavesOut) {
  std::string newText = newHead;
  for (int i = 0; i < 700; ++i) {
    newText += text(newRecord("N2_" + std::to_string(i),
                              {interval(200, 1000), interval(1000, 6000)}, 2));
  }
  newText += "END\n";
  const auto leftOutNote = [](const CheckReport& report) {
    for (const Finding& finding : report.findings) {
      if (finding.name() == "left-out") return finding.message;
    }
    return std::string();
  };
  const CheckReport alone = check(newText, false, {}, {1, false});
  const CheckReport shared = check(newText, false, {}, {4, false});
  ASSERT_FALSE(alone.findings.empty());
  EXPECT_EQ(alone.findings.front().name(), "wrong-form");
  EXPECT_TRUE(leftOutNote(alone).ends_with(
      " findings on the records as read in this form are left out"))
      << leftOutNote(alone);
  EXPECT_EQ(leftOutNote(alone), leftOutNote(shared));
  ASSERT_EQ(alone.findings.size(), shared.findings.size());
  for (std::size_t i = 0; i < alone.findings.size(); ++i) {
    EXPECT_EQ(alone.findings[i].message, shared.findings[i].message);
    EXPECT_EQ(alone.findings[i].line, shared.findings[i].line);
  }
}

// A species without a range at 298.15 K is an error wherever it stands, but just one finding
// carries the number of rows that come before the stop. File order differs from report order on
// purpose: C comes first in the file, B in the report.
TEST(Checker, ReportsWhereVarnelsReportStops) {
  // Of the three species without a range at 298.15 K, B is the first in
  // report order: two rows (A and AB) come before it.
  const std::string text3 =
      oldHead + text(edited(oldRecord("C"), 1, 46, "   350.000")) +
      text(oldRecord("A")) + text(edited(oldRecord("B"), 1, 46, "   400.000")) +
      text(oldRecord("AB")) +
      text(edited(oldRecord("BB"), 1, 46, "   310.000")) + "END\n";
  const CheckReport report = check(text3, false);
  EXPECT_EQ(report.speciesCount, 5u);
  EXPECT_EQ(report.errors(), 3u);
  // Counts the findings that carry rowsBeforeStop; without it the checks inside the loop would
  // pass if none did.
  std::size_t stops = 0;
  for (const Finding& finding : report.findings) {
    if (finding.name() != "no-298-range") continue;
    EXPECT_EQ(finding.ranges.size(), 2u);
    for (const auto& [name, value] : finding.values) {
      if (name != "rowsBeforeStop") continue;
      ++stops;
      EXPECT_EQ(finding.species, "B");
      EXPECT_EQ(value, 2.0);
    }
  }
  EXPECT_EQ(stops, 1u);
}

// Expanding the square gives the coefficients: 0.01 * 503^2 - 0.01 = 2530.08, -2 * 0.01 * 503 =
// -10.06, and 0.01. The same sum for 1503 gives 22590.08 and -30.06. A dip two kelvins wide is
// missed by a scan in steps of ten, so the true minimum has to be found.
TEST(Checker, FindsADipOfCpBelowZeroNarrowerThanTenKelvin) {
  // The lower range's Cp/R = 0.01 (T - 503)^2 - 0.01 is below zero from 502
  // to 504 K only; the upper range's is 0.01 (T - 1503)^2 - 0.01, below zero
  // from 1502 to 1504 K.
  OldRecord dip = oldRecord();
  dip = edited(dip, 3, 31, " 2.53008000E+03-1.00600000E+01 1.00000000E-02");
  dip = edited(dip, 2, 1, " 2.25900800E+04-3.00600000E+01 1.00000000E-02");
  const CheckReport report = check(oldHead + text(dip) + "END\n", false);
  std::vector<std::pair<double, double>> minima;
  for (const Finding& finding : report.findings) {
    // The two parabolas do not meet at 1000 K, 2470.08 below against 2530.08 above, so findings of
    // other kinds are passed over here.
    if (finding.code != FindingCode::negativeCp) continue;
    EXPECT_EQ(finding.line, 3u);
    ASSERT_EQ(finding.values.size(), 2u);
    // The first value is the temperature of the minimum and the second is Cp/R there.
    minima.emplace_back(finding.values[0].second, finding.values[1].second);
  }
  ASSERT_EQ(minima.size(), 2u);
  EXPECT_NEAR(minima[0].first, 503.0, 1e-6);
  EXPECT_NEAR(minima[0].second, -0.01, 1e-9);
  EXPECT_NEAR(minima[1].first, 1503.0, 1e-6);
  // A wider margin than for the lower range, since the terms that cancel near 1503 K are about
  // nine times larger.
  EXPECT_NEAR(minima[1].second, -0.01, 1e-8);
}

// At 1000 K the lower range gives S/R = ln 1000 - 4 = 2.91 and the upper one 1.91. As 0.5 has to
// accept this jump and 0.1 has to report it, the tolerance is not held against the plain
// difference of 1.
TEST(Checker, TolerancesComeFromTheOptions) {
  const std::string jump =
      oldHead + text(edited(oldRecord(), 4, 46, "-4.00000000E+00")) + "END\n";
  CheckOptions loose;
  loose.entropyTolerance = 0.5;
  EXPECT_EQ(seenIn(check(jump, false, loose)), std::vector<Seen>{});
  CheckOptions tight;
  tight.entropyTolerance = 0.1;
  EXPECT_EQ(seenIn(check(jump, false, tight)),
            (std::vector<Seen>{{"discontinuity-s", 3, 0, "N2"}}));
}

TEST(Checker, DuplicatesThatDifferAndCopies) {
  // N2, a copy of it, and N2 with Cp/R = 2 in its upper range: only Cp at
  // 1500 K of the report's values differs, by R.
  const OldRecord n2 = oldRecord();
  const CheckReport report = check(
      oldHead + text(n2) + text(n2) +
          text(edited(n2, 2, 1, " 2.00000000E+00")) + "END\n",
      false);
  // Guards the fixed indices below; more notes may follow the three that are looked at.
  ASSERT_GE(report.findings.size(), 3u);
  const Finding& differing = report.findings[0];
  EXPECT_EQ(std::make_pair(differing.code, differing.line),
            std::make_pair(FindingCode::duplicate, std::size_t{11}));
  EXPECT_EQ(differing.severity(), Severity::warning);
  EXPECT_NE(differing.message.find("Cp at 1500 K differs most: 8.31446 "
                                   "kept, 16.6289 here"),
            std::string::npos)
      << differing.message;
  const Finding& copy = report.findings[1];
  EXPECT_EQ(std::make_pair(copy.code, copy.line),
            std::make_pair(FindingCode::duplicateIdentical, std::size_t{7}));
  EXPECT_EQ(copy.severity(), Severity::note);
  EXPECT_EQ(report.findings[2].code, FindingCode::summary);
  EXPECT_NE(report.findings[2].message.find("2 duplicates (1 identical)"),
            std::string::npos);
}

// After a slip the checker frames the records itself, and a duplicate is
// compared with the record it framed, not with what Varnel stored.
TEST(Checker, DuplicatesAfterASlipAreComparedWithTheCheckersOwnRecords) {
  const OldRecord b = oldRecord("B");
  const OldRecord c = oldRecord("C");
  const CheckReport report = check(
      oldHead + text(oldRecord("A")) + b[0] + "\n" + b[1] + "\n" + b[3] +
          "\n" + text(c) + text(c) +
          text(edited(c, 2, 1, " 2.00000000E+00")) + "END\n",
      false);
  const auto at = [&](FindingCode code, std::size_t line) {
    return std::find_if(report.findings.begin(), report.findings.end(),
                        [&](const Finding& finding) {
                          return finding.code == code && finding.line == line;
                        });
  };
  EXPECT_NE(at(FindingCode::duplicateIdentical, 14), report.findings.end());
  const auto differing = at(FindingCode::duplicate, 18);
  ASSERT_NE(differing, report.findings.end());
  EXPECT_NE(differing->message.find("Cp at 1500 K differs most"),
            std::string::npos)
      << differing->message;
}

// The record with another fit gives the one warning; the summary and the note on default bounds
// follow it and count neither as warnings nor as errors.
TEST(Checker, NotesComeLast) {
  const CheckReport report = check(
      oldHead + text(oldRecord()) +
          text(edited(oldRecord(), 2, 1, " 2.00000000E+00")) + "END\n",
      false);
  ASSERT_GE(report.findings.size(), 3u);
  EXPECT_EQ(report.findings.front().name(), "duplicate");
  EXPECT_EQ(report.findings[1].name(), "summary");
  EXPECT_EQ(report.findings[1].severity(), Severity::note);
  EXPECT_EQ(report.findings[2].name(), "default-bounds");
  EXPECT_EQ(report.warnings(), 1u);
  EXPECT_EQ(report.errors(), 0u);
}

// With several holders the warning names no species and takes the position of the first one, and
// each holder gets a note. A single holder is named in the warning itself, as the field tests
// above expect.
TEST(Checker, AnElementWithoutASlotIsOneWarningWithTheSpeciesAsNotes) {
  auto withTungsten = [](std::string_view name) {
    // Column 30 is the second element field, so N stays in the first and the species still has an
    // element the table knows.
    return text(edited(oldRecord(name), 1, 30, "W   1"));
  };
  const CheckReport report =
      check(oldHead + withTungsten("A") + text(oldRecord("B")) +
                withTungsten("C") + withTungsten("D") + "END\n",
            false);
  EXPECT_EQ(seenIn(report),
            (std::vector<Seen>{{"element-not-shown", 3, 30, ""}}));
  // seenIn skips notes, so they are gathered here by code.
  std::vector<Seen> notes;
  for (const Finding& finding : report.findings) {
    if (finding.code == FindingCode::elementNotShownSpecies) {
      notes.push_back({std::string(finding.name()), finding.line,
                       finding.column, finding.species});
    }
    if (finding.code == FindingCode::elementNotShown) {
      EXPECT_NE(finding.message.find("\"W\" is not in Varnel's element "
                                     "table: the report leaves it out of 3 "
                                     "species"),
                std::string::npos)
          << finding.message;
    }
  }
  EXPECT_EQ(notes, (std::vector<Seen>{
                       {"element-not-shown-species", 3, 30, "A"},
                       {"element-not-shown-species", 11, 30, "C"},
                       {"element-not-shown-species", 15, 30, "D"}}));
}

// What Varnel's own reader frames in a file: the records it drops for their
// name, and, read from the element fields of the records' data lines by the
// layout, the symbols the element table lacks with the records that hold
// them.
class ReaderWatch : public DiagnosticsSink {
 public:
  void report(const ReaderDiagnostic&) override {}
  // Keeps a dropped record with its first line number, the key by which the checker's findings are
  // matched later. A duplicate does not return early: its elements are counted as well, so the
  // holders include dropped records.
  void recordRead(const FramedRecord& record) override {
    if (record.outcome == RecordOutcome::duplicate) {
      dropped.emplace_back(record.lineNumbers.front(), record.record);
    }
    // The element fields are on the second line, so a record cut off before it has nothing to
    // read.
    if (record.outcome == RecordOutcome::unnamed || record.lines.size() < 2) {
      return;
    }
    constexpr auto symbols = fieldsOf<newFormElementFields>(
        newFormLayout, NewFormItem::elementSymbol);
    for (const NewFormField& field : symbols) {
      const std::string symbol =
          toUpperCopy(trimBlanks(field.cut(record.lines[1])));
      // Passes over blank fields, the electron, symbols the table has, and text that does not look
      // like a symbol; only the last kind of field left is an element without a slot.
      if (symbol.empty() || symbol == "E" ||
          elementTable.atomicNumberOf(symbol) >= 0 ||
          !looksLikeElementSymbol(symbol)) {
        continue;
      }
      ++unknownElements[symbol];
    }
  }
  std::vector<std::pair<std::size_t, SpeciesRecord>> dropped;
  std::map<std::string, std::size_t> unknownElements;
};

// The largest difference of the report's values two fits both give: Hf in
// kJ/mol, S and Cp in J/(mol K); 0 when they share none.
double largestDifference(const SpeciesRecord& a, const SpeciesRecord& b) {
  double largest = 0.0;
  std::vector<double> temperatures = {referenceTemperature};
  temperatures.insert(temperatures.end(), std::begin(reportTemperatures),
                      std::end(reportTemperatures));
  for (const double t : temperatures) {
    double h[2], s[2], cp[2];
    // A temperature that one of the fits cannot evaluate is left out; the arrays are read only
    // after both calls succeed.
    if (evaluateThermo(a, t, h[0], s[0], cp[0]) != 0 ||
        evaluateThermo(b, t, h[1], s[1], cp[1]) != 0) {
      continue;
    }
    // Exact comparison works because t is a copy of the constant put into the list above. Enthalpy
    // and entropy count at this temperature only, Cp at the others.
    if (t == referenceTemperature) {
      // Turns H/RT into kJ/mol: a difference of 1 at 298.15 K is 8.31446 * 298.15 / 1000, about
      // 2.48. The maximum is taken over bare numbers, though enthalpy and the other two have
      // different units.
      largest = std::max(largest, std::fabs(h[0] - h[1]) * gasConstant * t /
                                      1000.0);
      largest = std::max(largest, std::fabs(s[0] - s[1]) * gasConstant);
    } else {
      largest = std::max(largest, std::fabs(cp[0] - cp[1]) * gasConstant);
    }
  }
  return largest;
}

// Returns -1 for a value the finding does not carry. That works as a mark because the differences
// and counts asked for here cannot be negative.
double valueOf(const Finding& finding, std::string_view name) {
  for (const auto& [key, value] : finding.values) {
    if (key == name) return value;
  }
  return -1.0;
}

TEST(Checker, NasaDuplicatesAndElementsWithoutASlot) {
  const std::filesystem::path shared = testing::sharedDir();
  if (shared.empty()) GTEST_SKIP() << "no shared data beside the project";
  const std::filesystem::path nasa = shared / "data" / "nasa-thermo.inp";
  std::ifstream file(nasa, std::ios::binary);
  ThermoDatabase database;
  ReaderWatch watch;
  ASSERT_EQ(readThermoStream(database, file, FileForm::newForm, &watch),
            StatusCode::ok);
  ASSERT_FALSE(watch.dropped.empty());

  CheckOptions options;
  options.form = FileForm::newForm;
  CheckReport report;
  UncheckedFile unchecked;
  ASSERT_EQ(checkFile(nasa.string(), options, report, unchecked), 0);

  // Each dropped record is a duplicate or a copy, as its fit says, and the
  // largest difference is the one the two fits give.
  std::map<std::size_t, const Finding*> byLine;
  for (const Finding& finding : report.findings) {
    if (finding.code == FindingCode::duplicate ||
        finding.code == FindingCode::duplicateIdentical) {
      byLine[finding.line] = &finding;
    }
  }
  ASSERT_EQ(byLine.size(), watch.dropped.size());
  std::size_t identical = 0;
  for (const auto& [line, record] : watch.dropped) {
    SCOPED_TRACE(record.name);
    const Finding& finding = *byLine.at(line);
    const SpeciesRecord& kept = *database.species.lookup(record.name);
    const double largest = largestDifference(kept, record);
    if (finding.code == FindingCode::duplicateIdentical) {
      ++identical;
      EXPECT_EQ(largest, 0.0);
      EXPECT_EQ(kept.ranges.size(), record.ranges.size());
    } else if (largest > 0.0) {
      EXPECT_DOUBLE_EQ(valueOf(finding, "largestDifference"), largest);
    } else {
      EXPECT_EQ(valueOf(finding, "largestDifference"), -1.0);
    }
  }
  std::size_t summaries = 0;
  for (const Finding& finding : report.findings) {
    if (finding.code != FindingCode::summary) continue;
    ++summaries;
    EXPECT_EQ(valueOf(finding, "duplicateCount"),
              static_cast<double>(watch.dropped.size()));
    EXPECT_EQ(valueOf(finding, "identicalDuplicateCount"),
              static_cast<double>(identical));
  }
  EXPECT_EQ(summaries, 1u);

  // An element the table lacks is one warning, however many species hold
  // it, and each of them a note.
  std::map<std::string, std::size_t> warnings;
  std::map<std::string, std::size_t> notes;
  for (const Finding& finding : report.findings) {
    if (finding.code != FindingCode::elementNotShown &&
        finding.code != FindingCode::elementNotShownSpecies) {
      continue;
    }
    for (const auto& [name, text] : finding.texts) {
      if (name != "element") continue;
      if (finding.code == FindingCode::elementNotShownSpecies) {
        ++notes[text];
        continue;
      }
      ++warnings[text];
      const std::size_t holders = watch.unknownElements.count(text) > 0
                                      ? watch.unknownElements.at(text)
                                      : 0;
      if (holders > 1) {
        EXPECT_EQ(valueOf(finding, "speciesCount"),
                  static_cast<double>(holders))
            << text;
      }
    }
  }
  for (const auto& [symbol, holders] : watch.unknownElements) {
    SCOPED_TRACE(symbol);
    EXPECT_EQ(warnings[symbol], 1u);
    EXPECT_EQ(notes[symbol], holders > 1 ? holders : 0u);
  }
}

TEST(CheckFile, FilesThatCannotBeReadSayWhy) {
  TemporaryFolder folder;
  CheckReport report;
  struct Case {
    std::string path;
    int systemError;
    const char* message;
  };
  for (const Case& c :
       {Case{(folder.path() / "absent.dat").string(), ENOENT, "no such file"},
        Case{folder.path().string(), EISDIR, "it is a directory"}}) {
    UncheckedFile unchecked;
    EXPECT_EQ(checkFile(c.path, {}, report, unchecked), -1);
    EXPECT_EQ(unchecked.status, StatusCode::cannotOpen);
    EXPECT_EQ(unchecked.systemError, c.systemError);
    EXPECT_EQ(unchecked.message, c.message);
    EXPECT_TRUE(report.findings.empty());
  }

  UncheckedFile unchecked;
  writeFile(folder.path() / "in.dat", oldHead + text(oldRecord()) + "END\n");
  EXPECT_EQ(checkFile((folder.path() / "in.dat").string(), {}, report,
                      unchecked),
            0);
  EXPECT_EQ(report.speciesCount, 1u);
  EXPECT_EQ(report.form, "old");
}

TEST(CheckFile, AFileItMayNotReadGivesTheSystemsReason) {
  TemporaryFolder folder;
  const fs::path path = folder.path() / "locked.dat";
  writeFile(path, oldHead + "END\n");
  fs::permissions(path, fs::perms::none);
  std::string why;
  const bool ran = runUnprivileged(folder.path(), [&] {
    CheckReport report;
    UncheckedFile unchecked;
    EXPECT_EQ(checkFile(path.string(), {}, report, unchecked), -1);
    EXPECT_EQ(unchecked.status, StatusCode::cannotOpen);
    EXPECT_EQ(unchecked.systemError, EACCES);
    EXPECT_EQ(unchecked.message, "permission denied");
  }, why);
  if (!ran) GTEST_SKIP() << why;
}

}  // namespace
}  // namespace varnel
