// The rules of the two windows that talk to one instrument outside an
// acquisition: the serial terminal (what an order sends, how received bytes
// become lines) and the device test (its log lines, what it keeps of the
// received bytes, the end of a measurement with its reading).
#pragma once

#include "instruments/ChannelState.h"
#include "instruments/Tappareil.h"
#include "platform/PortPool.h"
#include "platform/Text.h"

#include <optional>
#include <vector>

namespace acq {

// ---- Serial terminal ----

// What follows the typed order: "Envoyer", "Envoyer + CR", "Envoyer + CR + LF".
enum class LineEnd { None, Cr, CrLf };

// The bytes of a typed order (UTF-8 text to Windows-1252, no escape
// interpretation) followed by the line end.
ByteString terminalOrder(const Text& ordre, LineEnd fin);

// The log line of a sent order: "Envoi de : " + the bytes in escape notation,
// line ends included.
Text terminalSendLine(const ByteString& envoye);

// The terminal's receive rule: printable bytes are kept until LF, CR, XON or
// XOFF ends the line; TAB and the other control bytes are dropped.
class TerminalReceiver {
 public:
  // The line to log ("Réception de : " + the kept bytes) when `c` ends a
  // non-empty line; nothing otherwise.
  std::optional<Text> receive(char c);
  const ByteString& tampon() const { return tampon_; }

 private:
  ByteString tampon_;
};

// ---- Device test ----

// The test of a device named "WTW 3310" replays the stored printout instead
// of using a port.
bool isWtw3310(const Tappareil& appareil);

// Whether the test keeps a received byte: code 32 or more, TAB, LF or CR.
bool acceptedByTest(char c);

// "Envoi de :" and, on the next line, the string in escape notation.
std::vector<Text> testSendLines(const ByteString& chaine);

// The start of a measurement: no byte received yet and no value, so that a
// reply that never comes shows "???" rather than the value of an earlier one.
void prepareMeasurement(ChannelState& mesure);

// How long a measurement waits for the reply: Delai + 500, in ms.
int measurementInterval(const Tappareil& appareil);

// "Attente de " + Delai + "ms".
Text waitingLine(const Tappareil& appareil);

// The line saying the value is outside ValMini..ValMaxi.
Text outOfRangeLine(const Tappareil& appareil);

// "Valeur lue : " + symbol + "=" + `valeur` with Precision digits + unit.
Text valueReadLine(const Tappareil& appareil, double valeur);

// The end of a measurement: "Chaine reçue :" with the reply's display lines,
// then the trimming and the reading of the received bytes (with the user's
// `decimalSeparator`), the out-of-range line when the value is out of range,
// and the value line.
std::vector<Text> endOfMeasurement(Tappareil& appareil, ChannelState& mesure, char decimalSeparator);

}  // namespace acq
