// Fuzzes the escape notation of request and marker bytes: every byte string
// the device files can hold comes back unchanged through CodeControles and
// DecodeControles, and any text typed in a dialog decodes to a byte string
// that then round-trips itself.
#include "FuzzSupport.h"
#include "instruments/EscapeNotation.h"

using namespace acq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::asView(data, size);

  const ByteString bytes(input.substr(0, kMaxOctetsDecodes));
  fuzz::check(DecodeControles(CodeControles(bytes)) == bytes, "bytes round-trip through the notation");

  const ByteString decoded = DecodeControles(Text(input));
  fuzz::check(decoded.size() <= kMaxOctetsDecodes, "decoded bytes stay within their bound");
  fuzz::check(DecodeControles(CodeControles(decoded)) == decoded, "decoded bytes round-trip");

  std::vector<Text> lines;
  ChaineVersLignes(ByteString(input), lines);
  return 0;
}
