#ifndef VARNEL_TARGET_FORM_H_
#define VARNEL_TARGET_FORM_H_

namespace varnel {

// The forms a database can be written in: the old (7-coefficient) form,
// the new (9-coefficient) form, or YAML in the species format of YAML-based
// kinetics codes (NASA7 for species of the old form, NASA9 for the new).
enum class TargetForm { oldForm, newForm, yaml };

}  // namespace varnel

#endif  // VARNEL_TARGET_FORM_H_
