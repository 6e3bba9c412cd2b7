// Checked file I/O with the standard library: every write, the flush and the
// close are checked, since a full disk often reports only at flush or close.
#include "platform/FileIo.h"
#include "platform/Translate.h"

#include "platform/SystemReason.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace acq {

namespace {

Outcome writeError(const Text& path, int errnum) { return Outcome::failure(writeErrorMessage(path, errnum)); }

// Writes, flushes and closes; 0 when all three went well, else the error
// number of the first step that failed.
int writeAndClose(std::FILE* f, const ByteString& bytes) {
  int erreur = 0;
  auto note = [&erreur] {
    if (erreur == 0) erreur = errno != 0 ? errno : EIO;
  };
  errno = 0;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) note();
  if (std::fflush(f) != 0) note();
  if (std::ferror(f)) note();
  if (std::fclose(f) != 0) note();
  return erreur;
}

// The error number of a failed fopen (never 0).
int openError() { return errno != 0 ? errno : EIO; }

}  // namespace

Text writeErrorMessage(const Text& path, int errnum) {
  return coreArg(coreTr("FileIo", "Erreur d'écriture de %1 (%2)"), {path, systemReason(errnum)});
}

std::optional<ByteString> readFileBytes(const Text& path, Text* reason) {
  auto echec = [reason](int errnum) -> std::optional<ByteString> {
    if (reason != nullptr) *reason = systemReason(errnum);
    return std::nullopt;
  };
  std::error_code ec;
  if (fs::is_directory(path, ec)) return echec(EISDIR);
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return echec(openError());
  ByteString out;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  const int erreur = std::ferror(f) != 0 ? (errno != 0 ? errno : EIO) : 0;
  std::fclose(f);
  if (erreur != 0) return echec(erreur);
  return out;
}

Outcome writeFileBytes(const Text& path, const ByteString& bytes) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (fs::exists(st) && !fs::is_regular_file(st)) {
    // A device or a pipe cannot be replaced: write it in place.
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return writeError(path, openError());
    if (const int erreur = writeAndClose(f, bytes)) return writeError(path, erreur);
    return Outcome::success();
  }
  const Text tmp = path + ".tmp~";
  errno = 0;
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return writeError(path, openError());
  if (const int erreur = writeAndClose(f, bytes)) {
    fs::remove(tmp, ec);
    return writeError(path, erreur);
  }
  if (fs::exists(st)) fs::permissions(tmp, st.permissions(), ec);
  fs::rename(tmp, path, ec);
  if (ec) {
    const int erreur = ec.value();
    fs::remove(tmp, ec);
    return writeError(path, erreur);
  }
  return Outcome::success();
}

Outcome appendFileBytes(const Text& path, const ByteString& bytes) {
  std::error_code ec;
  const bool regular = fs::is_regular_file(path, ec);
  const std::uintmax_t before = regular ? fs::file_size(path, ec) : 0;
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return writeError(path, openError());
  if (const int erreur = writeAndClose(f, bytes)) {
    // Take back a partial record so the file keeps only whole lines.
    std::error_code ec2;
    if (fs::is_regular_file(path, ec2)) fs::resize_file(path, before, ec2);
    return writeError(path, erreur);
  }
  return Outcome::success();
}

bool fileExists(const Text& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace acq
