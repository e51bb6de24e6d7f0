#include "readers/parallel_reader.h"

#include <algorithm>
#include <cstdint>
#include <istream>
#include <memory>
#include <new>
#include <span>
#include <streambuf>
#include <string>
#include <vector>

#include "readers/form_rules.h"
#include "readers/input_file.h"
#include "readers/record_lines.h"
#include "readers/section_head.h"
#include "readers/thermo_reader.h"
#include "text/line_helpers.h"

namespace varnel {

namespace {

// The records a thread decodes at a time, and the chunks of a batch per
// thread: enough for the threads to share a batch evenly, few enough that
// two batches hold little memory.
constexpr std::size_t defaultChunkRecords = 256;
constexpr std::size_t chunksPerThread = 4;
// A text smaller than this is read on the calling thread alone: the
// threads would have too little to share.
constexpr std::size_t leastSharedText = std::size_t{512} << 10;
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

// Keeps the framing's events: only where the section or the input ends,
// so they come last in a batch.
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

// How the framing of a batch ended.
enum class BatchEnd {
  full,          // more records may follow
  sectionEnd,    // an END line or the end of the text
  insideRecord,  // the text ends inside a record
};

// Records as the plain reader frames them, their lines held for the
// decoding and the sink. Its texts and lists keep their room from one
// batch to the next.
struct Batch {
  struct Record {
    std::size_t firstLine = 0;  // in lines
    std::size_t lineCount = 0;
    const SpeciesRecord* decoded = nullptr;  // in a thread's arena
    RecordOutcome outcome = RecordOutcome::stored;
  };
  std::vector<std::string> lines;  // the first lineCount are in use
  std::size_t lineCount = 0;
  std::vector<std::size_t> numbers;
  std::vector<Record> records;
  BatchEnd end = BatchEnd::full;
  std::vector<ReaderDiagnostic> events;  // the framing's, at its end
  std::size_t passed = 0;                // bytes framed when it ended

  std::span<const std::string> linesOf(const Record& record) const {
    return {lines.data() + record.firstLine, record.lineCount};
  }
  std::span<const std::size_t> numbersOf(const Record& record) const {
    return {numbers.data() + record.firstLine, record.lineCount};
  }
};

// A copy of record in arena, left there: the database takes the arena.
const SpeciesRecord* storeIn(RecordArena& arena, const SpeciesRecord& record) {
  void* place = arena.allocate(sizeof(SpeciesRecord), alignof(SpeciesRecord));
  return new (place)
      SpeciesRecord(record, SpeciesRecord::allocator_type(&arena));
}

class FramedRead {
 public:
  FramedRead(ThermoDatabase& database, LineSource& source,
             const FormRules& rules, DiagnosticsSink* sink,
             const ParallelReadOptions& options)
      : database_(database),
        source_(source),
        rules_(rules),
        sink_(sink),
        options_(options),
        pool_(*options.pool),
        events_(framingEvents_),
        lines_(source, sink != nullptr ? &events_ : nullptr),
        watch_(sink, true),
        chunkRecords_(options.chunkRecords != 0 ? options.chunkRecords
                                                : defaultChunkRecords),
        batchRecords_(chunkRecords_ * chunksPerThread * pool_.jobs()) {}

  // Frames a batch while the pool decodes the one before, then hands that
  // one on, until the reading is done.
  StatusCode read() {
    // The database holds each thread's arena from the start, so that
    // whatever ends the read, the records it was given stay valid.
    arenas_.resize(pool_.jobs());
    for (RecordArena*& arena : arenas_) {
      auto made = std::make_unique<RecordArena>();
      arena = made.get();
      database_.species.adoptArena(std::move(made));
    }
    Batch* decoding = &batches_[0];
    Batch* framing = &batches_[1];
    frame(*decoding);
    for (;;) {
      pool_.start(decoding->records.size(), chunkRecords_,
                  [this, decoding](const Chunk& chunk) {
                    decode(*decoding, chunk);
                  });
      const bool more = decoding->end == BatchEnd::full;
      try {
        if (more) frame(*framing);
      } catch (...) {
        // The threads still decode what this frame holds.
        pool_.wait();
        throw;
      }
      if (pool_.wait() != RunStatus::ok) throw std::bad_alloc();
      const bool stored = hand(*decoding);
      // The batch's lines stay as they are until the next but one is
      // framed, after this.
      if (sink_ != nullptr) sink_->recordsTold();
      if (!stored) return StatusCode::tooManyTerms;
      if (options_.passed) options_.passed(decoding->passed);
      if (!more) {
        for (const ReaderDiagnostic& event : decoding->events) {
          sink_->report(event);
        }
        return decoding->end == BatchEnd::insideRecord
                   ? StatusCode::endsInsideRecord
                   : StatusCode::ok;
      }
      std::swap(decoding, framing);
    }
  }

