// A species set holds its species as arrays over the species of a group, one
// array per coefficient and range, so that the loop at one temperature reads
// each array in order and picks each species' range by counting, without a
// branch; species no group holds are walked one by one. bench/README.md
// ("Evaluating mechanisms") measures it against the evaluation floor;
// species_set_test compares it with the report's term-by-term evaluation.
#include "varnel/species_set.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <new>
#include <utility>
#include <vector>

#include "api/fit_kernels.h"

namespace varnel {

using kernels::CompiledRange;
using kernels::FitShape;
using kernels::TemperatureTerms;

namespace {

constexpr double notCovered = std::numeric_limits<double>::quiet_NaN();

// The species whose ranges have a following shape (kernels::followingShape),
// grouped by shape and range count and held as arrays over the species of
// the group.
struct ArrayGroup {
  FitShape shape = FitShape::polynomial;
  std::size_t rangeCount = 0;
  std::size_t count = 0;
  std::vector<std::uint32_t> slot;  // the caller's index of each species
  // Whether slot[k] is slot[0] + k, as in a set of one shape in file order:
  // the loop then writes the outputs in order, without reading slot.
  bool inOrder = false;
  std::vector<double> low;          // low_0 of each species
  std::vector<double> high;         // [range][species]: high_r
  std::vector<double> lanes;        // [range][lane][species]
};

// Any other species, with its compiled ranges in the file's order.
struct OtherSpecies {
  std::uint32_t slot = 0;
  std::vector<CompiledRange> ranges;
};

// One lane of one species in a group: lane l of range r of species k is
// lanes[(r * laneCount + l) * count + k].
struct ArrayLanes {
  const double* first;
  std::size_t stride;
  double operator[](std::size_t lane) const { return first[lane * stride]; }
};

std::size_t laneCount(FitShape shape) {
  return shape == FitShape::polynomial ? kernels::polynomialLanes
                                       : kernels::wholeLanes;
}

// The group loop; ranges is rangeCount when it is known at compile time
// (1 and 2, nearly every species) and 0 otherwise.
template <FitShape shape, std::size_t ranges, bool inOrder>
bool evaluateGroup(const ArrayGroup& group, const TemperatureTerms& x,
                   double* cp, double* h, double* s) {
  const std::size_t n = group.count;
  const std::size_t rangeCount = ranges != 0 ? ranges : group.rangeCount;
  const std::size_t rangeStride = laneCount(shape) * n;
  const double* low = group.low.data();
  const double* high = group.high.data();
  const double* lastHigh = high + (rangeCount - 1) * n;
  const double* lanes = group.lanes.data();
  const std::uint32_t* slot = group.slot.data();
  const std::size_t first = group.slot.front();
  const double t = x.t;
  bool all = true;
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t out = inOrder ? first + k : slot[k];
    if (!(t >= low[k] && t <= lastHigh[k])) {
      cp[out] = h[out] = s[out] = notCovered;
      all = false;
      continue;
    }
    std::size_t r = 0;
    for (std::size_t j = 0; j + 1 < rangeCount; ++j) {
      r += t > high[j * n + k] ? 1 : 0;
    }
    const ArrayLanes c{lanes + r * rangeStride + k, n};
    const ReducedProperties v = kernels::evaluateLanes<shape>(c, x);
    cp[out] = v.cpOverR;
    h[out] = v.hOverRT;
    s[out] = v.sOverR;
  }
  return all;
}

template <FitShape shape, bool inOrder>
bool evaluateGroupInOrder(const ArrayGroup& group, const TemperatureTerms& x,
                          double* cp, double* h, double* s) {
  switch (group.rangeCount) {
    case 1:
      return evaluateGroup<shape, 1, inOrder>(group, x, cp, h, s);
    case 2:
      return evaluateGroup<shape, 2, inOrder>(group, x, cp, h, s);
    default:
      return evaluateGroup<shape, 0, inOrder>(group, x, cp, h, s);
  }
}

template <FitShape shape>
bool evaluateGroupOfShape(const ArrayGroup& group, const TemperatureTerms& x,
                          double* cp, double* h, double* s) {
  return group.inOrder
             ? evaluateGroupInOrder<shape, true>(group, x, cp, h, s)
             : evaluateGroupInOrder<shape, false>(group, x, cp, h, s);
}

}  // namespace

struct SpeciesSet::State {
  std::size_t size = 0;
  std::vector<ArrayGroup> groups;
  std::vector<OtherSpecies> others;

  // Adds species as the next slot.
  void add(const Species& species);
};

