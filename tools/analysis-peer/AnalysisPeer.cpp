// Serving the analysis program's topic and writing the record of each macro.
#include "AnalysisPeer.h"

#include <QFile>
#include <QTimer>

#include <cstdio>
#include <utility>

namespace acq {

namespace {

const Text kTopic = "ServeurDDE";

QByteArray counted(const QByteArray& tag, const QByteArray& bytes) {
  return tag + ' ' + QByteArray::number(bytes.size()) + '\n' + bytes + '\n';
}

}  // namespace

AnalysisPeer::AnalysisPeer(PeerOptions options, ClipboardReader readClipboard)
    : options_(std::move(options)), readClipboard_(std::move(readClipboard)) {}

Outcome AnalysisPeer::listen() {
  const auto onMacro = [this](const Text& topic, const Text&, const ByteString& macro) {
    const bool accepted = decide(topic, macro);
    // The sender waits for the answer and holds the clipboard: read it once
    // the answer is out.
    QTimer::singleShot(0, [this, macro, accepted] { record(macro, accepted); });
    return accepted;
  };
  if (!server_.listen(options_.service, onMacro))
    return Outcome::failure("le service « " + options_.service + " » est déjà servi ou inaccessible");
  return Outcome::success();
}

Text AnalysisPeer::socketPath() const { return linkSocketPath(options_.service); }

bool AnalysisPeer::decide(const Text& topic, const ByteString& macro) const {
  if (topic != kTopic || options_.refuseAll) return false;
  return peerKnownMacros().count(macro) == 1 && options_.refused.count(macro) == 0;
}

void AnalysisPeer::record(const ByteString& macro, bool accepted) {
  if (options_.logFile.empty()) return;
  const QByteArray verdict = accepted ? "OK" : "REFUSED";
  QByteArray entry = counted("MACRO " + verdict, QByteArray::fromStdString(macro));
  const std::optional<Text> clipboard = readClipboard_ ? readClipboard_() : std::nullopt;
  entry += clipboard ? counted("CLIPBOARD", QByteArray::fromStdString(*clipboard)) : QByteArray("CLIPBOARD -\n");
  QFile log(QString::fromStdString(options_.logFile));
  const bool written = log.open(QIODevice::WriteOnly | QIODevice::Append) && log.write(entry) == entry.size() &&
                       log.flush();
  log.close();
  if (!written || log.error() != QFileDevice::NoError)
    std::fprintf(stderr, "analysis-peer : écriture impossible dans %s\n", options_.logFile.c_str());
}

}  // namespace acq
