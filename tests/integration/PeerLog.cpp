// Reading analysis-peer's log: "MACRO <verdict> <n>\n" + n bytes + "\n", then
// "CLIPBOARD <n>\n" + n bytes + "\n" or "CLIPBOARD -\n", per macro.
#include "PeerLog.h"

#include <QFile>
#include <QList>

std::vector<PeerLogRecord> readPeerLog(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray log = file.readAll();
  std::vector<PeerLogRecord> records;
  qsizetype at = 0;
  // Returns the words of the next newline-ended line and moves `at` past its newline. With no
  // newline left it returns an empty list, which fails the size checks below, so a log cut off
  // mid-line is refused as a whole.
  const auto line = [&] {
    const qsizetype end = log.indexOf('\n', at);
    if (end < 0) return QList<QByteArray>();
    const QList<QByteArray> words = log.mid(at, end - at).split(' ');
    at = end + 1;
    return words;
  };
  // Takes `size` bytes from `at`, then also steps over the single newline byte that the format
  // puts after them.
  const auto counted = [&](qsizetype size) {
    const QByteArray bytes = log.mid(at, size);
    at += size + 1;
    return bytes;
  };
  while (at < log.size()) {
    PeerLogRecord record;
    const QList<QByteArray> macro = line();
    // One malformed record empties the whole result, not only the records from that point on.
    if (macro.size() != 3 || macro[0] != "MACRO") return {};
    record.verdict = macro[1];
    record.macro = counted(macro[2].toLongLong());
    const QList<QByteArray> clipboard = line();
    if (clipboard.size() != 2 || clipboard[0] != "CLIPBOARD") return {};
    // "-" leaves `clipboard` unset, which is how a peer without a clipboard differs from one with
    // empty clipboard text.
    if (clipboard[1] != "-") record.clipboard = counted(clipboard[1].toLongLong());
    records.push_back(record);
  }
  return records;
}
