#ifndef VARNEL_CHECK_MAPPED_FILE_H_
#define VARNEL_CHECK_MAPPED_FILE_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace varnel {

// A regular file mapped read-only, in place of its bytes read into memory:
// held whole, they were as large as the file and, beside the database, the
// largest part of the checker's memory (bench/README.md). The pages a pass
// has gone past are given back with release(), which drops them from the
// process's resident memory; the system's file cache keeps them, so a later
// look faults them in again cheaply. Only where the system maps files
// (POSIX); elsewhere map() fails and the caller reads the bytes as before.
// The file must not shrink while it is mapped: the system stops a process
// that touches a page past its new end.
class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps the file at path, unmapping what was mapped before. Returns 0, or
  // -1 when it is no regular file, is empty or cannot be mapped (too large
  // for the address space left, say); nothing is mapped then.
  int map(const std::string& path);

  // Unmaps the file; bytes() is empty afterwards.
  void unmap();

  // The file's bytes; empty when nothing is mapped.
  std::string_view bytes() const { return {data_, size_}; }

  // Gives back the whole pages that lie within bytes [begin, end); the
  // bytes stay readable.
  void release(std::size_t begin, std::size_t end) const;

 private:
  const char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace varnel

#endif  // VARNEL_CHECK_MAPPED_FILE_H_
