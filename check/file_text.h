#ifndef VARNEL_CHECK_FILE_TEXT_H_
#define VARNEL_CHECK_FILE_TEXT_H_

// The one holder of a file's text for the companion programs: it reads a
// file whole or maps it, holds each line up to a limit, finds where the
// lines start, and tells whether the file changed while it was read. It
// alone maps files and answers the signal of a mapping whose file was cut
// short under it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

// What a regular file's size and modification time were when looked at.
// A program takes one before it opens its input and compares it with the
// file at the end of its run: a file another program wrote in the meantime
// was read cut short or half old, half new, whichever way it was read
// (mapped or as a stream), so what came of it cannot stand.
struct FileStamp {
  bool regular = false;  // false: no regular file, nothing to compare
  std::uintmax_t size = 0;
  std::filesystem::file_time_type modified{};
};

// How a file differs from its stamp.
enum class FileChange {
  none,     // the same size and time, or no regular file when stamped
  shrank,   // smaller than it was
  changed,  // written otherwise: grown, or rewritten in place
};

// The stamp of the file at path (followed through links); regular is false
// for anything else (a pipe, a device, a missing file).
FileStamp stampOf(const std::string& path);

// How the file at path differs from before. A file gone since (removed or
// renamed away) is no change: what was read of it was whole.
FileChange changeSince(const FileStamp& before, const std::string& path);

// A significant line, as readDataLine delivers it, and its physical line
// number.
struct NumberedLine {
  std::size_t number = 0;
  std::string_view text;
};

// Significant lines of a FileText. A line's text is a view into the file's
// bytes where they read so, as nearly every line does (readDataLine drops
// control bytes, so a line that ends in a carriage return is a view without
// it), and into a copy of its own in copies otherwise: the texts live as
// long as the FileText and this.
struct SignificantLines {
  std::vector<NumberedLine> lines;
  std::deque<std::string> copies;
};

class FileText;

// Looks up the lines of a FileText one after another: a look at a line
// after the one looked at last scans only the lines between, so a walk
// costs one scan of the text, and no table of every line's start is held
// (on the 200,000-species new-form file it was 1.6 million starts). A look
// further back or ahead starts from the nearest line noted in the index.
// Not for two threads at once; each thread takes a cursor of its own.
class LineCursor {
 public:
  explicit LineCursor(const FileText& text) : text_(text) {}

  // Physical line n (from 1) without its line feed; empty past the end.
  std::string_view line(std::size_t n);

 private:
  const FileText& text_;
  std::size_t line_ = 0;  // the line looked at last, 0 for none
  std::size_t start_ = 0;
  std::size_t end_ = 0;  // of line_, at its line feed or the end
};

// The bytes of a file, each line held up to a limit, with an index of its
// physical lines, so that a line can be looked at as it stands in the file
// (tabs and carriage returns included) by the number the readers give it.
// A regular file may be mapped instead of read: it is then never copied,
// and with givePagesBack the passes over it give back the pages behind
// them, so that it is never resident whole.
//
// A mapped file must not shrink while it is held: the system stops a
// process that touches a page past the file's new end (SIGBUS). A program
// that maps calls onLostMapping first, so that this ends it with its own
// message; the library's other callers read files rather than map them.
class FileText {
 public:
  // The most bytes of a line held by default: far more than any field
  // reaches, so that a line of a gigabyte, or the endless one of
  // /dev/zero, costs no more than that.
  static constexpr std::size_t lineHoldLimit = 1 << 16;
  // A lineLimit that holds every line whole.
  static constexpr std::size_t wholeLines = SIZE_MAX;

  // lineLimit: the most bytes of a line held (lineHoldLimit or wholeLines).
  // givePagesBack: the passes over a mapped file give back its pages behind
  // them (memory kept small, a later look faults them in again).
  explicit FileText(std::size_t lineLimit = lineHoldLimit,
                    bool givePagesBack = true)
      : lineLimit_(lineLimit), givePagesBack_(givePagesBack) {}
  ~FileText();
  FileText(const FileText&) = delete;
  FileText& operator=(const FileText&) = delete;

  // Maps the regular file at path. Returns 0, or -1 when it cannot be
  // mapped (a stream, a device, an empty file, no mapping on this system,
  // too large for the address space left) or has a line longer than the
  // line limit; nothing is held then, and the caller reads it with readAll.
  // The lines are indexed on up to jobs threads (partBytes: the bytes of
  // each part, 0 for a size made from the file's and jobs; tests make it
  // small). The same index whatever the threads and parts.
  int mapFile(const std::string& path, unsigned jobs = 1,
              std::size_t partBytes = 0);

  // Takes the bytes of input to its end; a read error ends them early.
  // Each line is held to its first lineLimit bytes: the rest of it is
  // passed over and counted in cutLines(). sizeHint, the size of the file
  // when it is known, has the room for the bytes made at once rather than
  // grown and copied as they come. Returns 0, or -1 when the stream failed
  // without reaching its end. Throws std::bad_alloc when memory runs out.
  int readAll(std::istream& input, std::size_t sizeHint = 0);

