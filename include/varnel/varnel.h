#ifndef VARNEL_VARNEL_H_
#define VARNEL_VARNEL_H_

// The whole public interface of the Varnel library.
#include "varnel/check.h"
#include "varnel/convert.h"
#include "varnel/database.h"
#include "varnel/file_form.h"
#include "varnel/fit_range.h"
#include "varnel/formation.h"
#include "varnel/reduced_properties.h"
#include "varnel/list_report.h"
#include "varnel/property_arrays.h"
#include "varnel/refit.h"
#include "varnel/refit_types.h"
#include "varnel/severity.h"
#include "varnel/species_set.h"
#include "varnel/status.h"
#include "varnel/status_code.h"
#include "varnel/target_form.h"
#include "varnel/writer.h"

#endif  // VARNEL_VARNEL_H_
