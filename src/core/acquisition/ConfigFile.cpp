// Reading and writing the .rs2 configuration file through the in-memory INI
// file: [Acquisition], [Balayage], one section per device, [Clavier].
#include "acquisition/ConfigFile.h"

#include "acquisition/ChannelTable.h"
#include "acquisition/TimeBase.h"
#include "platform/FileIo.h"
#include "platform/MemIniFile.h"
#include "platform/TextCase.h"
#include "platform/Translate.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <span>
#include <string>

namespace acq {

namespace {

constexpr const char* kAcquisition = "Acquisition";
constexpr const char* kBalayage = "Balayage";
constexpr const char* kClavier = "Clavier";
constexpr int kComMax = 50;  // the port pool holds COM1..COM50

// An integer key; a value outside mini..maxi reads as the default, like an
// unreadable one, and is noted in `remplaces`. A missing or empty value
// simply takes the default.
long long readRanged(const MemIniFile& ini, const char* section, const Text& key, long long def,
                     long long mini, long long maxi, std::vector<Text>& remplaces) {
  constexpr long long kIllisible = std::numeric_limits<long long>::min();
  const Text texte = ini.readString(section, key, "");
  if (texte.empty()) return def;
  const long long v = ini.readInteger(section, key, kIllisible);
  if (v != kIllisible && v >= mini && v <= maxi) return v;
  remplaces.push_back(key + "=" + texte + " (" + std::to_string(def) + ")");
  return def;
}

// The period (key Deltat): whole seconds 1..60, or tenths below 1 s
// ("0.5"); anything else reads as 1 s and is noted in `remplaces`.
std::int32_t readPeriod(const MemIniFile& ini, std::vector<Text>& remplaces) {
  const Text texte = ini.readString(kAcquisition, "Deltat", "");
  if (texte.empty()) return 1000;
  if (const auto ms = periodFromText(texte)) return *ms;
  remplaces.push_back("Deltat=" + texte + " (1)");
  return 1000;
}

// The catalogue entry named exactly `nom`, the last one when several are.
Tappareil* dernierDuNom(const ListeTappareil& catalogue, const Text& nom) {
  Tappareil* trouve = nullptr;
  for (const auto& a : catalogue)
    if (a && a->NomAppareil == nom) trouve = a.get();
  return trouve;
}

// Binds channels 0 .. NbreVoies-1; false when a channel is left without a
// device, NbreVoies then counting the channels bound before it.
bool litVoies(const MemIniFile& ini, const ListeTappareil& catalogue, ConfigReadResult& r) {
  ConfigFile& c = r.config;
  for (int i = 0; i < c.NbreVoies; ++i) {
    const Text indice = std::to_string(i);
    Text nom = ini.readString(kAcquisition, "Nom" + indice, "");
    if (nom.empty()) nom = ini.readString(kAcquisition, "Nom", "");
    const auto port =
        static_cast<std::uint16_t>(readRanged(ini, kAcquisition, "COM" + indice, 1, 1, kComMax, r.replaced));
    Tappareil* a = dernierDuNom(catalogue, nom);
    if (!a) a = c.AppareilAcq[static_cast<std::size_t>(i)];
    if (!a) {
      r.cause = nom.empty() ? "Nom" + indice + " : pas d'appareil pour la voie " + std::to_string(i + 1)
                            : "Nom" + indice + "=" + nom + " : appareil inconnu";
      c.NbreVoies = i;
      return false;
    }
    // A file without the device's section leaves its settings as they are.
    if (ini.sectionExists(nom)) a->LitIni(nom, ini);
    a->ComNumber = port;
    c.AppareilAcq[static_cast<std::size_t>(i)] = a;
  }
  // The ports are asked side by side: the slowest one sets the shortest period.
  const PortDelay lent = slowestPort(std::span(c.AppareilAcq.data(), static_cast<std::size_t>(c.NbreVoies)));
  c.DeltatMinMs = shortestPeriodMs(lent.delayMs);
  return true;
}

void litClavier(const MemIniFile& ini, KeyboardAbscissa& k) {
  k.Mini = ini.readFloat(kClavier, "Mini", k.Mini);
  k.Maxi = ini.readFloat(kClavier, "Maxi", k.Maxi);
  k.Nom = ini.readString(kClavier, "Nom", k.Nom);
  k.Unite = ini.readString(kClavier, "Unite", k.Unite);
}

}  // namespace

Text ConfigReadResult::replacedMessage(const Text& nomFichier) const {
  Text liste;
  for (const Text& r : replaced) liste += (liste.empty() ? "" : ", ") + r;
  return "Valeurs hors limites remplacées dans " + ConfigFile::nomConfig(nomFichier) + " : " + liste;
}

Text ConfigFile::nomConfig(const Text& nomFichier) {
  std::filesystem::path p(nomFichier);
  if (upperCase(p.extension().string()) == ".RS2") return nomFichier;
  return p.replace_extension(".rs2").string();
}

ConfigReadResult ConfigFile::read(const Text& nomFichier, const ConfigFile& courant,
                                  const ListeTappareil& catalogue) {
  ConfigReadResult r{ConfigReadStatus::Unreadable, courant, {}, {}};
  const Text nom = nomConfig(nomFichier);
  if (!fileExists(nom)) return {ConfigReadStatus::Missing, courant, {}, {}};
  MemIniFile ini;
  if (!ini.load(nom, &r.cause)) return r;
  ConfigFile& c = r.config;
  auto& remplaces = r.replaced;
  c.DeltatMs = readPeriod(ini, remplaces);
  c.DureeMesure = static_cast<std::int32_t>(
      readRanged(ini, kAcquisition, "Duree", 128, 1, std::numeric_limits<std::int32_t>::max(), remplaces));
  const long long voies = ini.readInteger(kAcquisition, "Nvoies", 1);
  if (voies < 1 || voies > SampleStore::maxVoies) {
    r.cause = "Nvoies=" + ini.readString(kAcquisition, "Nvoies", "") + " : 1 à 9 voies";
    return r;
  }
  c.NbreVoies = static_cast<std::int32_t>(voies);
  c.CodeBeep = static_cast<std::int32_t>(readRanged(ini, kBalayage, "Beep", 0, 0, 6, remplaces));
  c.AbscisseMaitre = static_cast<TabscisseMaitre>(
      readRanged(ini, kBalayage, "Abscisse", amTemps, amTemps, amVoie0, remplaces));
  c.ModeAcq = static_cast<TModeAcq>(
      readRanged(ini, kAcquisition, "Mode", maTemps, maTemps, maBuretteRS232, remplaces));
  if (!litVoies(ini, catalogue, r)) return r;
  if (c.ModeAcq == maClavier) litClavier(ini, c.Clavier);
  r.status = ConfigReadStatus::Read;
  return r;
}

Outcome ConfigFile::write(const Text& nomFichier) const {
  const Text nom = nomConfig(nomFichier);
  MemIniFile ini(nom);
  // Whole seconds as they always were; tenths as a decimal ("0.5"), which a
  // reader of whole seconds takes as its default of 1 s.
  if (DeltatMs % 1000 == 0)
    ini.writeInteger(kAcquisition, "Deltat", DeltatMs / 1000);
  else
    ini.writeString(kAcquisition, "Deltat", periodText(DeltatMs));
  ini.writeInteger(kAcquisition, "Duree", DureeMesure);
  ini.writeInteger(kBalayage, "Beep", CodeBeep);
  ini.writeInteger(kAcquisition, "Nvoies", NbreVoies);
  ini.writeInteger(kAcquisition, "Mode", ModeAcq);
  ini.writeInteger(kBalayage, "Abscisse", AbscisseMaitre);
  const int voies = std::clamp<std::int32_t>(NbreVoies, 0, SampleStore::maxVoies);
  for (int i = 0; i < voies; ++i) {
    const Tappareil* a = AppareilAcq[static_cast<std::size_t>(i)];
    if (!a) continue;
    const Text indice = std::to_string(i);
    ini.writeString(kAcquisition, "Nom" + indice, a->NomAppareil);
    ini.writeInteger(kAcquisition, "COM" + indice, a->ComNumber);
    a->EcritIni(ini);
  }
  if (ModeAcq == maClavier) {
    ini.writeFloat(kClavier, "Mini", Clavier.Mini);
    ini.writeFloat(kClavier, "Maxi", Clavier.Maxi);
    ini.writeString(kClavier, "Nom", Clavier.Nom);
    ini.writeString(kClavier, "Unite", Clavier.Unite);
  }
  if (!ini.save(nom)) return Outcome::failure(coreArg(coreTr("ConfigFile", "Erreur écriture %1"), {nom}));
  return Outcome::success();
}

}  // namespace acq