void SpeciesSet::State::add(const Species& species) {
  const auto index = static_cast<std::uint32_t>(size++);
  std::vector<CompiledRange> ranges;
  ranges.reserve(species.rangeCount());
  for (std::size_t r = 0; r < species.rangeCount(); ++r) {
    ranges.push_back(kernels::compileRange(species.fit(r)));
  }
  const FitShape shape = kernels::followingShape(ranges);
  if (shape == FitShape::general) {
    others.push_back({index, std::move(ranges)});
    return;
  }

  ArrayGroup* group = nullptr;
  for (ArrayGroup& candidate : groups) {
    if (candidate.shape == shape && candidate.rangeCount == ranges.size()) {
      group = &candidate;
    }
  }
  if (group == nullptr) {
    group = &groups.emplace_back();
    group->shape = shape;
    group->rangeCount = ranges.size();
  }
  // Appended species by species; finish lays them out as arrays.
  group->slot.push_back(index);
  group->low.push_back(ranges.front().low);
  for (const CompiledRange& range : ranges) group->high.push_back(range.high);
  const std::size_t lanes = laneCount(shape);
  for (const CompiledRange& range : ranges) {
    group->lanes.insert(group->lanes.end(), range.lanes.begin(),
                        range.lanes.begin() + static_cast<std::ptrdiff_t>(lanes));
  }
  ++group->count;
}

namespace {

// Turns the species-by-species values of add into the arrays over species
// the loop reads: high [species][range] to [range][species], lanes
// [species][range][lane] to [range][lane][species].
void transpose(std::vector<double>& values, std::size_t count,
               std::size_t perSpecies) {
  std::vector<double> arrays(values.size());
  for (std::size_t k = 0; k < count; ++k) {
    for (std::size_t v = 0; v < perSpecies; ++v) {
      arrays[v * count + k] = values[k * perSpecies + v];
    }
  }
  values = std::move(arrays);
}

void finish(ArrayGroup& group) {
  group.inOrder = true;
  for (std::size_t k = 0; k < group.count; ++k) {
    group.inOrder &= group.slot[k] == group.slot.front() + k;
  }
  transpose(group.high, group.count, group.rangeCount);
  transpose(group.lanes, group.count, group.rangeCount * laneCount(group.shape));
}

}  // namespace

SpeciesSet::SpeciesSet() noexcept = default;
SpeciesSet::~SpeciesSet() = default;
SpeciesSet::SpeciesSet(SpeciesSet&& other) noexcept = default;
SpeciesSet& SpeciesSet::operator=(SpeciesSet&& other) noexcept = default;

std::size_t SpeciesSet::size() const { return state_ ? state_->size : 0; }

Status SpeciesSet::evaluate(double kelvin, std::span<double> cpOverR,
                            std::span<double> hOverRT,
                            std::span<double> sOverR) const {
  const std::size_t n = size();
  if (cpOverR.size() < n || hOverRT.size() < n || sOverR.size() < n) {
    return {StatusCode::invalidArgument,
            "an output holds fewer values than the set has species"};
  }
  if (n == 0) return {};
  double* cp = cpOverR.data();
  double* h = hOverRT.data();
  double* s = sOverR.data();
  const TemperatureTerms x(kelvin);
  bool all = true;
  for (const ArrayGroup& group : state_->groups) {
    all &= group.shape == FitShape::polynomial
               ? evaluateGroupOfShape<FitShape::polynomial>(group, x, cp, h, s)
               : evaluateGroupOfShape<FitShape::wholeExponents>(group, x, cp,
                                                                h, s);
  }
  for (const OtherSpecies& other : state_->others) {
    const std::size_t out = other.slot;
    cp[out] = h[out] = s[out] = notCovered;
    bool covered = false;
    for (const CompiledRange& range : other.ranges) {
      if (kernels::covers(range, kelvin)) {
        const ReducedProperties v = kernels::evaluateRange(range, x);
        cp[out] = v.cpOverR;
        h[out] = v.hOverRT;
        s[out] = v.sOverR;
        covered = true;
        break;
      }
    }
    all &= covered;
  }
  if (all) return {};
  char text[80];
  std::snprintf(text, sizeof text, "no range of some species covers %g K",
                kelvin);
  return {StatusCode::notCovered, text};
}

Status selectSpecies(const Database& database,
                     std::span<const std::string_view> names,
                     SpeciesSet& out) {
  out = SpeciesSet();
  try {
    auto state = std::make_unique<SpeciesSet::State>();
    for (const std::string_view name : names) {
      const std::optional<Species> species = database.find(name);
      if (!species) {
        return {StatusCode::notFound,
                "no species " + std::string(name) + " in the database"};
      }
      state->add(*species);
    }
    for (ArrayGroup& group : state->groups) finish(group);
    out.state_ = std::move(state);
    return {};
  } catch (const std::bad_alloc&) {
    return {StatusCode::outOfMemory, statusText(StatusCode::outOfMemory)};
  }
}

Status selectAll(const Database& database, SpeciesSet& out) {
  out = SpeciesSet();
  try {
    auto state = std::make_unique<SpeciesSet::State>();
    for (const Species species : database) state->add(species);
    for (ArrayGroup& group : state->groups) finish(group);
    out.state_ = std::move(state);
    return {};
  } catch (const std::bad_alloc&) {
    return {StatusCode::outOfMemory, statusText(StatusCode::outOfMemory)};
  }
}

}  // namespace varnel
