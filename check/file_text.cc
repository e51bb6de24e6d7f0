#include "check/file_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <system_error>
#include <utility>

#include "check/worker_pool.h"
#include "text/line_helpers.h"

#if defined(__unix__) || defined(__APPLE__)
#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define VARNEL_MAPS_FILES 1
#endif

namespace varnel {

FileStamp stampOf(const std::string& path) {
  FileStamp stamp;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error) || error) return stamp;
  stamp.size = std::filesystem::file_size(path, error);
  if (error) return stamp;
  stamp.modified = std::filesystem::last_write_time(path, error);
  if (error) return stamp;
  stamp.regular = true;
  return stamp;
}

FileChange changeSince(const FileStamp& before, const std::string& path) {
  if (!before.regular) return FileChange::none;
  const FileStamp after = stampOf(path);
  if (!after.regular) return FileChange::none;
  if (after.size < before.size) return FileChange::shrank;
  if (after.size != before.size || after.modified != before.modified) {
    return FileChange::changed;
  }
  return FileChange::none;
}

namespace {

constexpr std::size_t readBlock = 1 << 16;

constexpr bool isControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F;
}

// The message, the status and the clean-up of onLostMapping, set before a
// file is mapped: the handler may only call what is safe there, write and
// exit.
std::array<char, 4096> lostMessage{};
std::size_t lostMessageLength = 0;
int lostStatus = 1;
void (*lostCleanUp)() = nullptr;

#ifdef VARNEL_MAPS_FILES
extern "C" void onBusError(int) {
  if (lostCleanUp != nullptr) lostCleanUp();
  const ssize_t ignored =
      ::write(STDERR_FILENO, lostMessage.data(), lostMessageLength);
  static_cast<void>(ignored);
  ::_exit(lostStatus);
}

std::size_t pageSize() {
  static const std::size_t size = [] {
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<std::size_t>(page) : std::size_t{4096};
  }();
  return size;
}
#endif

// The index of a text's lines: how many, where every checkpointSpacing-th
// begins (lines 1, 1 + spacing, ...) and which hold a tab, in ascending
// order.
struct LineIndex {
  std::size_t lineCount = 0;
  std::vector<std::size_t> checkpoints;
  std::vector<std::size_t> tabLines;
};

// Gives back, through the text, the pages of [begin, end) of its bytes.
using GiveBack = std::function<void(std::size_t, std::size_t)>;

constexpr std::size_t spacing = FileText::checkpointSpacing;

// A text is cut into this many parts a thread, so that a part slowed by
// its page faults does not hold up the end.
constexpr std::size_t partsPerJob = 4;

// No part is made smaller than this: on a smaller text the threads' start
// costs more than the scan they share.
constexpr std::size_t leastPart = std::size_t{4} << 20;

// The bytes a line may have, its line feed included, as far as memchr need
// look for that feed.
std::size_t reachOf(std::size_t longestLine) {
  return longestLine < SIZE_MAX ? longestLine + 1 : longestLine;
}

