/*
 * Turns what the reader observes while it reads a file into findings: a code, a place, a message
 * for people and, in many cases, values and texts that repeat the message's facts as data. An
 * observation on a field or line goes through fieldFinding, which picks the wording by event and
 * takes the field's name from fieldName. Problems of framing, tabs, names and the header have
 * their own functions, which take plain line numbers instead of a diagnostic. No state is kept
 * between calls, so they may come in any order.
 */
#include "check/event_findings.h"

#include <algorithm>
#include <utility>

#include "check/message_text.h"
#include "readers/new_form_layout.h"
#include "text/line_helpers.h"
#include "text/number_inspection.h"
#include "thermo/species_record.h"

namespace varnel {

namespace {

// Leaves the message empty: each case of fieldFinding that calls this must set one before it
// returns the finding.
Finding fromEvent(const ReaderDiagnostic& diagnostic, FindingCode code) {
  Finding finding =
      makeFinding(code, diagnostic.line, std::string(), diagnostic.species);
  finding.column = diagnostic.column;
  return finding;
}

// The field for a message: "a3 of the upper interval", "b1 of interval 2".
std::string fieldName(const ReaderDiagnostic& d, bool newForm) {
  // For example, what "coefficient" with index 3 and interval 2 gives "a3 of the upper interval"
  // in the old form and "a3 of interval 2" in the new. An index of 0 adds no number, so a name
  // that is complete in what passes through unchanged.
  std::string name;
  if (d.what == "coefficient") {
    name = 'a';
  } else if (d.what == "exponent") {
    name = 'e';
  } else {
    name = d.what;
    if (d.index > 0) name += ' ';
  }
  if (d.index > 0) name += std::to_string(d.index);
  // Interval 0 marks a field that belongs to the record as a whole, so nothing is added in either
  // form.
  if (d.interval == 0) return name;
  if (!newForm) {
    // Of the old form's fields only the coefficients belong to an interval.
    if (d.what == "coefficient") {
      // Interval 1 is the lower one whatever order the file stores them in; any other number is
      // worded as the upper.
      name +=
          d.interval == 1 ? " of the lower interval" : " of the upper interval";
    }
    return name;
  }
  name += " of interval ";
  name += std::to_string(d.interval);
  return name;
}

}  // namespace

// The diagnostic's texts are copied into strings of the finding, so the finding can outlive the
// line they came from. Messages quote a number field without its outer blanks, while texts keeps
// the field as it stood.
std::optional<Finding> fieldFinding(const ReaderDiagnostic& d, FileForm form) {
  const bool newForm = form == FileForm::newForm;
  switch (d.event) {
    case ReaderEvent::repairedNumber: {
      Finding finding = fromEvent(d, FindingCode::repairedNumber);
      const std::string field =
          fieldName(d, newForm) + " " + quotedText(trimBlanks(d.text));
      // Any issue other than a letterless exponent is worded as blanks inside. That message also
      // quotes d.read, the text the value was taken from, as it differs from the field quoted
      // before it.
      if (d.issue == NumberIssue::letterlessExponent) {
        finding.message = field +
                          " has an exponent without a letter: read as " +
                          numberText(d.value);
      } else {
        finding.message = field + " has blanks inside: read as " +
                          quotedText(trimBlanks(d.read)) + ", " +
                          numberText(d.value);
      }
      finding.values = {{"value", d.value}};
      finding.texts = {{"field", std::string(d.text)},
                       {"read", std::string(d.read)}};
      return finding;
    }
    case ReaderEvent::unreadableNumber: {
      Finding finding = fromEvent(d, FindingCode::unreadableNumber);
      const std::string field =
          fieldName(d, newForm) + " " + quotedText(trimBlanks(d.text));
      // Inspected again only for the offset at which the number stops, which the last branch below
      // uses to quote the rest.
      const NumberInspection found = inspectNumber(d.read);
      if (d.issue == NumberIssue::noNumber) {
        finding.message = field + " holds no number: read as 0";
      } else if (d.issue == NumberIssue::outOfRange) {
        finding.message = field + " is beyond the range of a double: read as " +
                          numberText(d.value);
      } else {
        // The offset is held to the text's size because substr throws when it starts past the end.
        // With "1.5X2" and an offset of 3, the unread part is "X2".
        const std::string_view unread =
            trimBlanks(d.read.substr(std::min(found.offset, d.read.size())));
        finding.message = field + " is read as " + numberText(d.value) + ": " +
                          quotedText(unread) + " is not read";
      }
      finding.values = {{"value", d.value}};
      finding.texts = {{"field", std::string(d.text)}};
      return finding;
    }
    case ReaderEvent::shortLine: {
      Finding finding = fromEvent(d, FindingCode::shortLine);
      // Only the new form names the interval here; in the old form what has to say enough by
      // itself.
      const std::string where =
          newForm && d.interval > 0
              ? " of interval " + std::to_string(d.interval)
              : std::string();
      // For this event the size of d.text is the line's length, so a text of 65 characters ends
      // after column 65.
      finding.message = "the line ends after column " +
                        std::to_string(d.text.size()) + ", inside or before " +
                        std::string(d.what) + where +
                        ": the missing part reads as blank";
      finding.values = {{"length", static_cast<double>(d.text.size())}};
      finding.texts = {{"fields", std::string(d.what)}};
      return finding;
    }
    case ReaderEvent::unknownElement: {
      Finding finding = fromEvent(d, FindingCode::elementNotShown);
      finding.message = "element " + quotedText(d.text) +
                        " is not in Varnel's element table: the report "
                        "leaves it out";
      finding.texts = {{"element", std::string(d.text)}};
      return finding;
    }
    case ReaderEvent::oddAtomCount: {
      Finding finding = fromEvent(d, FindingCode::oddAtomCount);
      const std::string element(d.text);
      // A value of 0 or below means the element is left out, and the message then says so instead
      // of giving a stored count.
      const std::string stored = d.value > 0
                                     ? "Varnel stores " + numberText(d.value)
                                     : "Varnel leaves " + element + " out";
      const std::string column = " in column " + std::to_string(d.column);
      // The order of these tests matters: a blank count is ruled out first, so d.read has at least
      // one character when the last branch calls front().
      if (trimBlanks(d.read).empty()) {
        // Text Varnel has no use for: a symbol without its count.
        finding.code = FindingCode::ignoredText;
        finding.message = "element " + quotedText(element) + " has no atom "
                          "count" + column + ": " + stored;
      } else if (inspectNumber(d.read).issue != NumberIssue::none) {
        // As with a missing count, the code changes from oddAtomCount to ignoredText: that code is
        // left for counts that are numbers but negative or not whole.
        finding.code = FindingCode::ignoredText;
        finding.message = "atom count " + quotedText(d.read) + column +
                          " of " + element + " is not a number: " + stored;
      } else {
        const std::string why = d.read.front() == '-'
                                    ? " is negative"
                                    : " is not a whole number";
        finding.message = "atom count " + quotedText(d.read) + " of " +
                          element + why + ": " + stored;
      }
      finding.values = {{"stored", d.value}};
      finding.texts = {{"element", element}, {"count", std::string(d.read)}};
      return finding;
    }
    case ReaderEvent::badTermCount: {
      Finding finding = fromEvent(d, FindingCode::termCount);
      // A count above the limit stops the whole reading, while any other bad count only leaves the
      // range without terms, hence two messages under one code. The 8 in both is written out, so
      // it must change together with maxTermCount.
      if (d.value > maxTermCount) {
        finding.message = "term count " + numberText(d.value) +
                          " in interval " + std::to_string(d.interval) +
                          ": a range holds at most 8 terms, so Varnel fails "
                          "to read the file";
      } else {
        finding.message = fieldName(d, newForm) + " " + quotedText(d.text) +
                          " is not a count of 1 to 8: the range has no "
                          "terms and its Cp is 0";
      }
      finding.values = {{"termCount", d.value}};
      finding.texts = {{"field", std::string(d.text)}};
      return finding;
    }
    // An event added to ReaderEvent ends here and gives no finding until it gets a case of its
    // own.
    default:
      return std::nullopt;
  }
}

// With a tab in column 5, for example, a character in column 12 is read as if it stood in column
// 11.
Finding tabFinding(std::size_t line, std::size_t column,
                   std::string_view species) {
  Finding finding = makeFinding(
      FindingCode::tab, line,
      "a tab in column " + std::to_string(column) +
          " is dropped as the line is read: everything after it is read one "
          "column further left",
      species);
  finding.column = column;
  return finding;
}

Finding emptyNameFinding(std::size_t line, FileForm form) {
  // Taken from the layout table at compile time, so the columns in the message follow any change
  // to the new form's layout. The old form's name has no such fixed end in the message.
  constexpr NewFormField newName = fieldOf(newFormLayout, NewFormItem::name);
  const std::string where = form == FileForm::newForm
                                ? "columns " + std::to_string(newName.column) +
                                      "-" + std::to_string(newName.lastColumn())
                                : "column 1 on";
  return makeFinding(
      FindingCode::emptyName, line,
      "the record's name (" + where + ") is blank: Varnel skips the record");
}

// The finding stands at the dropped record, with the kept one in keptLine. Its code and message
// are provisional where describeDuplicate later compares the two records.
Finding duplicateFinding(std::size_t line, std::string_view species,
                         std::size_t keptLine) {
  Finding finding =
      makeFinding(FindingCode::duplicate, line,
                  "a record of " + std::string(species) + " at line " +
                      std::to_string(keptLine) +
                      " comes first: Varnel keeps that one and drops this",
                  species);
  finding.values = {{"keptLine", static_cast<double>(keptLine)}};
  return finding;
}

Finding noThermoLineFinding(bool empty, const MissedHeader& missed) {
  std::string message =
      empty ? "the file is empty: there is no THERMO line, so Varnel fails "
              "to read it"
            : "no line begins with THERMO, so Varnel fails to read the file";
  if (missed.line == 0) {
    return makeFinding(FindingCode::noThermoLine, 0, std::move(message));
  }
  const std::string line = "line " + std::to_string(missed.line);
  // The full word is tested first and in upper case, so "  thermo" is reported for its blanks
  // alone. A cut word such as "  THER" goes to the next branch, for both its blanks and its
  // missing letters, and "THER" at the line's start to the last.
  if (toUpperCopy(missed.word).starts_with(headerWord)) {
    message += " (" + line + " has THERMO after blanks, which does not count)";
  } else if (missed.indented) {
    message += " (" + line + " has " + missed.word +
               " after blanks, which does not count: Varnel needs THERMO "
               "in full at the start of a line)";
  } else {
    message += " (" + line + " begins with " + missed.word +
               ", which does not count: Varnel needs THERMO in full)";
  }
  Finding finding =
      makeFinding(FindingCode::noThermoLine, missed.line, std::move(message));
  finding.column = missed.column;
  finding.texts = {{"word", missed.word}};
  return finding;
}

Finding byteOrderMarkFinding() {
  Finding finding = makeFinding(
      FindingCode::byteOrderMark, 1,
      "the file starts with a UTF-8 byte-order mark (bytes EF BB BF) before "
      "THERMO, so its first line does not begin with THERMO and Varnel fails "
      "to read the file: save it without the mark");
  finding.column = 1;
  return finding;
}

Finding continuationLineFinding(std::size_t line, std::size_t column,
                                std::string_view species) {
  Finding finding = makeFinding(
      FindingCode::continuationLine, line,
      "the line ends in & in column " + std::to_string(column) +
          ": the record goes on in the next line, but Varnel reads that line "
          "as the record's second, so it reads this record and those after "
          "it out of step",
      species);
  finding.column = column;
  return finding;
}

Finding noBoundsLineFinding(std::size_t line) {
  return makeFinding(
      FindingCode::noBoundsLine, line,
      "the file ends after its THERMO line, before the line of default "
      "temperatures, so Varnel fails to read it");
}

Finding truncatedRecordFinding(std::size_t recordLine, std::size_t linesRead,
                               std::size_t linesNeeded, std::size_t slipLine,
                               const std::string& slipMessage) {
  const std::string lines = std::to_string(linesRead) + " of its " +
                            std::to_string(linesNeeded) + " lines";
  Finding finding;
  if (slipLine != 0) {
    finding = makeFinding(
        FindingCode::truncatedRecord, slipLine,
        slipMessage +
            "; the records after it are read out of step until the file "
            "ends inside the one read from line " +
            std::to_string(recordLine) + " (" + lines +
            "), so Varnel fails to read the file");
    finding.values.emplace_back("framingLine", static_cast<double>(slipLine));
  } else {
    finding = makeFinding(FindingCode::truncatedRecord, recordLine,
                          "the file ends inside the record that starts here (" +
                              lines + "), so Varnel fails to read the file");
  }
  // Added after the branches because each assigns a whole new Finding, which would discard values
  // set before. framingLine is present only with a slip and then comes first.
  finding.values.emplace_back("recordLine", static_cast<double>(recordLine));
  finding.values.emplace_back("linesRead", static_cast<double>(linesRead));
  finding.values.emplace_back("linesNeeded", static_cast<double>(linesNeeded));
  return finding;
}

}  // namespace varnel
