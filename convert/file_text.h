#ifndef VARNEL_CONVERT_FILE_TEXT_H_
#define VARNEL_CONVERT_FILE_TEXT_H_

#include <cstddef>
#include <istream>
#include <memory_resource>
#include <string>
#include <string_view>

#include "check/mapped_file.h"
#include "thermo/record_arena.h"

namespace varnel {

// The bytes of a file held whole, with the start of each physical line, for
// the canonical rewrite: its reader reads them (through a ViewBuffer) and
// its repair log looks at lines as they stand in the file. Like the
// checker's RawText, but a regular file is mapped (check/mapped_file.h)
// when asked, or else read in one piece, where the size is known, into a
// record arena's huge pages: the copy of a 135 MB file cost 33,000 page
// faults and a fifth of the rewrite, and even in huge pages new memory
// cost more than the reading on two cores (bench/README.md). Lines are
// held whole, as Varnel's reader reads them. repair_log_test reads through
// both.
//
// Not copyable or movable: its memory holds the arena's address.
class FileText {
 public:
  FileText() = default;
  FileText(const FileText&) = delete;
  FileText& operator=(const FileText&) = delete;

  // Takes the bytes of input to its end; sizeHint, the bytes left when
  // known (0 otherwise), is read at once. Returns 0, or -1 when the stream
  // failed without reaching its end. Throws std::bad_alloc when memory
  // runs out.
  int readAll(std::istream& input, std::size_t sizeHint);

  // Takes the bytes of the regular file at path: with map, mapped where
  // the system maps files; else read in parts on up to jobs threads. Its
  // line starts are found in parts on up to jobs threads. A mapped file
  // must not shrink while it is held: touching a page past its new end
  // raises SIGBUS (companion/shrink_guard.h). Returns 0, or -1 when it is
  // no regular file or cannot be read whole (nothing is held then: the
  // caller reads it as a stream). Throws std::bad_alloc when memory runs
  // out.
  int readFile(const std::string& path, unsigned jobs, bool map = false);

  std::string_view bytes() const { return bytes_; }

  // Gives back all it holds: bytes() and every line are empty afterwards.
  void release();

  // Physical line n (from 1) without its line feed; empty past the end.
  std::string_view line(std::size_t n) const;

  // The number of physical lines.
  std::size_t lineCount() const { return starts_.size(); }

 private:
  // The start of each line in bytes_, from where the bytes are held.
  void indexLines();

  MappedFile mapped_;  // what readFile mapped
  RecordArena arena_;  // declared first, so that it outlives what it holds
  std::pmr::string held_{&arena_};  // what readAll took
  std::string_view bytes_;          // held_, or what readFile took
  std::pmr::vector<std::size_t> starts_{&arena_};
};

}  // namespace varnel

#endif  // VARNEL_CONVERT_FILE_TEXT_H_