 private:
  // Frames up to batchRecords_ records into batch, as the plain reader
  // frames them.
  void frame(Batch& batch) {
    batch.records.clear();
    batch.lineCount = 0;
    batch.end = BatchEnd::full;
    while (batch.records.size() < batchRecords_) {
      if (!lines_.begin()) {
        batch.end = BatchEnd::sectionEnd;
        break;
      }
      if (!rules_.frame(lines_)) {
        batch.end = BatchEnd::insideRecord;
        break;
      }
      const std::size_t count = lines_.count();
      if (batch.lines.size() < batch.lineCount + count) {
        batch.lines.resize(batch.lineCount + count);
        batch.numbers.resize(batch.lineCount + count);
      }
      std::copy(lines_.numbers().begin(), lines_.numbers().end(),
                batch.numbers.begin() +
                    static_cast<std::ptrdiff_t>(batch.lineCount));
      lines_.swapLines(
          std::span<std::string>(batch.lines).subspan(batch.lineCount, count));
      batch.records.push_back({batch.lineCount, count});
      batch.lineCount += count;
    }
    batch.events.swap(framingEvents_);
    framingEvents_.clear();
    batch.passed = source_.bytesRead();
  }

  // Decodes the records of one chunk of batch into the arena of the
  // thread that works on it.
  void decode(Batch& batch, const Chunk& chunk) {
    RecordArena& arena = *arenas_[chunk.worker];
    SpeciesRecord record;
    for (std::size_t i = chunk.begin; i < chunk.end; ++i) {
      Batch::Record& framed = batch.records[i];
      if (rules_.decode(record, batch.linesOf(framed),
                        database_.intervalBounds, options_.read) != 0) {
        framed.outcome = record.name.empty() ? RecordOutcome::unnamed
                                             : RecordOutcome::rejected;
        if (framed.outcome == RecordOutcome::unnamed) {
          framed.decoded = nullptr;
          continue;
        }
      } else {
        framed.outcome = RecordOutcome::stored;
      }
      framed.decoded = storeIn(arena, record);
    }
  }

  // Hands the records of batch to the database and the sink in file order;
  // false at a record that cannot be stored, which ends the read.
  bool hand(const Batch& batch) {
    for (const Batch::Record& framed : batch.records) {
      const std::span<const std::string> lines = batch.linesOf(framed);
      const std::span<const std::size_t> numbers = batch.numbersOf(framed);
      if (framed.outcome == RecordOutcome::unnamed) {
        // The plain reader's working record keeps, past a blank name, the
        // phase and remark of the record decoded before it.
        unnamed_.phase = lastPhase_;
        unnamed_.remark.assign(lastRemark_);
        watch_.passedOver(lines, numbers, unnamed_, framed.outcome);
        continue;
      }
      const SpeciesRecord& record = *framed.decoded;
      lastPhase_ = record.phase;
      lastRemark_.assign(record.remark);
      if (framed.outcome == RecordOutcome::rejected) {
        watch_.passedOver(lines, numbers, record, framed.outcome);
        return false;
      }
      database_.species.insertStored(record);
      watch_.inserted(lines, numbers, record, record);
    }
    return true;
  }

  ThermoDatabase& database_;
  LineSource& source_;
  const FormRules& rules_;
  DiagnosticsSink* sink_;
  const ParallelReadOptions& options_;
  ThreadPool& pool_;
  std::vector<ReaderDiagnostic> framingEvents_;
  KeptEvents events_;
  RecordLines lines_;
  RecordWatch watch_;
  std::size_t chunkRecords_;
  std::size_t batchRecords_;
  std::vector<RecordArena*> arenas_;
  Batch batches_[2];

  // What a record with a blank name holds, as the plain reader leaves it.
  SpeciesRecord unnamed_;
  std::int32_t lastPhase_ = 0;
  std::string lastRemark_;
};

StatusCode readFramed(ThermoDatabase& database, std::string_view text,
                      FileForm form, DiagnosticsSink* sink,
                      const ParallelReadOptions& options) {
  const FormRules& rules =
      form == FileForm::newForm ? newFormRules : oldFormRules;
  LineSource source(text);
  std::string line;
  const StatusCode headRead =
      readSectionHead(source, line, rules.boundsLine, database, sink);
  if (headRead != StatusCode::ok) return headRead;
  const std::size_t noteStart = rules.boundsLine.endColumn() - 1;
  if (rules.keepsHeaderNote && line.size() > noteStart) {
    database.headerNote.assign(
        trimBlanks(std::string_view(line).substr(noteStart)));
  }
  FramedRead read(database, source, rules, sink, options);
  return read.read();
}

}  // namespace

StatusCode readThermoText(ThermoDatabase& database, std::string_view text,
                          FileForm form, DiagnosticsSink* sink,
                          const ParallelReadOptions& options) {
  const bool small =
      options.chunkRecords == 0 && text.size() < leastSharedText;
  if (options.pool == nullptr || options.pool->jobs() <= 1 || small) {
    StepBuffer buffer(text, options.passed);
    std::istream input(&buffer);
    const StatusCode status =
        readThermoStream(database, input, form, sink, options.read);
    if (options.passed) options.passed(text.size());
    return status;
  }
  return guardMemory(
      [&] { return readFramed(database, text, form, sink, options); });
}

}  // namespace varnel
