#include "readers/parallel_reader.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <new>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "readers/form_rules.h"
#include "readers/input_file.h"
#include "readers/new_form_record.h"
#include "readers/old_form_layout.h"
#include "readers/record_lines.h"
#include "readers/section_head.h"
#include "readers/thermo_reader.h"
#include "text/control_scan.h"
#include "text/line_helpers.h"

namespace varnel {

namespace {

constexpr std::size_t none = std::string_view::npos;

// Region sizes made from the text's: enough regions for every worker to
// take several, none so small that its start costs much, none so large
// that the regions in flight hold much memory.
constexpr std::size_t smallestRegion = std::size_t{256} << 10;
constexpr std::size_t largestRegion = std::size_t{1} << 20;
constexpr std::size_t regionsPerWorker = 16;
// The most workers: past four the calling thread's merge and the sink set
// the pace, and each worker's arena and heap only add memory
// (bench/README.md).
constexpr std::size_t mostWorkers = 4;
// Regions a worker may be ahead of the calling thread.
constexpr std::size_t regionsInFlightPerWorker = 2;
// The largest interval count the guess of a new-form record takes for one.
constexpr std::int32_t mostGuessedIntervals = 16;
// How far apart the plain read tells that it has passed bytes.
constexpr std::size_t passedStep = std::size_t{1} << 20;

// An input stream buffer over bytes in memory, read in place in steps, so
// that the plain read can tell as it passes them.
class StepBuffer : public std::streambuf {
 public:
  StepBuffer(std::string_view bytes,
             const std::function<void(std::size_t)>& passed)
      : bytes_(bytes), passed_(passed) {}

 protected:
  int_type underflow() override {
    if (at_ >= bytes_.size()) return traits_type::eof();
    if (passed_ && at_ >= passedStep) passed_(at_ - passedStep);
    // The get area is only read from; streambuf wants non-const pointers.
    char* begin = const_cast<char*>(bytes_.data()) + at_;
    const std::size_t size = std::min(passedStep, bytes_.size() - at_);
    setg(begin, begin, begin + size);
    at_ += size;
    return traits_type::to_int_type(*begin);
  }

