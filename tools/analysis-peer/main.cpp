// analysis-peer: plays the analysis program on the link so that the program,
// its tests and a teacher without the analysis program can exercise transfers
// to it and orders from it. See peerUsage() for the command line.
#include "AnalysisPeer.h"
#include "PeerOptions.h"
#include "platform/TerminationSignals.h"

#include "platform/Cp1252.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

using namespace acq;

namespace {

constexpr int kUsageError = 3;

int fail(const Text& message) {
  std::fprintf(stderr, "analysis-peer : %s\n", message.c_str());
  return kUsageError;
}

// --send: the macro in Windows-1252, as the link carries it, once or
// --repeat times.
int sendMacro(const PeerOptions& options) {
  const ByteString macro = cp1252::encode(options.macro);
  if (cp1252::decode(macro) != options.macro) return fail("la macro contient un caractère hors Windows-1252");
  long accepted = 0, refused = 0, unreached = 0;
  for (long i = 0; i < options.repeat; ++i) {
    switch (linkExecute(options.service, "ServeurDDE", "", macro)) {
      case LinkResult::Accepted: ++accepted; break;
      case LinkResult::Refused: ++refused; break;
      case LinkResult::NoServer: ++unreached; break;
    }
  }
  if (options.repeat > 1)
    std::printf("OK %ld REFUSED %ld NOSERVER %ld\n", accepted, refused, unreached);
  else
    std::puts(accepted > 0 ? "OK" : refused > 0 ? "REFUSED" : "NOSERVER");
  return unreached > 0 ? 2 : refused > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  std::vector<Text> args;
  for (int i = 1; i < argc; ++i) args.push_back(QString::fromLocal8Bit(argv[i]).toStdString());
  PeerOptions options;
  if (const Outcome parsed = parsePeerOptions(args, options); !parsed) return fail(parsed.message + "\n" + peerUsage());
  if (options.help) {
    std::fputs(peerUsage().c_str(), stdout);
    return 0;
  }
  if (options.send) {
    QCoreApplication app(argc, argv);
    return sendMacro(options);
  }

  // Another program's clipboard is reached only through a real display.
  std::unique_ptr<QCoreApplication> app;
  AnalysisPeer::ClipboardReader readClipboard;
  if (options.noClipboard) {
    app = std::make_unique<QCoreApplication>(argc, argv);
  } else {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return fail("pas d'affichage X (DISPLAY) : utiliser --no-clipboard");
    qputenv("QT_QPA_PLATFORM", "xcb");
    app = std::make_unique<QGuiApplication>(argc, argv);
    readClipboard = [] { return QGuiApplication::clipboard()->text().toStdString(); };
  }

  AnalysisPeer peer(options, readClipboard);
  if (const Outcome listening = peer.listen(); !listening) {
    std::fprintf(stderr, "analysis-peer : %s\n", listening.message.c_str());
    return 2;
  }
  std::printf("%s\t%s\n", options.service.c_str(), peer.socketPath().c_str());
  std::fflush(stdout);
  TerminationSignals termination;
  return QCoreApplication::exec();
}
