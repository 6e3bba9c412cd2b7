// The trace and log files of one serial port, capped at their maximum sizes
// (what comes after the cap is not written: the beginning of a session is
// kept). The log's events go out to the file at once; the trace's transfers
// are buffered and go out when told (the end of a polling cycle), when the
// buffer fills, or when the file closes.
#include "platform/PortJournal.h"

#include "platform/LocalOffsetCache.h"

#include <QDateTime>

namespace acq {

namespace {

constexpr int kBytesPerTraceLine = 16;

}  // namespace

void PortJournal::setTracing(bool on, const Text& fileName, std::size_t maxSize) {
  setOn(trace_, on, fileName, maxSize);
}

void PortJournal::setLogging(bool on, const Text& fileName, std::size_t maxSize) {
  setOn(log_, on, fileName, maxSize);
}

void PortJournal::setOn(Capped& record, bool on, const Text& fileName, std::size_t maxSize) {
  const QString name = QString::fromStdString(fileName);
  if (on && record.file.isOpen() && record.file.fileName() == name) {
    record.maxSize = maxSize;
    return;
  }
  record.file.close();
  record.written = 0;
  record.full = false;
  record.maxSize = maxSize;
  if (!on || name.isEmpty()) return;
  record.file.setFileName(name);
  if (!record.file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    qWarning("Fichier %s impossible à créer : %s", qPrintable(name),
             qPrintable(record.file.errorString()));
}

void PortJournal::traceSent(const QByteArray& bytes) {
  if (tracing()) append(trace_, traceRecord("Envoi", bytes));
}

void PortJournal::traceReceived(const QByteArray& bytes) {
  if (tracing()) append(trace_, traceRecord("Réception", bytes));
}

void PortJournal::traceNote(const QString& note) {
  if (!tracing()) return;
  append(trace_, localWallClockNow().toString(QStringLiteral("HH:mm:ss.zzz ")).toUtf8() + note.toUtf8() + '\n');
}

void PortJournal::flush() {
  if (trace_.file.isOpen()) trace_.file.flush();
  if (log_.file.isOpen()) log_.file.flush();
}

void PortJournal::log(const QString& event) {
  if (!logging()) return;
  const QString line =
      localWallClockNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz ")) + event + '\n';
  append(log_, line.toUtf8());
  log_.file.flush();
}

QByteArray PortJournal::traceRecord(const char* direction, const QByteArray& bytes) {
  const QByteArray time = localWallClockNow().toString(QStringLiteral("HH:mm:ss.zzz")).toUtf8();
  QByteArray out = time + ' ' + direction + ' ' + QByteArray::number(bytes.size()) + '\n';
  for (qsizetype at = 0; at < bytes.size(); at += kBytesPerTraceLine) {
    const QByteArray chunk = bytes.mid(at, kBytesPerTraceLine);
    QByteArray hex = chunk.toHex(' ').toUpper();
    hex = hex.leftJustified(kBytesPerTraceLine * 3 - 1, ' ');
    QByteArray text;
    for (const char c : chunk) {
      const auto b = static_cast<unsigned char>(c);
      text += (b >= 32 && b < 127) ? c : '.';
    }
    out += "  " + hex + " | " + text + '\n';
  }
  return out;
}

void PortJournal::append(Capped& record, const QByteArray& text) {
  const auto size = static_cast<std::size_t>(text.size());
  if (record.full || record.written + size > record.maxSize) {
    record.full = true;
    return;
  }
  const qint64 done = record.file.write(text);
  if (done > 0) record.written += static_cast<std::size_t>(done);
}

}  // namespace acq