// Indexes the lines that begin in [begin, end) of bytes, begin the start of
// a line, linesBefore the lines before it, into part: its line count, its
// checkpoints and its tab lines (numbered in the whole text). The last line
// may run past end. Returns false at a line longer than longestLine.
bool indexPart(std::string_view bytes, std::size_t begin, std::size_t end,
               std::size_t linesBefore, std::size_t longestLine,
               const GiveBack& giveBack, LineIndex& part) {
  // The pages behind the scan are given back (those of a mapped file).
  std::size_t released = begin;
  // The next tab at or after the lines scanned is at tab, or, when tab is
  // SIZE_MAX, lies at or past tabLimit: tabs are looked for a window ahead
  // at most, over bytes the scan is about to reach.
  std::size_t tab = SIZE_MAX;
  std::size_t tabLimit = begin;
  auto seekTab = [&](std::size_t from) {
    tabLimit = std::min(bytes.size(), from + FileText::releaseStep);
    const void* found =
        std::memchr(bytes.data() + from, '\t', tabLimit - from);
    tab = found == nullptr ? SIZE_MAX
                           : static_cast<std::size_t>(
                                 static_cast<const char*>(found) -
                                 bytes.data());
  };
  std::size_t start = begin;
  while (start < end) {
    const std::size_t number = linesBefore + part.lineCount++;  // from 0
    if (number % spacing == 0) part.checkpoints.push_back(start);
    // A line feed is looked for no further than a line may reach.
    const std::size_t reach =
        std::min(bytes.size() - start, reachOf(longestLine));
    const void* found = std::memchr(bytes.data() + start, '\n', reach);
    if (found == nullptr && bytes.size() - start > longestLine) {
      giveBack(released, start + reach);
      return false;
    }
    const std::size_t lineEnd =
        found == nullptr
            ? bytes.size()
            : static_cast<std::size_t>(static_cast<const char*>(found) -
                                       bytes.data());
    for (;;) {
      if (tab < lineEnd) {
        if (part.tabLines.empty() || part.tabLines.back() != number + 1) {
          part.tabLines.push_back(number + 1);
        }
        seekTab(tab + 1);
      } else if (tab == SIZE_MAX && tabLimit < lineEnd) {
        seekTab(tabLimit);
      } else {
        break;
      }
    }
    if (lineEnd - released >= FileText::releaseStep) {
      giveBack(released, lineEnd);
      released = lineEnd;
    }
    if (found == nullptr) break;
    start = lineEnd + 1;
  }
  giveBack(released, end);
  return true;
}

// The line feeds in [begin, end) of bytes, giving back the pages behind.
// A plain loop, which the compiler turns into one that compares many bytes
// at a time: far faster than a call of memchr for every line.
std::size_t countFeeds(std::string_view bytes, std::size_t begin,
                       std::size_t end, const GiveBack& giveBack) {
  std::size_t feeds = 0;
  for (std::size_t from = begin; from < end; from += FileText::releaseStep) {
    const std::size_t to = std::min(end, from + FileText::releaseStep);
    const unsigned char* p =
        reinterpret_cast<const unsigned char*>(bytes.data()) + from;
    // Counted in a narrow total that cannot overflow in a block of 255
    // bytes, which keeps the compiler's loop on many bytes a step.
    for (std::size_t left = to - from; left > 0;) {
      const std::size_t block = std::min<std::size_t>(left, 255);
      unsigned char inBlock = 0;
      for (std::size_t i = 0; i < block; ++i) {
        inBlock = static_cast<unsigned char>(inBlock + (p[i] == '\n'));
      }
      feeds += inBlock;
      p += block;
      left -= block;
    }
    giveBack(from, to);
  }
  return feeds;
}

// Where the first line that begins at or after at begins (bytes.size() for
// none); false when the line at at is longer than longestLine.
bool lineStartFrom(std::string_view bytes, std::size_t at,
                   std::size_t longestLine, std::size_t& start) {
  if (at == 0 || bytes[at - 1] == '\n') {
    start = at;
    return true;
  }
  const std::size_t reach = std::min(bytes.size() - at, reachOf(longestLine));
  const void* found = std::memchr(bytes.data() + at, '\n', reach);
  if (found == nullptr) {
    start = bytes.size();
    return bytes.size() - at <= longestLine;
  }
  start = static_cast<std::size_t>(static_cast<const char*>(found) -
                                   bytes.data()) +
          1;
  return true;
}

