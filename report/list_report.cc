/*
 * Turns a thermo database into a text table of fixed columns, one row per species. Column widths
 * and blanks come from the report layout at compile time; a row is put together from them in a
 * buffer that goes to the stream in blocks. A species is evaluated at 298.15 K before its row
 * begins, since failing there ends the report, whereas a heat capacity that no range covers just
 * leaves a mark in its column.
 */
#include "report/list_report.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "elements/composition_order.h"
#include "elements/element_index.h"
#include "elements/element_table.h"
#include "text/row_buffer.h"
#include "thermo/species_record.h"
#include "thermo/temperature_powers.h"

namespace varnel {

namespace {

constexpr ReportColumn enthalpyColumn = reportColumn(ReportItem::enthalpy);
constexpr ReportColumn entropyColumn = reportColumn(ReportItem::entropy);
constexpr ReportColumn heatCapacityColumn =
    reportColumn(ReportItem::heatCapacity);
constexpr ReportColumn slotColumn = reportColumn(ReportItem::elementSlot);

constexpr std::string_view rowStart = reportColumn(ReportItem::lead).text;
constexpr std::string_view sourceTag = reportColumn(ReportItem::sourceTag).text;
constexpr std::string_view rowEnd = reportColumn(ReportItem::rowEnd).text;

// Both texts stand in for a number and the blanks after it, so their lengths must equal the whole
// span, 8 and 6 characters, or the columns to the right would shift.
constexpr std::string_view missingHeatCapacity = "   n.a. ";
constexpr std::string_view emptyElementSlot = "    0 ";
static_assert(missingHeatCapacity.size() == heatCapacityColumn.span());
static_assert(emptyElementSlot.size() == slotColumn.span());

// The name is shown padded with blanks to 18 characters: the first ten in
// the name column, the next eight under DATE.
constexpr std::size_t nameWidth = reportColumn(ReportItem::name).width;
constexpr std::size_t nameTailWidth = reportColumn(ReportItem::nameTail).width;

constexpr int numberDecimals = 2;
// The atom count of an element slot, after the symbol's two columns.
constexpr std::size_t symbolWidth = 2;
constexpr auto countWidth = static_cast<int>(slotColumn.width - symbolWidth);

// The fixed width of a number column, for the row buffer.
constexpr int widthOf(const ReportColumn& column) {
  return static_cast<int>(column.width);
}

// The blanks after a column.
constexpr std::string_view blanksAfter(const ReportColumn& column) {
  // The literal outlives the call, so the view returned stays valid; with four blanks in it, a
  // longer gap would come out as four.
  constexpr std::string_view blanks = "    ";
  return blanks.substr(0, column.blanksAfter);
}
constexpr std::string_view afterEnthalpy = blanksAfter(enthalpyColumn);
constexpr std::string_view afterEntropy = blanksAfter(entropyColumn);
constexpr std::string_view afterHeatCapacity = blanksAfter(heatCapacityColumn);
constexpr std::string_view afterSlot = blanksAfter(slotColumn);

// Rows are gathered and written to the stream in blocks of about this size.
constexpr std::size_t blockSize = 1 << 16;

// Appends one element slot: the symbol in capitals in two columns, the count
// in three and a blank. An element without a symbol takes only the count and
// the blank.
void appendElementSlot(RowBuffer& row, std::int32_t atomicNumber,
                       std::int32_t count) {
  const ElementInfo* info = elementIndex().infoOf(atomicNumber);
  if (info != nullptr) {
    const std::string& symbol = info->symbol;
    if (symbol.size() == 1) {
      row.append(symbol);
      row.append(' ');
    } else if (symbol.size() > 1) {
      row.append(symbol[0]);
      const char second = symbol[1];
      // Raises the ASCII letters a to z, so He is written HE; a second character outside that
      // range is kept.
      row.append(second >= 'a' && second <= 'z'
                     ? static_cast<char>(second - 'a' + 'A')
                     : second);
      row.append(std::string_view(symbol).substr(2));
    }
  }
  row.appendInt(count, countWidth);
  row.append(afterSlot);
}

// Appends characters [first, first + width) of name followed by blanks to
// width characters.
void appendNamePart(RowBuffer& row, std::string_view name,
                    std::size_t first, std::size_t width) {
  std::size_t shown = 0;
  // Guards substr, which throws when it starts past the end. With first 10 and width 8, a name of
  // 12 characters gives 2 characters and 6 blanks.
  if (name.size() > first) {
    shown = std::min(name.size() - first, width);
    row.append(name.substr(first, shown));
  }
  row.appendBlanks(width - shown);
}

void writeBlock(std::ostream& out, const RowBuffer& rows) {
  out.write(rows.data(), static_cast<std::streamsize>(rows.size()));
}

}  // namespace

int writeListReport(std::ostream& out, const ThermoDatabase& database,
                    ReportEnd* end) {
  // Cleared here because rows add to it as they are written; the other fields are set at whichever
  // return is taken.
  if (end != nullptr) end->unsupportedElements.clear();
  out.write(reportHeader.data(),
            static_cast<std::streamsize>(reportHeader.size()));

  // Every species is evaluated at the same eight temperatures.
  const TemperaturePowers& reference = referencePowers();
  const std::array<TemperaturePowers, reportTemperatures.size()>
      heatCapacityPowers = {
          TemperaturePowers(reportTemperatures[0]),
          TemperaturePowers(reportTemperatures[1]),
          TemperaturePowers(reportTemperatures[2]),
          TemperaturePowers(reportTemperatures[3]),
          TemperaturePowers(reportTemperatures[4]),
          TemperaturePowers(reportTemperatures[5]),
          TemperaturePowers(reportTemperatures[6])};

  // The size is tested after a complete row, so the contents can pass 65536 bytes; the extra
  // quarter, 16384 bytes, is for that overshoot.
  RowBuffer rows(blockSize + blockSize / 4);
  OrderedComposition ordered;
  std::size_t written = 0;
  for (const auto& [name, record] : database.species) {
    double hOverRT = 0.0;
    double sOverR = 0.0;
    double cpOverR = 0.0;
    if (evaluateThermo(record, reference, hOverRT, sOverR, cpOverR) != 0) {
      // The rows before this species may still be in the buffer and must go out; nothing of its
      // own row has been added yet.
      writeBlock(out, rows);
      if (end != nullptr) {
        end->rows = written;
        end->stopped = true;
        end->stoppedAt = name;
      }
      return -1;
    }
    ++written;

    rows.append(rowStart);
    appendNamePart(rows, name, 0, nameWidth);
    // H/RT times R times T is in J/mol, and the division makes it kJ/mol: an H/RT of 1 gives 2.48
    // at 298.15 K.
    rows.appendFixed(hOverRT * gasConstant * referenceTemperature / 1000.0,
                     widthOf(enthalpyColumn), numberDecimals);
    rows.append(afterEnthalpy);
    rows.appendFixed(sOverR * gasConstant, widthOf(entropyColumn),
                     numberDecimals);
    rows.append(afterEntropy);

    for (const TemperaturePowers& powers : heatCapacityPowers) {
      // This overwrites the H and S values, so they have to be appended before this loop. The mark
      // for a missing value includes its trailing blank.
      if (evaluateThermo(record, powers, hOverRT, sOverR, cpOverR) != 0) {
        rows.append(missingHeatCapacity);
        continue;
      }
      rows.appendFixed(cpOverR * gasConstant, widthOf(heatCapacityColumn),
                       numberDecimals);
      rows.append(afterHeatCapacity);
    }

    appendNamePart(rows, name, nameWidth, nameTailWidth);
    rows.append(sourceTag);

    orderComposition(record.composition, ordered,
                     end != nullptr ? &end->unsupportedElements : nullptr);
    std::size_t slot = 0;
    for (const auto& [order, element] : ordered) {
      // The row has a fixed number of slots: elements beyond it are dropped, and the loop below
      // fills slots left over with zeros.
      if (slot == reportElementSlots) break;
      appendElementSlot(rows, element.first, element.second);
      ++slot;
    }
    for (; slot < reportElementSlots; ++slot) rows.append(emptyElementSlot);

    rows.append(rowEnd);
    rows.append('\n');
    if (rows.size() >= blockSize) {
      writeBlock(out, rows);
      rows.clear();
    }
  }
  writeBlock(out, rows);
  if (end != nullptr) {
    end->rows = written;
    end->stopped = false;
    end->stoppedAt = {};
  }
  return 0;
}

}  // namespace varnel
