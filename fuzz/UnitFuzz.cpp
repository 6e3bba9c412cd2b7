// Fuzzes the unit reader and the unit arithmetic: two unit texts separated
// by a NUL byte, then one byte choosing the operation and one the power.
// Operations that cannot give a unit raise EUniteError, nothing else.
#include "FuzzSupport.h"
#include "units/Tunite.h"

using namespace acq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<ByteString> parts = fuzz::splitAtNul(fuzz::asView(data, size), 3);
  Tunite left;
  Tunite right;
  left.setUniteGrandeur(parts[0]);
  right.setUniteGrandeur(parts[1]);
  (void)left.UniteGrandeur();

  const unsigned char op = parts[2].empty() ? 0 : static_cast<unsigned char>(parts[2][0]);
  const auto power = static_cast<Tunite::Exposant>(parts[2].size() > 1 ? static_cast<signed char>(parts[2][1]) : 2);
  Tunite result;
  try {
    switch (op % 6) {
      case 0: result.AdUnite('+', left, right); break;
      case 1: result.AdUnite('-', left, right); break;
      case 2: result.MulUnite('*', left, power); break;
      case 3: result.MulUnite('/', left, power); break;
      case 4: result.RecopieUnite(left); result.InverseUnite(); break;
      default: result.RecopieUnite(left); result.PuissUnite(op & 1 ? '*' : '/', power); break;
    }
    (void)result.UniteGrandeur();
  } catch (const EUniteError&) {
  }
  return 0;
}
