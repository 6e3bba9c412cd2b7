// Building the clipboard text of the data, line by line.
#include "link/ClipboardText.h"

#include "units/Kitutil.h"

#include <string>
#include <vector>

namespace acq {

namespace {

// Makes a constant's symbol differ from the abscissa's and the channels'.
void distingueSymbole(Text& nom, const AcquiredData& data) {
  // Each test uses the name as changed so far. Example: "t" equal to the abscissa "t" becomes
  // "t0"; if channel 0's symbol is "t0", it becomes "t00".
  if (nom == data.store.mondeX.Nom) nom += "0";
  for (std::size_t v = 0; v < data.voies(); ++v)
    if (nom == data.appareil(v).SymboleGrandeur) nom += std::to_string(v);
}

// The empty line and the names, units and values lines of the constants.
void ajouteConstantes(std::vector<Text>& lignes, const AcquiredData& data, PageInfo& page) {
  Text noms, unites, valeurs;
  if (page.Const1) {
    // The changed symbol is written back into page.
    distingueSymbole(page.EditNom1, data);
    noms = page.EditNom1;
    unites = page.EditUnite1;
    valeurs = page.EditValeur1;
  }
  // The tab goes in whenever NbreConst is 2, so the second constant stays in the second column.
  if (page.NbreConst == 2) {
    noms += "\t";
    unites += "\t";
    valeurs += "\t";
  }
  if (page.Const2) {
    distingueSymbole(page.EditNom2, data);
    noms += page.EditNom2;
    unites += page.EditUnite2;
    valeurs += page.EditValeur2;
  }
  // An empty line comes before the constants' three lines.
  lignes.insert(lignes.end(), {Text(), noms, unites, valeurs});
}

// Joins the memo lines with CR LF into one entry of lignes; the CR LF after the last line is added
// by clipboardText.
Text commentaire(const std::vector<Text>& memo) {
  Text out;
  for (std::size_t i = 0; i < memo.size(); ++i) {
    if (i > 0) out += "\r\n";
    out += memo[i];
  }
  return out;
}

}  // namespace

Text clipboardText(const AcquiredData& data, PageInfo& page, const Text& cheminProgramme) {
  const SampleStore& store = data.store;
  const std::size_t voies = data.voies();
  // The program path, then the comment, come first, before the symbols, units and meanings lines.
  std::vector<Text> lignes{cheminProgramme, commentaire(page.Memo)};
  Text symboles = store.mondeX.Nom, unites = store.mondeX.Unite, sens = store.mondeX.Signif;
  for (std::size_t v = 0; v < voies; ++v) {
    symboles += "\t" + data.appareil(v).SymboleGrandeur;
    unites += "\t" + data.appareil(v).UniteGrandeur;
    sens += "\t" + data.appareil(v).nomGrandeur;
  }
  lignes.insert(lignes.end(), {symboles, unites, sens});
  for (std::size_t k = 0; k < data.points(); ++k) {
    // Each point gives one line: the abscissa, then each channel, tab-separated, numbers with ".".
    Text l = ReelVersChainePoint(store.mondeX.valeur[k]);
    for (std::size_t v = 0; v < voies; ++v)
      l += "\t" + ReelVersChainePoint(store.mondeY[v].valeur[k]);
    lignes.push_back(std::move(l));
  }
  if (page.NbreConst > 0) ajouteConstantes(lignes, data, page);
  if (!data.reperes.empty()) {
    // Example: three markers give "&3 REPERE", then one "value<TAB>text" line each.
    lignes.push_back("&" + std::to_string(data.reperes.size()) + " REPERE");
    for (const Trepere& r : data.reperes)
      lignes.push_back(ReelVersChainePoint(r.Valeur) + "\t" + r.Text);
  }
  Text out;
  // Every line gets CR LF, the last one included.
  for (const Text& l : lignes) out += l + "\r\n";
  return out;
}

}  // namespace acq
