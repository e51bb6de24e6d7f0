/*
 * Finds molecular weights from a constant table of atomic weights. The sum over a composition
 * looks up each atomic number by walking the table from its start, and an element the table lacks
 * adds 0 instead of stopping the sum.
 */
#include "elements/atomic_weights.h"

#include <array>

namespace varnel {

namespace {

struct AtomicWeight {
  std::int32_t atomicNumber;
  double weight;  // g/mol
};

// The elements of the element table, by atomic number.
constexpr std::array<AtomicWeight, 23> atomicWeights = {{
    {1, 1.008},        {2, 4.002602},   {3, 6.94},          {4, 9.0121831},
    {5, 10.81},        {6, 12.011},     {7, 14.007},        {8, 15.999},
    {9, 18.998403162}, {10, 20.1797},   {11, 22.98976928},  {12, 24.305},
    {13, 26.9815384},  {14, 28.085},    {15, 30.973761998}, {16, 32.06},
    {17, 35.45},       {18, 39.95},     {20, 40.078},       {35, 79.904},
    {36, 83.798},      {53, 126.90447}, {54, 131.293},
}};

}  // namespace

double standardAtomicWeight(std::int32_t atomicNumber) {
  for (const AtomicWeight& row : atomicWeights) {
    if (row.atomicNumber == atomicNumber) return row.weight;
  }
  return 0.0;
}

double molecularWeightOf(const Composition& composition) {
  double weight = 0.0;
  for (const auto& [atomicNumber, count] : composition) {
    // Water, two of element 1 and one of element 8, gives 2 * 1.008 + 15.999 = 18.015.
    weight += standardAtomicWeight(atomicNumber) * count;
  }
  return weight;
}

}  // namespace varnel
