#include "app/crash_exit.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace varnel {

#ifdef _WIN32

namespace {

// The last chance before the system's default handling, which may start a
// debugger, show a dialog or (under some emulators) report success.
LONG WINAPI terminateOnCrash(EXCEPTION_POINTERS* /*exception*/) {
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exitCrashed));
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void installCrashExit() {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  SetUnhandledExceptionFilter(terminateOnCrash);
}

#else

void installCrashExit() {}

#endif

}  // namespace varnel
