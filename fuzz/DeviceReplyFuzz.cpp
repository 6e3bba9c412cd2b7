// Fuzzes the reading of an instrument's reply together with the device
// definition that says how to read it. Input: the keys of a device section
// (INI lines), a NUL byte, then the bytes the instrument sent.
#include "FuzzSupport.h"
#include "instruments/Tappareil.h"
#include "platform/MemIniFile.h"


using namespace acq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<ByteString> parts = fuzz::splitAtNul(fuzz::asView(data, size), 2);
  MemIniFile ini;
  ini.setBytes("[Fuzz]\r\n" + parts[0]);
  Tappareil device;
  device.LitIni("Fuzz", ini);

  // As the engine does: the received bytes are read until a reading
  // consumes nothing more.
  device.ChaineLue = parts[1];
  for (int reading = 0; reading < 64; ++reading) {
    const std::size_t before = device.ChaineLue.size();
    device.SetValeurCourante();
    fuzz::check(device.ChaineLue.size() <= before, "a reading never adds received bytes");
    (void)device.NomValeurUniteCourante();
    (void)device.isStable();
    if (device.ChaineLue.empty() || device.ChaineLue.size() == before) break;
  }
  return 0;
}
