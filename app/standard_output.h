#ifndef VARNEL_APP_STANDARD_OUTPUT_H_
#define VARNEL_APP_STANDARD_OUTPUT_H_

#include <string>

namespace varnel {

// Whether this process's standard output is the existing file at path (the
// same file, however it is reached: same device and inode on POSIX, same
// volume serial number and file index on Windows), as after
// "Varnel in.dat > in.lst". A report written there would be spliced with
// the console messages. False when path names no file, or when either side
// cannot be examined.
bool standardOutputIsFile(const std::string& path);

}  // namespace varnel

#endif  // VARNEL_APP_STANDARD_OUTPUT_H_
