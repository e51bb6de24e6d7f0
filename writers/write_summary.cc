/*
 * Maps the summary's two enumerations to fixed texts: short codes for why a species was left out,
 * and phrases for what was derived or adapted. Both functions return string literals, which live
 * as long as the program and must not be freed.
 */
#include "writers/write_summary.h"

namespace varnel {

// The switch has no default, so a compiler that checks enumeration switches can report a new
// reason without a code.
const char* omissionCode(OmissionReason reason) {
  switch (reason) {
    case OmissionReason::nameTooLong:
      return "name-too-long";
    case OmissionReason::nameNotWritable:
      return "name-not-writable";
    case OmissionReason::tooManyElements:
      return "too-many-elements";
    case OmissionReason::atomCountTooLarge:
      return "atom-count-too-large";
    case OmissionReason::noFit:
      return "no-fit";
    case OmissionReason::rangesNotContiguous:
      return "ranges-not-contiguous";
    case OmissionReason::needsRefit:
      return "needs-refit";
    case OmissionReason::notExact:
      return "not-exact";
    case OmissionReason::notRefittable:
      return "not-refittable";
    case OmissionReason::refitErrorTooLarge:
      return "refit-error-too-large";
    case OmissionReason::badRange:
      return "bad-range";
    case OmissionReason::weightAsCommonTemperature:
      return "weight-as-common-temperature";
  }
  // Reached only by a value outside the enumerators, since each case returns; it matches the
  // initial reason of an Omission.
  return "not-exact";
}

const char* derivedValueText(DerivedValue value) {
  switch (value) {
    case DerivedValue::molecularWeight:
      return "molecular weight derived from the standard atomic weights";
    case DerivedValue::heatOfFormation:
      return "heat of formation derived from the fit at 298.15 K";
    case DerivedValue::noHeatOfFormation:
      return "heat of formation written 0: no range covers 298.15 K";
    case DerivedValue::h298MinusH0:
      return "H(298.15)-H(0) written 0";
    case DerivedValue::phaseAsSolid:
      return "condensed phase number written as S";
    case DerivedValue::remarkCut:
      return "remark cut to the target's columns";
  }
  // Likewise only for a value that is no enumerator.
  return "";
}

}  // namespace varnel
