#include "check/line_index.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>

#include "text/parallel_for.h"

namespace varnel {

namespace {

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
               const MappedFile& mapped, LineIndex& part) {
  // On a mapped file the pages behind the scan are given back.
  std::size_t released = begin;
  // The next tab at or after the lines scanned is at tab, or, when tab is
  // SIZE_MAX, lies at or past tabLimit: tabs are looked for a window ahead
  // at most, over bytes the scan is about to reach.
  std::size_t tab = SIZE_MAX;
  std::size_t tabLimit = begin;
  auto seekTab = [&](std::size_t from) {
    tabLimit = std::min(bytes.size(), from + lineReleaseStep);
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
    if (number % lineCheckpointSpacing == 0) part.checkpoints.push_back(start);
    // A line feed is looked for no further than a line may reach.
    const std::size_t reach =
        std::min(bytes.size() - start, reachOf(longestLine));
    const void* found = std::memchr(bytes.data() + start, '\n', reach);
    if (found == nullptr && bytes.size() - start > longestLine) {
      mapped.release(released, start + reach);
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
    if (lineEnd - released >= lineReleaseStep) {
      mapped.release(released, lineEnd);
      released = lineEnd;
    }
    if (found == nullptr) break;
    start = lineEnd + 1;
  }
  mapped.release(released, end);
  return true;
}

// The line feeds in [begin, end) of bytes, giving back the pages behind.
// A plain loop, which the compiler turns into one that compares many bytes
// at a time: far faster than a call of memchr for every line.
std::size_t countFeeds(std::string_view bytes, std::size_t begin,
                       std::size_t end, const MappedFile& mapped) {
  std::size_t feeds = 0;
  for (std::size_t from = begin; from < end; from += lineReleaseStep) {
    const std::size_t to = std::min(end, from + lineReleaseStep);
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
    mapped.release(from, to);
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

}  // namespace

bool indexLines(std::string_view bytes, const MappedFile& mapped,
                std::size_t longestLine, unsigned jobs, std::size_t partBytes,
                LineIndex& index) {
  index = {};
  const std::size_t size = bytes.size();
  const std::size_t part =
      partBytes != 0 ? partBytes
                     : std::max(leastPart, size / (std::max(jobs, 1u) *
                                                   partsPerJob));
  if (jobs <= 1 || size / part < 2) {
    return indexPart(bytes, 0, size, 0, longestLine, mapped, index);
  }
  // Part k holds the lines that begin in [starts[k], starts[k + 1]).
  const std::size_t count = (size + part - 1) / part;
  std::vector<std::size_t> starts(count + 1, size);
  starts[0] = 0;
  for (std::size_t k = 1; k < count; ++k) {
    if (!lineStartFrom(bytes, k * part, longestLine, starts[k])) return false;
  }
  ThreadPool pool(jobs);
  auto run = [&pool](std::size_t tasks,
                     const std::function<void(std::size_t)>& task) {
    const RunStatus status = pool.forEachChunk(
        tasks, 1, [&task](const Chunk& chunk) { task(chunk.index); });
    if (status != RunStatus::ok) throw std::bad_alloc();
  };
  // Each part's lines are its line feeds (a last line without one, which
  // nothing follows, is past every part's first line).
  std::vector<std::size_t> linesBefore(count + 1, 0);
  run(count, [&](std::size_t k) {
    linesBefore[k + 1] = countFeeds(bytes, starts[k], starts[k + 1], mapped);
  });
  for (std::size_t k = 0; k < count; ++k) linesBefore[k + 1] += linesBefore[k];
  std::vector<LineIndex> parts(count);
  std::vector<char> fits(count, 1);
  run(count, [&](std::size_t k) {
    fits[k] = indexPart(bytes, starts[k], starts[k + 1], linesBefore[k],
                        longestLine, mapped, parts[k]);
  });
  // A part gives back only the pages wholly inside it; those across two
  // parts go now.
  mapped.release(0, size);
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

}  // namespace varnel
