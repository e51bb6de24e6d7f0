#ifndef VARNEL_STATUS_H_
#define VARNEL_STATUS_H_

// The outcome of every public call that can fail: a code, a message in a
// few words for people, and the system's error number where the system
// gave one. A default Status is ok. Nothing here throws: a message that
// cannot be held for lack of memory is left empty.

#include <string>
#include <string_view>

#include "varnel/export.h"
#include "varnel/status_code.h"

namespace varnel {

class Status {
 public:
  // ok.
  Status() noexcept = default;
  // code with its message; systemError an errno value (ENOENT, EACCES, ...)
  // or 0.
  Status(StatusCode code, std::string_view message,
         int systemError = 0) noexcept
      : code_(code), systemError_(systemError) {
    try {
      message_.assign(message);
    } catch (...) {
      // The code still says what happened.
    }
  }

  bool ok() const noexcept { return code_ == StatusCode::ok; }
  StatusCode code() const noexcept { return code_; }
  // The reason, such as "no line begins with THERMO"; empty when ok.
  const std::string& message() const noexcept { return message_; }
  // The errno value of a failure the system reported (cannotOpen,
  // writeFailed); 0 otherwise.
  int systemError() const noexcept { return systemError_; }

 private:
  StatusCode code_ = StatusCode::ok;
  int systemError_ = 0;
  std::string message_;
};

// A few words for code, the message a call gives it when it has nothing
// more to say: "no line begins with THERMO" for noThermoLine, "read" for
// ok. The text is static, the same for every call.
VARNEL_API const char* statusText(StatusCode code) noexcept;

}  // namespace varnel

#endif  // VARNEL_STATUS_H_
