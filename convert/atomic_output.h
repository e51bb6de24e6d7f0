#ifndef VARNEL_CONVERT_ATOMIC_OUTPUT_H_
#define VARNEL_CONVERT_ATOMIC_OUTPUT_H_

#include <fstream>
#include <ostream>
#include <string>

#include "convert/early_writeback.h"

namespace varnel {

// Whether the two paths name one existing file (same device and inode, or
// the platform's file identity), also through links.
bool sameFile(const std::string& a, const std::string& b);

// Removes the temporary file of the AtomicOutput that is open and not yet
// committed, if there is one: for a signal handler that ends the process
// (FileText::onLostMapping), which no destructor outlives. Makes only calls
// that are safe in a signal handler.
void removeUnfinishedOutput();

// A file written whole or not at all: the text goes to a temporary file
// beside the target, which commit() renames onto the target. A destroyed
// AtomicOutput that was not committed removes its temporary file, so a
// failed write leaves the target as it was. Where the system offers it
// (Linux's O_TMPFILE) the temporary file has no name until commit() links
// it beside the target just before the rename, so that a process killed
// while it writes leaves nothing behind; elsewhere it is named from the
// start. A target that is a symbolic link is written through it: the file
// its chain of links ends at is replaced (or created, for a dangling link),
// in that file's folder, and the link stays. The file replaced keeps its
// permissions and, where the process may give them, its owner and group.
// A target that exists and is not a regular file (a device such as
// /dev/null, a named pipe) is written in place instead: a rename would put
// a regular file where it stands.
class AtomicOutput {
 public:
  AtomicOutput() = default;
  AtomicOutput(const AtomicOutput&) = delete;
  AtomicOutput& operator=(const AtomicOutput&) = delete;
  ~AtomicOutput();

  // Creates the temporary file for target, or opens target itself when it
  // is a device or a pipe. Returns 0, or -1 with message set when it cannot
  // be created (a loop of links among them).
  int open(const std::string& target, std::string& message);

  // The stream to write to, open in binary mode after open().
  std::ostream& stream() { return out_; }

  // Closes the temporary file and renames it onto the target (or closes
  // the target written in place). Returns 0, or -1 with message set (a
  // regular target then is untouched).
  int commit(std::string& message);

  // The system's error number (an errno value) of the last open() or
  // commit() that failed for a reason the system gave; 0 otherwise.
  int systemError() const { return systemError_; }

 private:
  // Opens the temporary file without a name, in target_'s folder, as
  // "/proc/self/fd/N". Returns 0, or -1 where the system offers none.
  int openUnnamed();

  // Opens a temporary file named beside target_. Returns 0, or -1 with
  // message set.
  int openNamed(std::string& message);

  // Gives the unnamed temporary file a fresh name beside target_.
  // Returns 0, or -1 with message set.
  int nameUnnamed(std::string& message);

  std::string target_;     // the file replaced: where the links end
  std::string temporary_;  // the temporary file's name, once it has one
  int unnamed_ = -1;       // the temporary file while it has no name
  std::string unnamedPath_;  // "/proc/self/fd/N" of unnamed_
  std::ofstream file_;
  EarlyWriteback writeback_;  // between out_ and file_'s buffer
  std::ostream out_{&writeback_};
  bool committed_ = false;
  int systemError_ = 0;
};

}  // namespace varnel

#endif  // VARNEL_CONVERT_ATOMIC_OUTPUT_H_
