// The two kinds of strings of the program: bytes exchanged with instruments
// (one byte per character, as sent on the wire) and Unicode text shown to the
// user or stored in files (UTF-8 in memory). Files on disk are Windows-1252;
// Cp1252 converts at the edge.
#pragma once

#include <string>

namespace acq {

// Raw 8-bit bytes to or from an instrument: requests, replies, markers.
using ByteString = std::string;

// Unicode text, UTF-8 encoded: names, units, messages, INI contents.
using Text = std::string;

}  // namespace acq
