// The journal's lock on QLockFile: the holder's process number is written in
// the lock file, and a lock whose process has ended is stale and taken over.
#include "platform/JournalLock.h"

#include "platform/SystemReason.h"

#include <QString>

#include <cerrno>

namespace acq {

JournalLock::JournalLock(const Text& journalPath)
    : lock_(std::make_unique<QLockFile>(QString::fromStdString(journalPath + ".lock"))) {
  lock_->setStaleLockTime(0);  // stale only when its process is gone, however old
  locked_ = lock_->tryLock(0);
  if (locked_) return;
  const Text debut = "Le journal " + journalPath + " ";
  if (lock_->error() == QLockFile::LockFailedError) {
    qint64 pid = 0;
    QString host, application;
    lock_->getLockInfo(&pid, &host, &application);
    message_ = debut + "est déjà utilisé par un autre programme (processus " + std::to_string(pid) + ")";
  } else {
    message_ = debut + "ne peut pas être verrouillé (" +
               systemReason(lock_->error() == QLockFile::PermissionError ? EACCES : 0) + ")";
  }
}

}  // namespace acq
