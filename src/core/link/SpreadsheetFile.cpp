// The .txt and .csv text: one line per point in point format (G(7) with "."),
// the markers and the constants' values.
#include "link/SpreadsheetFile.h"

#include "units/Kitutil.h"

#include <string>

namespace acq {

Text FinLigne(bool formatCSV) { return formatCSV ? "\n" : "\r\n"; }

Text EcritEnteteTableur(const AcquiredData& data, bool formatCSV) {
  const std::size_t voies = data.voies();
  Text symboles = data.store.mondeX.Nom;
  Text unites = data.store.mondeX.Unite;
  for (std::size_t v = 0; v < voies; ++v) {
    symboles += "\t" + data.appareil(v).SymboleGrandeur;
    unites += "\t" + data.appareil(v).UniteGrandeur;
  }
  return symboles + FinLigne(formatCSV) + unites + FinLigne(formatCSV);
}

Text EcritDonneesTableur(const AcquiredData& data, const PageInfo& page, bool formatCSV) {
  const Text fin = FinLigne(formatCSV);
  const std::size_t voies = data.voies();
  const std::size_t points = data.points();
  Text out;
  for (std::size_t k = 0; k < points; ++k) {
    out += ReelVersChainePoint(data.store.mondeX.valeur[k]);
    for (std::size_t v = 0; v < voies; ++v)
      out += "\t" + ReelVersChainePoint(data.store.mondeY[v].valeur[k]);
    out += fin;
  }
  if (!data.reperes.empty()) {
    out += fin + "REPERE" + fin;
    for (const Trepere& r : data.reperes)
      out += ReelVersChainePoint(r.Valeur) + "\t" + r.Text + fin;
  }
  if (page.NbreConst > 0) {
    out += "&" + std::to_string(page.NbreConst) + " VALEUR CONST" + fin;
    if (page.Const1) out += page.EditValeur1 + fin;
    if (page.Const2) out += page.EditValeur2 + fin;
  }
  return out;
}

}  // namespace acq