 private:
  std::string_view bytes_;
  const std::function<void(std::size_t)>& passed_;
  std::size_t at_ = 0;
};

// The start of the first line at or after at (a line start) that
// readDataLine delivers, as a record's first line; text.size() when none.
std::size_t nextDataLine(std::string_view text, std::size_t at) {
  while (at < text.size()) {
    const std::size_t feed = text.find('\n', at);
    const std::size_t end = feed == none ? text.size() : feed;
    for (std::size_t i = at; i < end; ++i) {
      const char c = text[i];
      if (c == ' ' || isControlByte(c)) continue;
      if (c != '!') return at;
      break;
    }
    if (feed == none) break;
    at = feed + 1;
  }
  return text.size();
}

std::size_t lineFeedsIn(std::string_view text, std::size_t begin,
                        std::size_t end) {
  return static_cast<std::size_t>(
      std::count(text.begin() + static_cast<std::ptrdiff_t>(begin),
                 text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

// Passes the reader's events on with their lines moved by shift.
class ShiftedEvents : public DiagnosticsSink {
 public:
  ShiftedEvents(DiagnosticsSink& target, std::size_t shift)
      : target_(target), shift_(shift) {}

  void report(const ReaderDiagnostic& diagnostic) override {
    ReaderDiagnostic shifted = diagnostic;
    shifted.line += shift_;
    if (shifted.recordLine != 0) shifted.recordLine += shift_;
    target_.report(shifted);
  }
  void recordRead(const FramedRecord&) override {}

 private:
  DiagnosticsSink& target_;
  std::size_t shift_;
};

// Keeps the reader's events (those of the framing carry no views).
class KeptEvents : public DiagnosticsSink {
 public:
  explicit KeptEvents(std::vector<ReaderDiagnostic>& events)
      : events_(events) {}
  void report(const ReaderDiagnostic& diagnostic) override {
    events_.push_back(diagnostic);
  }
  void recordRead(const FramedRecord&) override {}

 private:
  std::vector<ReaderDiagnostic>& events_;
};

// Why a run of records ended.
enum class Stop {
  atLimit,        // the next record begins at or past the limit
  sectionEnd,     // an END line or the end of the text: the read is done
  insideRecord,   // the text ends inside a record
  rejected,       // a record cannot be stored
};

StatusCode statusOf(Stop stop) {
  switch (stop) {
    case Stop::insideRecord:
      return StatusCode::endsInsideRecord;
    case Stop::rejected:
      return StatusCode::tooManyTerms;
    default:
      return StatusCode::ok;
  }
}

// Reads records as the plain reader does from start, the start of a data
// line, until the next record would begin at or past limit, handing each to
// take(lines, record, outcome, first) (stored for one to insert; lines
// numbered from 1 at start; first the offset of the record's first line). next is where the reading ended: the offset of the next
// record, for Stop::atLimit. events hears the framing's events.
template <typename Take>
Stop readRecords(std::string_view text, std::size_t start, std::size_t limit,
                 const FormRules& rules, const std::vector<double>& bounds,
                 const ReadOptions& options, DiagnosticsSink* events,
                 Take&& take, std::size_t& next) {
  LineSource source(text.substr(start));
  RecordLines lines(source, events);
  SpeciesRecord record;
  for (;;) {
    next = nextDataLine(text, start + source.bytesRead());
    if (next >= limit) return Stop::atLimit;
    const std::size_t first = next;
    if (!lines.begin()) return Stop::sectionEnd;
    if (!rules.frame(lines)) return Stop::insideRecord;
    if (rules.decode(record, lines.lines(), bounds, options) != 0) {
      if (record.name.empty()) {
        take(lines, record, RecordOutcome::unnamed, first);
        continue;
      }
      take(lines, record, RecordOutcome::rejected, first);
      return Stop::rejected;
    }
    take(lines, record, RecordOutcome::stored, first);
  }
}

// The data lines of a text from an offset on, one at a time, with control
// bytes dropped as the reader drops them, for the guess of a record start.
class DataLines {
 public:
  DataLines(std::string_view text, std::size_t at) : text_(text), at_(at) {}

  // Line i from the first (held from the first asked for on, and valid
  // until it is popped); false past the end of the text.
  bool get(std::size_t i, std::string_view& line, std::size_t& start) {
    while (held_.size() <= i) {
      const std::size_t begin = nextDataLine(text_, at_);
      if (begin >= text_.size()) return false;
      const std::size_t feed = text_.find('\n', begin);
      const std::size_t end = feed == none ? text_.size() : feed;
      std::string kept;
      for (std::size_t k = begin; k < end; ++k) {
        if (!isControlByte(text_[k])) kept.push_back(text_[k]);
      }
      held_.push_back({begin, std::move(kept)});
      at_ = end + (feed == none ? 0 : 1);
    }
    start = held_[i].first;
    line = held_[i].second;
    return true;
  }

  // Drops the first line held.
  void pop() {
    if (!held_.empty()) held_.pop_front();
  }

 private:
  std::string_view text_;
  std::size_t at_;
  // A deque, so that a line handed out stays where it is as more are held.
  std::deque<std::pair<std::size_t, std::string>> held_;
};

char column80(std::string_view line) {
  constexpr std::size_t index = oldFormLineWidth - 1;
  return line.size() > index ? line[index] : ' ';
}

// Whether the data lines from the first on look like an old-form record:
// 1 to 4 in column 80 of four lines, the first no END line.
bool looksLikeOldRecord(DataLines& lines) {
  std::string_view line;
  std::size_t start = 0;
  for (std::size_t i = 0; i < oldFormRecordLines; ++i) {
    if (!lines.get(i, line, start)) return false;
    if (column80(line) != static_cast<char>('1' + i)) return false;
    if (i == 0 && startsWithWord(line, endWord)) return false;
  }
  return true;
}

// Whether a new-form record seems to begin at data line first: a name line
// whose name starts in column 1 (the lines of numbers begin with a blank or
// a minus sign) and a data line with a likely interval count; its lines'
// count is then in lineCount.
bool looksLikeNewRecordAt(DataLines& lines, std::size_t first,
                          std::size_t& lineCount) {
  std::string_view name;
  std::string_view data;
  std::size_t start = 0;
  if (!lines.get(first, name, start) || !lines.get(first + 1, data, start)) {
    return false;
  }
  if (name.empty() || name.front() == ' ' || name.front() == '-' ||
      startsWithWord(name, endWord)) {
    return false;
  }
  const std::int32_t intervals = newFormIntervalCount(data);
  if (intervals < 1 || intervals > mostGuessedIntervals) return false;
  lineCount = newFormRecordLines(intervals);
  return true;
}

// A new-form record whose framing leads to another such record, an END
// line or the end of the text.
bool looksLikeNewRecord(DataLines& lines) {
  std::size_t count = 0;
  if (!looksLikeNewRecordAt(lines, 0, count)) return false;
  std::string_view line;
  std::size_t start = 0;
  if (!lines.get(count, line, start)) return true;
  if (startsWithWord(line, endWord)) return true;
  std::size_t nextCount = 0;
  return looksLikeNewRecordAt(lines, count, nextCount);
}

// Where a record seems to begin in [begin, end), or none.
std::size_t guessRecordStart(std::string_view text, std::size_t begin,
                             std::size_t end, FileForm form) {
  DataLines lines(text, begin);
  std::string_view line;
  std::size_t start = 0;
  while (lines.get(0, line, start) && start < end) {
    const bool looksRight = form == FileForm::newForm
                                ? looksLikeNewRecord(lines)
                                : looksLikeOldRecord(lines);
    if (looksRight) return start;
    lines.pop();
  }
  return none;
}

// What a worker read of one region.
struct RegionRead {
  std::size_t begin = 0;
  std::size_t end = 0;      // none for the last region
  std::size_t start = none;  // where its first record begins; none: nowhere
  std::size_t next = none;   // where the reading ended (see readRecords)
  Stop stop = Stop::atLimit;
  std::size_t lineFeeds = 0;  // in [begin, end)

  // The records in order; their lines are kept only for a sink.
  struct Entry {
    const SpeciesRecord* record;
    RecordOutcome outcome;
    std::size_t firstLine;  // in lines
    std::size_t lineCount;
  };
  // A line as the reader holds it: where it stands in the text, when it
  // holds no control byte but those that end it, or else in heldBytes.
  struct Line {
    std::size_t at;
    std::size_t number;  // from 1 at begin
    std::size_t size;
    bool held;
  };
  std::vector<Entry> entries;
  std::vector<Line> lines;
  std::string heldBytes;
  std::vector<ReaderDiagnostic> events;  // numbered as the lines

  bool done = false;

  void drop() {
    std::vector<Entry>().swap(entries);
    std::vector<Line>().swap(lines);
    std::string().swap(heldBytes);
    std::vector<ReaderDiagnostic>().swap(events);
  }
};

// A copy of record in arena, left there: the database takes the arena.
const SpeciesRecord* storeIn(RecordArena& arena, const SpeciesRecord& record) {
  void* place = arena.allocate(sizeof(SpeciesRecord), alignof(SpeciesRecord));
  return new (place)
      SpeciesRecord(record, SpeciesRecord::allocator_type(&arena));
}

class ParallelRead {
 public:
  ParallelRead(ThermoDatabase& database, std::string_view text,
               const FormRules& rules, FileForm form, DiagnosticsSink* sink,
               const ParallelReadOptions& options)
      : database_(database),
        text_(text),
        rules_(rules),
        form_(form),
        sink_(sink),
        options_(options),
        watch_(sink) {}

  ParallelRead(const ParallelRead&) = delete;
  ParallelRead& operator=(const ParallelRead&) = delete;

  ~ParallelRead() { stopWorkers(); }

  // The regions of the text after its head, from bodyStart, whose line is
  // bodyLines + 1; false when they are too few to share.
  bool cut(std::size_t bodyStart, std::size_t bodyLines) {
    const std::size_t body = text_.size() - bodyStart;
    std::size_t size = options_.regionBytes;
    if (size == 0) {
      const std::size_t workers =
          std::min<std::size_t>(options_.jobs, mostWorkers);
      size = std::clamp(body / (workers * regionsPerWorker), smallestRegion,
                        largestRegion);
    }
    // One region at least, if empty, so that the reading has a start.
    std::size_t begin = bodyStart;
    for (;;) {
      std::size_t end = none;
      if (text_.size() - begin > size) {
        const std::size_t feed = text_.find('\n', begin + size - 1);
        if (feed != none && feed + 1 < text_.size()) end = feed + 1;
      }
      RegionRead& region = regions_.emplace_back();
      region.begin = begin;
      region.end = end;
      if (end == none) break;
      begin = end;
    }
    bodyLines_ = bodyLines;
    return regions_.size() >= 2;
  }

  // Starts the workers; false when none could start.
  bool startWorkers() {
    const std::size_t count = std::min<std::size_t>(
        {options_.jobs, regions_.size(), mostWorkers});
    window_ = regionsInFlightPerWorker * count;
    workers_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      // The database holds each arena from the start, so that whatever
      // ends the read, the records it was given stay valid.
      auto arena = std::make_unique<RecordArena>();
      RecordArena* own = arena.get();
      database_.species.adoptArena(std::move(arena));
      try {
        workers_.emplace_back([this, own] { work(*own); });
      } catch (const std::system_error&) {
        break;
      }
    }
    return !workers_.empty();
  }

  // Leaves the whole text to the calling thread, with no worker started:
  // one region, taken as read and begun nowhere.
  void readAlone() {
    regions_.resize(1);
    regions_[0].end = none;
    regions_[0].start = none;
    regions_[0].done = true;
  }

  StatusCode merge() {
    // linesBefore_[k]: the lines before region k, known once region k - 1
    // is done.
    linesBefore_.assign(regions_.size() + 1, 0);
    linesBefore_[0] = bodyLines_;
    std::size_t position = nextDataLine(text_, regions_[0].begin);
    std::size_t j = 0;
    for (;;) {
      // Regions behind the position, or begun elsewhere, are dropped.
      while (j < regions_.size()) {
        RegionRead& region = waitFor(j);
        if (region.start == position) break;
        if (region.start != none && region.start > position) break;
        if (region.start == none && position < region.end) break;
        finish(j++, position);
      }
      if (j < regions_.size() && regions_[j].start == position) {
        const Stop stop = replay(j);
        position = regions_[j].next;
        finish(j++, position);
        if (stop != Stop::atLimit) return statusOf(stop);
        continue;
      }
      // Read on here up to the next region's start, or its end when it
      // has none.
      std::size_t limit = none;
      if (j < regions_.size()) {
        limit = regions_[j].start != none ? regions_[j].start
                                          : regions_[j].end;
      }
      std::size_t next = none;
      const Stop stop = readHere(position, limit, next);
      position = next;
      if (stop != Stop::atLimit) return statusOf(stop);
    }
  }

 private:
  void work(RecordArena& arena) {
    for (;;) {
      std::size_t k = 0;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] {
          return stopping_ || next_ >= regions_.size() ||
                 next_ < merged_ + window_;
        });
        if (stopping_ || next_ >= regions_.size()) return;
        k = next_++;
      }
      RegionRead& region = regions_[k];
      try {
        readRegion(region, k == 0, arena);
      } catch (...) {
        // The calling thread reads the region itself, and meets whatever
        // went wrong there as the plain reader would.
        region.drop();
        region.start = none;
      }
      {
        std::lock_guard lock(mutex_);
        region.done = true;
      }
      changed_.notify_all();
    }
  }

