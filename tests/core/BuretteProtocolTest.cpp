// The burette's exchanges against a scripted burette on virtual time: the
// reading of a reply, the identification and set-up, the fill, the
// deliveries, the volume read back, the delays, and the size of the next
// addition from a cubic fit.
#include "ScriptedPort.h"
#include "VirtualTime.h"
#include "instruments/TburetteRS232.h"
#include "platform/PortPool.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace acq::testing {
namespace {

// A burette on COM1 whose answers come from a table of commands (prefix
// included, CR LF left out); a command missing from the table gets no answer.
class BuretteProtocol : public ::testing::Test {
 protected:
  // The burette takes the virtual loop for its time services, so every wait in these tests runs on
  // virtual time. It leases port 1 with its own line settings and no reception callback. Each
  // request sent there gets answer()'s reply 20 ms later.
  BuretteProtocol() {
    burette.setTemps(loop, loop, loop);
    burette.bind(pool.lease(1, burette.ligne(), {}));
    port = &ports.port(1);
    port->answerAfter(20, [this](const ByteString& request) { return answer(request); });
  }

  // The last two bytes (CR LF) are dropped; a request shorter than two bytes becomes an empty
  // command. Each command is counted in asked. A reply from dynamic takes precedence over the
  // fixed table, and an unknown command gets an empty reply, meaning silence.
  ByteString answer(const ByteString& request) {
    const ByteString command = request.substr(0, request.size() >= 2 ? request.size() - 2 : 0);
    ++asked[command];
    if (const auto f = dynamic.find(command); f != dynamic.end()) return f->second();
    const auto r = replies.find(command);
    return r == replies.end() ? ByteString() : r->second;
  }

  // Every command sent, without its CR LF.
  std::vector<ByteString> commands() const {
    // This assumes every request ends with the two bytes CR LF, as every request the burette sends
    // here does.
    std::vector<ByteString> result;
    for (const ByteString& s : port->sent) result.push_back(s.substr(0, s.size() - 2));
    return result;
  }

