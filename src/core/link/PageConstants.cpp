// The page dialog's OK rules and the comment's lines.
#include "link/PageConstants.h"

#include "units/Kitutil.h"

#include <cmath>

namespace acq {

namespace {

// Normalises the value text in place; true when the constant is filled in.
bool valideConstante(const Text& nom, Text& valeur) {
  PrefixeVersExposant(valeur);
  return !nom.empty() && std::isfinite(ChaineVersReel(valeur));
}

}  // namespace

void validatePageConstants(PageInfo& page) {
  page.NbreConst = 0;
  page.Const1 = valideConstante(page.EditNom1, page.EditValeur1);
  if (page.Const1) ++page.NbreConst;
  page.Const2 = valideConstante(page.EditNom2, page.EditValeur2);
  if (page.Const2) ++page.NbreConst;
}

std::vector<Text> commentLines(const Text& texte) {
  std::vector<Text> lignes;
  Text courante;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    if (c != '\r' && c != '\n') {
      courante += c;
      continue;
    }
    if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
    lignes.push_back(std::move(courante));
    courante.clear();
  }
  if (!courante.empty()) lignes.push_back(std::move(courante));
  return lignes;
}

Text commentText(const std::vector<Text>& lignes) {
  Text texte;
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    if (i > 0) texte += '\n';
    texte += lignes[i];
  }
  // A last empty line needs its own line end to survive commentLines.
  if (!lignes.empty() && lignes.back().empty()) texte += '\n';
  return texte;
}

}  // namespace acq
