#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "check/finding_codes.h"
#include "check/wrong_form.h"
#include "checker/finding_output.h"

namespace varnel {
namespace {

// The codes the manual page lists, by the section that lists them: the
// words of each ".B" or ".BR" line right after a ".TP" in ERRORS, WARNINGS
// and NOTES, with roff's "\-" read as "-".
std::map<std::string, std::set<std::string>> manualCodes(
    const std::string& path) {
  std::ifstream file(path);
  std::map<std::string, std::set<std::string>> codes;
  std::string section;
  std::string line;
  bool afterTag = false;
  while (std::getline(file, line)) {
    if (line.rfind(".SH ", 0) == 0) {
      section = line.substr(4);
      afterTag = false;
      continue;
    }
    const bool listed = section == "ERRORS" || section == "WARNINGS" ||
                        section == "NOTES";
    if (listed && afterTag &&
        (line.rfind(".B ", 0) == 0 || line.rfind(".BR ", 0) == 0)) {
      // Quotes and commas are dropped but blanks kept, so a line such as .BR a ", " b leaves two
      // words and lists two codes.
      std::string words;
      for (std::size_t i = line.find(' ') + 1; i < line.size(); ++i) {
        if (line.compare(i, 2, "\\-") == 0) {
          words += '-';
          ++i;
        } else if (line[i] != '"' && line[i] != ',') {
          words += line[i];
        }
      }
      std::istringstream split(words);
      std::string word;
      while (split >> word) codes[section].insert(word);
    }
    // Set last, so that the check above sees whether the line before this one was the tag; bold
    // text elsewhere in a section is then not taken for a code.
    afterTag = line == ".TP";
  }
  return codes;
}

TEST(FindingCodes, ManualPageListsEveryCodeUnderItsSeverity) {
  std::map<std::string, std::set<std::string>> expected;
  const std::map<Severity, std::string> sections = {
      {Severity::error, "ERRORS"},
      {Severity::warning, "WARNINGS"},
      {Severity::note, "NOTES"}};
  for (const FindingKind& kind : findingKinds()) {
    expected[sections.at(kind.severity)].insert(std::string(kind.name));
  }
  const auto listed = manualCodes(VARNEL_MAN_PAGE);
  // A file that cannot be opened gives an empty map; stopping here names the path instead of
  // listing every code as different.
  ASSERT_FALSE(listed.empty()) << "no codes read from " << VARNEL_MAN_PAGE;
  EXPECT_EQ(listed, expected);
}

TEST(FindingCodes, NamesAreUniqueAndEachRowHasADescription) {
  std::set<std::string> names;
  for (const FindingKind& kind : findingKinds()) {
    EXPECT_TRUE(names.insert(std::string(kind.name)).second) << kind.name;
    EXPECT_FALSE(kind.description.empty()) << kind.name;
    // Compares addresses: the lookup by code must lead to this very row, which also fails if two
    // rows share a code.
    EXPECT_EQ(&findingKind(kind.code), &kind) << kind.name;
  }
}

// The words of a text file with roff's "\-" read as "-", the lines of roff
// requests (".B", ".TP") dropped and every run of white space one blank.
std::string wordsOf(const std::string& path) {
  std::ifstream file(path);
  std::string words;
  std::string line;
  while (std::getline(file, line)) {
    if (line.rfind(".", 0) == 0) continue;
    std::istringstream split(line);
    std::string word;
    while (split >> word) {
      for (std::size_t i = word.find("\\-"); i != std::string::npos;
           i = word.find("\\-")) {
        word.erase(i, 1);
      }
      // Joining the lines with single blanks lets a meaning be found even where the document
      // breaks it over two lines.
      words += word + ' ';
    }
  }
  return words;
}

TEST(FindingCodes, SeveritiesMeanTheSameInTheReadmeAndTheManualPage) {
  const std::string manual = wordsOf(VARNEL_MAN_PAGE);
  const std::string readme = wordsOf(VARNEL_README);
  for (const Severity severity :
       {Severity::error, Severity::warning, Severity::note}) {
    std::string meaning = severityMeaning(severity);
    SCOPED_TRACE(meaning);
    EXPECT_NE(readme.find(meaning), std::string::npos);
    // The manual page starts the meaning with a capital letter, the readme with the letter
    // severityMeaning gives.
    meaning[0] = static_cast<char>(std::toupper(meaning[0]));
    EXPECT_NE(manual.find(meaning), std::string::npos);
  }
}

// The codes named between start and the first stop after it in the file at
// path: the words of the text, less quotes, backquotes, commas and
// parentheses, that are a code of the catalogue.
std::set<std::string> codesListedAfter(const std::string& path,
                                       const std::string& start,
                                       const std::string& stop) {
  std::ifstream file(path);
  std::stringstream whole;
  whole << file.rdbuf();
  const std::string text = whole.str();
  const std::size_t from = text.find(start);
  if (from == std::string::npos) return {};
  std::string words =
      text.substr(from + start.size(),
                  text.find(stop, from + start.size()) - from - start.size());
  for (char& c : words) {
    if (c == '"' || c == '`' || c == ',' || c == '(' || c == ')') c = ' ';
  }
  std::set<std::string> codes;
  std::istringstream split(words);
  std::string word;
  while (split >> word) {
    for (const FindingKind& kind : findingKinds()) {
      if (kind.name == word) codes.insert(word);
    }
  }
  return codes;
}

TEST(FindingCodes, TheRepairGroupIsWhatTheConverterDocumentsAsRepairs) {
  std::set<std::string> repairs;
  for (const FindingKind& kind : findingKinds()) {
    if (kind.in(FindingGroup::repair)) repairs.insert(std::string(kind.name));
  }
  EXPECT_EQ(codesListedAfter(VARNEL_CONVERT_MAN_PAGE, "gives it:", ".PP"),
            repairs);
  EXPECT_EQ(codesListedAfter(VARNEL_README, "`varnel-check` gives it (", ")"),
            repairs);
}

TEST(FindingCodes, WhichFindingsDecideVarnelsOutcome) {
  struct Case {
    FindingCode code;
    std::vector<std::pair<std::string, double>> values;
    bool mayDecide;
    bool decides;
  };
  const Case cases[] = {
      {FindingCode::noThermoLine, {}, true, true},
      {FindingCode::noBoundsLine, {}, true, true},
      {FindingCode::truncatedRecord, {}, true, true},
      // Only a count the reader cannot store ends the load.
      {FindingCode::termCount, {{"termCount", 9}}, true, true},
      {FindingCode::termCount, {{"termCount", 0}}, false, false},
      // A species without a range at 298.15 K stops the report only where
      // it is marked so.
      {FindingCode::no298Range, {}, true, false},
      {FindingCode::no298Range, {{"rowsBeforeStop", 2}}, true, true},
      {FindingCode::repairedNumber, {}, false, false},
      {FindingCode::badRange, {}, false, false},
      {FindingCode::wrongForm, {}, false, false},
  };
  for (const Case& c : cases) {
    Finding finding;
    finding.code = c.code;
    finding.values = c.values;
    SCOPED_TRACE(std::string(findingKind(c.code).name));
    EXPECT_EQ(mayDecideOutcome(finding), c.mayDecide);
    EXPECT_EQ(decidesOutcome(finding), c.decides);
  }
}

}  // namespace
}  // namespace varnel
