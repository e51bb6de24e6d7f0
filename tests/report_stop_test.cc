/*
 * Checks that reportEndOf tells from a database alone where writing its report would end. Each
 * case fills a fresh ThermoDatabase, runs writeListReport to learn the true end, then asks
 * reportEndOf and compares the two ReportEnd values. No expected end is written down here, so a
 * change in the writer's stopping rule can fail these tests until reportEndOf follows it.
 */
#include "check/report_stop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "range_terms.h"
#include "report/list_report.h"

namespace varnel {
namespace {

using testing::rangeOf;

struct Species {
  std::string name;
  std::vector<TemperatureRange> ranges;
};

// A single term of exponent 0 makes Cp/R 3.5 at every temperature, so the cases differ in their
// names and ranges alone.
TemperatureRange constantCp(double low, double high) {
  return rangeOf(low, high, {{0, 3.5}});
}

// reportEndOf against the report writer itself, on databases whose stop
// hangs on the edges of the test: bounds at 298.15 K exactly or a hair
// beside it, a gap around it, bounds that are not numbers, a species of
// no ranges, and stoppers inserted in another order than the report's.
TEST(ReportEndOf, StopsWhereTheReportWriterStops) {
  const double reference = 298.15;
  // The doubles next to 298.15 on either side, so a comparison with even a tiny tolerance would
  // take them for the reference itself.
  const double below = std::nextafter(reference, 0.0);
  const double above = std::nextafter(reference, 1e4);
  struct Case {
    const char* label;
    std::vector<Species> species;
  };
  const std::vector<Case> cases = {
      {"no species", {}},
      {"every species covered",
       {{"O2", {constantCp(200, 1000)}}, {"H2", {constantCp(298.15, 300)}}}},
      {"a range ending at 298.15 K",
       {{"A", {constantCp(200, 1000)}}, {"B", {constantCp(200, reference)}}}},
      {"a range ending a hair below 298.15 K",
       {{"A", {constantCp(200, 1000)}}, {"B", {constantCp(200, below)}}}},
      {"a range starting a hair above 298.15 K",
       {{"A", {constantCp(above, 1000)}}, {"B", {constantCp(200, 1000)}}}},
      {"298.15 K in a gap between two ranges",
       {{"C", {constantCp(200, 1000)}},
        {"B", {constantCp(200, 298), constantCp(299, 1000)}}}},
      {"NaN bounds", {{"A", {constantCp(200, 1000)}}, {"N", {constantCp(NAN, NAN)}}}},
      {"a species of no ranges", {{"E", {}}, {"F", {constantCp(200, 1000)}}}},
      {"the first stopper in key order, inserted last",
       {{"Z", {constantCp(1000, 2000)}},
        {"M", {constantCp(200, 1000)}},
        {"B", {constantCp(1000, 2000)}}}},
      {"only the first species covered",
       {{"A", {constantCp(200, 1000)}},
        {"B", {constantCp(1000, 2000)}},
        {"C", {constantCp(1000, 2000)}}}},
      {"the last species in key order stops",
       {{"A", {constantCp(200, 1000)}},
        {"B", {constantCp(200, 1000)}},
        {"C", {constantCp(1000, 2000)}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ThermoDatabase database;
    for (const Species& s : c.species) {
      SpeciesRecord record;
      record.name = s.name;
      record.ranges.assign(s.ranges.begin(), s.ranges.end());
      // Insertion follows the case's order. For Z, M, B the walk in key order meets B first,
      // although Z was inserted first and also lacks 298.15 K.
      database.insertSpecies(s.name, record);
    }
    std::ostringstream text;
    ReportEnd written;
    // The text itself is not looked at; only the end recorded in written counts.
    writeListReport(text, database, &written);
    const ReportEnd found = reportEndOf(database);
    EXPECT_EQ(found.stopped, written.stopped);
    EXPECT_EQ(found.rows, written.rows);
    EXPECT_EQ(found.stoppedAt, written.stoppedAt);
  }
}

}  // namespace
}  // namespace varnel
