#include "checker/streamed_output.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <new>
#include <string_view>
#include <vector>

#include "check/worker_pool.h"
#include "checker/artifact_uri.h"
#include "checker/finding_properties.h"

namespace varnel {

using nlohmann::ordered_json;

namespace {

// The text is handed to the stream in pieces of about this size.
constexpr std::size_t pieceSize = std::size_t{1} << 20;

// The items one thread makes and dumps at a time, and the chunks in flight:
// a round of them is held as text before it is written.
constexpr std::size_t itemChunk = 1024;
constexpr std::size_t chunksPerThread = 4;

// How many findings ahead the text of a finding is asked for.
constexpr std::size_t prefetchDistance = 16;

void prefetchText(const std::string& text) {
#if defined(__GNUC__)
  __builtin_prefetch(text.data());
#else
  (void)text;
#endif
}

bool put(std::ostream& out, std::string_view text) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out);
}

// Appends item's dump as it stands in an array of the whole document,
// indent spaces in: the item dumped alone, its lines moved in that far.
void appendItem(std::string& out, const ordered_json& item,
                std::string_view indent) {
  const std::string text = dumpedJson(item);
  out += indent;
  // The dump's own line feeds lie between its tokens: one inside a string
  // is written as \n.
  std::size_t from = 0;
  const std::size_t end = text.size() - 1;  // its last line feed
  while (from < end) {
    const std::size_t feed = text.find('\n', from);
    const std::size_t stop = std::min(feed, end);
    out.append(text, from, stop - from);
    if (stop == end) break;
    out += '\n';
    out += indent;
    from = stop + 1;
  }
}

// Writes document, dumped as dumpedJson does, with the array under key
// (empty in document, written there as "key": []) filled with count
// items, item(k) the k-th, made and dumped on threads in chunks and
// written in order.
bool writeWithItems(std::ostream& out, const ordered_json& document,
                    std::string_view key, std::size_t count,
                    const std::function<ordered_json(std::size_t)>& item,
                    unsigned threads) {
  const std::string whole = dumpedJson(document);
  std::string empty = "\"";
  empty += key;
  empty += "\": []";
  // The array is the last of its name: only "notShown" and the closing
  // brackets come after it.
  const std::size_t at = whole.rfind(empty);
  if (count == 0 || at == std::string::npos) return put(out, whole);
  const std::size_t lineStart = whole.rfind('\n', at) + 1;
  const std::string outer(at - lineStart, ' ');
  const std::string inner = outer + "  ";
  const std::size_t open = at + empty.size() - 1;  // its ']'
  if (!put(out, std::string_view(whole).substr(0, open))) return false;

  WorkerPool pool(count < 2 * itemChunk ? 1 : threads);
  const std::size_t chunks = (count + itemChunk - 1) / itemChunk;
  const std::size_t round = std::max<std::size_t>(1, pool.workers() + 1) *
                            chunksPerThread;
  std::vector<std::string> texts(std::min(chunks, round));
  for (std::size_t first = 0; first < chunks; first += round) {
    const std::size_t inRound = std::min(round, chunks - first);
    pool.start(inRound, [&](std::size_t c) {
      std::string& text = texts[c];
      text.clear();
      const std::size_t from = (first + c) * itemChunk;
      const std::size_t to = std::min(count, from + itemChunk);
      for (std::size_t k = from; k < to; ++k) {
        text += '\n';
        appendItem(text, item(k), inner);
        if (k + 1 < count) text += ',';
      }
    });
    const RunStatus status = pool.wait();
    // An item's dump throws nothing else: bytes that are not UTF-8 are
    // replaced.
    if (status != RunStatus::ok) throw std::bad_alloc();
    for (std::size_t c = 0; c < inRound; ++c) {
      if (!put(out, texts[c])) return false;
    }
  }
  return put(out, "\n" + outer) &&
         put(out, std::string_view(whole).substr(open));
}

}  // namespace

bool writeFindingLines(const CheckReport& report, const std::string& path,
                       const OutputOptions& output, std::ostream& out) {
  const ShownFindings shown = shownFindings(report, output);
  std::string piece;
  piece.reserve(pieceSize + pieceSize / 4);
  const std::size_t count = shown.findings.size();
  for (std::size_t k = 0; k < count; ++k) {
    // Each message lies in a heap block of its own: asking for the one
    // some lines ahead hides the wait for memory that copying it costs.
    if (k + prefetchDistance < count) {
      prefetchText(shown.findings[k + prefetchDistance]->message);
    }
    appendFindingLine(piece, *shown.findings[k], path);
    if (piece.size() >= pieceSize) {
      if (!put(out, piece)) return false;
      piece.clear();
    }
  }
  piece += findingLinesEnd(report, path, shown);
  return put(out, piece);
}

bool writeFindingJson(const CheckReport& report, const std::string& path,
                      const OutputOptions& output, unsigned threads,
                      std::ostream& out) {
  const ShownFindings shown = shownFindings(report, output);
  const ordered_json document =
      findingDocument(report, path, shown, ordered_json::array());
  return writeWithItems(
      out, document, "findings", shown.findings.size(),
      [&](std::size_t k) { return findingItem(*shown.findings[k]); },
      threads);
}

bool writeFindingSarif(const CheckReport& report, const std::string& path,
                       const OutputOptions& output, unsigned threads,
                       std::ostream& out) {
  const ShownFindings shown = shownFindings(report, output);
  const std::vector<std::size_t> ordinals = sarifOrdinals(shown);
  const std::string uri = artifactUri(path);
  return writeWithItems(
      out, sarifLog(ordered_json::array()), "results", shown.findings.size(),
      [&](std::size_t k) {
        return sarifResult(*shown.findings[k], uri, ordinals[k]);
      },
      threads);
}

}  // namespace varnel
