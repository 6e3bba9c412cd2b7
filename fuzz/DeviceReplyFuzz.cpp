// Fuzzes the reading of an instrument's reply together with the device
// definition that says how to read it. Input: the keys of a device section
// (INI lines), a NUL byte, then the bytes the instrument sent.
#include "FuzzSupport.h"
#include "instruments/ChannelState.h"
#include "instruments/ReplyReader.h"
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
  ChannelState etat;
  etat.ChaineLue = parts[1];
  for (int reading = 0; reading < 64; ++reading) {
    const std::size_t before = etat.ChaineLue.size();
    // The reading is a function of its inputs: twice the same.
    const ReplyReading once = readReply(etat.ChaineLue, device, '.', etat.ValeurCourante);
    const ReplyReading again = readReply(etat.ChaineLue, device, '.', etat.ValeurCourante);
    fuzz::check(once.consumed == again.consumed && once.numberFound == again.numberFound &&
                    once.realigned == again.realigned &&
                    (once.value == again.value || (once.value != once.value && again.value != again.value)),
                "a reading depends on its inputs only");
    fuzz::check(once.consumed <= before, "a reading consumes no more than was received");
    fuzz::check(!once.realigned || once.realigned->size() <= before, "a realigned record is no longer");
    etat.readReceived(device, '.');
    fuzz::check(etat.ChaineLue.size() <= before, "a reading never adds received bytes");
    (void)device.NomValeurUniteCourante(etat.ValeurCourante);
    (void)etat.isStable(device);
    if (etat.ChaineLue.empty() || etat.ChaineLue.size() == before) break;
  }
  return 0;
}