  // The same from bytes in memory, held whole.
  void assign(std::string bytes);

  // Gives back all it holds: bytes() is empty and lineCount() 0 afterwards.
  void release();

  // How many lines readAll cut short, and the first of them (0 for none).
  std::size_t cutLines() const { return cutLines_; }
  std::size_t firstCutLine() const { return firstCutLine_; }

  // The bytes, held or mapped. A pass over all of them reads them through
  // a TextBuffer, which gives back the pages behind it.
  std::string_view bytes() const { return bytes_; }

  // Physical line n (from 1) without its line feed; empty past the end.
  // For lines one after another, a LineCursor costs less.
  std::string_view line(std::size_t n) const {
    return LineCursor(*this).line(n);
  }

  // The number of physical lines.
  std::size_t lineCount() const { return lineCount_; }

  // The physical lines that hold a tab, in ascending order: found in the
  // pass that counts the lines, a window at a time, so that the few lines
  // with a tab are looked at for one and the others not at all.
  const std::vector<std::size_t>& tabLines() const { return tabLines_; }

  // Calls visit(n, line(n)) for n = from (1 or more), from + 1, ... up to
  // the last line or until visit returns false, giving back the pages
  // behind.
  template <typename Visit>
  void forEachLine(std::size_t from, Visit&& visit) const {
    LineCursor cursor(*this);
    std::size_t released = 0;
    for (std::size_t n = from; n <= lineCount(); ++n) {
      const std::string_view text = cursor.line(n);
      const std::size_t passed =
          static_cast<std::size_t>(text.data() - bytes_.data());
      if (n == from) released = passed;
      if (!visit(n, text)) return;
      if (passed - released >= releaseStep) {
        release(released, passed);
        released = passed;
      }
    }
  }

  // Gives back the pages of bytes [begin, end) of a mapped file, when the
  // text gives pages back: a later look at them faults them in again.
  // Nothing for held bytes.
  void release(std::size_t begin, std::size_t end) const;

  // How far a pass goes between two gives back.
  static constexpr std::size_t releaseStep = 1 << 20;

  // The significant lines (readDataLine's) from physical line fromLine (1
  // or more) on.
  SignificantLines significantLinesFrom(std::size_t fromLine) const;

  // After this call, a touch of a mapped file's page past its new end (the
  // file was cut short while it was held: an editor saving it, say) no
  // longer stops the process as a crash: it calls cleanUp (when given; it
  // may make only calls that are safe in a signal handler), writes message
  // to standard error and ends the process with exitStatus. Where files
  // are not mapped (Windows) it does nothing. Call once, before the file
  // is mapped.
  static void onLostMapping(const std::string& message, int exitStatus,
                            void (*cleanUp)() = nullptr);

  // Lines noted in the index: 1, 1 + checkpointSpacing, ...
  static constexpr std::size_t checkpointSpacing = 64;

 private:
  friend class LineCursor;

  // Indexes bytes_ on up to jobs threads. Returns false at a line longer
  // than longestLine; true otherwise.
  bool index(std::size_t longestLine = SIZE_MAX, unsigned jobs = 1,
             std::size_t partBytes = 0);

  void unmap();

  std::size_t lineLimit_;
  bool givePagesBack_;
  std::string held_;
  const char* mapped_ = nullptr;  // the mapping, or nullptr
  std::size_t mappedSize_ = 0;
  std::string_view bytes_;
  std::size_t cutLines_ = 0;
  std::size_t firstCutLine_ = 0;
  std::size_t lineCount_ = 0;
  std::vector<std::size_t> checkpoints_;  // starts of lines 1, 65, 129, ...
  std::vector<std::size_t> tabLines_;
};

// An input stream buffer over a text from the start of physical line
// fromLine (1 or more; past the last line, an empty one). Over a mapped
// file it moves on in windows of FileText::releaseStep and gives back the
// pages before the window behind its own, so that a reading of the whole
// file keeps no more than two windows resident, and the lines the reader
// has just passed are still at hand for whoever looks at them.
class TextBuffer : public std::streambuf {
 public:
  explicit TextBuffer(const FileText& text, std::size_t fromLine = 1);

 protected:
  int_type underflow() override;

 private:
  const FileText& text_;
  std::size_t released_ = 0;  // the bytes before this are given back
};

// An input stream buffer over bytes in memory, read in place.
class ViewBuffer : public std::streambuf {
 public:
  explicit ViewBuffer(std::string_view bytes);
};

// Where a tab in a line moves the fields after it: the 1-based column of
// the first tab that has a non-blank character after it, or 0. Tabs are
// dropped as the line is read, so everything after such a tab is read one
// column further left.
std::size_t shiftingTabColumn(std::string_view rawLine);

}  // namespace varnel

#endif  // VARNEL_CHECK_FILE_TEXT_H_
