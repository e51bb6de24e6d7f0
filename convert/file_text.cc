#include "convert/file_text.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "writers/parallel_chunks.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace varnel {

namespace {

constexpr std::size_t readBlock = 1 << 16;

#if !defined(_WIN32)
// The bytes of a file each thread of readFile takes at a time.
constexpr std::size_t filePart = std::size_t{8} << 20;

// The starts of the lines that begin in [begin, end) of data, line 1 at 0
// among them: after each line feed, unless it ends the bytes.
void lineStartsIn(const char* data, std::size_t begin, std::size_t end,
                  std::size_t size, std::vector<std::size_t>& starts) {
  if (begin == 0 && size > 0) starts.push_back(0);
  for (const char* at = data + begin;
       (at = static_cast<const char*>(std::memchr(
            at, '\n', static_cast<std::size_t>(data + end - at)))) !=
       nullptr;
       ++at) {
    const std::size_t next = static_cast<std::size_t>(at - data) + 1;
    if (next < size) starts.push_back(next);
  }
}
#endif

}  // namespace

int FileText::readAll(std::istream& input, std::size_t sizeHint) {
  held_.clear();
  starts_.clear();
  // The size known at once, then whatever more there is, block by block;
  // a file of the size told is held without growing the room made.
  held_.resize(sizeHint);
  input.read(held_.data(), static_cast<std::streamsize>(sizeHint));
  std::size_t held = static_cast<std::size_t>(input.gcount());
  if (held == sizeHint) {
    while (input.peek() != std::istream::traits_type::eof()) {
      held_.resize(held + readBlock);
      input.read(held_.data() + held, readBlock);
      held += static_cast<std::size_t>(input.gcount());
    }
  }
  held_.resize(held);
  bytes_ = held_;
  const bool failed = input.bad() || !input.eof();
  indexLines();
  return failed ? -1 : 0;
}

void FileText::indexLines() {
  // The line feeds counted first, so that the starts take one block.
  const char* const data = bytes_.data();
  const std::size_t size = bytes_.size();
  starts_.reserve(static_cast<std::size_t>(
                      std::count(bytes_.begin(), bytes_.end(), '\n')) +
                  1);
  std::size_t start = 0;
  while (start < size) {
    starts_.push_back(start);
    const void* found = std::memchr(data + start, '\n', size - start);
    if (found == nullptr) break;
    start = static_cast<std::size_t>(static_cast<const char*>(found) - data) +
            1;
  }
}

int FileText::readFile(const std::string& path, unsigned jobs, bool map) {
#if defined(_WIN32)
  static_cast<void>(path);
  static_cast<void>(jobs);
  static_cast<void>(map);
  return -1;
#else
  // Only a regular file is opened here: opening a named pipe would let its
  // writer start, and closing it again before the stream reads it would
  // leave the writer no reader (SIGPIPE) and the stream nothing to read.
  struct stat status;
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return -1;
  }
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return -1;
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_size <= 0) {
    close(descriptor);
    return -1;
  }
  const std::size_t size = static_cast<std::size_t>(status.st_size);
  // The file's pages in place when asked and it maps (of the size seen);
  // else memory that no one has written yet, each part's pages first
  // touched by the thread that reads it.
  const bool isMapped =
      map && mapped_.map(path) == 0 && mapped_.bytes().size() == size;
  if (!isMapped) mapped_.unmap();
  char* const copy =
      isMapped ? nullptr : static_cast<char*>(arena_.allocate(size, 1));
  const char* const data = isMapped ? mapped_.bytes().data() : copy;
  const std::size_t parts = (size + filePart - 1) / filePart;
  std::vector<std::vector<std::size_t>> starts(parts);
  std::vector<char> complete(parts, 0);
  const int ran = runChunks(parts, jobs, [&](std::size_t part) {
    const std::size_t begin = part * filePart;
    const std::size_t end = std::min(size, begin + filePart);
    for (std::size_t at = begin; copy != nullptr && at < end;) {
      const ssize_t got =
          pread(descriptor, copy + at, end - at, static_cast<off_t>(at));
      if (got <= 0) return;
      at += static_cast<std::size_t>(got);
    }
    lineStartsIn(data, begin, end, size, starts[part]);
    complete[part] = 1;
  });
  // A file that grew since is read to its size then; one that shrank
  // fails a part.
  close(descriptor);
  if (ran != 0) throw std::bad_alloc();
  if (std::find(complete.begin(), complete.end(), 0) != complete.end()) {
    return -1;
  }
  bytes_ = std::string_view(data, size);
  std::size_t count = 0;
  for (const std::vector<std::size_t>& part : starts) count += part.size();
  starts_.clear();
  starts_.reserve(count);
  for (const std::vector<std::size_t>& part : starts) {
    starts_.insert(starts_.end(), part.begin(), part.end());
  }
  return 0;
#endif
}

void FileText::release() {
  // The containers give their pieces back first (to no effect: the arena
  // frees all at once), so that none holds arena memory when it goes.
  std::pmr::string(&arena_).swap(held_);
  std::pmr::vector<std::size_t>(&arena_).swap(starts_);
  bytes_ = {};
  mapped_.unmap();
  arena_.release();
}

std::string_view FileText::line(std::size_t n) const {
  if (n == 0 || n > starts_.size()) return {};
  const std::size_t start = starts_[n - 1];
  // The last line ends at the end of the bytes, or at their last line feed.
  const std::size_t end =
      n < starts_.size()
          ? starts_[n] - 1
          : bytes_.size() - (bytes_.ends_with('\n') ? 1 : 0);
  return bytes_.substr(start, end - start);
}

}  // namespace varnel
