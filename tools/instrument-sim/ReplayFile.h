// Captured replies that a simulated instrument plays back in turn: a file in
// the escape notation of the device files holds one reply per line ("pH
// 7.02|CR||LF|", the file's own line ends left out); any other file is raw
// bytes, the whole file being one reply.
#pragma once

#include "platform/Outcome.h"
#include "platform/Text.h"

#include <vector>

namespace acq {

// The replies of a file's content. Escape notation is recognised by a control
// byte name between bars ("|CR|") and no raw control byte other than line ends.
std::vector<ByteString> parseReplayContent(const ByteString& content);

// Reads `path`; fails when the file cannot be read or holds no reply.
Outcome readReplayFile(const Text& path, std::vector<ByteString>& replies);

}  // namespace acq
