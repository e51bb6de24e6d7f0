#ifndef VARNEL_READERS_RECORD_LINES_H_
#define VARNEL_READERS_RECORD_LINES_H_

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "readers/diagnostics.h"
#include "text/line_helpers.h"

namespace varnel {

// The lines of one record at a time, as both readers frame them: significant
// lines (readDataLine's) with their physical line numbers. Texts keep their
// storage from one record to the next. A sink, when given, hears where the
// section ends and where the input ends inside a record.
class RecordLines {
 public:
  RecordLines(LineSource& source, DiagnosticsSink* sink)
      : source_(source), sink_(sink) {}

  // Reads the first line of the next record. Returns false where the
  // section ends: at the end of the input, or at a line that begins with
  // END where a record would begin.
  bool begin() {
    count_ = 0;
    if (!readLine()) return false;
    if (startsWithWord(lines_[0], endWord)) {
      if (sink_) reportEvent(*sink_, ReaderEvent::endLine, numbers_[0]);
      return false;
    }
    return true;
  }

  // Reads the record's lines up to count in all. Returns false when the
  // input ends first: the record is incomplete.
  bool readUpTo(std::size_t count) {
    if (lines_.size() < count) {
      lines_.resize(count);
      numbers_.resize(count);
    }
    while (count_ < count) {
      if (!readLine()) {
        if (sink_) {
          reportRecordEndsEarly(*sink_, numbers_[0], source_.linesRead(),
                                count_, count);
        }
        return false;
      }
    }
    return true;
  }

  // Line i of the record read so far, for i below count().
  const std::string& line(std::size_t i) const { return lines_[i]; }
  std::size_t count() const { return count_; }

  // The record's lines read so far, and their physical line numbers.
  std::span<const std::string> lines() const {
    return {lines_.data(), count_};
  }
  std::span<const std::size_t> numbers() const {
    return {numbers_.data(), count_};
  }

 private:
  bool readLine() {
    if (lines_.size() <= count_) {
      lines_.resize(count_ + 1);
      numbers_.resize(count_ + 1);
    }
    if (readDataLine(source_, lines_[count_]) != 0) return false;
    numbers_[count_++] = source_.linesRead();
    return true;
  }

  LineSource& source_;
  DiagnosticsSink* sink_;
  std::vector<std::string> lines_;
  std::vector<std::size_t> numbers_;
  std::size_t count_ = 0;
};

}  // namespace varnel

#endif  // VARNEL_READERS_RECORD_LINES_H_
