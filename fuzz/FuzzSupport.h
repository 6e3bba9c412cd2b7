// Small helpers shared by the fuzz harnesses: the input split into parts, a
// scratch file per process, and a check that stops the run with a message
// libFuzzer records with the input.
#pragma once

#include "platform/Text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace acq::fuzz {

inline std::string_view asView(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input cut at each NUL byte into at most `parts` pieces (the last one
// keeps its NULs); missing pieces are empty.
inline std::vector<ByteString> splitAtNul(std::string_view input, std::size_t parts) {
  std::vector<ByteString> result;
  while (result.size() + 1 < parts) {
    const std::size_t cut = input.find('\0');
    if (cut == std::string_view::npos) break;
    result.emplace_back(input.substr(0, cut));
    input.remove_prefix(cut + 1);
  }
  result.emplace_back(input);
  result.resize(parts);
  return result;
}

// A file of this process in the temporary folder, removed at exit.
class ScratchFile {
 public:
  explicit ScratchFile(const char* suffix) {
    const char* tmp = std::getenv("TMPDIR");
    path_ = Text(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/acquilab-fuzz-" +
            std::to_string(::getpid()) + suffix;
  }
  ~ScratchFile() { std::remove(path_.c_str()); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const Text& path() const { return path_; }
  // Writes `bytes` as the whole file; aborts when it cannot (the run is void).
  void write(std::string_view bytes) const {
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
      std::fprintf(stderr, "cannot write %s\n", path_.c_str());
      std::abort();
    }
  }

 private:
  Text path_;
};

// Stops the run when a property of the program does not hold.
inline void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
  }
}

}  // namespace acq::fuzz
