/*
 * Builds a thermo file of a chosen number of species by repeating records taken from existing
 * files, with a numbered suffix in each copy's name. The sources are read first: their lines are
 * split off, decoded to see which records can be evaluated at the reference temperature, and the
 * usable ones are stored as raw bytes with the measures of their name field. Output then cycles
 * through the stored records, so at least one has to be kept before the first is appended.
 * Decoding works on cleaned lines, while the output is made of the raw ones. Header, bounds and
 * end line come from the first source.
 */
#include "bench/record_replicator.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <system_error>

#include "text/line_helpers.h"
#include "text/number_parsing.h"
#include "readers/new_form_layout.h"
#include "readers/new_form_record.h"
#include "readers/old_form_layout.h"
#include "readers/old_form_record.h"
#include "thermo/thermo_database.h"
#include "thermo/species_record.h"

namespace varnel::bench {

namespace {

// Both widths come from the readers' layout tables, so a suffix stays within the columns that are
// cut as the name.
constexpr std::size_t oldNameWidth =
    fieldOf(oldFormLayout, OldFormItem::name).width;
constexpr std::size_t newNameWidth =
    fieldOf(newFormLayout, NewFormItem::name).width;
constexpr char suffixMark = '_';

bool isControl(char c) {
  // Where char is signed, bytes from 0x80 up would be negative and pass the < 0x20 test; the cast
  // keeps them as ordinary text.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// One significant line of a source: its bytes with the line end, the same
// line as Varnel's line reader hands it on (control bytes dropped), and
// its 1-based line number in the file.
struct SourceLine {
  std::string raw;
  std::string clean;
  std::size_t number;
};

// The significant lines of a file's text. A last line without a line end
// gets the file's line end (that of its first line), so records from
// several files can be joined.
std::vector<SourceLine> significantLines(const std::string& text) {
  std::string_view lineEnd = "\n";
  const std::size_t firstFeed = text.find('\n');
  if (firstFeed != std::string::npos && firstFeed > 0 &&
      text[firstFeed - 1] == '\r') {
    lineEnd = "\r\n";
  }
  std::vector<SourceLine> lines;
  std::size_t number = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    // Counts skipped lines too, so error messages give the line's position in the file.
    ++number;
    std::string raw;
    if (end == std::string::npos) {
      raw.assign(text, start, std::string::npos);
      raw += lineEnd;
      // Makes start pass the end of the text below, which ends the loop.
      end = text.size();
    } else {
      raw.assign(text, start, end + 1 - start);
    }
    start = end + 1;
    std::string clean;
    // The line end goes as well, since CR and LF are control bytes.
    std::copy_if(raw.begin(), raw.end(), std::back_inserter(clean),
                 [](char c) { return !isControl(c); });
    const std::string_view trimmed = trimBlanks(clean);
    if (trimmed.empty() || trimmed.front() == '!') continue;
    lines.push_back({std::move(raw), std::move(clean), number});
  }
  return lines;
}

int readWholeFile(const std::string& path, std::string& text) {
  std::ifstream input(path, std::ios::binary);
  if (!input) return -1;
  std::ostringstream buffer;
  // An empty file sets failbit on buffer, not on input, so it comes back as empty text and
  // addSource then reports the missing THERMO line.
  buffer << input.rdbuf();
  if (input.bad()) return -1;
  text = std::move(buffer).str();
  return 0;
}

std::string where(const std::string& path, std::size_t lineNumber) {
  return path + ":" + std::to_string(lineNumber) + ": ";
}

}  // namespace

RecordReplicator::RecordReplicator(FileForm form) : form_(form) {}

int RecordReplicator::addSource(const std::string& path, std::string& error) {
  std::string text;
  if (readWholeFile(path, text) != 0) {
    error = path + ": cannot read the file";
    return -1;
  }
  const std::vector<SourceLine> lines = significantLines(text);
  std::size_t i = 0;
  while (i < lines.size() && !startsWithWord(lines[i].clean, headerWord)) ++i;
  if (i == lines.size()) {
    error = path + ": no THERMO line";
    return -1;
  }
  if (i + 1 == lines.size()) {
    error = where(path, lines[i].number) + "the file ends after the THERMO line";
    return -1;
  }
  const SourceLine& headerLine = lines[i];
  const SourceLine& boundLine = lines[i + 1];
  i += 2;
  // summaries_ grows at the end of a successful call, so a source that fails leaves the next one
  // still counting as first. Later sources are decoded with the first one's bounds, because the
  // output carries just that bounds line.
  const bool first = summaries_.empty();
  if (first) {
    header_ = headerLine.raw + boundLine.raw;
    // The bounds the readers leave in a fresh database: the line's own, and
    // the defaults past them.
    const BoundsLineLayout& layout =
        form_ == FileForm::oldForm ? oldFormBoundsLine : newFormBoundsLine;
    bounds_ = ThermoDatabase().intervalBounds;
    for (std::size_t b = 0; b < layout.count; ++b) {
      bounds_[b] = parseReal(layout.cut(boundLine.clean, b));
    }
    const bool crlf = headerLine.raw.ends_with("\r\n");
    // Stands in when the first source has no end line; otherwise the loop below replaces it with
    // the source's own bytes.
    trailer_ = std::string(endWord) + (crlf ? "\r\n" : "\n");
  }

  SourceSummary summary;
  summary.path = path;
  const std::size_t keptBefore = records_.size();
  std::vector<std::string> rawLines;
  while (i < lines.size()) {
    if (startsWithWord(lines[i].clean, endWord)) {
      if (first) trailer_ = lines[i].raw;
      break;
    }
    // In the new form the data line, second in the record, tells how many lines follow. If the
    // name line is the last line, count keeps the old form's value, which exceeds the one line
    // left, so the check below reports a truncated record.
    std::size_t count = oldFormRecordLines;
    if (form_ == FileForm::newForm && i + 1 < lines.size()) {
      count = newFormRecordLines(newFormIntervalCount(lines[i + 1].clean));
    }
    if (lines.size() - i < count) {
      error = where(path, lines[i].number) +
              "the file ends inside the record that starts here";
      return -1;
    }
    rawLines.clear();
    std::vector<std::string> cleanLines;
    for (std::size_t k = 0; k < count; ++k) {
      rawLines.push_back(lines[i + k].raw);
      cleanLines.push_back(lines[i + k].clean);
    }
    ++summary.records;
    SpeciesRecord record;
    const int decoded =
        form_ == FileForm::oldForm
            ? decodeOldFormRecord(record, cleanLines, bounds_)
            : decodeNewFormRecord(record, cleanLines, bounds_);
    double hOverRT = 0.0;
    double sOverR = 0.0;
    double cpOverR = 0.0;
    // A record that can't be decoded or evaluated at this temperature is dropped without an error
    // and shows as the gap between records and kept. The three results are not used, just the
    // status. A failure of addRecord, in contrast, ends the whole source.
    if (decoded == 0 && evaluateThermo(record, referenceTemperature, hOverRT,
                                       sOverR, cpOverR) == 0) {
      if (addRecord(rawLines, path, lines[i].number, error) != 0) return -1;
    }
    i += count;
  }
  summary.kept = records_.size() - keptBefore;
  summaries_.push_back(std::move(summary));
  return 0;
}

int RecordReplicator::addRecord(const std::vector<std::string>& rawLines,
                                const std::string& path,
                                std::size_t lineNumber, std::string& error) {
  Record record;
  record.nameLine = rawLines.front();
  for (std::size_t k = 1; k < rawLines.size(); ++k) {
    record.otherLines += rawLines[k];
  }
  // The line without its line end; the name field has to be free of
  // control bytes, so its columns are those of the bytes.
  std::string_view body = record.nameLine;
  // LF has to go first, as the CR of a CR LF pair is the last byte only after that.
  if (body.ends_with('\n')) body.remove_suffix(1);
  if (body.ends_with('\r')) body.remove_suffix(1);
  const std::size_t width =
      form_ == FileForm::oldForm ? oldNameWidth : newNameWidth;
  const std::string_view field = body.substr(0, width);
  if (std::any_of(field.begin(), field.end(), isControl)) {
    error = where(path, lineNumber) + "control byte in the name field";
    return -1;
  }
  if (form_ == FileForm::oldForm) {
    // The name runs to the first blank; it may grow over the blanks behind
    // it as long as one blank stays before the next text of the field.
    record.nameStart = 0;
    record.nameLength = std::min(field.find(' '), field.size());
    // With "CH4   RRHO" the name has length 3 and the next text starts at offset 6, so fieldEnd
    // and capacity are both 5. The suffix "_07" then gives "CH_07", and copying on from offset 5
    // keeps the blank before "RRHO".
    const std::size_t next = field.find_first_not_of(' ', record.nameLength);
    record.fieldEnd = next == std::string_view::npos ? field.size() : next - 1;
    record.capacity = next == std::string_view::npos ? width : next - 1;
  } else {
    const std::string_view name = trimBlanks(field);
    // The trimmed view points into field, so the pointer difference is the count of leading
    // blanks; appendRecord leaves these out and starts the name in the first column.
    record.nameStart = static_cast<std::size_t>(name.data() - field.data());
    record.nameLength = name.size();
    record.fieldEnd = field.size();
    record.capacity = width;
  }
  records_.push_back(std::move(record));
  return 0;
}

void RecordReplicator::appendHeader(std::string& out) const { out += header_; }

void RecordReplicator::appendTrailer(std::string& out) const {
  out += trailer_;
}

// Needs at least one stored record, since the index is taken modulo their number. The suffix is
// built from the full index, so two copies differ even if they share a record or their names are
// cut to the same text.
int RecordReplicator::appendRecord(std::string& out, std::size_t index,
                                   std::size_t digits,
                                   std::string& error) const {
  const Record& record = records_[index % records_.size()];
  char number[24];
  const auto [end, status] = std::to_chars(number, number + sizeof number, index);
  const auto length = static_cast<std::size_t>(end - number);
  if (status != std::errc() || length > digits) {
    error = "suffix " + std::to_string(index) + " has more than " +
            std::to_string(digits) + " digits";
    return -1;
  }
  std::string suffix(1, suffixMark);
  // Zeros bring all suffixes of a file to one length: index 7 with 3 digits gives "_007".
  suffix.append(digits - length, '0');
  suffix.append(number, length);
  if (suffix.size() > record.capacity) {
    error = "name field of \"" +
            record.nameLine.substr(record.nameStart, record.nameLength) +
            "\" has no room for the suffix " + suffix;
    return -1;
  }
  // The name gives way to the suffix when both don't fit. The check above keeps the subtraction
  // from wrapping.
  const std::size_t kept =
      std::min(record.nameLength, record.capacity - suffix.size());
  const std::size_t start = out.size();
  out.append(record.nameLine, record.nameStart, kept);
  out += suffix;
  const std::size_t written = out.size() - start;
  // Keeps the text behind the name in its columns. More than fieldEnd is written only when the
  // name line is shorter than its field, and then just the line end follows.
  if (written < record.fieldEnd) out.append(record.fieldEnd - written, ' ');
  out.append(record.nameLine, record.fieldEnd, std::string::npos);
  out += record.otherLines;
  return 0;
}

// Digits of the largest index, species - 1: 1000 species end at 999 and need 3, 1001 need 4. Zero
// species give 1.
std::size_t suffixDigits(std::size_t species) {
  std::size_t digits = 1;
  for (std::size_t largest = species > 0 ? species - 1 : 0; largest >= 10;
       largest /= 10) {
    ++digits;
  }
  return digits;
}

int replicateThermoFile(FileForm form, const std::vector<std::string>& sources,
                        std::size_t species, std::string& out,
                        std::string& error) {
  RecordReplicator replicator(form);
  for (const std::string& source : sources) {
    if (replicator.addSource(source, error) != 0) return -1;
  }
  if (replicator.recordCount() == 0) {
    error = "no record of the sources covers 298.15 K";
    return -1;
  }
  const std::size_t digits = suffixDigits(species);
  // Cleared after the sources are read, so a failing source leaves out as it was, while a failing
  // record leaves a partial file in it.
  out.clear();
  replicator.appendHeader(out);
  for (std::size_t i = 0; i < species; ++i) {
    if (replicator.appendRecord(out, i, digits, error) != 0) return -1;
  }
  replicator.appendTrailer(out);
  return 0;
}

}  // namespace varnel::bench
