// Whole-file reads and checked writes. A write goes to a temporary file beside
// the target, is flushed and synced, and only then replaces the target, so a
// full disk or a failed write never leaves a truncated file behind as if saved.
#pragma once

#include "platform/Outcome.h"
#include "platform/Text.h"

#include <optional>

namespace acq {

// The file's bytes, or nothing when it cannot be opened or read; `reason`,
// when given, then receives the system's reason (SystemReason.h).
std::optional<ByteString> readFileBytes(const Text& path, Text* reason = nullptr);

// Replaces the file's content with `bytes`. On failure the previous content is
// kept and the message is "Erreur d'écriture de " + path + " (" + the
// system's reason + ")", e.g. "(disque plein)".
Outcome writeFileBytes(const Text& path, const ByteString& bytes);

// Appends `bytes` to the file (created if missing); flushes and checks the write.
// On failure nothing already in the file is lost; the message is as above.
Outcome appendFileBytes(const Text& path, const ByteString& bytes);

// The message of a failed write of `path` for the error number `errnum`.
Text writeErrorMessage(const Text& path, int errnum);

bool fileExists(const Text& path);

}  // namespace acq
