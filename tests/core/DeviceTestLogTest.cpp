// The serial terminal's send and receive rules and the device test's log:
// the lines of a sent string, of the wait and of the reply, the reading at
// the end of a measurement (the WTW 3310 printout included) and the
// out-of-range line.
#include "acquisition/WtwReplay.h"
#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceTestLog.h"
#include "platform/FormatSettings.h"
#include "platform/MemIniFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace acq {
namespace {

// ---- Terminal ----

struct ReceiveCase {
  const char* name;
  ByteString bytes;
  std::vector<Text> lines;
  ByteString left;  // what stays in the buffer
};

void PrintTo(const ReceiveCase& c, std::ostream* os) { *os << c.name; }

class TerminalReceive : public ::testing::TestWithParam<ReceiveCase> {};

TEST_P(TerminalReceive, EndsLinesOnLineEndsOnly) {
  const ReceiveCase& c = GetParam();
  TerminalReceiver r;
  std::vector<Text> lines;
  for (char b : c.bytes)
    if (auto line = r.receive(b)) lines.push_back(*line);
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(r.tampon(), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalReceive,
    ::testing::Values(
        ReceiveCase{"cr_lf_gives_one_line", "7.01\r\n", {"Réception de : 7.01"}, ""},
        ReceiveCase{"tab_is_dropped_not_a_line_end", "A\tB\r", {"Réception de : AB"}, ""},
        ReceiveCase{"xon_xoff_end_lines", "a\x11" "b\x13", {"Réception de : a", "Réception de : b"}, ""},
        ReceiveCase{"empty_lines_are_not_logged", "\r\n\r\n", {}, ""},
        ReceiveCase{"other_controls_dropped", "1\x02" "2\x1B" "3", {}, "123"},
        ReceiveCase{"latin1_bytes_shown_as_text", "17.6\xB0" "C\r", {"Réception de : 17.6°C"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalSend, OrderWithItsLineEndLoggedInEscapeNotation) {
  EXPECT_EQ(terminalOrder("R", LineEnd::None), "R");
  EXPECT_EQ(terminalOrder("R", LineEnd::Cr), "R\r");
  EXPECT_EQ(terminalOrder("R", LineEnd::CrLf), "R\r\n");
  EXPECT_EQ(terminalSendLine(terminalOrder("R", LineEnd::CrLf)), "Envoi de : R|CR||LF|");
  // Typed text is sent as it is: no escape interpretation, accents in Windows-1252.
  EXPECT_EQ(terminalOrder("|CR|é", LineEnd::None), "|CR|\xE9");
  EXPECT_EQ(terminalSendLine(""), "Envoi de : ");
}

// ---- Device test ----

TEST(DeviceTest, KeepsPrintableBytesTabLfAndCrOnly) {
  for (int c = 0; c < 256; ++c) {
    const bool expected = c >= 32 || c == 9 || c == 10 || c == 13;
    EXPECT_EQ(acceptedByTest(static_cast<char>(c)), expected) << c;
  }
}

TEST(DeviceTest, SendAndWaitLines) {
  Tappareil a;
  a.Delai = 1000;
  EXPECT_EQ(testSendLines("|x\r"), (std::vector<Text>{"Envoi de :", "||x|CR|"}));
  EXPECT_EQ(waitingLine(a), "Attente de 1000ms");
  EXPECT_EQ(measurementInterval(a), 1500);
}

class DeviceTestReading : public ::testing::Test {
 protected:
  void SetUp() override {
    ini_.setBytes(builtinCatalogue());
  }
  void load(Tappareil& a, const char* name) {
    a.LitIni(name, ini_);
    ASSERT_EQ(a.NomAppareil, name);
  }
  // A pH meter asked with CR that answers a plain number on one line.
  void loadRequestReplyPhMeter(Tappareil& a) {
    load(a, "WTW 3310");
    a.NomAppareil = "pH-mètre";
    a.EnvoiDirect = false;
    a.Demande = "\r";
    a.TexteVerif.clear();
    a.NumeroVerif = 0;
    a.DebutNombre = 1;
    a.FormatFixe = false;
    a.NbreLignes = 1;
    a.UniteGrandeur = "";
  }
  ScopedFormatSettings format_{FormatSettings{'.', "hh:nn:ss", "dd/MM/yyyy"}};
  MemIniFile ini_;
};

TEST_F(DeviceTestReading, WtwPrintoutReadsItsPh) {
  Tappareil a;
  load(a, "WTW 3310");
  EXPECT_TRUE(isWtw3310(a));
  ChannelState e;
  prepareMeasurement(e);
  for (const ByteString& line : LignesWTW)
    for (char c : line)
      if (acceptedByTest(c)) e.ChaineLue += c;
  const std::vector<Text> lines = endOfMeasurement(a, e, '.');
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines.front(), "Chaine reçue :");
  EXPECT_EQ(lines[1], "02.01.2011  22:57:15|CR|");
  EXPECT_EQ(lines[2], "|LF|pH 3310|CR|");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "|LF|pH 7.37 17.6°C, AR, +++|CR|"), lines.end());
  EXPECT_EQ(lines.back(), "Valeur lue : pH=7.37");
  EXPECT_DOUBLE_EQ(e.ValeurCourante, 7.37);
}

TEST_F(DeviceTestReading, RequestReplyValueAndOutOfRangeLine) {
  Tappareil a;
  loadRequestReplyPhMeter(a);
  ChannelState e;
  e.ChaineLue = "15.20\r";
  std::vector<Text> lines = endOfMeasurement(a, e, '.');
  EXPECT_EQ(lines, (std::vector<Text>{"Chaine reçue :", "15.20|CR|",
                                      "Valeur en dehors de l'intervalle prévu (0 .. 14)", "Valeur lue : pH=15.2"}));

  e.ChaineLue = "7.01\r";
  lines = endOfMeasurement(a, e, '.');
  EXPECT_EQ(lines.back(), "Valeur lue : pH=7.01");
  EXPECT_EQ(lines.size(), 3u);
}

// A reply holding one of the definition's error words shows the error,
// not a value taken out of it ("Err 3" is not pH 3).
TEST_F(DeviceTestReading, ErrorReplyShowsItsText) {
  Tappareil a;
  loadRequestReplyPhMeter(a);
  a.MotsErreur = ErrorWords::fromText("ERR|Err");
  ChannelState e;
  e.ChaineLue = "Err 3\r";
  const std::vector<Text> lines = endOfMeasurement(a, e, '.');
  EXPECT_EQ(lines.back(), "Valeur lue : pH=Err 3");
  EXPECT_TRUE(std::isnan(e.ValeurCourante));
  EXPECT_FALSE(e.replyGaveValue());

  e.ChaineLue = "7.01\r";
  EXPECT_EQ(endOfMeasurement(a, e, '.').back(), "Valeur lue : pH=7.01");
  EXPECT_TRUE(e.replyGaveValue());
}

TEST_F(DeviceTestReading, NoReplyShowsNoLineAndNoValue) {
  Tappareil a;
  load(a, "Hanna pH 30x (pH)");
  ChannelState e;
  e.ValeurCourante = 4.01;  // a value from an earlier reading
  prepareMeasurement(e);
  EXPECT_EQ(endOfMeasurement(a, e, '.'), (std::vector<Text>{"Chaine reçue :", "Valeur lue : pH=???"}));
}

TEST(TraceFiles, BaseNameOfAPort) {
  EXPECT_EQ(traceFileBase(3, 0), "rs232-3-a");
  EXPECT_EQ(traceFileBase(12, 16), "rs232-12-q");
}

}  // namespace
}  // namespace acq
