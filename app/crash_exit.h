#ifndef VARNEL_APP_CRASH_EXIT_H_
#define VARNEL_APP_CRASH_EXIT_H_

namespace varnel {

// Exit code of a run that ended in a crash (a fault or an unhandled
// structured exception) rather than through the run flow.
inline constexpr int exitCrashed = 3;

// On Windows, makes a crash end the process at once with exitCrashed, with
// no error dialog and no debugger, so a caller never mistakes it for a run
// that succeeded. Elsewhere the system's own crash handling already gives a
// non-zero status, and this does nothing. Call once, first thing in main.
void installCrashExit();

}  // namespace varnel

#endif  // VARNEL_APP_CRASH_EXIT_H_
