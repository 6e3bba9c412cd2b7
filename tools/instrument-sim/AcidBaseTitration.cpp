// The pH of an acid titrated by a strong base, from the charge balance
// [H+] + [Na+] = [OH−] + Σ i·[HₙA^(i−)] (or [Cl−] for a strong acid), solved
// for log[H+] by bisection: the balance is monotonic in [H+], so the root is
// bracketed and found to 1e-13 pH whatever the side of the equivalence.
#include "AcidBaseTitration.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace acq {

namespace {

constexpr double kKw = 1e-14;  // ionic product of water at 25 °C

}  // namespace

AcidBaseTitration::AcidBaseTitration(double acidMolPerL, double acidMl, double baseMolPerL, double waterMl,
                                     std::vector<double> pKa)
    : acidMolPerL_(acidMolPerL),
      acidMl_(acidMl),
      baseMolPerL_(baseMolPerL),
      waterMl_(std::max(waterMl, 0.0)),
      pKa_(std::move(pKa)) {}

AcidBaseTitration AcidBaseTitration::hydrochloric(double waterMl) { return {0.1, 10, 0.1, waterMl, {}}; }

AcidBaseTitration AcidBaseTitration::acetic(double waterMl) { return {0.1, 10, 0.1, waterMl, {4.76}}; }

AcidBaseTitration AcidBaseTitration::sulfurous(double waterMl) { return {0.05, 10, 0.1, waterMl, {1.81, 7.20}}; }

double AcidBaseTitration::equivalenceMl(int k) const { return k * acidMolPerL_ * acidMl_ / baseMolPerL_; }

double AcidBaseTitration::chargeExcess(double logH, double acid, double sodium) const {
  const double h = std::pow(10.0, logH);
  double anions = acid;  // a strong acid: all of it as Cl−
  if (!pKa_.empty()) {
    // Fractions of H(n)A, H(n−1)A−, ... relative to the most protonated form:
    // each step multiplies by Ka/[H+].
    double term = 1;
    double sum = 1;
    double charge = 0;
    for (std::size_t i = 0; i < pKa_.size(); ++i) {
      term *= std::pow(10.0, -pKa_[i]) / h;
      sum += term;
      charge += static_cast<double>(i + 1) * term;
    }
    anions = acid * charge / sum;
  }
  return h + sodium - kKw / h - anions;
}

double AcidBaseTitration::ph(double baseMl) const {
  baseMl = std::max(baseMl, 0.0);
  const double totalMl = acidMl_ + waterMl_ + baseMl;
  const double acid = acidMolPerL_ * acidMl_ / totalMl;
  const double sodium = baseMolPerL_ * baseMl / totalMl;
  // At [H+] = 1e-20 mol/L the hydroxide outweighs everything; above the acid's
  // whole charge (plus one) the hydrogen ions do.
  double low = -20;
  double high = std::log10(acid * static_cast<double>(std::max<std::size_t>(pKa_.size(), 1)) + 1) + 1;
  while (high - low > 1e-13) {
    const double middle = (low + high) / 2;
    if (middle == low || middle == high) break;
    (chargeExcess(middle, acid, sodium) > 0 ? high : low) = middle;
  }
  return -(low + high) / 2;
}

}  // namespace acq
