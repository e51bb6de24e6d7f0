/*
 * Compares each line number with the first plus its index and copies the whole list at the first
 * mismatch: 7, 8, 10 fails at index 2.
 */
#include "check/record_lines.h"

#include <algorithm>

namespace varnel {

RecordLines::RecordLines(std::span<const std::size_t> lines)
    : first_(lines.empty() ? 0 : lines.front()), count_(lines.size()) {
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i] == first_ + i) continue;
    all_ = std::make_unique<std::size_t[]>(lines.size());
    std::copy(lines.begin(), lines.end(), all_.get());
    return;
  }
}

}  // namespace varnel
