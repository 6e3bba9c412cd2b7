// Loading, sorting and saving the catalogue, and the import lists.
#include "instruments/DeviceCatalogue.h"

#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/TextCase.h"
#include "units/Kitutil.h"
#include "vendor/OrigalysPresets.h"
#include "platform/Translate.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

namespace acq {

namespace {

const char* const kIndex = "Index";

// The value part of an Index line "key=value".
Text valeurLigne(const Text& line) {
  const auto eq = line.find('=');
  return eq == Text::npos ? Text() : line.substr(eq + 1);
}

bool contient(const Text& s, const char* part) { return s.find(part) != Text::npos; }

// Quantity names are compared in lower case; two spellings become one.
void normaliseGrandeur(Tappareil& a) {
  a.nomGrandeur = lowerCase(a.nomGrandeur);
  if (a.nomGrandeur == "conductance") a.nomGrandeur = "conductivité";
  if (a.nomGrandeur == "ph") a.nomGrandeur = "pH";
  if (contient(a.nomGrandeur, "conduct") && (a.SymboleGrandeur == "G" || a.SymboleGrandeur == "?"))
    a.SymboleGrandeur = "σ";
  if (contient(a.nomGrandeur, "onde") && a.SymboleGrandeur == "?") a.SymboleGrandeur = "λ";
}

bool lessUtf16(const std::unique_ptr<Tappareil>& a, const std::unique_ptr<Tappareil>& b) {
  return CompareNomsUtf16(a->NomAppareil, b->NomAppareil) < 0;
}

Text avecSeparateur(const Text& folder) { return folder.empty() ? folder : AjouteSeparateur(folder); }

}  // namespace

int CompareNomsUtf16(const Text& a, const Text& b) {
  // Code points above U+FFFF are surrogate pairs in UTF-16: they sort between
  // U+D7FF and U+E000.
  auto key = [](char32_t cp) -> std::uint32_t {
    if (cp >= 0x10000) return 0xD800 + ((cp - 0x10000) >> 10);
    if (cp >= 0xE000) return cp + 0x800;  // after the surrogates
    return cp;
  };
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const std::uint32_t ka = key(cp1252::nextCodePoint(a, i));
    const std::uint32_t kb = key(cp1252::nextCodePoint(b, j));
    if (ka != kb) return ka < kb ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

void LitIndex(const MemIniFile& ini, ListeTappareil& liste, std::vector<Text>& grandeurs) {
  for (const Text& line : ini.sectionValues(kIndex)) {
    auto a = std::make_unique<Tappareil>();
    a->LitIni(valeurLigne(line), ini);
    normaliseGrandeur(*a);
    const bool connue = std::any_of(grandeurs.begin(), grandeurs.end(),
                                    [&](const Text& g) { return equalsIgnoreCase(g, a->nomGrandeur); });
    if (!connue) grandeurs.push_back(a->nomGrandeur);
    liste.push_back(std::move(a));
  }
}

bool DeviceCatalogue::ChargeCatalogue(const CatalogueFolders& folders, const ByteString& builtin,
                                      ShellServices& shell) {
  const Text folder = avecSeparateur(folders.programFolder);
  userFolder_ = avecSeparateur(folders.userFolder);
  userFolderForSaves_ = !folders.programFolderWritable && !userFolder_.empty();
  NomFichierIni = folder + "RS232.INI";
  NomFichierAide = folder + "RS232.chm";
  NomFichierTexte = (userFolderForSaves_ ? userFolder_ : folder) + "RS232.txt";
  if (!userFolder_.empty() && fileExists(userFolder_ + "RS232.INI"))
    NomFichierIni = userFolder_ + "RS232.INI";

  MemIniFile ini(NomFichierIni);
  fromBuiltin = !ini.loaded();
  if (fromBuiltin) {
    builtin_ = builtin;
    ini.setBytes(builtin);
  }
  return loadFrom(ini, shell);
}

bool DeviceCatalogue::loadFrom(const MemIniFile& ini, ShellServices& shell) {
  if (ini.sectionValues(kIndex).empty()) {
    shell.showMessage(coreArg(coreTr("DeviceCatalogue", "Impossible : %1 non trouvé (aucun appareil dans la section [Index])"), {NomFichierIni}));
    return false;
  }
  ListeAppareils.clear();
  ListeGrandeurs.clear();
  ListeAppareilsImport.clear();
  ListeGrandeursImport.clear();
  LitIndex(ini, ListeAppareils, ListeGrandeurs);
  for (auto& preset : OrigalysPresets()) ListeAppareils.push_back(std::move(preset));
  TrieCatalogue();
  Burette = std::make_unique<TburetteRS232>();
  Burette->LitIni("BuretteRS232", ini);
  return true;
}

void DeviceCatalogue::TrieCatalogue() {
  auto& l = ListeAppareils;
  // The names of the entries before and after the one being named, counted,
  // so that a name met once is settled without comparing it with every other.
  std::unordered_map<Text, int> avant;
  std::unordered_map<Text, int> apres;
  for (const auto& a : l) ++apres[a->NomAppareil];
  auto compte = [](const std::unordered_map<Text, int>& m, const Text& nom) {
    const auto it = m.find(nom);
    return it == m.end() ? 0 : it->second;
  };
  for (std::size_t i = 0; i < l.size(); ++i) {
    Text& nom = l[i]->NomAppareil;
    --apres[nom];
    const Text suffixe = " (" + l[i]->SymboleGrandeur + ")";
    if (compte(apres, nom) > 0)
      for (std::size_t j = i + 1; j < l.size(); ++j)
        if (nom == l[j]->NomAppareil) nom += suffixe;
    // A new name may meet an entry already passed: two entries must never
    // share a name, since the name is the section they are saved into.
    for (int guard = 0; guard < 1000 && compte(avant, nom) + compte(apres, nom) > 0; ++guard) nom += suffixe;
    ++avant[nom];
  }
  std::stable_sort(l.begin(), l.end(), lessUtf16);
}

Outcome DeviceCatalogue::SauveCatalogue() {
  MemIniFile ini(NomFichierIni);
  // A catalogue that came from the built-in copy is saved over that copy, so
  // the first save keeps the burette's own keys and the unindexed sections.
  if (!ini.loaded() && fromBuiltin) ini.setBytes(builtin_);
  std::vector<Text> old = ini.sectionValues(kIndex);
  ini.eraseSection(kIndex);
  for (std::size_t i = 0; i < ListeAppareils.size(); ++i) {
    const Tappareil& a = *ListeAppareils[i];
    const auto it = std::find_if(old.begin(), old.end(),
                                 [&](const Text& l) { return valeurLigne(l) == a.NomAppareil; });
    if (it != old.end()) old.erase(it);
    ini.writeString(kIndex, std::to_string(i), a.NomAppareil);
    a.EcritIni(ini);
  }
  for (const Text& line : old) ini.eraseSection(valeurLigne(line));

  // The user's copy: from the first save on when the program's folder is
  // not to be written, and when a save there fails (a read-only folder).
  const Text copieUtilisateur = userFolder_ + "RS232.INI";
  auto sauveCopieUtilisateur = [&] {
    std::error_code ec;
    std::filesystem::create_directories(userFolder_, ec);
    Outcome saved = ini.save(copieUtilisateur);
    if (saved) NomFichierIni = copieUtilisateur;
    return saved;
  };
  if (userFolderForSaves_ && NomFichierIni != copieUtilisateur) return sauveCopieUtilisateur();
  Outcome written = ini.save();
  if (!written && !userFolder_.empty() && NomFichierIni != copieUtilisateur) {
    if (Outcome retry = sauveCopieUtilisateur()) return retry;
  }
  return written;
}

Tappareil* DeviceCatalogue::TrouveAppareil(const Text& nom) const {
  for (const auto& a : ListeAppareils)
    if (a->NomAppareil == nom) return a.get();
  return nullptr;
}

void DeviceCatalogue::ChargeCatalogueImport(const Text& fichier) {
  const MemIniFile ini(fichier);
  ListeGrandeursImport.clear();
  ListeAppareilsImport.clear();
  LitIndex(ini, ListeAppareilsImport, ListeGrandeursImport);
  TrieCatalogueImport();
}

void DeviceCatalogue::TrieCatalogueImport() {
  if (ListeAppareilsImport.size() > 2)
    std::stable_sort(ListeAppareilsImport.begin() + 2, ListeAppareilsImport.end(), lessUtf16);
}

Text NomPortCom(const PortSystem& ports, int n) { return ports.deviceName(n); }

bool VoieSerieExiste(const PortSystem& ports, int n) {
  try {
    return ports.portExists(n);
  } catch (...) {
    return false;
  }
}

}  // namespace acq
