/*
 * Checks that RecordArena hands out aligned, separate memory, gives it all back on release, and
 * can hold the texts and lists of a SpeciesRecord. The first test works on raw pieces; the second
 * copies a full record into an arena and out again, comparing content and asking each container
 * which memory resource it uses.
 */
#include "thermo/record_arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "thermo/species_record.h"

namespace varnel {
namespace {

struct Piece {
  unsigned char* start;
  std::size_t size;
  unsigned char pattern;
};

// Pieces of many sizes and alignments, a few far larger than a block: each
// aligned, inside memory of its own (filled with a pattern that must still
// be there when all are handed out), none overlapping another.
TEST(RecordArena, PiecesAreAlignedAndApart) {
  RecordArena arena;
  std::mt19937 random(7);
  std::vector<Piece> pieces;
  const std::size_t sizes[] = {1,   3,    8,    24,     176,
                               208, 1000, 4096, 100000, std::size_t{5} << 20};
  const std::size_t alignments[] = {1, 2, 8, 16, 64, 4096};
  for (int i = 0; i < 20000; ++i) {
    std::size_t size = sizes[random() % 8];
    // Every 2000th piece is a large one, alternating between 100000 bytes (i = 0, 4000, ...) and 5
    // MiB (i = 2000, 6000, ...); the random draw above reaches only the first eight sizes.
    if (i % 2000 == 0) size = sizes[8 + (i / 2000) % 2];
    const std::size_t alignment = alignments[random() % 6];
    auto* start = static_cast<unsigned char*>(arena.allocate(size, alignment));
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(start) % alignment, 0u);
    // The low byte of i, so pieces handed out one after another differ; it repeats after 256
    // pieces, and the sorted check below finds overlaps whatever the patterns.
    const auto pattern = static_cast<unsigned char>(i);
    std::memset(start, pattern, size);
    pieces.push_back({start, size, pattern});
  }
  for (const Piece& piece : pieces) {
    for (std::size_t k = 0; k < piece.size; k += 97) {
      ASSERT_EQ(piece.start[k], piece.pattern);
    }
    // Steps of 97 can miss the end: for 1000 bytes they stop at 970, so byte 999 is checked here.
    ASSERT_EQ(piece.start[piece.size - 1], piece.pattern);
  }
  std::sort(pieces.begin(), pieces.end(),
            [](const Piece& a, const Piece& b) { return a.start < b.start; });
  // Once sorted by start, comparing neighbours is enough to rule out overlap; pieces may touch.
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    ASSERT_GE(pieces[i].start, pieces[i - 1].start + pieces[i - 1].size);
  }
  std::size_t total = 0;
  for (const Piece& piece : pieces) total += piece.size;
  EXPECT_GE(arena.reservedBytes(), total);

  // Ends the life of all pieces, so their addresses must not be read after this.
  arena.release();
  EXPECT_EQ(arena.reservedBytes(), 0u);
  void* again = arena.allocate(16, 16);  // usable after a release
  EXPECT_NE(again, nullptr);
}

SpeciesRecord fullRecord() {
  SpeciesRecord record;
  record.name = "C10H21O2-CH2OOH-A_000123";  // longer than a short string
  record.remark = std::string(65, 'r');
  record.referenceCode = "g12/98";
  record.phase = 2;
  record.molecularWeight = 44.0098;
  record.heatOfFormation298 = -393510.0;
  // Adjoining ranges, from 200 to 400 up to 1800 to 2000, each with exponents -2 to 4.
  for (int k = 0; k < 9; ++k) {
    TemperatureRange& range = record.ranges.emplace_back();
    range.termCount = 7;
    range.tLow = 200.0 * (k + 1);
    range.tHigh = 200.0 * (k + 2);
    for (int i = 0; i < 7; ++i) {
      range.exponents[static_cast<std::size_t>(i)] = i - 2;
      range.coefficients[static_cast<std::size_t>(i)] = 0.5 * i - k;
    }
  }
  addElement(record.composition, 6, 10);
  addElement(record.composition, 1, 21);
  addElement(record.composition, 8, 2);
  return record;
}

void expectSameContent(const SpeciesRecord& a, const SpeciesRecord& b) {
  EXPECT_EQ(std::string_view(a.name), std::string_view(b.name));
  EXPECT_EQ(std::string_view(a.remark), std::string_view(b.remark));
  EXPECT_EQ(std::string_view(a.referenceCode),
            std::string_view(b.referenceCode));
  EXPECT_EQ(a.phase, b.phase);
  EXPECT_EQ(a.molecularWeight, b.molecularWeight);
  EXPECT_EQ(a.heatOfFormation298, b.heatOfFormation298);
  EXPECT_EQ(a.composition, b.composition);
  ASSERT_EQ(a.ranges.size(), b.ranges.size());
  for (std::size_t k = 0; k < a.ranges.size(); ++k) {
    // Compares whole objects byte for byte, so array slots beyond termCount must match too.
    EXPECT_EQ(std::memcmp(&a.ranges[k], &b.ranges[k], sizeof a.ranges[k]), 0)
        << "range " << k;
  }
}

// A record copied into the arena holds the same content, its lists and
// texts in arena memory; a copy of that copy is on the heap again.
TEST(RecordArena, RecordsCopiedInAreWhole) {
  const SpeciesRecord original = fullRecord();
  RecordArena arena;
  const SpeciesRecord::allocator_type allocator(&arena);
  const SpeciesRecord stored(original, allocator);
  expectSameContent(stored, original);
  EXPECT_EQ(stored.ranges.get_allocator().resource(), &arena);
  EXPECT_EQ(stored.name.get_allocator().resource(), &arena);
  // Element 6 was added first, yet 1 leads: the composition is kept in order of its keys.
  EXPECT_EQ(stored.composition.begin()->first, 1);
  EXPECT_GT(arena.reservedBytes(), 0u);

  // A plain copy of a pmr container takes the default resource, not that of its source, so this
  // record does not depend on the arena's lifetime.
  const SpeciesRecord copied = stored;
  expectSameContent(copied, original);
  EXPECT_EQ(copied.ranges.get_allocator().resource(),
            std::pmr::get_default_resource());
}

}  // namespace
}  // namespace varnel
