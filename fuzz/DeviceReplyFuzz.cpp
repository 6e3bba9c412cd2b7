// Fuzzes the reading of an instrument's reply together with the device
// definition that says how to read it. Input: the keys of a device section
// (INI lines), a NUL byte, then the bytes the instrument sent.
#include "FuzzSupport.h"
#include "instruments/ChannelState.h"
#include "instruments/ReplyReader.h"
#include "instruments/Tappareil.h"
#include "platform/MemIniFile.h"


using namespace acq;

namespace {

// What each kind of reading promises: a value is a number read; no value,
// an error or an overflow is NaN; only an error carries a text, one that
// holds no line end and is no longer than the display takes.
void checkOutcome(const ReplyReading& r, const Tappareil& device) {
  const bool isNaN = r.value != r.value;
  fuzz::check(r.numberFound == (r.status == ReplyStatus::Value), "a number is found exactly for a value");
  if (r.status == ReplyStatus::NoValue || r.status == ReplyStatus::DeviceError || r.status == ReplyStatus::Overflow)
    fuzz::check(isNaN, "a reply without a value reads as NaN");
  if (r.status == ReplyStatus::NoValue || r.status == ReplyStatus::DeviceError || r.status == ReplyStatus::Overflow)
    fuzz::check(r.depassement == (r.status == ReplyStatus::Overflow), "of the readings without a value only an overflow is one");
  fuzz::check((r.status == ReplyStatus::DeviceError) != r.errorText.empty(), "an error reply, and only one, shows a text");
  fuzz::check(r.errorText.size() <= kLongueurTexteErreur &&
                  r.errorText.find_first_of("\r\n") == ByteString::npos,
              "an error text is one short line");
  if (r.status == ReplyStatus::DeviceError) fuzz::check(!device.MotsErreur.empty(), "an error needs error words");
}

}  // namespace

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
                    once.status == again.status && once.errorText == again.errorText &&
                    once.realigned == again.realigned &&
                    (once.value == again.value || (once.value != once.value && again.value != again.value)),
                "a reading depends on its inputs only");
    fuzz::check(once.consumed <= before, "a reading consumes no more than was received");
    fuzz::check(!once.realigned || once.realigned->size() <= before, "a realigned record is no longer");
    checkOutcome(once, device);
    etat.readReceived(device, '.');
    fuzz::check(etat.ChaineLue.size() <= before, "a reading never adds received bytes");
    (void)device.NomValeurUniteCourante(etat.ValeurCourante);
    (void)etat.isStable(device);
    if (etat.ChaineLue.empty() || etat.ChaineLue.size() == before) break;
  }
  return 0;
}
