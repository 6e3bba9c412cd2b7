// The log that analysis-peer keeps of the macros it receives, read back by the
// tests: per macro, its verdict, its bytes and the clipboard text it saw.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

struct PeerLogRecord {
  QByteArray verdict;  // "OK" or "REFUSED"
  QByteArray macro;
  std::optional<QByteArray> clipboard;  // UTF-8; none when the peer has no clipboard
};

// The records of the log at `path`; empty when it is missing or malformed.
std::vector<PeerLogRecord> readPeerLog(const QString& path);