  void readRegion(RegionRead& region, bool first, RecordArena& arena) {
    const std::size_t regionEnd =
        region.end == none ? text_.size() : region.end;
    region.lineFeeds = lineFeedsIn(text_, region.begin, regionEnd);
    region.start = first ? nextDataLine(text_, region.begin)
                         : guessRecordStart(text_, region.begin, regionEnd,
                                            form_);
    if (region.start == none) return;
    const std::size_t shift = lineFeedsIn(text_, region.begin, region.start);
    KeptEvents kept(region.events);
    ShiftedEvents events(kept, shift);
    const bool keepLines = sink_ != nullptr;
    // Room for a region of short records, made at once.
    region.entries.reserve(region.lineFeeds / oldFormRecordLines + 1);
    if (keepLines) region.lines.reserve(region.lineFeeds + 1);
    region.stop = readRecords(
        text_, region.start, region.end, rules_, database_.intervalBounds,
        options_.read, keepLines ? &events : nullptr,
        [&](const RecordLines& lines, const SpeciesRecord& record,
            RecordOutcome outcome, std::size_t first) {
          region.entries.push_back({storeIn(arena, record), outcome,
                                    region.lines.size(), lines.count()});
          if (keepLines) keepLinesOf(region, lines, first, shift);
        },
        region.next);
  }

