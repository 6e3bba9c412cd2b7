// The terminal's and the device test's rules: sent orders, received lines,
// the test log and the reading at the end of a measurement.
#include "instruments/DeviceTestLog.h"

#include "instruments/EscapeNotation.h"
#include "instruments/ReplyFraming.h"
#include "platform/Cp1252.h"
#include "platform/Translate.h"

#include <algorithm>
#include <limits>
#include <string>

namespace acq {

namespace {

constexpr char kTab = 9;
constexpr char kLf = 10;
constexpr char kCr = 13;
constexpr char kXon = 17;
constexpr char kXoff = 19;

bool printable(char c) { return static_cast<unsigned char>(c) >= 32; }

}  // namespace

ByteString terminalOrder(const Text& ordre, LineEnd fin) {
  ByteString bytes = cp1252::encode(ordre);
  if (fin == LineEnd::Cr || fin == LineEnd::CrLf) bytes += kCr;
  if (fin == LineEnd::CrLf) bytes += kLf;
  return bytes;
}

Text terminalSendLine(const ByteString& envoye) { return coreTr("DeviceEditorRules", "Envoi de : ") + CodeControles(envoye); }

std::optional<Text> TerminalReceiver::receive(char c) {
  if (printable(c)) {
    tampon_ += c;
    return std::nullopt;
  }
  const bool finDeLigne = c == kLf || c == kCr || c == kXon || c == kXoff;
  if (!finDeLigne || tampon_.empty()) return std::nullopt;
  Text ligne = coreTr("DeviceEditorRules", "Réception de : ") + cp1252::decode(tampon_);
  tampon_.clear();
  return ligne;
}

bool isWtw3310(const Tappareil& appareil) { return appareil.NomAppareil.find("WTW 3310") != Text::npos; }

bool acceptedByTest(char c) { return printable(c) || c == kTab || c == kLf || c == kCr; }

std::vector<Text> testSendLines(const ByteString& chaine) { return {coreTr("DeviceTestLog", "Envoi de :"), CodeControles(chaine)}; }

void prepareMeasurement(ChannelState& mesure) { mesure.forgetReading(); }

int measurementInterval(const Tappareil& appareil) { return appareil.Delai + 500; }

Text waitingLine(const Tappareil& appareil) { return coreArg(coreTr("DeviceTestLog", "Attente de %1ms"), {std::to_string(appareil.Delai)}); }

Text outOfRangeLine(const Tappareil& appareil) {
  return coreArg(coreTr("DeviceTestLog", "Valeur en dehors de l'intervalle prévu (%1 .. %2)"),
                 {appareil.FormatApp(appareil.ValMini), appareil.FormatApp(appareil.ValMaxi)});
}

Text valueReadLine(const Tappareil& appareil, double valeur) {
  return coreTr("DeviceTestLog", "Valeur lue : ") + appareil.SymboleGrandeur + "=" + appareil.FormatApp(valeur) +
         appareil.UniteGrandeur;
}

std::vector<Text> endOfMeasurement(Tappareil& appareil, ChannelState& mesure, char decimalSeparator) {
  std::vector<Text> lignes{coreTr("DeviceTestLog", "Chaine reçue :")};
  std::vector<Text> reponse;
  ChaineVersLignes(mesure.ChaineLue, reponse);
  lignes.insert(lignes.end(), reponse.begin(), reponse.end());
  trimReplyForTest(mesure.ChaineLue, appareil);
  mesure.readReceived(appareil, decimalSeparator);
  if (mesure.depassement) lignes.push_back(outOfRangeLine(appareil));
  if (!mesure.texteErreur().empty())
    lignes.push_back("Valeur lue : " + mesure.libelleValeur(appareil));
  else
    lignes.push_back(valueReadLine(appareil, mesure.ValeurCourante));
  return lignes;
}

}  // namespace acq
