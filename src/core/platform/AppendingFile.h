// A file kept open for appending records, such as the journal of a run: each
// append is one write to the system (nothing waits in a buffer of this
// program), with no open, seek or close around it. A failed write is taken
// back so that the file keeps whole records, and the file is closed, so the
// next append opens it again (after a disk was freed, or a folder created).
#pragma once

#include "platform/Outcome.h"
#include "platform/Text.h"

namespace acq {

class AppendingFile {
 public:
  AppendingFile() = default;
  ~AppendingFile() { close(); }
  AppendingFile(const AppendingFile&) = delete;
  AppendingFile& operator=(const AppendingFile&) = delete;

  // Appends `bytes` to the file at `path`, created if missing; a file open
  // under another path is closed first. On failure the message is that of
  // writeErrorMessage (FileIo.h) and nothing already in the file is lost.
  Outcome append(const Text& path, const ByteString& bytes);
  // Closes the file; the next append opens it again. Call it before the file
  // is replaced, renamed or removed.
  void close();
  bool isOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  Text path_;
};

}  // namespace acq
