// The beaker of a simulated titration: an acid (strong, or weak with one or
// more acidities) in water, titrated by a strong base. Its pH after any volume
// of base comes from the charge balance, solved for [H+] at 25 °C with
// activities taken as concentrations.
#pragma once

#include <vector>

namespace acq {

class AcidBaseTitration {
 public:
  // `acidMolPerL` × `acidMl` of acid and `waterMl` of water in the beaker,
  // titrated by a strong base at `baseMolPerL`. `pKa` empty: a strong
  // monoacid; otherwise the acid's successive pKa, from the strongest.
  AcidBaseTitration(double acidMolPerL, double acidMl, double baseMolPerL, double waterMl, std::vector<double> pKa);

  // 10 mL at 0.1 mol/L of hydrochloric acid, of acetic acid (pKa 4.76), and
  // 10 mL at 0.05 mol/L of sulfurous acid (pKa 1.81 and 7.20), each titrated by
  // sodium hydroxide at 0.1 mol/L: their (last) equivalence is at 10 mL.
  static AcidBaseTitration hydrochloric(double waterMl = 0);
  static AcidBaseTitration acetic(double waterMl = 0);
  static AcidBaseTitration sulfurous(double waterMl = 0);

  // pH after `baseMl` mL of base (negative volumes count as 0).
  double ph(double baseMl) const;

  // Volume of base (mL) that neutralises the k-th acidity (k from 1): a
  // strong monoacid has one equivalence, a weak acid one per pKa.
  double equivalenceMl(int k) const;
  int equivalenceCount() const { return pKa_.empty() ? 1 : static_cast<int>(pKa_.size()); }

 private:
  // The charge balance's excess of positive charge (mol/L) at [H+] = 10^logH:
  // [H+] + [Na+] − [OH−] − the acid's anions; it rises with [H+].
  double chargeExcess(double logH, double acid, double sodium) const;

  double acidMolPerL_;
  double acidMl_;
  double baseMolPerL_;
  double waterMl_;
  std::vector<double> pKa_;
};

}  // namespace acq