  // Notes where the lines of a record that begins at first stand.
  void keepLinesOf(RegionRead& region, const RecordLines& lines,
                   std::size_t first, std::size_t shift) {
    std::size_t at = first;
    for (std::size_t i = 0; i < lines.count(); ++i) {
      // The data lines the reader read, one after another.
      at = nextDataLine(text_, at);
      const std::size_t feed = text_.find('\n', at);
      std::size_t end = feed == none ? text_.size() : feed;
      while (end > at && isControlByte(text_[end - 1])) --end;
      const std::string& line = lines.line(i);
      const std::size_t number = lines.numbers()[i] + shift;
      const std::size_t size = line.size();
      if (end - at == line.size()) {
        region.lines.push_back({at, number, size, false});
      } else {
        region.lines.push_back({region.heldBytes.size(), number, size, true});
        region.heldBytes += line;
      }
      at = feed == none ? text_.size() : feed + 1;
    }
  }

  RegionRead& waitFor(std::size_t k) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return regions_[k].done; });
    linesBefore_[k + 1] = linesBefore_[k] + regions_[k].lineFeeds;
    return regions_[k];
  }

  // Done with region k, the reading at position: its memory goes, a worker
  // may take another.
  void finish(std::size_t k, std::size_t position) {
    regions_[k].drop();
    {
      std::lock_guard lock(mutex_);
      merged_ = k + 1;
    }
    changed_.notify_all();
    if (options_.passed) options_.passed(position);
  }

  void stopWorkers() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
  }

  // Hands region k's records to the database and the sink.
  Stop replay(std::size_t k) {
    RegionRead& region = regions_[k];
    const std::size_t shift = linesBefore_[k];
    for (const RegionRead::Entry& entry : region.entries) {
      if (sink_ != nullptr) {
        if (lines_.size() < entry.lineCount) lines_.resize(entry.lineCount);
        numbers_.resize(entry.lineCount);
        for (std::size_t i = 0; i < entry.lineCount; ++i) {
          const RegionRead::Line& line = region.lines[entry.firstLine + i];
          const char* bytes =
              line.held ? region.heldBytes.data() : text_.data();
          lines_[i].assign(bytes + line.at, line.size);
          numbers_[i] = line.number + shift;
        }
      }
      hand(entry.outcome, *entry.record, entry.lineCount, true);
    }
    if (sink_ != nullptr) {
      ShiftedEvents events(*sink_, shift);
      for (const ReaderDiagnostic& event : region.events) events.report(event);
    }
    return region.stop;
  }

  // Reads from position as the plain reader does, up to limit.
  Stop readHere(std::size_t position, std::size_t limit, std::size_t& next) {
    // The region that holds position is done, and so are those before it.
    std::size_t k = 0;
    while (k + 1 < regions_.size() && regions_[k].end != none &&
           regions_[k].end <= position) {
      ++k;
    }
    const std::size_t shift =
        linesBefore_[k] + lineFeedsIn(text_, regions_[k].begin, position);
    ShiftedEvents events(*(sink_ != nullptr ? sink_ : &nothing_), shift);
    return readRecords(
        text_, position, limit, rules_, database_.intervalBounds,
        options_.read, sink_ != nullptr ? &events : nullptr,
        [&](const RecordLines& lines, const SpeciesRecord& record,
            RecordOutcome outcome, std::size_t) {
          if (sink_ != nullptr) {
            lines_.assign(lines.lines().begin(), lines.lines().end());
            numbers_.resize(lines.count());
            for (std::size_t i = 0; i < lines.count(); ++i) {
              numbers_[i] = lines.numbers()[i] + shift;
            }
          }
          hand(outcome, record, lines.count(), false);
        },
        next);
  }

  // Inserts a record to be stored and tells the sink; its lines are in
  // lines_ and numbers_. A stored record is taken as it lies in a
  // worker's arena, otherwise copied.
  void hand(RecordOutcome outcome, const SpeciesRecord& record,
            std::size_t lineCount, bool stored) {
    const std::span<const std::string> lines(lines_.data(),
                                             sink_ ? lineCount : 0);
    const std::span<const std::size_t> numbers(numbers_.data(),
                                               sink_ ? lineCount : 0);
    if (outcome == RecordOutcome::unnamed) {
      // The plain reader's working record keeps, past a blank name, the
      // phase and remark of the record decoded before it.
      unnamed_.phase = lastPhase_;
      unnamed_.remark.assign(lastRemark_);
      watch_.passedOver(lines, numbers, unnamed_, outcome);
      return;
    }
    lastPhase_ = record.phase;
    lastRemark_.assign(record.remark);
    if (outcome == RecordOutcome::stored) {
      const SpeciesRecord* kept = &record;
      if (stored) {
        database_.species.insertStored(record);
      } else {
        kept = &database_.insertSpecies(record.name, record);
      }
      watch_.inserted(lines, numbers, record, *kept);
    } else {
      watch_.passedOver(lines, numbers, record, outcome);
    }
  }

  class NoSink : public DiagnosticsSink {
    void report(const ReaderDiagnostic&) override {}
    void recordRead(const FramedRecord&) override {}
  };

  ThermoDatabase& database_;
  std::string_view text_;
  const FormRules& rules_;
  FileForm form_;
  DiagnosticsSink* sink_;
  const ParallelReadOptions& options_;
  RecordWatch watch_;
  NoSink nothing_;

  // What a record with a blank name holds, as the plain reader leaves it.
  SpeciesRecord unnamed_;
  std::int32_t lastPhase_ = 0;
  std::string lastRemark_;

  std::vector<RegionRead> regions_;
  std::size_t bodyLines_ = 0;
  std::vector<std::size_t> linesBefore_;
  std::vector<std::string> lines_;
  std::vector<std::size_t> numbers_;

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t next_ = 0;    // the next region a worker takes
  std::size_t merged_ = 0;  // regions the calling thread is done with
  std::size_t window_ = 0;
  bool stopping_ = false;
};

