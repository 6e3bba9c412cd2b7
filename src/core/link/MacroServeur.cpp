// Reading the macros received from the analysis program.
#include "link/MacroServeur.h"

#include "acquisition/ConfigFile.h"
#include "platform/Cp1252.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <filesystem>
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

// A byte no file name from the analysis program may hold: a C0 control (a NUL
// would cut the name where the system reads it), DEL, or a byte that
// Windows-1252 leaves undefined (read as a C1 control).
bool octetDeControle(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// Whether the file a save writes for `argument` has a name ending in ".rs2"
// (in any letter case; a save without a name writes ".rs2").
bool ecritUnRs2(const Text& argument) {
  return upperCase(std::filesystem::path(ConfigFile::nomConfig(argument)).filename().string()).ends_with(".RS2");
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
  ByteString argument;
  if (ouvrante != ByteString::npos && fermante != ByteString::npos && ouvrante < fermante)
    argument = ligne.substr(ouvrante + 1, fermante - ouvrante - 1);
  macro.argument = cp1252::decode(argument);
  const Text c = upperCase(cp1252::decode(commande));
  if (c == "CONFIG|LOAD" || c == "FILE|LOAD")
    macro.ordre = OrdreMacro::ChargeConfig;
  else if (c == "CONFIG|SAVE" || c == "FILE|SAVE")
    macro.ordre = OrdreMacro::SauveConfig;
  else if (c == "FOCUS")
    macro.ordre = OrdreMacro::Focus;
  else if (c == "GETDATA")
    macro.ordre = OrdreMacro::DemandeDonnees;
  const bool fichier = macro.ordre == OrdreMacro::ChargeConfig || macro.ordre == OrdreMacro::SauveConfig;
  if (fichier && (std::any_of(argument.begin(), argument.end(), octetDeControle) ||
                  (macro.ordre == OrdreMacro::SauveConfig && !ecritUnRs2(macro.argument))))
    macro.ordre = OrdreMacro::CheminInvalide;
  return macro;
}

Text messageMacro(const MacroRecue& macro) {
  if (macro.ordre == OrdreMacro::PlusieursLignes) return kUnMessageALaFois;
  if (macro.ordre == OrdreMacro::Inconnu) return kFonctionInconnue + macro.ligne;
  if (macro.ordre == OrdreMacro::CheminInvalide) return kErreurSyntaxeMacro;
  return {};
}

}  // namespace acq
