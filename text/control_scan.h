#ifndef VARNEL_TEXT_CONTROL_SCAN_H_
#define VARNEL_TEXT_CONTROL_SCAN_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace varnel {

// The fast path of line reading. A line is a run of bytes up to the next
// control byte, and the line feed that ends it is one too, so one scan finds
// both the end of a line and every byte to drop, sixteen bytes (SSE2) or
// eight (a 64-bit word) at a time instead of one (figures for both scans
// in bench/README.md). control_scan_test compares both with
// the byte test on every byte value at every position.

// A byte that line reading drops: 0x00-0x1F and 0x7F.
constexpr bool isControlByte(char c) {
  const unsigned char byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// The first control byte in [first, last), or last when there is none,
// testing eight bytes at a time in a 64-bit word.
inline const char* findControlByteInWords(const char* first, const char* last) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highBits = 0x8080808080808080ull;
    constexpr std::size_t wordBytes = sizeof(std::uint64_t);
    while (static_cast<std::size_t>(last - first) >= wordBytes) {
      std::uint64_t word;
      std::memcpy(&word, first, wordBytes);
      // The high bit of a byte is set where it is below 0x20, and where it
      // equals 0x7F; a borrow can also set it in a byte above the first
      // such byte, never below, so the lowest set bit marks the first.
      const std::uint64_t below = (word - ones * 0x20) & ~word & highBits;
      const std::uint64_t deleteBytes = word ^ (ones * 0x7F);
      const std::uint64_t deletes =
          (deleteBytes - ones) & ~deleteBytes & highBits;
      const std::uint64_t found = below | deletes;
      if (found != 0) return first + std::countr_zero(found) / 8;
      first += wordBytes;
    }
  }
  while (first != last && !isControlByte(*first)) ++first;
  return first;
}

// The same, sixteen bytes at a time where SSE2 is available (every x86-64
// processor), in words elsewhere.
inline const char* findControlByte(const char* first, const char* last) {
#if defined(__SSE2__) || defined(_M_X64)
  constexpr std::size_t blockBytes = 16;
  const __m128i lastLow = _mm_set1_epi8(0x1F);
  const __m128i deleteByte = _mm_set1_epi8(0x7F);
  while (static_cast<std::size_t>(last - first) >= blockBytes) {
    const __m128i block =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
    // min(byte, 0x1F) == byte exactly for the bytes 0x00-0x1F.
    const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(block, lastLow), block);
    const __m128i deletes = _mm_cmpeq_epi8(block, deleteByte);
    const unsigned found =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(low, deletes)));
    if (found != 0) return first + std::countr_zero(found);
    first += blockBytes;
  }
#endif
  return findControlByteInWords(first, last);
}

}  // namespace varnel

#endif  // VARNEL_TEXT_CONTROL_SCAN_H_
