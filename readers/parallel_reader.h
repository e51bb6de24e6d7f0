#ifndef VARNEL_READERS_PARALLEL_READER_H_
#define VARNEL_READERS_PARALLEL_READER_H_

#include <cstddef>
#include <functional>
#include <string_view>

#include "readers/diagnostics.h"
#include "readers/read_options.h"
#include "thermo/thermo_database.h"
#include "varnel/file_form.h"
#include "varnel/status_code.h"

namespace varnel {

// How readThermoText may share its work.
struct ParallelReadOptions {
  // Threads that frame and decode records (at most four are started);
  // 1 (or 0) reads on the calling thread alone.
  unsigned jobs = 1;
  // The bytes of text a worker takes at a time; 0 for a size made from the
  // text's size and jobs. A text of fewer bytes than two regions is read on
  // the calling thread alone. Tests make it small.
  std::size_t regionBytes = 0;
  // When given, called now and then on the calling thread with an offset
  // before which every record has been handed to the sink: a hint that a
  // mapped text's pages before it can be given back.
  std::function<void(std::size_t)> passed;
  // How the fields are read (readers/read_options.h), on every thread.
  ReadOptions read;
};

// readThermoStream over a text held whole, on up to options.jobs threads:
// the plain read on one thread was the floor of both companion programs,
// about as long as Varnel's whole run (bench/README.md). The same reading,
// with exactly its results: the same database (the same records inserted
// in the same order), status, header note and bounds, and the same calls
// of sink, in the same order, on the calling thread. The head of the
// section is read first; the rest is cut into regions at line starts, and
// a worker reads each from where it takes a record to begin (guessed from
// the form's framing) to the first record that begins in the next region.
// The calling thread takes the regions in order and keeps a region's
// records only when that region began where the one before it ended;
// elsewhere it reads on itself, as the plain reader would, until it meets
// a region that began where it stands. So a guess costs time when it is
// wrong, never a result. The decoded records are stored in arenas the
// workers fill and the database takes over, so that they are not copied
// again on the calling thread. What is in flight is held to a few regions
// per worker. text must outlive the call only.
StatusCode readThermoText(ThermoDatabase& database, std::string_view text,
                          FileForm form, DiagnosticsSink* sink,
                          const ParallelReadOptions& options);

}  // namespace varnel

#endif  // VARNEL_READERS_PARALLEL_READER_H_
