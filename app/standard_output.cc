#include "app/standard_output.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace varnel {

#ifdef _WIN32

namespace {

bool identityOf(HANDLE handle, BY_HANDLE_FILE_INFORMATION& information) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileInformationByHandle(handle, &information) != 0;
}

}  // namespace

bool standardOutputIsFile(const std::string& path) {
  BY_HANDLE_FILE_INFORMATION output = {};
  if (!identityOf(GetStdHandle(STD_OUTPUT_HANDLE), output)) return false;
  // Opened for no access at all, only to ask for its identity; the path is
  // taken in the code page the report stream will open it with.
  const HANDLE file = CreateFileA(
      path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION report = {};
  const bool known = identityOf(file, report);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  return known &&
         output.dwVolumeSerialNumber == report.dwVolumeSerialNumber &&
         output.nFileIndexHigh == report.nFileIndexHigh &&
         output.nFileIndexLow == report.nFileIndexLow;
}

#else

bool standardOutputIsFile(const std::string& path) {
  struct stat output {};
  struct stat report {};
  return fstat(STDOUT_FILENO, &output) == 0 &&
         stat(path.c_str(), &report) == 0 && output.st_dev == report.st_dev &&
         output.st_ino == report.st_ino;
}

#endif

}  // namespace varnel
