#pragma once
// A data and a user folder of the fuzzing process, under the system's
// temporary folder, for readers that take their file through the program's
// file system. Removed when the process ends.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace fuzz {

class ScratchFiles {
 public:
  ScratchFiles()
      : root_(std::filesystem::temp_directory_path() / ("game-fuzz-" + std::to_string(::getpid()))),
        files_(root_ / "data", root_ / "user") {
    std::filesystem::create_directories(root_ / "data");
    std::filesystem::create_directories(root_ / "user");
  }
  ~ScratchFiles() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // `relative` uses '/' between folders; the file replaces any earlier one.
  void Write(const std::string& relative, const uint8_t* data, std::size_t size) {
    const std::filesystem::path path = root_ / "data" / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  void Remove(const std::string& relative) {
    std::error_code ec;
    std::filesystem::remove(root_ / "data" / relative, ec);
  }
  platform::FileSystem& Files() { return files_; }

 private:
  std::filesystem::path root_;
  platform::FileSystem files_;
};

inline ScratchFiles& Scratch() {
  static ScratchFiles scratch;
  return scratch;
}

}  // namespace fuzz
