// instrument-sim: plays laboratory instruments of the catalogue and a motor
// burette on pseudo-terminals, so that the program, its tests and a teacher
// without the instruments can run acquisitions and titrations. See simUsage()
// for the command line.
#include "PtyBurette.h"
#include "PtyInstrument.h"
#include "ReplayFile.h"
#include "SimCatalogue.h"
#include "SimOptions.h"
#include "platform/TerminationSignals.h"
#include "ValueSource.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <vector>

using namespace acq;

namespace {

int fail(const Text& message) {
  std::fprintf(stderr, "instrument-sim : %s\n", message.c_str());
  return 2;
}

void printTerminal(int label, const Text& path) { std::printf("COM%d\t%s\n", label, path.c_str()); }

// The burette of --burette, started, with its link made.
Outcome startBurette(const BuretteSetup& setup, std::unique_ptr<PtyBurette>& burette) {
  burette = std::make_unique<PtyBurette>(setup.settings);
  if (const Outcome started = burette->start(); !started) return started;
  if (!setup.linkPath.empty()) return burette->makeLink(setup.linkPath);
  return Outcome::success();
}

// The instrument of one --device, started, with its link made; `burette`
// (null without --burette) feeds the values that follow it.
Outcome startInstrument(const SimOptions& options, const DeviceSetup& setup, const PtyBurette* burette,
                        std::unique_ptr<PtyInstrument>& instrument) {
  Text error;
  std::unique_ptr<Tappareil> device = findDevice(options.iniFiles, setup.name, error);
  if (!device) return Outcome::failure(error);
  if (device->isSysam || device->isOrigalys)
    return Outcome::failure("« " + setup.name + " » n'est pas un appareil à liaison série");
  ValueSource values = ValueSource::constant((device->ValMini + device->ValMaxi) / 2);
  if (!setup.values.empty()) {
    ValueSource::DeliveredVolume delivered;
    if (burette != nullptr) delivered = [burette] { return burette->deliveredVolume(); };
    if (const Outcome parsed = ValueSource::parse(setup.values, values, delivered); !parsed) return parsed;
  }
  values.seed(options.seed);
  std::vector<ByteString> replies;
  if (!setup.replayFile.empty()) {
    if (const Outcome read = readReplayFile(setup.replayFile, replies); !read) return read;
  }
  instrument = std::make_unique<PtyInstrument>(std::move(device), std::move(values), std::move(replies),
                                               setup.periodMs);
  instrument->setByteGap(setup.byteGapMs);
  instrument->setLinePaced(setup.linePaced);
  if (const Outcome started = instrument->start(); !started) return started;
  if (!setup.linkPath.empty()) return instrument->makeLink(setup.linkPath);
  return Outcome::success();
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const std::vector<Text> args(argv + 1, argv + argc);
  SimOptions options;
  if (const Outcome parsed = parseSimOptions(args, options); !parsed)
    return fail(parsed.message + "\n" + simUsage());
  if (options.help) {
    std::fputs(simUsage().c_str(), stdout);
    return 0;
  }
  if (options.list) {
    for (const Text& name : serialDeviceNames(options.iniFiles)) std::printf("%s\n", name.c_str());
    return 0;
  }

  TerminationSignals termination;
  // The burette outlives the instruments that read its volume.
  std::unique_ptr<PtyBurette> burette;
  if (options.burette.enabled) {
    if (const Outcome started = startBurette(options.burette, burette); !started) return fail(started.message);
  }
  std::vector<std::unique_ptr<PtyInstrument>> instruments;
  for (std::size_t i = 0; i <= options.devices.size(); ++i) {
    // Terminals are listed in the order of the command line.
    if (burette && options.burette.position == i) printTerminal(options.burette.label, burette->slavePath());
    if (i == options.devices.size()) break;
    const DeviceSetup& setup = options.devices[i];
    std::unique_ptr<PtyInstrument> instrument;
    const Outcome started = startInstrument(options, setup, burette.get(), instrument);
    if (!started) return fail(started.message);
    printTerminal(setup.label, instrument->slavePath());
    instruments.push_back(std::move(instrument));
  }
  std::fflush(stdout);
  return app.exec();
}
