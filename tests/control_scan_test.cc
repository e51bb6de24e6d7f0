#include "text/control_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>

namespace varnel {
namespace {

// The plain way: one byte at a time.
const char* plainFind(const char* first, const char* last) {
  return std::find_if(first, last, [](char c) { return isControlByte(c); });
}

using Finder = const char* (*)(const char*, const char*);

// The scan the build uses, and the word scan it falls back to.
const std::pair<const char*, Finder> finders[] = {
    {"findControlByte", findControlByte},
    {"findControlByteInWords", findControlByteInWords},
};

TEST(ControlScan, ControlBytesAreTheLowOnesAndDelete) {
  for (int value = 0; value < 256; ++value) {
    EXPECT_EQ(isControlByte(static_cast<char>(value)),
              value < 0x20 || value == 0x7F)
        << value;
  }
}

// Every byte value at every position of a buffer that is longer than two
// words, on backgrounds next to the limits, from every starting offset:
// the word test must find exactly the first control byte, never one after
// it or a byte that is none.
TEST(ControlScan, FindsTheFirstControlByteAtEveryPosition) {
  constexpr std::size_t size = 24;
  const char backgrounds[] = {'A', ' ', '\x21', '\x7e', '\x80', '\xff', '\x9f'};
  for (const auto& [name, find] : finders) {
    for (const char background : backgrounds) {
      for (int value = 0; value < 256; ++value) {
        for (std::size_t position = 0; position < size; ++position) {
          std::string bytes(size, background);
          bytes[position] = static_cast<char>(value);
          // A second control byte after it must not be found first.
          if (position + 3 < size) bytes[position + 3] = '\n';
          for (std::size_t offset = 0; offset < size; ++offset) {
            const char* first = bytes.data() + offset;
            const char* last = bytes.data() + size;
            ASSERT_EQ(find(first, last) - first, plainFind(first, last) - first)
                << name << ", background " << int(background) << ", byte "
                << value << " at " << position << ", from " << offset;
          }
        }
      }
    }
  }
}

TEST(ControlScan, AgreesWithTheByteTestOnRandomText) {
  std::mt19937 random(16);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::uniform_int_distribution<int> printable(0x20, 0x7e);
  std::bernoulli_distribution rare(0.02);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes(static_cast<std::size_t>(anyByte(random) % 40), ' ');
    for (char& c : bytes) {
      c = static_cast<char>(rare(random) ? anyByte(random) : printable(random));
    }
    for (const auto& [name, find] : finders) {
      const char* first = bytes.data();
      const char* last = bytes.data() + bytes.size();
      while (true) {
        const char* found = find(first, last);
        ASSERT_EQ(found, plainFind(first, last)) << name << ": " << bytes;
        if (found == last) break;
        first = found + 1;
      }
    }
  }
}

}  // namespace
}  // namespace varnel
