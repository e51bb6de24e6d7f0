#include "check/form_guess.h"

#include <new>

#include "readers/parallel_reader.h"
#include "thermo/thermo_database.h"

namespace varnel {

namespace {

// Shares of records with a number that does not read as written: at most
// this in the form that fits, more than this in the one that does not.
constexpr double fittingShare = 0.1;
constexpr double misfitShare = 0.5;

double shareOf(std::size_t part, std::size_t whole) {
  return whole == 0 ? 0.0
                    : static_cast<double>(part) / static_cast<double>(whole);
}

}  // namespace

OtherFormReading readAsOtherForm(const FileText& raw, FileForm asked,
                                 unsigned jobs) {
  const bool newForm = asked == FileForm::newForm;
  ThermoDatabase database;
  ReadLog log(newForm ? FileForm::oldForm : FileForm::newForm, raw);
  ParallelReadOptions options;
  options.jobs = jobs;
  OtherFormReading reading;
  reading.loaded =
      readThermoText(database, raw.bytes(), log.form(), &log, options);
  if (reading.loaded == StatusCode::outOfMemory) throw std::bad_alloc();
  reading.records = log.namedRecords;
  reading.unreadable = log.recordsWithUnreadableNumbers;
  return reading;
}

bool readsBadlyAsAsked(const ReadLog& asked, StatusCode askedLoaded) {
  if (asked.namedRecords == 0) return askedLoaded != StatusCode::ok;
  return shareOf(asked.recordsWithUnreadableNumbers, asked.namedRecords) >
         misfitShare;
}

bool looksLikeOtherForm(const ReadLog& asked, StatusCode askedLoaded,
                        const OtherFormReading& other) {
  if (other.records == 0 ||
      shareOf(other.unreadable, other.records) > fittingShare ||
      !readsBadlyAsAsked(asked, askedLoaded)) {
    return false;
  }
  return asked.namedRecords > 0 || other.loaded == StatusCode::ok;
}

}  // namespace varnel
