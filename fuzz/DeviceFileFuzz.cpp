// Fuzzes the reading of a device file: the INI reader, the entries of its
// "Index" read with LitIni and sorted as the catalogue sorts them, the import
// lists of the device file manager read from the file on disk, and a
// definition written back and read again keeping its serial and reading
// fields.
#include "FuzzSupport.h"
#include "instruments/DeviceCatalogue.h"
#include "instruments/EscapeNotation.h"
#include "platform/Cp1252.h"
#include "platform/MemIniFile.h"

#include <cmath>
#include <cstdio>

using namespace acq;

namespace {

bool sameNumber(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b || std::fabs(a - b) <= 1e-13 * std::fmax(std::fabs(a), std::fabs(b));
}

// What a save and a new reading must keep of a definition already read once.
void checkReadBack(const Tappareil& first) {
  MemIniFile written;
  first.EcritIni(written);
  MemIniFile reread;
  reread.setBytes(written.toBytes());
  // The file is Windows-1252: a name with a character it cannot hold (a
  // Greek symbol made distinct by the sorting) is stored with "?" instead.
  Tappareil second;
  second.LitIni(cp1252::decode(cp1252::encode(first.NomAppareil)), reread);
  if (second.Demande != first.Demande || second.ChaineInit != first.ChaineInit)
    std::fprintf(stderr, "%s: request %s / %s, init %s / %s\n", first.NomAppareil.c_str(),
                 CodeControles(first.Demande).c_str(), CodeControles(second.Demande).c_str(),
                 CodeControles(first.ChaineInit).c_str(), CodeControles(second.ChaineInit).c_str());
  fuzz::check(second.Demande == first.Demande && second.DemandeBis == first.DemandeBis &&
                  second.ChaineInit == first.ChaineInit && second.ChaineFin == first.ChaineFin,
              "request and markers read back");
  fuzz::check(second.Baud == first.Baud && second.ComNumber == first.ComNumber &&
                  second.Parite == first.Parite && second.DataBits == first.DataBits &&
                  second.StopBits == first.StopBits && second.Delai == first.Delai,
              "serial settings read back");
  fuzz::check(second.FormatFixe == first.FormatFixe && second.EnvoiDirect == first.EnvoiDirect &&
                  second.DebutNombre == first.DebutNombre && second.NbreCarac == first.NbreCarac &&
                  second.NumeroOrdre == first.NumeroOrdre && second.NbreLignes == first.NbreLignes &&
                  second.SeparateurChiffre == first.SeparateurChiffre && second.Precision == first.Precision,
              "reply layout read back");
  fuzz::check(sameNumber(second.ValMini, first.ValMini) && sameNumber(second.ValMaxi, first.ValMaxi),
              "range read back");
  fuzz::check(second.MotsErreur == first.MotsErreur, "error words read back");
  fuzz::check(written.valueExists(first.NomAppareil, "Erreurs") == !first.MotsErreur.empty(),
              "the error words' key is written only when there are words");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::asView(data, size);
  MemIniFile ini;
  ini.setBytes(ByteString(input));
  (void)ini.sections();

  DeviceCatalogue catalogue;
  LitIndex(ini, catalogue.ListeAppareils, catalogue.ListeGrandeurs);
  catalogue.TrieCatalogue();
  for (const auto& device : catalogue.ListeAppareils) {
    fuzz::check(device != nullptr, "catalogue entries exist");
    checkReadBack(*device);
  }

  static const fuzz::ScratchFile file(".ini");
  file.write(input);
  catalogue.ChargeCatalogueImport(file.path());
  catalogue.TrieCatalogueImport();
  ListeTappareil fromMemory;
  std::vector<Text> quantities;
  LitIndex(ini, fromMemory, quantities);
  fuzz::check(catalogue.ListeAppareilsImport.size() == fromMemory.size() &&
                  catalogue.ListeGrandeursImport == quantities,
              "the file on disk reads as the same bytes in memory");
  return 0;
}
