#ifndef VARNEL_REDUCED_PROPERTIES_H_
#define VARNEL_REDUCED_PROPERTIES_H_

namespace varnel {

// The gas constant R in J/(mol K), which makes SI units of them: Cp and S
// are R times Cp/R and S/R, H is R T times H/RT.
inline constexpr double gasConstant = 8.314462618;

// The reference temperature of the standard properties, K.
inline constexpr double referenceTemperature = 298.15;

// Dimensionless properties at one temperature: Cp/R, H/RT and S/R.
struct ReducedProperties {
  double cpOverR = 0.0;
  double hOverRT = 0.0;
  double sOverR = 0.0;
};

}  // namespace varnel

#endif  // VARNEL_REDUCED_PROPERTIES_H_
