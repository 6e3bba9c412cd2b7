// instrument-sim: plays laboratory instruments of the catalogue on
// pseudo-terminals, so that the program, its tests and a teacher without the
// instruments can run acquisitions. See simUsage() for the command line.
#include "PtyInstrument.h"
#include "ReplayFile.h"
#include "SimCatalogue.h"
#include "SimOptions.h"
#include "TerminationSignals.h"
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

// The instrument of one --device, started, with its link made.
Outcome startInstrument(const SimOptions& options, const DeviceSetup& setup,
                        std::unique_ptr<PtyInstrument>& instrument) {
  Text error;
  std::unique_ptr<Tappareil> device = findDevice(options.iniFiles, setup.name, error);
  if (!device) return Outcome::failure(error);
  if (device->isSysam || device->isOrigalys)
    return Outcome::failure("« " + setup.name + " » n'est pas un appareil à liaison série");
  ValueSource values = ValueSource::constant((device->ValMini + device->ValMaxi) / 2);
  if (!setup.values.empty()) {
    if (const Outcome parsed = ValueSource::parse(setup.values, values); !parsed) return parsed;
  }
  values.seed(options.seed);
  std::vector<ByteString> replies;
  if (!setup.replayFile.empty()) {
    if (const Outcome read = readReplayFile(setup.replayFile, replies); !read) return read;
  }
  instrument = std::make_unique<PtyInstrument>(std::move(device), std::move(values), std::move(replies),
                                               setup.periodMs);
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
  std::vector<std::unique_ptr<PtyInstrument>> instruments;
  for (const DeviceSetup& setup : options.devices) {
    std::unique_ptr<PtyInstrument> instrument;
    const Outcome started = startInstrument(options, setup, instrument);
    if (!started) return fail(started.message);
    std::printf("COM%d\t%s\n", setup.label, instrument->slavePath().c_str());
    instruments.push_back(std::move(instrument));
  }
  std::fflush(stdout);
  return app.exec();
}
