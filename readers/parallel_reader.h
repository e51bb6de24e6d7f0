#ifndef VARNEL_READERS_PARALLEL_READER_H_
#define VARNEL_READERS_PARALLEL_READER_H_

#include <cstddef>
#include <functional>
#include <string_view>

#include "readers/diagnostics.h"
#include "readers/read_options.h"
#include "text/parallel_for.h"
#include "thermo/thermo_database.h"
#include "varnel/file_form.h"
#include "varnel/status_code.h"

namespace varnel {

// How readThermoText may share its work.
struct ParallelReadOptions {
  // The threads that decode records; none, or a pool of one thread, reads
  // on the calling thread alone.
  ThreadPool* pool = nullptr;
  // The records a thread decodes at a time; 0 for the reader's own size.
  // Given, it is used on a text of any size (otherwise a small text is
  // read on the calling thread alone). Tests make it small.
  std::size_t chunkRecords = 0;
  // When given, called now and then on the calling thread with an offset
  // before which every record has been handed to the sink: a hint that a
  // mapped text's pages before it can be given back.
  std::function<void(std::size_t)> passed;
  // How the fields are read (readers/read_options.h), on every thread.
  ReadOptions read;
};

// readThermoStream over a text held whole, its records decoded on the
// threads of options.pool: the plain read on one thread was the floor of
// both companion programs, about as long as Varnel's whole run
// (bench/README.md). The same reading, with exactly its results: the same
// database (the same records inserted in the same order), status, header
// note and bounds, and the same calls of sink, in the same order, on the
// calling thread. The calling thread frames the records as the plain
// reader does, a batch at a time; the pool decodes a batch in chunks into
// arenas the database takes over, while the calling thread frames the next
// one; then the calling thread hands the batch's records on in file order,
// their lines held for the sink until its recordsTold().
// At most two batches are held, so memory stays bounded whatever the size
// of the text. The sink must not run work on the pool. text must outlive
// the call only.
StatusCode readThermoText(ThermoDatabase& database, std::string_view text,
                          FileForm form, DiagnosticsSink* sink,
                          const ParallelReadOptions& options);

}  // namespace varnel

#endif  // VARNEL_READERS_PARALLEL_READER_H_
