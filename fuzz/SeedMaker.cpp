// fuzz_seeds FOLDER: writes the seed inputs of the device reply harness: for
// each device of the built-in catalogue, its definition keys, a NUL byte and
// the reply the simulator sends for a value in its range.
#include "ReplyBuilder.h"
#include "instruments/BuiltinCatalogue.h"
#include "instruments/DeviceCatalogue.h"
#include "platform/MemIniFile.h"

#include <cstdio>
#include <fstream>

using namespace acq;

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
    return 2;
  }
  MemIniFile builtin;
  builtin.setBytes(builtinCatalogue());
  ListeTappareil catalogue;
  std::vector<Text> quantities;
  LitIndex(builtin, catalogue, quantities);
  int written = 0;
  for (const auto& device : catalogue) {
    if (device->isSysam || device->isOrigalys) continue;
    const BuiltReply reply = ReplyBuilder(*device).build((device->ValMini + device->ValMaxi) / 3);
    if (!reply.outcome) continue;
    MemIniFile section;
    device->EcritIni(section);
    ByteString keys = section.toBytes();
    keys.erase(0, keys.find('\n') + 1);  // the section's header line
    std::ofstream out(Text(argv[1]) + "/device-" + std::to_string(++written), std::ios::binary);
    out << keys << '\0' << reply.bytes;
  }
  std::printf("%d seeds\n", written);
  return written > 0 ? 0 : 1;
}
