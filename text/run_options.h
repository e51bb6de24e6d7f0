#ifndef VARNEL_TEXT_RUN_OPTIONS_H_
#define VARNEL_TEXT_RUN_OPTIONS_H_

namespace varnel {

// How a run of a companion goes, kept apart from what it checks or writes:
// the threads it may share its work among and whether it maps its input.
// Whatever they are, its findings and outputs are the same bytes.
struct RunOptions {
  // Threads, the calling thread among them; 0 for the run's default (the
  // cores it may run on, at most 8).
  unsigned jobs = 0;
  // Map a regular input file in place of reading it into memory
  // (FileText::mapFile): a large file then costs little memory, and no
  // new memory is written. The system stops a process that reads a mapped
  // file after it has shrunk (SIGBUS), so only a program that answers that
  // (FileText::onLostMapping) sets it; the library's other callers read
  // the file.
  bool mapFile = false;
};

}  // namespace varnel

#endif  // VARNEL_TEXT_RUN_OPTIONS_H_