// Indexes the lines of bytes, giving back through giveBack the pages behind
// the scan. Returns false, the index left incomplete, when a line is longer
// than longestLine; true otherwise. With jobs above 1 and a text of at
// least two parts of partBytes (0: a size made from the text's size and
// jobs), the text is cut into parts scanned on up to jobs threads: the line
// feeds of every part are counted first, so that each part knows the
// number of its first line, then each part is indexed on its own and the
// parts joined in order. The same index either way. Made on the calling
// thread alone, the check of the 200,000-species new-form file took 17 %
// longer with the default threads (bench/README.md, "One holder of a
// file's text").
bool indexLines(std::string_view bytes, const GiveBack& giveBack,
                std::size_t longestLine, unsigned jobs, std::size_t partBytes,
                LineIndex& index) {
  index = {};
  const std::size_t size = bytes.size();
  const std::size_t part =
      partBytes != 0 ? partBytes
                     : std::max(leastPart, size / (std::max(jobs, 1u) *
                                                   partsPerJob));
  if (jobs <= 1 || size / part < 2) {
    return indexPart(bytes, 0, size, 0, longestLine, giveBack, index);
  }
  // Part k holds the lines that begin in [starts[k], starts[k + 1]).
  const std::size_t count = (size + part - 1) / part;
  std::vector<std::size_t> starts(count + 1, size);
  starts[0] = 0;
  for (std::size_t k = 1; k < count; ++k) {
    if (!lineStartFrom(bytes, k * part, longestLine, starts[k])) return false;
  }
  WorkerPool pool(jobs);
  auto run = [&pool](std::size_t tasks,
                     std::function<void(std::size_t)> task) {
    pool.start(tasks, std::move(task));
    const RunStatus status = pool.wait();
    if (status == RunStatus::outOfMemory) throw std::bad_alloc();
  };
  // Each part's lines are its line feeds (a last line without one, which
  // nothing follows, is past every part's first line).
  std::vector<std::size_t> linesBefore(count + 1, 0);
  run(count, [&](std::size_t k) {
    linesBefore[k + 1] =
        countFeeds(bytes, starts[k], starts[k + 1], giveBack);
  });
  for (std::size_t k = 0; k < count; ++k) linesBefore[k + 1] += linesBefore[k];
  std::vector<LineIndex> parts(count);
  std::vector<char> fits(count, 1);
  run(count, [&](std::size_t k) {
    fits[k] = indexPart(bytes, starts[k], starts[k + 1], linesBefore[k],
                        longestLine, giveBack, parts[k]);
  });
  // A part gives back only the pages wholly inside it; those across two
  // parts go now.
  giveBack(0, size);
  if (std::find(fits.begin(), fits.end(), 0) != fits.end()) return false;
  std::size_t checkpoints = 0;
  std::size_t tabLines = 0;
  for (const LineIndex& each : parts) {
    checkpoints += each.checkpoints.size();
    tabLines += each.tabLines.size();
  }
  index.checkpoints.reserve(checkpoints);
  index.tabLines.reserve(tabLines);
  for (const LineIndex& each : parts) {
    index.lineCount += each.lineCount;
    index.checkpoints.insert(index.checkpoints.end(), each.checkpoints.begin(),
                             each.checkpoints.end());
    index.tabLines.insert(index.tabLines.end(), each.tabLines.begin(),
                          each.tabLines.end());
  }
  return true;
}

}  // namespace

std::string_view LineCursor::line(std::size_t n) {
  if (n == 0 || n > text_.lineCount()) return {};
  const std::string_view bytes = text_.bytes();
  auto endOf = [bytes](std::size_t start) {
    const void* feed =
        std::memchr(bytes.data() + start, '\n', bytes.size() - start);
    return feed == nullptr ? bytes.size()
                           : static_cast<std::size_t>(
                                 static_cast<const char*>(feed) - bytes.data());
  };
  constexpr std::size_t spacing = FileText::checkpointSpacing;
  if (line_ == 0 || n < line_ || n - line_ >= spacing) {
    const std::size_t checkpoint = (n - 1) / spacing;
    line_ = checkpoint * spacing + 1;
    start_ = text_.checkpoints_[checkpoint];
    end_ = endOf(start_);
  }
  while (line_ < n) {
    start_ = end_ + 1;
    end_ = endOf(start_);
    ++line_;
  }
  return bytes.substr(start_, end_ - start_);
}