StatusCode readInParallel(ThermoDatabase& database, std::string_view text,
                          FileForm form, DiagnosticsSink* sink,
                          const ParallelReadOptions& options) {
  const FormRules& rules =
      form == FileForm::newForm ? newFormRules : oldFormRules;
  LineSource head(text);
  std::string line;
  const StatusCode headRead =
      readSectionHead(head, line, rules.boundsLine, database, sink);
  if (headRead != StatusCode::ok) return headRead;
  const std::size_t noteStart = rules.boundsLine.endColumn() - 1;
  if (rules.keepsHeaderNote && line.size() > noteStart) {
    database.headerNote.assign(
        trimBlanks(std::string_view(line).substr(noteStart)));
  }
  ParallelRead read(database, text, rules, form, sink, options);
  if (!read.cut(head.bytesRead(), head.linesRead()) || !read.startWorkers()) {
    // Too little to share, or no thread: the rest on this one.
    read.readAlone();
  }
  return read.merge();
}

}  // namespace

StatusCode readThermoText(ThermoDatabase& database, std::string_view text,
                          FileForm form, DiagnosticsSink* sink,
                          const ParallelReadOptions& options) {
  const std::size_t least =
      2 * (options.regionBytes != 0 ? options.regionBytes : smallestRegion);
  if (options.jobs <= 1 || text.size() < least) {
    StepBuffer buffer(text, options.passed);
    std::istream input(&buffer);
    const StatusCode status =
        readThermoStream(database, input, form, sink, options.read);
    if (options.passed) options.passed(text.size());
    return status;
  }
  return guardMemory(
      [&] { return readInParallel(database, text, form, sink, options); });
}

}  // namespace varnel
