#ifndef VARNEL_REDUCED_PROPERTIES_H_
#define VARNEL_REDUCED_PROPERTIES_H_

namespace varnel {

// Dimensionless properties at one temperature: Cp/R, H/RT and S/R.
struct ReducedProperties {
  double cpOverR = 0.0;
  double hOverRT = 0.0;
  double sOverR = 0.0;
};

}  // namespace varnel

#endif  // VARNEL_REDUCED_PROPERTIES_H_
