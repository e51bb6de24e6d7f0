#include "check/mapped_file.h"

#include <cstdint>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define VARNEL_MAPS_FILES 1
#endif

namespace varnel {

MappedFile::~MappedFile() { unmap(); }

#ifdef VARNEL_MAPS_FILES

namespace {

std::size_t pageSize() {
  static const std::size_t size = [] {
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<std::size_t>(page) : std::size_t{4096};
  }();
  return size;
}

}  // namespace

int MappedFile::map(const std::string& path) {
  unmap();
  // Without O_NONBLOCK, opening a pipe by its name waits for a writer,
  // which may never come: the stream that reads it has it open already.
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return -1;
  struct stat status {};
  void* mapping = MAP_FAILED;
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
      status.st_size > 0 &&
      static_cast<std::uintmax_t>(status.st_size) <= SIZE_MAX) {
    size_ = static_cast<std::size_t>(status.st_size);
    mapping = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, descriptor, 0);
  }
  close(descriptor);  // the mapping keeps the file
  if (mapping == MAP_FAILED) {
    size_ = 0;
    return -1;
  }
  data_ = static_cast<const char*>(mapping);
  return 0;
}

void MappedFile::unmap() {
  if (data_ != nullptr) munmap(const_cast<char*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
}

void MappedFile::release(std::size_t begin, std::size_t end) const {
  if (data_ == nullptr) return;
  if (end > size_) end = size_;
  const std::size_t page = pageSize();
  // The mapping starts on a page; only pages wholly inside the range go.
  const std::size_t first = (begin + page - 1) / page * page;
  const std::size_t last = end == size_ ? end : end / page * page;
  if (first >= last) return;
  // On a private mapping never written to, the pages come back from the
  // file as they were.
  madvise(const_cast<char*>(data_) + first, last - first, MADV_DONTNEED);
}

#else

int MappedFile::map(const std::string&) { return -1; }

void MappedFile::unmap() {}

void MappedFile::release(std::size_t, std::size_t) const {}

#endif

}  // namespace varnel
