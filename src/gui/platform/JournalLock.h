// The lock a program holds on the journal it writes, so that two programs
// (two windows, a window and a command-line run given the same journal)
// never mix their points in one file. A lock left by a program that is no
// longer running is taken over.
#pragma once

#include "platform/Text.h"

#include <QLockFile>

#include <memory>

namespace acq {

class JournalLock {
 public:
  // Tries to lock `journalPath` (through the file journalPath + ".lock").
  explicit JournalLock(const Text& journalPath);

  bool locked() const { return locked_; }
  // Why the lock was not had, in French, naming the journal and the program
  // that holds it: "Le journal ... est déjà utilisé par un autre programme
  // (processus 1234) : ...". Empty when locked.
  const Text& message() const { return message_; }

 private:
  std::unique_ptr<QLockFile> lock_;
  bool locked_ = false;
  Text message_;
};

}  // namespace acq
