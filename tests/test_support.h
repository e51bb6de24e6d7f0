#ifndef VARNEL_TESTS_TEST_SUPPORT_H_
#define VARNEL_TESTS_TEST_SUPPORT_H_

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace varnel::testing {

// Sends std::cout to a string for the lifetime of the object.
class CoutCapture {
 public:
  CoutCapture() : previous_(std::cout.rdbuf(captured_.rdbuf())) {}
  ~CoutCapture() { std::cout.rdbuf(previous_); }
  CoutCapture(const CoutCapture&) = delete;
  CoutCapture& operator=(const CoutCapture&) = delete;

  std::string text() const { return captured_.str(); }

 private:
  std::ostringstream captured_;
  std::streambuf* previous_;
};

// A fresh empty folder, removed with everything in it by the destructor.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Writes bytes to a file, exactly as given (binary).
void writeFile(const std::filesystem::path& path, std::string_view bytes);

// The whole content of a file (binary), or an empty text when it is missing.
std::string readFile(const std::filesystem::path& path);

// The folder of real databases and expected results beside the project, or
// an empty path when it is not there.
std::filesystem::path sharedDir();

// The project's examples folder.
std::filesystem::path examplesDir();

// Runs body as a user whom file modes bind, for a test of what a mode
// denies: in this process when it is not root's; as root, in a child
// process that drops to the user nobody (its groups, group and user) and
// runs body there, its test failures failing the calling test. folder, which
// holds body's files, is opened to every user's reading and search first.
// Returns false with why set, body not run, where neither is possible
// (Windows, no user nobody, rights that cannot be dropped, a folder that
// user cannot reach): the caller skips then.
bool runUnprivileged(const std::filesystem::path& folder,
                     const std::function<void()>& body, std::string& why);

// program where runUnprivileged's user may run it; otherwise (a build tree
// under folders that user cannot reach) a copy of it in folder.
std::filesystem::path unprivilegedProgram(const std::filesystem::path& program,
                                          const std::filesystem::path& folder);

// text with each "\n" written as the platform's text line end, as a
// text-mode stream writes it ("\r\n" on Windows).
std::string platformText(std::string_view text);

// The fixture records the reader, parallel reader and checker tests share,
// in their columns. Their names are at most 18 characters (old form) or 15
// (new form).

// An old-form file's THERMO line and its default bounds, 300, 1000 and
// 5000 K, each line ending in "\n".
std::string oldFormHead();

// The four lines, without line ends, of an old-form record of name with two
// atoms of N: Cp/R = 1 from 200 to 6000 K in both intervals, which meet at
// 1000 K, b1 = 0 and b2 = -5.
std::array<std::string, 4> unitOldFormLines(std::string_view name);

// The same record, each line ending in "\n".
std::string unitOldFormRecord(std::string_view name);

// A new-form file's THERMO line and its default bounds, 200, 1000, 6000 and
// 20000 K.
std::string newFormHead();

// The line after a new-form record's name: intervalCount (the digit of
// column 2), VNL26, two atoms of N, molar mass 28.0134 and a heat of
// formation of 0.
std::string sampleNewFormDataLine(char intervalCount = '1');

// The three lines, without line ends, of a new-form interval from low to
// high K: the term count digit termCount, the exponents -2 to 4 and 0, and
// Cp/R = 3.5 (a3, on T^0), b1 = -1000 and b2 = 4.
std::array<std::string, 3> sampleNewFormIntervalLines(double low, double high,
                                                      char termCount = '7');

// A new-form record of name, padded to 15 columns, with remark after it:
// sampleNewFormDataLine(intervalCount), then intervals copies of the
// interval from 200 to 6000 K, each line ending in "\n".
std::string sampleNewFormRecord(std::string_view name,
                                std::string_view remark = "sample",
                                char termCount = '7', char intervalCount = '1',
                                std::size_t intervals = 1);

}  // namespace varnel::testing

#endif  // VARNEL_TESTS_TEST_SUPPORT_H_
