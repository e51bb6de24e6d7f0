#ifndef VARNEL_CONVERT_FILE_TEXT_H_
#define VARNEL_CONVERT_FILE_TEXT_H_

#include <cstddef>
#include <istream>
#include <memory_resource>
#include <string_view>

#include "thermo/record_arena.h"

namespace varnel {

// The bytes of a file held whole, with the start of each physical line, for
// the canonical rewrite: its reader reads them (through a ViewBuffer) and
// its repair log looks at lines as they stand in the file. Like the
// checker's RawText, but in a record arena's huge pages and read in one
// piece where the size is known: the copy of a 135 MB file cost 33,000 page
// faults and a fifth of the rewrite (bench/README.md). Lines are held
// whole, as Varnel's reader reads them. repair_log_test reads through both.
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

  std::string_view bytes() const { return bytes_; }

  // Physical line n (from 1) without its line feed; empty past the end.
  std::string_view line(std::size_t n) const;

  // The number of physical lines.
  std::size_t lineCount() const { return starts_.size(); }

 private:
  RecordArena arena_;  // declared first, so that it outlives what it holds
  std::pmr::string bytes_{&arena_};
  std::pmr::vector<std::size_t> starts_{&arena_};
};

}  // namespace varnel

#endif  // VARNEL_CONVERT_FILE_TEXT_H_
