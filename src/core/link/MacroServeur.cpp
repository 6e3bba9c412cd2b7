// Reading the macros received from the analysis program.
#include "link/MacroServeur.h"

#include "platform/Cp1252.h"
#include "platform/TextCase.h"

#include <vector>

namespace acq {

namespace {

std::vector<ByteString> lignes(const ByteString& texte) {
  std::vector<ByteString> result;
  ByteString courante;
  bool ouverte = false;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    if (c == '\r' || c == '\n') {
      result.push_back(courante);
      courante.clear();
      ouverte = false;
      if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
      continue;
    }
    courante += c;
    ouverte = true;
  }
  if (ouverte) result.push_back(courante);
  return result;
}

}  // namespace

MacroRecue AnalyseMacro(const ByteString& texte) {
  MacroRecue macro;
  const std::vector<ByteString> l = lignes(texte);
  if (l.size() != 1) {
    macro.ordre = OrdreMacro::PlusieursLignes;
    return macro;
  }
  macro.ligne = cp1252::decode(l.front());
  const ByteString& ligne = l.front();
  const auto ouvrante = ligne.find('(');
  const auto fermante = ligne.find(')');
  const ByteString commande = ligne.substr(0, ouvrante);
  if (ouvrante != ByteString::npos && fermante != ByteString::npos && ouvrante < fermante)
    macro.argument = cp1252::decode(ligne.substr(ouvrante + 1, fermante - ouvrante - 1));
  const Text c = upperCase(cp1252::decode(commande));
  if (c == "CONFIG|LOAD" || c == "FILE|LOAD")
    macro.ordre = OrdreMacro::ChargeConfig;
  else if (c == "CONFIG|SAVE" || c == "FILE|SAVE")
    macro.ordre = OrdreMacro::SauveConfig;
  else if (c == "FOCUS")
    macro.ordre = OrdreMacro::Focus;
  else if (c == "GETDATA")
    macro.ordre = OrdreMacro::DemandeDonnees;
  return macro;
}

Text messageMacro(const MacroRecue& macro) {
  if (macro.ordre == OrdreMacro::PlusieursLignes) return kUnMessageALaFois;
  if (macro.ordre == OrdreMacro::Inconnu) return kFonctionInconnue + macro.ligne;
  return {};
}

}  // namespace acq
