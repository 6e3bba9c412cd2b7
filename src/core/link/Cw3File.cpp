// The .cw3 text: header lines tagged "£" + count, page lines tagged "&" +
// count, one item per line; numbers use the user's decimal separator.
#include "link/Cw3File.h"

#include "platform/DateTimeText.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "units/Kitutil.h"

#include <string>

namespace acq {

namespace {

constexpr const char* kFin = "\r\n";

// Every line written to the file goes through here, so each one ends with CR LF.
void ligne(Text& out, const Text& texte) {
  out += texte;
  out += kFin;
}

// Example: tag("£", 3, "NOM VAR") gives "£3 NOM VAR".
Text tag(const char* marque, std::size_t count, const char* section) {
  return Text(marque) + std::to_string(count) + " " + section;
}

// Abscissa and marker values: G(7) with the user's separator.
Text valeurLocale(double x) { return formatGeneral(x, 7, 2, formatSettings().decimalSeparator); }

void ecritConstantes(Text& out, const PageInfo& page) {
  // The count comes from NbreConst while the lines follow Const1 and Const2. The two must agree
  // for the count to match the lines.
  const auto n = static_cast<std::size_t>(page.NbreConst);
  ligne(out, tag("£", n, "NOM CONST"));
  if (page.Const1) ligne(out, CodeGrec(page.EditNom1));
  if (page.Const2) ligne(out, CodeGrec(page.EditNom2));
  ligne(out, tag("£", n, "UNITE CONST"));
  if (page.Const1) ligne(out, CodeGrec(page.EditUnite1));
  if (page.Const2) ligne(out, CodeGrec(page.EditUnite2));
}

}  // namespace

Text EcritEnteteCW3(const AcquiredData& data, const PageInfo& page, const Text& cheminProgramme) {
  const std::size_t voies = data.voies();
  Text out;
  ligne(out, "QUIMBREL CURVALIS WINDOWS 1.0");
  // The count includes the abscissa, hence voies + 1.
  ligne(out, tag("£", voies + 1, "NOM VAR"));
  ligne(out, data.store.mondeX.Nom);
  for (std::size_t v = 0; v < voies; ++v) ligne(out, data.appareil(v).SymboleGrandeur);
  ligne(out, tag("£", voies + 1, "UNITE VAR"));
  ligne(out, data.store.mondeX.Unite);
  for (std::size_t v = 0; v < voies; ++v) ligne(out, data.appareil(v).UniteGrandeur);
  if (page.NbreConst > 0) ecritConstantes(out, page);
  if (!page.Memo.empty()) {
    ligne(out, tag("£", page.Memo.size(), "GRANDEURS"));
    // Each comment line is written with a leading apostrophe.
    for (const Text& l : page.Memo) ligne(out, "'" + l);
  }
  ligne(out, "£1 ACQUISITION");
  ligne(out, cheminProgramme);
  return out;
}

Text EcritDonneesCW3(const AcquiredData& data, const PageInfo& page, double maintenant) {
  const std::size_t voies = data.voies();
  const std::size_t points = data.points();
  Text out;
  ligne(out, "£1 PAGE COMMENT");
  // The date text follows "Cinétique" with no space added.
  ligne(out, "Cinétique" + shortDateLongTime(maintenant));
  ligne(out, tag("&", points, "VALEUR VAR"));
  // Point values are separated by spaces here, unlike the markers' tab below.
  for (std::size_t k = 0; k < points; ++k) {
    Text l = valeurLocale(data.store.mondeX.valeur[k]);
    for (std::size_t v = 0; v < voies; ++v)
      l += " " + data.appareil(v).FormatApp(data.store.mondeY[v].valeur[k]);
    ligne(out, l);
  }
  if (page.NbreConst > 0) {
    ligne(out, tag("&", static_cast<std::size_t>(page.NbreConst), "VALEUR CONST"));
    // Constant values are written as typed, not reformatted.
    if (page.Const1) ligne(out, page.EditValeur1);
    if (page.Const2) ligne(out, page.EditValeur2);
  }
  if (!data.reperes.empty()) {
    ligne(out, tag("&", data.reperes.size(), "REPERE"));
    for (const Trepere& r : data.reperes) ligne(out, valeurLocale(r.Valeur) + "\t" + r.Text);
  }
  return out;
}

}  // namespace acq