FileText::~FileText() { unmap(); }

void FileText::unmap() {
#ifdef VARNEL_MAPS_FILES
  if (mapped_ != nullptr) munmap(const_cast<char*>(mapped_), mappedSize_);
#endif
  mapped_ = nullptr;
  mappedSize_ = 0;
}

void FileText::release() {
  unmap();
  std::string().swap(held_);
  bytes_ = {};
  cutLines_ = 0;
  firstCutLine_ = 0;
  lineCount_ = 0;
  std::vector<std::size_t>().swap(checkpoints_);
  std::vector<std::size_t>().swap(tabLines_);
}

int FileText::mapFile(const std::string& path, unsigned jobs,
                      std::size_t partBytes) {
  release();
#ifdef VARNEL_MAPS_FILES
  // Only a regular file is opened here: opening a named pipe would let its
  // writer start, and closing it again before the stream reads it would
  // leave the writer no reader (SIGPIPE) and the stream nothing to read.
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return -1;
  }
  // Should a pipe have taken the file's name since, O_NONBLOCK keeps the
  // open from waiting for a writer that may never come.
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return -1;
  void* mapping = MAP_FAILED;
  std::size_t size = 0;
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
      status.st_size > 0 &&
      static_cast<std::uintmax_t>(status.st_size) <= SIZE_MAX) {
    size = static_cast<std::size_t>(status.st_size);
    mapping = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
  }
  close(descriptor);  // the mapping keeps the file
  if (mapping == MAP_FAILED) return -1;
  mapped_ = static_cast<const char*>(mapping);
  mappedSize_ = size;
  bytes_ = std::string_view(mapped_, mappedSize_);
  if (index(lineLimit_, jobs, partBytes)) return 0;
  // A line the reading would cut: the file is read as a stream instead.
  release();
  return -1;
#else
  static_cast<void>(path);
  static_cast<void>(jobs);
  static_cast<void>(partBytes);
  return -1;
#endif
}

void FileText::release(std::size_t begin, std::size_t end) const {
#ifdef VARNEL_MAPS_FILES
  if (mapped_ == nullptr || !givePagesBack_) return;
  if (end > mappedSize_) end = mappedSize_;
  const std::size_t page = pageSize();
  // The mapping starts on a page; only pages wholly inside the range go.
  const std::size_t first = (begin + page - 1) / page * page;
  const std::size_t last = end == mappedSize_ ? end : end / page * page;
  if (first >= last) return;
  // On a private mapping never written to, the pages come back from the
  // file as they were.
  madvise(const_cast<char*>(mapped_) + first, last - first, MADV_DONTNEED);
#else
  static_cast<void>(begin);
  static_cast<void>(end);
#endif
}

int FileText::readAll(std::istream& input, std::size_t sizeHint) {
  release();
  try {
    held_.reserve(sizeHint);
  } catch (const std::exception&) {
    // A hint larger than memory allows (a file of long lines, which are
    // held cut short) leaves the bytes to grow as they are read.
  }
  std::size_t lineNumber = 1;
  std::vector<char> block(readBlock);
  std::size_t held = 0;  // bytes held of the line being read
  bool cut = false;      // whether it was cut
  for (;;) {
    input.read(block.data(), static_cast<std::streamsize>(block.size()));
    const char* next = block.data();
    const char* const end = next + input.gcount();
    while (next < end) {
      const void* feed =
          std::memchr(next, '\n', static_cast<std::size_t>(end - next));
      const char* const lineEnd =
          feed != nullptr ? static_cast<const char*>(feed) : end;
      const std::size_t length = static_cast<std::size_t>(lineEnd - next);
      const std::size_t taken = std::min(length, lineLimit_ - held);
      held_.append(next, taken);
      held += taken;
      if (taken < length && !cut) {
        cut = true;
        if (cutLines_++ == 0) firstCutLine_ = lineNumber;
      }
      if (feed == nullptr) break;
      held_ += '\n';
      held = 0;
      cut = false;
      ++lineNumber;
      next = lineEnd + 1;
    }
    if (!input) break;
  }
  const bool failed = input.bad() || !input.eof();
  bytes_ = held_;
  index();
  return failed ? -1 : 0;
}

