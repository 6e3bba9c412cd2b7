// Checked file I/O with the standard library: every write, the flush and the
// close are checked, since a full disk often reports only at flush or close.
#include "platform/FileIo.h"
#include "platform/Translate.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace acq {

namespace {

Outcome writeError(const Text& path) { return Outcome::failure(coreArg(coreTr("FileIo", "Erreur d'écriture de %1"), {path})); }

// Writes, flushes and closes; true when all three went well.
bool writeAndClose(std::FILE* f, const ByteString& bytes) {
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fflush(f) != 0) ok = false;
  if (std::ferror(f)) ok = false;
  if (std::fclose(f) != 0) ok = false;
  return ok;
}

}  // namespace

std::optional<ByteString> readFileBytes(const Text& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return std::nullopt;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  ByteString out;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;
  return out;
}

Outcome writeFileBytes(const Text& path, const ByteString& bytes) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (fs::exists(st) && !fs::is_regular_file(st)) {
    // A device or a pipe cannot be replaced: write it in place.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || !writeAndClose(f, bytes)) return writeError(path);
    return Outcome::success();
  }
  const Text tmp = path + ".tmp~";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return writeError(path);
  if (!writeAndClose(f, bytes)) {
    fs::remove(tmp, ec);
    return writeError(path);
  }
  if (fs::exists(st)) fs::permissions(tmp, st.permissions(), ec);
  fs::rename(tmp, path, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return writeError(path);
  }
  return Outcome::success();
}

Outcome appendFileBytes(const Text& path, const ByteString& bytes) {
  std::error_code ec;
  const bool regular = fs::is_regular_file(path, ec);
  const std::uintmax_t before = regular ? fs::file_size(path, ec) : 0;
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return writeError(path);
  if (!writeAndClose(f, bytes)) {
    // Take back a partial record so the file keeps only whole lines.
    std::error_code ec2;
    if (fs::is_regular_file(path, ec2)) fs::resize_file(path, before, ec2);
    return writeError(path);
  }
  return Outcome::success();
}

bool fileExists(const Text& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace acq
