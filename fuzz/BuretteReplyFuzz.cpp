// Fuzzes the burette's side of its exchanges: the set-up, the volume read
// back and a plain exchange against a burette that answers the input. Input:
// one byte choosing how the answers are cut into pieces, then the answers to
// the successive commands separated by NUL bytes (a missing answer is
// silence). Runs on virtual time, so time-outs cost nothing.
#include "FuzzSupport.h"
#include "ScriptedPort.h"
#include "VirtualTime.h"
#include "instruments/TburetteRS232.h"
#include "platform/PortPool.h"

#include <cmath>
#include <deque>

using namespace acq;
using acq::testing::ScriptedPort;
using acq::testing::ScriptedPortSystem;
using acq::testing::VirtualLoop;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzz::asView(data, size);
  const std::size_t chunk = input.empty() ? 0 : static_cast<unsigned char>(input[0]) % 4;
  if (!input.empty()) input.remove_prefix(1);
  std::vector<ByteString> pieces = fuzz::splitAtNul(input, 24);
  std::deque<ByteString> answers(pieces.begin(), pieces.end());

  VirtualLoop loop;
  ScriptedPortSystem ports(loop, {1});
  PortPool pool(ports, 0);
  TburetteRS232 burette;
  burette.setTemps(loop, loop, loop);
  burette.bind(pool.lease(1, burette.ligne(), {}));
  ScriptedPort& port = ports.port(1);
  // Each command sent gets the next answer, in pieces of `chunk` bytes.
  port.answerAfter(3, [&](const ByteString&) {
    if (answers.empty()) return ByteString();
    ByteString answer = std::move(answers.front());
    answers.pop_front();
    if (chunk > 0) {
      port.sendLater(1, answer, chunk);
      return ByteString();
    }
    return answer;
  });

  (void)burette.initBurette();
  fuzz::check(!burette.busy, "no exchange left running after the set-up");
  const double volume = burette.volume();
  fuzz::check(!std::isinf(volume), "a volume is a number or NaN");
  const ByteString reply = burette.lit("VO", 4);
  for (char c : reply) fuzz::check(static_cast<unsigned char>(c) >= 32, "control bytes are not kept");
  fuzz::check(!burette.busy && port.onTriggerAvail() == nullptr && port.isOpen(),
              "the exchange ends and gives the port back");
  burette.unbind();
  fuzz::check(!port.isOpen(), "the port closes when nobody holds it");
  return 0;
}
