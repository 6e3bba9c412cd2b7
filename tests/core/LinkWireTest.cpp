// The bytes of a link conversation: requests read whole or in pieces, the
// bounds on the header and the macro, malformed headers, what follows a
// complete request, and the server's answer read back by the client.
#include "link/LinkWire.h"

#include <gtest/gtest.h>

#include <ostream>

namespace acq {
namespace {

using State = LinkRequestParser::State;

LinkRequestParser::State feedInPieces(LinkRequestParser& parser, std::string_view bytes, std::size_t piece) {
  State state = parser.state();
  for (std::size_t at = 0; at < bytes.size(); at += piece) state = parser.feed(bytes.substr(at, piece));
  return state;
}

struct RequestCase {
  const char* name;
  ByteString bytes;
  State expected;
  bool headerRead;
};

void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

ByteString header(const std::string& length) { return "EXECUTE ServeurDDE ServeurItem " + length + "\n"; }

const RequestCase kRequests[] = {
    {"Complete", header("9") + "CLIP|LOAD", State::Complete, true},
    {"EmptyMacro", header("0"), State::Complete, true},
    {"MacroStillComing", header("9") + "CLIP|", State::NeedMore, true},
    {"HeaderStillComing", "EXECUTE ServeurDDE Serv", State::NeedMore, false},
    {"MacroAtItsBound", header("65536") + ByteString(65536, 'x'), State::Complete, true},
    {"MacroPastItsBound", header("65537"), State::Malformed, true},
    {"HugeLength", header("99999999999999999"), State::Malformed, true},
    {"BytesAfterTheMacro", header("5") + "FOCUSFOCUS", State::Malformed, true},
    {"HeaderAtItsBound", "EXECUTE " + ByteString(499, 't') + " - 0\n", State::Complete, true},
    {"HeaderPastItsBound", "EXECUTE " + ByteString(500, 't') + " - 0\n", State::Malformed, false},
    {"LineWithoutEndPastTheBound", ByteString(600, 'E'), State::Malformed, false},
    {"OtherVerb", "POKE ServeurDDE ServeurItem 0\n", State::Malformed, false},
    {"VerbInLowerCase", "execute ServeurDDE ServeurItem 0\n", State::Malformed, false},
    {"MissingItem", "EXECUTE ServeurDDE 5\nFOCUS", State::Malformed, false},
    {"ExtraWord", "EXECUTE ServeurDDE ServeurItem x 5\nFOCUS", State::Malformed, false},
    {"TwoSpaces", "EXECUTE ServeurDDE  ServeurItem 5\nFOCUS", State::Malformed, false},
    {"SignedLength", header("+5") + "FOCUS", State::Malformed, false},
    {"NegativeLength", header("-5"), State::Malformed, false},
    {"CarriageReturnBeforeNewline", "EXECUTE ServeurDDE ServeurItem 5\r\nFOCUS", State::Malformed, false},
    {"ControlByteInTopic", "EXECUTE Serveur\tDDE ServeurItem 0\n", State::Malformed, false},
    {"NonAsciiTopic", "EXECUTE Serveur\xe9 ServeurItem 0\n", State::Malformed, false},
};

class LinkRequestRead : public testing::TestWithParam<RequestCase> {};

TEST_P(LinkRequestRead, WholeAndByteByByteAgree) {
  const RequestCase& c = GetParam();
  LinkRequestParser whole;
  EXPECT_EQ(whole.feed(c.bytes), c.expected);
  EXPECT_EQ(whole.headerRead(), c.headerRead);
  LinkRequestParser bytewise;
  EXPECT_EQ(feedInPieces(bytewise, c.bytes, 1), c.expected);
  EXPECT_EQ(bytewise.headerRead(), c.headerRead);
  if (c.expected == State::Complete) {
    EXPECT_EQ(bytewise.request().macro, whole.request().macro);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkRequestRead, testing::ValuesIn(kRequests),
                         [](const testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

TEST(LinkRequestParser, KeepsTopicItemAndMacroBytesExactly) {
  using namespace std::string_literals;
  const ByteString macro = "config|load(/home/\xe9l\xe8ve/essai.rs2)\r\n\x80\x00\xff"s;
  const ByteString bytes = *encodeLinkRequest("ServeurDDE", "ServeurItem", macro);
  LinkRequestParser parser;
  ASSERT_EQ(feedInPieces(parser, bytes, 7), State::Complete);
  EXPECT_EQ(parser.request().topic, "ServeurDDE");
  EXPECT_EQ(parser.request().item, "ServeurItem");
  EXPECT_EQ(parser.request().macro, macro);
}

TEST(LinkRequestParser, StaysMalformedWhateverFollows) {
  LinkRequestParser parser;
  EXPECT_EQ(parser.feed("HELLO\n"), State::Malformed);
  EXPECT_EQ(parser.feed(header("0")), State::Malformed);
}

TEST(LinkRequestEncoding, WritesTheHeaderAndADashForAnEmptyItem) {
  EXPECT_EQ(encodeLinkRequest("ServeurDDE", "ServeurItem", "FOCUS"), "EXECUTE ServeurDDE ServeurItem 5\nFOCUS");
  EXPECT_EQ(encodeLinkRequest("Instance", "", ""), "EXECUTE Instance - 0\n");
  LinkRequestParser parser;
  ASSERT_EQ(parser.feed(*encodeLinkRequest("Instance", "", "1026")), State::Complete);
  EXPECT_EQ(parser.request().item, "");
}

TEST(LinkRequestEncoding, RefusesWhatTheHeaderCannotCarry) {
  EXPECT_FALSE(encodeLinkRequest("", "ServeurItem", "FOCUS"));
  EXPECT_FALSE(encodeLinkRequest("Serveur DDE", "ServeurItem", "FOCUS"));
  EXPECT_FALSE(encodeLinkRequest("ServeurDDE", "Serveur\nItem", "FOCUS"));
  EXPECT_FALSE(encodeLinkRequest("ServeurDDE", "ServeurItem", ByteString(kLinkMaxMacroBytes + 1, 'x')));
  EXPECT_FALSE(encodeLinkRequest(Text(kLinkMaxHeaderBytes, 't'), "", ""));
  EXPECT_TRUE(encodeLinkRequest("ServeurDDE", "ServeurItem", ByteString(kLinkMaxMacroBytes, 'x')));
}

struct AnswerCase {
  const char* name;
  std::string_view bytes;
  LinkAnswer expected;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

const AnswerCase kAnswers[] = {
    {"Accepted", "OK\n", LinkAnswer::Accepted},
    {"Refused", "REFUSED\n", LinkAnswer::Refused},
    {"Nothing", "", LinkAnswer::Incomplete},
    {"HalfAccepted", "OK", LinkAnswer::Incomplete},
    {"HalfRefused", "REFU", LinkAnswer::Incomplete},
    {"Lowercase", "ok\n", LinkAnswer::Malformed},
    {"TrailingBytes", "OK\nOK\n", LinkAnswer::Malformed},
    {"Other", "YES\n", LinkAnswer::Malformed},
};

class LinkAnswerRead : public testing::TestWithParam<AnswerCase> {};

TEST_P(LinkAnswerRead, Verdict) { EXPECT_EQ(parseLinkAnswer(GetParam().bytes), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, LinkAnswerRead, testing::ValuesIn(kAnswers),
                         [](const testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

}  // namespace
}  // namespace acq
