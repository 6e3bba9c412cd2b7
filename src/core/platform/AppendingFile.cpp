// Appending with write(2) on a descriptor kept open, and taking back a record
// the system took only in part.
#include "platform/AppendingFile.h"

#include "platform/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace acq {

Outcome AppendingFile::append(const Text& path, const ByteString& bytes) {
  if (fd_ >= 0 && path != path_) close();
  if (fd_ < 0) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ < 0) return Outcome::failure(writeErrorMessage(path, errno != 0 ? errno : EIO));
    path_ = path;
  }
  std::size_t written = 0;
  int erreur = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      erreur = n < 0 && errno != 0 ? errno : EIO;
      break;
    }
  }
  if (erreur == 0) return Outcome::success();
  // The part of the record that went in is taken back.
  struct stat st {};
  if (written > 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::size_t>(st.st_size) >= written)
    (void)::ftruncate(fd_, st.st_size - static_cast<off_t>(written));
  close();
  return Outcome::failure(writeErrorMessage(path, erreur));
}

void AppendingFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
}

}  // namespace acq
