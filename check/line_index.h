#ifndef VARNEL_CHECK_LINE_INDEX_H_
#define VARNEL_CHECK_LINE_INDEX_H_

// The index of a text's physical lines that RawText keeps, and its making
// in parts on several threads: on the 200,000-species new-form file the
// one scan took some 40 ms on the calling thread alone before the reading
// began, the other threads idle (figures in bench/README.md).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "check/mapped_file.h"

namespace varnel {

// The lines of a text: how many, where every spacing-th begins (lines 1,
// 1 + spacing, ...) and which hold a tab, in ascending order.
struct LineIndex {
  std::size_t lineCount = 0;
  std::vector<std::size_t> checkpoints;
  std::vector<std::size_t> tabLines;
};

// Lines noted in a LineIndex's checkpoints: 1, 1 + lineCheckpointSpacing, ...
inline constexpr std::size_t lineCheckpointSpacing = 64;

// How far a pass over a mapped file goes between two gives back of the
// pages behind it.
inline constexpr std::size_t lineReleaseStep = 1 << 20;

// Indexes the lines of bytes, giving back through mapped (the file bytes
// is mapped from, or an unmapped one for bytes held) the pages behind the
// scan. Returns false, the index left incomplete, when a line is longer
// than longestLine; true otherwise. With jobs above 1 and a text of at
// least two parts of partBytes (0: a size made from the text's size and
// jobs; tests make it small), the text is cut into parts scanned on up to
// jobs threads: the line feeds of every part are counted first, so that
// each part knows the number of its first line, then each part is indexed
// on its own and the parts joined in order. The same index either way.
bool indexLines(std::string_view bytes, const MappedFile& mapped,
                std::size_t longestLine, unsigned jobs, std::size_t partBytes,
                LineIndex& index);

}  // namespace varnel

#endif  // VARNEL_CHECK_LINE_INDEX_H_