  // The decimal comma stays in force for every test, so the delivery commands ("01DA0.03") and the
  // volume replies ("V=1.250") show they use a point whatever the locale.
  ScopedFormatSettings format{','};
  VirtualLoop loop;
  ScriptedPortSystem ports{loop, {1}};
  PortPool pool{ports, 0};
  ScriptedPort* port = nullptr;
  TburetteRS232 burette;
  // These defaults let initBurette succeed with a capacity of 20 (from "RA:20"). RS answers READY
  // at once, so a reset does not wait.
  std::map<ByteString, ByteString> replies{{"01RH", "TITRONIC basic\r\n"}, {"01RA", "RA:20\r\n"},
                                           {"01GDM10,0", "01Y\r\n"},       {"01MO2", "01Y\r\n"},
                                           {"01BF", "01Y\r\n"},            {"01BN", "01Y\r\n"},
                                           {"01RS", "READY\r\n"}};
  // dynamic holds replies computed on each call, for commands whose answer changes between
  // attempts. asked counts how many times each command arrived.
  std::map<ByteString, std::function<ByteString()>> dynamic;
  std::map<ByteString, int> asked;
};

// The string is split after "\x02" because "\x021" would be read as a single hex escape. The CR LF
// before the third character is ignored and the 0x02 byte is dropped. Reading stops at "01Y", so
// "rest" is never returned.
TEST_F(BuretteProtocol, ReadsAReplyUpToItsSecondLineEndOnceThreeCharactersArrived) {
  // Line ends before the third character do not count; other control bytes are dropped.
  port->answerAfter(5, [](const ByteString&) { return ByteString("\r\n0\x02" "1Y\r\nrest\r\n"); });
  // The engine's reception holds the port too, above the burette.
  int calls = 0;
  // A second lease holds the same port with a callback. The burette's exchange must bypass it, so
  // calls stays 0, and the data event is handed back afterwards.
  PortLease reception = pool.lease(1, burette.ligne(), [&calls](std::size_t) { ++calls; });
  EXPECT_EQ(burette.lit("VO", 4), "01Y");
  EXPECT_EQ(commands(), std::vector<ByteString>{"01VO"});
  EXPECT_EQ(calls, 0) << "the engine's reception must not see the burette's reply";
  ASSERT_TRUE(port->onTriggerAvail()) << "the data event comes back after the exchange";
  EXPECT_FALSE(burette.busy);
}

TEST_F(BuretteProtocol, AReplySplitIntoSingleBytesIsReadWhole) {
  // An empty handler turns off the automatic answer. The reply then arrives byte by byte from 10
  // ms on, and lit must put all the bytes together.
  port->answerAfter(0, {});
  port->sendLater(10, "V=12.345\r\n", 1);
  EXPECT_EQ(burette.lit("VO", 4), "V=12.345");
}

// "BUS" carries no line end, so lit waits out its limit. With a limit of 4, the elapsed time lies
// between 3 and 4 ticks.
TEST_F(BuretteProtocol, TimeOutGivesWhatArrivedAfterItsTicks) {
  port->answerAfter(10, [](const ByteString&) { return ByteString("BUS"); });
  const auto start = loop.nowMs();
  EXPECT_EQ(burette.lit("RS", 4), "BUS");
  EXPECT_GE(loop.nowMs() - start, 3u * TburetteRS232::kTickMs);
  EXPECT_LE(loop.nowMs() - start, 4u * TburetteRS232::kTickMs + 1);
}

// At 5 ms, while "RH" still waits 20 ms for its answer, a nested lit finds the burette busy. It
// returns "" at once and sends nothing, so only the "RH" request is on the port.
TEST_F(BuretteProtocol, AnExchangeDuringAnotherReturnsEmptyAtOnce) {
  ByteString nested = "untouched";
  std::size_t sentDuring = 0;
  loop.post(5, [&] {
    nested = burette.lit("VO", 4);
    sentDuring = port->sent.size();
  });
  EXPECT_EQ(burette.lit("RH", 4), "TITRONIC basic");
  EXPECT_EQ(nested, "");
  EXPECT_EQ(sentDuring, 1u) << "the nested exchange sent nothing";
}

// Without a port, volume() falls back to the tracked volumeVerse (3.5), and initBurette fails with
// a message instead of a command.
TEST_F(BuretteProtocol, WithoutPortNothingIsExchanged) {
  burette.unbind();
  burette.volumeVerse = 3.5;
  EXPECT_EQ(burette.lit("RH", 4), "");
  EXPECT_FALSE(burette.ecrit("BF", 9));
  EXPECT_DOUBLE_EQ(burette.volume(), 3.5);
  EXPECT_FALSE(burette.initBurette());
  EXPECT_EQ(burette.erreurInit, "Voie série non initialisée");
}

// Even on a closed port, busy is cleared, so later exchanges are not locked out.
TEST_F(BuretteProtocol, AClosedPortEndsTheExchangeEmpty) {
  port->close();
  EXPECT_EQ(burette.lit("RH", 4), "");
  EXPECT_FALSE(burette.busy);
}

// The prefix is set to "99" beforehand, yet every command goes out with "01": initialisation
// addresses the burette with "01". The capacity 20 comes from "RA:20".
TEST_F(BuretteProtocol, InitialisationSetsUpTheBurette) {
  burette.prefixe = "99";
  ASSERT_TRUE(burette.initBurette());
  EXPECT_EQ(commands(), (std::vector<ByteString>{"01RH", "01RA", "01GDM10,0", "01MO2"}));
  EXPECT_EQ(burette.identification, "TITRONIC basic");
  EXPECT_EQ(burette.erreurInit, "");
  EXPECT_EQ(burette.vitesseVerse, 10);
  EXPECT_DOUBLE_EQ(burette.ValMaxi, 20);
  EXPECT_TRUE(burette.initialisee);
}

// A "universal" identification adds the "99AA01" command. The "9999AA01" entry would answer a
// doubled prefix; only "99AA01" is expected. Afterwards the prefix is back to "01".
TEST_F(BuretteProtocol, TheUniversalModelIsAddressedFirst) {
  replies["01RH"] = "TITRONIC universal\r\n";
  replies["9999AA01"] = "nothing";  // the prefix is "99" for that one command
  replies["99AA01"] = "99Y\r\n";
  ASSERT_TRUE(burette.initBurette());
  EXPECT_EQ(commands(), (std::vector<ByteString>{"01RH", "99AA01", "01RA", "01GDM10,0", "01MO2"}));
  EXPECT_EQ(burette.prefixe, "01");
}

struct CapacityCase {
  const char* name;
  const char* reply;
  double capacity;
};
void PrintTo(const CapacityCase& c, std::ostream* os) { *os << c.name; }

class BuretteCapacity : public BuretteProtocol, public ::testing::WithParamInterface<CapacityCase> {};

// ValMaxi is preset to 33 to show when it is kept. The two characters after the colon give the
// capacity: "50" gives 50 and "10 ml" gives 10. "5x" or a single "5" gives 20. With no colon, or
// no reply at all, the 33 stays.
TEST_P(BuretteCapacity, ComesFromTheTwoCharactersAfterTheColon) {
  burette.ValMaxi = 33;
  replies["01RA"] = GetParam().reply;
  ASSERT_TRUE(burette.initBurette());
  EXPECT_DOUBLE_EQ(burette.ValMaxi, GetParam().capacity);
}

INSTANTIATE_TEST_SUITE_P(Replies, BuretteCapacity,
                         ::testing::Values(CapacityCase{"fifty", "RA:50\r\n", 50},
                                           CapacityCase{"ten_with_more", "RA:10 ml\r\n", 10},
                                           CapacityCase{"digit_and_letter", "RA:5x\r\n", 20},
                                           CapacityCase{"one_character", "RA:5\r\n", 20},
                                           CapacityCase{"no_colon_keeps_it", "RA 50\r\n", 33},
                                           CapacityCase{"no_reply_keeps_it", "", 33}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first "RH" gets ERROR, the second succeeds, and at least 500 ms pass between them. With
// silence, two attempts are made before failing. A reply without "TITRONIC" also fails with the
// same message.
TEST_F(BuretteProtocol, IdentificationIsAskedAgainAfterAnErrorOrSilence) {
  int n = 0;
  dynamic["01RH"] = [&n] { return ++n == 1 ? ByteString("ERROR\r\n") : ByteString("TITRONIC\r\n"); };
  const auto start = loop.nowMs();
  ASSERT_TRUE(burette.initBurette());
  EXPECT_EQ(asked["01RH"], 2);
  EXPECT_GE(loop.nowMs() - start, 500u);

  replies.erase("01RH");
  dynamic.clear();
  asked.clear();
  EXPECT_FALSE(burette.initBurette());
  EXPECT_EQ(asked["01RH"], 2);
  EXPECT_EQ(burette.erreurInit, "Burette Schott Titronic non trouvée");
  EXPECT_FALSE(burette.initialisee);

  replies["01RH"] = "OK ready\r\n";  // an instrument that is not this burette
  EXPECT_FALSE(burette.initBurette());
  EXPECT_EQ(burette.erreurInit, "Burette Schott Titronic non trouvée");
}

// "01RS" is polled until READY, so three BUSY replies make four RS polls between "01BF" and
// "01BN". ValeurCourante returns to 0.
TEST_F(BuretteProtocol, ResetFillsAndWaitsForReady) {
  int polls = 0;
  dynamic["01RS"] = [&polls] { return ++polls < 4 ? ByteString("BUSY\r\n") : ByteString("READY\r\n"); };
  burette.ValeurCourante = 7;
  burette.reset();
  EXPECT_EQ(commands(), (std::vector<ByteString>{"01BF", "01RS", "01RS", "01RS", "01RS", "01BN"}));
  EXPECT_DOUBLE_EQ(burette.ValeurCourante, 0);
}

// A burette that stays BUSY is polled for about 1080 ticks. "01BN" is sent even after giving up.
TEST_F(BuretteProtocol, ResetGivesUpAfterAboutAMinute) {
  replies["01RS"] = "BUSY\r\n";
  const auto start = loop.nowMs();
  burette.reset();
  const auto waited = loop.nowMs() - start;
  EXPECT_GE(waited, 1080u * TburetteRS232::kTickMs - TburetteRS232::kTickMs);
  EXPECT_LE(waited, 1080u * TburetteRS232::kTickMs + 10u * TburetteRS232::kTickMs);
  EXPECT_EQ(commands().back(), "01BN");
}

// Each case gives the requested addition, the expected command, and the delivery time in ms at 10
// mL/min.
struct VerseCase {
  const char* name;
  double dv;
  const char* command;
  std::uint64_t waitMs;
};
void PrintTo(const VerseCase& c, std::ostream* os) { *os << c.name; }

class BuretteVerse : public BuretteProtocol, public ::testing::WithParamInterface<VerseCase> {};

// The delivery is timed without holding the program: verse returns once the
// command is acknowledged, and the delivery ends (tVerse, the callback) when
// its time at 10 mL/min has passed.
TEST_P(BuretteVerse, SendsTheVolumeOnTheGridAndTimesTheDeliveryWithoutBlocking) {
  const VerseCase& c = GetParam();
  replies[c.command] = "01Y\r\n";
  burette.VolumeMin = 0.01;
  burette.VolumeMax = 1;
  burette.vitesseVerse = 10;
  burette.ValeurCourante = 2;
  std::vector<std::uint64_t> ended;
  burette.setOnLivree([&] { ended.push_back(loop.tickCount()); });
  // blockedMs must not grow: verse returns after the acknowledgement, without sleeping through the
  // delivery.
  const auto blocked = loop.blockedMs();
  burette.verse(c.dv);
  const std::uint64_t sent = loop.tickCount();
  EXPECT_EQ(commands(), std::vector<ByteString>{c.command});
  EXPECT_EQ(loop.blockedMs(), blocked);
  EXPECT_TRUE(burette.livraisonEnCours());
  // One ms before the end, no callback has run; at exactly waitMs it runs once. After that,
  // volumeVerse exceeds the starting 2 mL by deltatVerse·10/60.
  loop.runFor(static_cast<int>(c.waitMs) - 1);
  EXPECT_TRUE(ended.empty());
  EXPECT_FALSE(burette.delaiMaxEcoule());
  loop.runFor(1);
  ASSERT_EQ(ended, std::vector<std::uint64_t>{sent + c.waitMs});
  EXPECT_FALSE(burette.livraisonEnCours());
  EXPECT_DOUBLE_EQ(burette.tVerse, loop.now());
  EXPECT_NEAR(burette.volumeVerse - 2, burette.deltatVerse * 10 / 60, 1e-12);
}

// An exchange asked for during a delivery waits for its end, handling events
// meanwhile: the commands go out in the order they were asked, and the
// volume is read once the titrant is in.
TEST_F(BuretteProtocol, ExchangeDuringADeliveryWaitsForItsEnd) {
  // The volume read waits for the 1 mL delivery, which takes 6000 ms at 10 mL/min. In that time
  // the 100 ms timer fires at least 59 times, and the loop is never blocked.
  replies["01DA1.00"] = "01Y\r\n";
  replies["01VO"] = "V=1.000\r\n";
  burette.vitesseVerse = 10;
  int ticks = 0;
  auto other = loop.createTimer();
  other->setInterval(100);
  other->setOnTimer([&] { ++ticks; });
  other->setEnabled(true);
  burette.verse(1);
  const std::uint64_t sent = loop.tickCount();
  EXPECT_DOUBLE_EQ(burette.volume(), 1.0);
  EXPECT_GE(loop.tickCount(), sent + 6000);
  EXPECT_EQ(commands(), (std::vector<ByteString>{"01DA1.00", "01VO"}));
  EXPECT_GE(ticks, 59);  // the program's timers went on during the delivery
  EXPECT_EQ(loop.blockedMs(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Volumes, BuretteVerse,
                         ::testing::Values(VerseCase{"rounded_down", 0.037, "01DA0.03", 180},
                                           VerseCase{"clamped_to_largest", 5, "01DA1.00", 6000},
                                           VerseCase{"nan_is_smallest", NAN, "01DA0.01", 60},
                                           VerseCase{"zero_is_smallest", 0, "01DA0.01", 60},
                                           VerseCase{"exact_half", 0.5, "01DA0.50", 3000}),
                         [](const auto& info) { return std::string(info.param.name); });

struct VolumeCase {
  const char* name;
  const char* reply;
  double volume;  // NaN: not a number
};
void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.name; }

class BuretteVolume : public BuretteProtocol, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(BuretteVolume, IsReadAfterVEquals) {
  replies["01VO"] = GetParam().reply;
  burette.volumeVerse = 4.25;
  const double v = burette.volume();
  if (std::isnan(GetParam().volume))
    EXPECT_TRUE(std::isnan(v)) << v;
  else
    EXPECT_DOUBLE_EQ(v, GetParam().volume);
}

// The digits after "V=" are read, skipping spaces and trailing units, and ".75" is accepted. A
// reply with no "V=", no digits, or no reply at all leaves the tracked 4.25. "1.2.3" gives NaN.
INSTANTIATE_TEST_SUITE_P(Replies, BuretteVolume,
                         ::testing::Values(VolumeCase{"plain", "V=1.250\r\n", 1.25},
                                           VolumeCase{"spaces_and_unit", "01V=  12.5 ml\r\n", 12.5},
                                           VolumeCase{"leading_point", "V=.75\r\n", 0.75},
                                           VolumeCase{"no_v_equals", "01Y\r\n", 4.25},
                                           VolumeCase{"no_digit", "V=abc\r\n", 4.25},
                                           VolumeCase{"no_reply", "", 4.25},
                                           VolumeCase{"two_points", "V=1.2.3\r\n", NAN}),
                         [](const auto& info) { return std::string(info.param.name); });

// After the 60 ms delivery, the minimum delay of 1 turns true exactly 2000 ms after the delivery
// ends, not 1000. The maximum delay of 5 is true 6000 ms after the end.
TEST_F(BuretteProtocol, DelaysCountWholeSecondsSinceTheLastDelivery) {
  burette.DeltatMin = 1;
  burette.DeltatMax = 5;
  replies["01DA0.01"] = "01Y\r\n";
  burette.verse(0.01);
  loop.runFor(60);  // the delivery
  EXPECT_FALSE(burette.livraisonEnCours());
  loop.runFor(1999);
  EXPECT_FALSE(burette.delaiMinEcoule());
  loop.runFor(1);
  EXPECT_TRUE(burette.delaiMinEcoule());
  EXPECT_FALSE(burette.delaiMaxEcoule());
  loop.runFor(4000);
  EXPECT_TRUE(burette.delaiMaxEcoule());
}

// ---- The next addition ----

TEST(BuretteSysteme, SolvesWithPivotingAndRefusesASingularSystem) {
  // a[0][0] = 0: the first column needs a row exchange.
  const Matrice4 a{{{0, 2, 0, 0}, {1, 0, 0, 0}, {0, 0, 3, 1}, {0, 0, 1, 1}}};
  // Row 1 alone gives x0 = 1, and row 0 gives 2·x1 = 4. Rows 2 and 3 give 3x2 + x3 = 7 and x2 + x3
  // = 3, so x2 = 2 and x3 = 1.
  const Vecteur4 x = ResoudSysteme(a, {4, 1, 7, 3});
  EXPECT_NEAR(x[0], 1, 1e-12);
  EXPECT_NEAR(x[1], 2, 1e-12);
  EXPECT_NEAR(x[2], 2, 1e-12);
  EXPECT_NEAR(x[3], 1, 1e-12);

  // The second row is twice the first, so no pivot exists for that column. The failure is reported
  // as an EsystemeLineaireError carrying this message.
  const Matrice4 singulier{{{1, 2, 3, 4}, {2, 4, 6, 8}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  try {
    ResoudSysteme(singulier, {1, 2, 3, 4});
    FAIL() << "no error for a singular system";
  } catch (const EsystemeLineaireError& e) {
    EXPECT_STREQ(e.what(), "Erreur résolution système linéaire");
  }
}

class BuretteDeltaY : public ::testing::Test {
 protected:
  // Points k = 0 .. n - 1 of X, Y = f(X).
  void fill(int n, const std::function<double(int)>& x, const std::function<double(double)>& f) {
    for (int k = 0; k < n; ++k) {
      X[static_cast<std::size_t>(k)] = x(k);
      Y[static_cast<std::size_t>(k)] = f(x(k));
    }
  }
  TburetteRS232 burette;
  vecteur X{};
  vecteur Y{};
};

// Seven points give NaN and eight give a number: the fit needs at least eight.
TEST_F(BuretteDeltaY, NeedsEightPoints) {
  fill(7, [](int k) { return 2.0 + 0.1 * k; }, [](double x) { return x * x; });
  EXPECT_TRUE(std::isnan(burette.deltaY(X, Y, 7)));
  fill(8, [](int k) { return 2.0 + 0.1 * k; }, [](double x) { return x * x; });
  EXPECT_FALSE(std::isnan(burette.deltaY(X, Y, 8)));
}

// On a straight line the curvature term is zero, and the smaller term is chosen, so the addition
// is 0.
TEST_F(BuretteDeltaY, AStraightLineHasNoCurvatureSoTheAdditionIsZero) {
  burette.ecartSensible = 0.01;
  fill(10, [](int k) { return 1.0 + 0.3 * k; }, [](double x) { return 2 * x; });
  EXPECT_NEAR(burette.deltaY(X, Y, 10), 0, 1e-9);
}

TEST_F(BuretteDeltaY, TheSmallerOfSlopeAndCurvatureTermsIsChosen) {
  // Y = X³: slope term |3b²·s|, curvature term |6b·s²·4| at b = last X + s.
  burette.ecartSensible = 0.5;
  // With X = 0.1..0.8, b = 1.3 and s = 0.5, the slope term is 3·1.69·0.5 = 2.535 and the curvature
  // term is 6·1.3·0.25·4 = 7.8, so the slope term is chosen.
  fill(8, [](int k) { return 0.1 * (k + 1); }, [](double x) { return x * x * x; });
  const double s = 0.5;
  const double b = 0.8 + s;
  const double pente = 3 * b * b * s;
  const double courbure = 6 * b * s * s * 4;
  ASSERT_LT(pente, courbure) << "the curvature term must be the larger here";
  EXPECT_NEAR(burette.deltaY(X, Y, 8), pente, 1e-6 * pente);

  // A small sensitivity makes the curvature term the smaller one.
  burette.ecartSensible = 0.01;
  const double s2 = 0.01;
  const double b2 = 0.8 + s2;
  // With s = 0.01 and b = 0.81, the slope term is 0.019683 and the curvature term is 0.001944,
  // which becomes the result.
  ASSERT_GT(3 * b2 * b2 * s2, 6 * b2 * s2 * s2 * 4);
  EXPECT_NEAR(burette.deltaY(X, Y, 8), 6 * b2 * s2 * s2 * 4, 1e-9);
}

TEST_F(BuretteDeltaY, OnlyTheLastEightPointsCount) {
  burette.ecartSensible = 0.01;
  fill(20, [](int k) { return 0.5 * k; }, [](double x) { return 2 * x; });
  // The first twelve points are far off the line. The last eight lie on it and still give 0, so
  // the earlier points play no part.
  for (std::size_t k = 0; k < 12; ++k) Y[k] = 1e6 * static_cast<double>(k % 3);  // far from the line
  EXPECT_NEAR(burette.deltaY(X, Y, 20), 0, 1e-9);
}

TEST_F(BuretteDeltaY, AFlatMeasurementGivesNaN) {
  // The same pH at every point: the fit has no solution.
  fill(8, [](int) { return 7.0; }, [](double) { return 1.0; });
  // With every X equal to 7, the fitted system is singular. deltaY returns NaN rather than passing
  // an error up.
  EXPECT_TRUE(std::isnan(burette.deltaY(X, Y, 8)));
}

}  // namespace
}  // namespace acq::testing
