#pragma once
// The sample data a suite reads: the directory the test run made once
// (GAME_SAMPLE_DATA, only read), or else one of the process's own, removed at
// the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "sample_data.h"

namespace app_tests {

class SampleDir {
 public:
  explicit SampleDir(const std::string& name) {
    if (const char* shared = std::getenv("GAME_SAMPLE_DATA"); shared && *shared) {
      path_ = shared;
      return;
    }
    owned_ = std::filesystem::path(::testing::TempDir()) / (name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(owned_);
    path_ = owned_;
    mkdata::WriteSampleData(path_);
  }
  ~SampleDir() {
    if (!owned_.empty()) std::filesystem::remove_all(owned_);
  }
  SampleDir(const SampleDir&) = delete;
  SampleDir& operator=(const SampleDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_, owned_;
};

}  // namespace app_tests
