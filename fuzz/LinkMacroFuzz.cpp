// Fuzzes what arrives on the link: the wire requests read as they come in
// pieces of any size, the answers, and the macro text they carry. A request
// read whole encodes back to bytes that read as the same request.
#include "FuzzSupport.h"
#include "link/LinkWire.h"
#include "link/MacroServeur.h"

#include <algorithm>

using namespace acq;

namespace {

// Feeds `bytes` in pieces of `piece` bytes (1..16), the way a socket hands them over.
LinkRequestParser::State feedInPieces(LinkRequestParser& parser, std::string_view bytes, std::size_t piece) {
  LinkRequestParser::State state = parser.state();
  for (std::size_t at = 0; at < bytes.size(); at += piece) state = parser.feed(bytes.substr(at, piece));
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzz::asView(data, size);
  const std::size_t piece = input.empty() ? 1 : 1 + static_cast<unsigned char>(input[0]) % 16;
  if (!input.empty()) input.remove_prefix(1);

  LinkRequestParser whole;
  LinkRequestParser pieces;
  const LinkRequestParser::State state = whole.feed(input);
  fuzz::check(feedInPieces(pieces, input, piece) == state || input.empty(),
              "the pieces a request arrives in do not change how it reads");
  if (state == LinkRequestParser::State::Complete) {
    const LinkRequest& request = whole.request();
    fuzz::check(pieces.request().macro == request.macro, "same macro whatever the pieces");
    const std::optional<ByteString> again = encodeLinkRequest(request.topic, request.item, request.macro);
    fuzz::check(again.has_value(), "a request read whole can be sent");
    LinkRequestParser reread;
    fuzz::check(reread.feed(*again) == LinkRequestParser::State::Complete, "it reads whole again");
    fuzz::check(reread.request().topic == request.topic && reread.request().item == request.item &&
                    reread.request().macro == request.macro,
                "and reads as the same request");
    const MacroRecue macro = AnalyseMacro(request.macro);
    (void)messageMacro(macro);
  }

  const MacroRecue macro = AnalyseMacro(ByteString(input));
  (void)messageMacro(macro);
  if (macro.ordre != OrdreMacro::PlusieursLignes && macro.ordre != OrdreMacro::Inconnu)
    fuzz::check(macro.argument.size() <= macro.ligne.size(), "the argument is part of the line");
  if (macro.ordre == OrdreMacro::ChargeConfig || macro.ordre == OrdreMacro::SauveConfig)
    fuzz::check(std::none_of(macro.argument.begin(), macro.argument.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }),
                "a file name to load or save holds no control byte");
  (void)parseLinkAnswer(input);
  return 0;
}