void FileText::assign(std::string bytes) {
  release();
  held_ = std::move(bytes);
  bytes_ = held_;
  index();
}

SignificantLines FileText::significantLinesFrom(std::size_t fromLine) const {
  SignificantLines significant;
  TextBuffer buffer(*this, fromLine);
  std::istream input(&buffer);
  LineSource source(input);
  LineCursor cursor(*this);
  std::string line;
  while (readDataLine(source, line) == 0) {
    const std::size_t number = fromLine - 1 + source.linesRead();
    std::string_view text = cursor.line(number);
    if (text.ends_with('\r')) text.remove_suffix(1);
    if (text != line) text = significant.copies.emplace_back(line);
    significant.lines.push_back({number, text});
  }
  return significant;
}

bool FileText::index(std::size_t longestLine, unsigned jobs,
                     std::size_t partBytes) {
  LineIndex found;
  const bool fits = indexLines(
      bytes_,
      [this](std::size_t begin, std::size_t end) { release(begin, end); },
      longestLine, jobs, partBytes, found);
  lineCount_ = found.lineCount;
  checkpoints_ = std::move(found.checkpoints);
  tabLines_ = std::move(found.tabLines);
  return fits;
}

void FileText::onLostMapping(const std::string& message, int exitStatus,
                             void (*cleanUp)()) {
  lostMessageLength = std::min(message.size(), lostMessage.size());
  std::copy_n(message.begin(), lostMessageLength, lostMessage.begin());
  lostStatus = exitStatus;
  lostCleanUp = cleanUp;
#ifdef VARNEL_MAPS_FILES
  struct sigaction action {};
  action.sa_handler = onBusError;
  sigemptyset(&action.sa_mask);
  sigaction(SIGBUS, &action, nullptr);
#endif
}

TextBuffer::TextBuffer(const FileText& text, std::size_t fromLine)
    : text_(text) {
  const std::string_view bytes = text.bytes();
  const std::size_t from =
      fromLine <= text.lineCount()
          ? static_cast<std::size_t>(text.line(fromLine).data() - bytes.data())
          : bytes.size();
  released_ = from;
  char* begin = const_cast<char*>(bytes.data()) + from;
  setg(begin, begin, begin);
}

TextBuffer::int_type TextBuffer::underflow() {
  // The get area is only read from; streambuf wants non-const pointers.
  const std::string_view bytes = text_.bytes();
  const std::size_t from = static_cast<std::size_t>(egptr() - bytes.data());
  if (from >= bytes.size()) return traits_type::eof();
  const std::size_t window = FileText::releaseStep;
  if (from >= released_ + 2 * window) {
    text_.release(released_, from - window);
    released_ = from - window;
  }
  const std::size_t to = std::min(bytes.size(), from + window);
  char* begin = const_cast<char*>(bytes.data());
  setg(begin + from, begin + from, begin + to);
  return traits_type::to_int_type(*gptr());
}

ViewBuffer::ViewBuffer(std::string_view bytes) {
  // The get area is only read from; streambuf wants non-const pointers.
  char* begin = const_cast<char*>(bytes.data());
  setg(begin, begin, begin + bytes.size());
}

std::size_t shiftingTabColumn(std::string_view rawLine) {
  const std::size_t tab = rawLine.find('\t');
  if (tab == std::string_view::npos) return 0;
  for (std::size_t i = tab + 1; i < rawLine.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(rawLine[i]);
    if (byte != ' ' && !isControl(byte)) return tab + 1;
  }
  return 0;
}

}  // namespace varnel
