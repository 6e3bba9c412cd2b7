// A temporary folder of one test, removed with everything in it at the end.
#pragma once

#include "platform/Text.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace acq {

class ScratchDir {
 public:
  explicit ScratchDir(const char* prefix = "acq") {
    path_ = std::filesystem::temp_directory_path() /
            (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  Text str() const { return path_.string(); }
  Text file(const Text& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
  static inline int counter_ = 0;
};

}  // namespace acq
