#pragma once
// Fixtures for tests that read or write files or the log: a fresh pair of
// program roots per test, and the log lines written while a test runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"
#include "platform/system/log.h"

namespace testkit {

// The process id keeps two test runs at once (two build folders) apart.
class TempRoots {
 public:
  TempRoots() {
    static std::atomic<int> serial{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    base_ = std::filesystem::path(::testing::TempDir()) /
            (std::string("roots_") + info->test_suite_name() + "_" + info->name() + "_" + std::to_string(::getpid()) +
             "_" + std::to_string(serial++));
    std::filesystem::remove_all(base_);
    std::filesystem::create_directories(base_ / "data");
    std::filesystem::create_directories(base_ / "user");
    files_ = std::make_unique<platform::FileSystem>(base_ / "data", base_ / "user");
  }
  ~TempRoots() {
    std::error_code ec;
    std::filesystem::remove_all(base_, ec);
  }

  platform::FileSystem& Files() { return *files_; }

  void Write(std::string_view path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(files_->WriteAll(path, bytes)) << path;
  }
  void Write(std::string_view path, std::string_view text) {
    Write(path, std::vector<uint8_t>(text.begin(), text.end()));
  }

 private:
  std::filesystem::path base_;
  std::unique_ptr<platform::FileSystem> files_;
};

// Log lines as the sink sees them: Big5 text shown as UTF-8.
class LogCapture {
 public:
  LogCapture() {
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) { lines_.push_back(line); });
  }
  ~LogCapture() { platform::SetLogSink({}); }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace testkit
