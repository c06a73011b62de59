#pragma once
// Shared by the table tests: a fresh data directory per test, table files
// written into it, and the message boxes a load shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/big5_text.h"
#include "platform/files/files.h"
#include "seams/shell.h"
#include "testkit/big5.h"
#include "testkit/test_roots.h"

namespace gamedb_test {

// Fresh program roots per test; table files go into the read-only data root.
class DataDir {
 public:
  const platform::FileSystem& Files() { return roots_.Files(); }

  // Relative is a path under the data root, '/'-separated ("Data/Item.Dat").
  void Write(std::string_view relative, const std::vector<uint8_t>& bytes) {
    const auto path = roots_.Files().DataRoot() / std::filesystem::path(relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << relative;
  }
  void Write(std::string_view relative, std::string_view text) {
    Write(relative, std::vector<uint8_t>(text.begin(), text.end()));
  }

 private:
  testkit::TempRoots roots_;
};

// Records every message box shown while it is installed, as Big5 bytes.
class MessageRecorder final : public seams::MessageBox {
 public:
  MessageRecorder() { base::SetService<seams::MessageBox>(this); }
  ~MessageRecorder() override { base::SetService<seams::MessageBox>(nullptr); }
  void ShowMessage(std::string_view Text) override { messages_.emplace_back(Text); }
  const std::vector<std::string>& Messages() const { return messages_; }
  void Clear() { messages_.clear(); }

 private:
  std::vector<std::string> messages_;
};

// The Big5 form of a UTF-8 text, for comparing with what was shown.
using testkit::B5;

}  // namespace gamedb_test
