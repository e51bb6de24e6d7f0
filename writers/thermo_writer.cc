#include "writers/thermo_writer.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "writers/chunk_pipeline.h"
#include "writers/new_form_writer.h"
#include "writers/old_form_writer.h"
#include "writers/yaml_writer.h"

namespace varnel {

namespace {

// The text is handed to the stream in pieces of about this size, so that
// a large file is never held whole.
constexpr std::size_t flushSize = 1 << 20;

// Records a worker thread writes at a time; a write of fewer records than
// two chunks stays on the calling thread.
constexpr std::size_t chunkRecords = 1024;

void flushTo(std::ostream& out, std::string& text) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  text.clear();
}

// Whether a refit is what the old form needs to hold the species: its
// ranges or terms are not the old form's.
bool refitWrites(const Omission& omission) {
  return omission.reason == OmissionReason::needsRefit ||
         omission.reason == OmissionReason::rangesNotContiguous;
}

// What one thread needs to write records: the target's writer, with the
// bounds the head gave, and room for the record being converted.
class RecordWriting {
 public:
  RecordWriting(const WriteSource& source, TargetForm target,
                const RefitPolicy* refit)
      : source_(source), target_(target), refit_(refit) {}

  // Appends the head of the file to text; every RecordWriting of a write
  // takes it, the head's bounds being what records are judged against.
  void appendHead(std::string& text) {
    if (target_ == TargetForm::oldForm) {
      oldForm_.appendHead(text, source_.intervalBounds);
    } else if (target_ == TargetForm::newForm) {
      newForm_.appendHead(text, source_.intervalBounds, source_.headerNote);
    } else {
      yaml_.appendHead(text);
    }
  }

  void appendEnd(std::string& text) {
    if (target_ == TargetForm::oldForm) {
      oldForm_.appendEnd(text);
    } else if (target_ == TargetForm::newForm) {
      newForm_.appendEnd(text);
    } else {
      yaml_.appendEnd(text);
    }
  }

  // Appends record to text if it converts and reads back, and says in
  // summary what became of it.
  void append(std::string& text, const SpeciesRecord& record,
              WriteSummary& summary);

 private:
  const WriteSource& source_;
  TargetForm target_;
  const RefitPolicy* refit_;
  OldFormWriter oldForm_;
  NewFormWriter newForm_;
  YamlWriter yaml_;
  SpeciesRecord converted_;
  SpeciesRecord refitted_;
  std::array<bool, derivedValueCount> derived_{};
};

void RecordWriting::append(std::string& text, const SpeciesRecord& record,
                           WriteSummary& summary) {
  std::optional<Omission> omitted =
      convertSpecies(record, source_.form, target_, converted_, derived_);
  RefitNote* note = nullptr;
  if (omitted && refit_ != nullptr && target_ == TargetForm::oldForm &&
      refitWrites(*omitted)) {
    RefitNote refitNote;
    omitted = refitForOldForm(record, *refit_, refitted_, refitNote);
    if (!refitNote.species.empty()) {
      summary.refits.push_back(std::move(refitNote));
      note = &summary.refits.back();
    }
    if (!omitted) {
      omitted = convertSpecies(refitted_, source_.form, target_, converted_,
                               derived_);
    }
  }
  if (!omitted) {
    const std::size_t recordStart = text.size();
    switch (target_) {
      case TargetForm::oldForm:
        omitted = oldForm_.appendRecord(text, converted_);
        if (!omitted && note != nullptr) {
          note->written = true;
          text.insert(recordStart, refitComment(*note));
        }
        break;
      case TargetForm::newForm:
        omitted = newForm_.appendRecord(text, converted_,
                                        source_.form == FileForm::oldForm);
        break;
      case TargetForm::yaml:
        yaml_.appendRecord(text, converted_, source_.form);
        break;
    }
  }
  if (omitted) {
    summary.leftOut.push_back(std::move(*omitted));
    return;
  }
  ++summary.written;
  for (std::size_t i = 0; i < derivedValueCount; ++i) {
    if (derived_[i]) ++summary.derived[i];
  }
}

// Adds what a chunk's write did to the whole write's summary.
void mergeSummary(WriteSummary& into, WriteSummary& part) {
  into.written += part.written;
  for (std::size_t i = 0; i < derivedValueCount; ++i) {
    into.derived[i] += part.derived[i];
  }
  std::move(part.leftOut.begin(), part.leftOut.end(),
            std::back_inserter(into.leftOut));
  std::move(part.refits.begin(), part.refits.end(),
            std::back_inserter(into.refits));
}

// The records in chunks on worker threads (writers/chunk_pipeline.h), each
// worker with one RecordWriting for all its chunks, each chunk into the
// text and summary of its slot, handed on in record order; the text held
// is that of two chunks a worker. Returns 0, or -1 when out fails; a
// worker's failure to allocate comes back as std::bad_alloc, as on the
// calling thread.
int writeInChunks(std::ostream& out, std::string& text,
                  std::span<const SpeciesRecord* const> records,
                  const WriteSource& source, TargetForm target,
                  const RefitPolicy* refit, unsigned jobs,
                  WriteSummary& summary) {
  struct Chunk {
    std::string text;
    WriteSummary summary;
  };
  const std::size_t chunks = (records.size() + chunkRecords - 1) / chunkRecords;
  std::vector<Chunk> slots(2 * std::size_t{jobs});
  std::vector<std::unique_ptr<RecordWriting>> writings(jobs);
  const auto make = [&](unsigned worker, std::size_t c, std::size_t s) {
    std::unique_ptr<RecordWriting>& writing = writings[worker];
    if (!writing) {
      writing = std::make_unique<RecordWriting>(source, target, refit);
      std::string head;
      writing->appendHead(head);
    }
    Chunk& chunk = slots[s];
    const std::size_t begin = c * chunkRecords;
    const std::size_t end = std::min(begin + chunkRecords, records.size());
    for (std::size_t i = begin; i < end; ++i) {
      writing->append(chunk.text, *records[i], chunk.summary);
    }
  };
  const auto take = [&](std::size_t, std::size_t s) {
    Chunk& chunk = slots[s];
    mergeSummary(summary, chunk.summary);
    chunk.summary = WriteSummary();
    flushTo(out, chunk.text);
    return static_cast<bool>(out);
  };

  flushTo(out, text);
  const int status =
      runChunkPipeline(chunks, jobs, slots.size(), make, take);
  if (status < 0) throw std::bad_alloc();
  return status == 0 ? 0 : -1;
}

}  // namespace

int writeThermo(std::ostream& out,
                std::span<const SpeciesRecord* const> records,
                const WriteSource& source, TargetForm target,
                WriteSummary& summary, const RefitPolicy* refit,
                unsigned jobs) {
  summary = WriteSummary();
  if (target == TargetForm::yaml && !YamlWriter::available()) return -1;

  RecordWriting writing(source, target, refit);
  std::string text;
  writing.appendHead(text);
  // The YAML emitter counts the species it has written: one writer for all.
  const bool inChunks = jobs > 1 && target != TargetForm::yaml &&
                        records.size() >= 2 * chunkRecords;
  if (inChunks) {
    if (writeInChunks(out, text, records, source, target, refit, jobs,
                      summary) != 0) {
      return -1;
    }
  } else {
    for (const SpeciesRecord* record : records) {
      writing.append(text, *record, summary);
      if (text.size() >= flushSize) flushTo(out, text);
    }
  }
  writing.appendEnd(text);
  flushTo(out, text);
  out.flush();
  return out ? 0 : -1;
}

}  // namespace varnel
