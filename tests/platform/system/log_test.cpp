/*
 * Checks how log lines are escaped, where they go and how the log file behaves when it fills up or
 * cannot be written. The sink and the file are process-wide settings, so each test that sets one
 * resets it with an empty value before it ends. The file tests work in a fresh temporary folder
 * and read back the files or the captured stderr.
 */
#include "platform/system/log.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(Log, EscapesWhatIsNotPrintable) {
  struct Case {
    std::string in, want;
  };
  // The NUL case passes its length, since a string built from the bare literal would end at the
  // NUL. Valid Big5 pairs come out as UTF-8, so the 0x5C in A5 5C counts as half of a character,
  // not as a backslash.
  const Case cases[] = {
      {"plain text", "plain text"},
      {"a\x01z", "a\\x01z"},
      {"line\nnext\r", "line\\x0Anext\\x0D"},
      {"tab\there", "tab\\x09here"},
      {std::string("nul\0z", 5), "nul\\x00z"},
      {"\x7F\xFF\x80", "\\x7F\\xFF\\x80"},
      {"\xA4\xA4\xA5\x5C", "中功"},  // Big5, the second with a backslash trail byte
      {"ab\xA4", "ab\\xA4"},         // a lead byte with nothing after it
      {"\xA4\x01", "\\xA4\\x01"},    // a lead byte whose trail is no trail
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeLogText(c.in), c.want) << c.in;
}

TEST(Log, SinkGetsEscapedLinesWithLevel) {
  std::vector<std::pair<LogLevel, std::string>> got;
  SetLogSink([&](LogLevel level, const std::string& line) { got.emplace_back(level, line); });
  LogWarning("bad\nname");
  LogError("x");
  // The sink holds got by reference, so it must be gone before got is; the line logged next must
  // not raise the count of two.
  SetLogSink({});
  LogInfo("not seen");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], std::make_pair(LogLevel::Warning, std::string("bad\\x0Aname")));
  EXPECT_EQ(got[1], std::make_pair(LogLevel::Error, std::string("x")));
}

TEST(Log, FileStaysWithinItsBound) {
  char dir[] = "/tmp/log_test.XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  const fs::path file = fs::path(dir) / "game.log";
  const fs::path old = fs::path(dir) / "game.log.1";
  ASSERT_TRUE(SetLogFile(file, 300));
  // Even without any prefix these lines come to 790 bytes, more than both files may hold together,
  // so old lines have to be dropped.
  for (int i = 0; i < 100; ++i) LogInfo("line " + std::to_string(i));
  LogInfo(std::string(1000, 'x'));  // longer than the whole bound
  LogInfo("last line");
  SetLogFile({});

  EXPECT_LE(fs::file_size(file), 300u);
  // file_size throws when the file is missing, so this also requires that the .1 file was made.
  EXPECT_LE(fs::file_size(old), 300u);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::ifstream in(file);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(content.find(" I last line\n"), std::string::npos) << content;
  fs::remove_all(dir);
}

// A log file that cannot be opened (an unwritable folder) or that stops
// taking lines (a full disk) is said once on stderr, and the lines go on
// there.
TEST(Log, AFileThatCannotBeWrittenIsSaidOnceAndItsLinesGoToStderr) {
  char dir[] = "/tmp/log_test.XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  const fs::path unwritable = fs::path(dir) / "no such folder" / "game.log";
  struct Case {
    const char* name;
    fs::path file;
    bool opens;
    const char* said;
  };
  const Case cases[] = {
      {"a folder that does not exist", unwritable, false, "the log cannot be written to"},
      {"a full disk", "/dev/full", true, "the log stopped being written to"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::testing::internal::CaptureStderr();
    // Capturing has to start before this call, as a missing folder already fails on opening, while
    // /dev/full opens and refuses only the writes.
    EXPECT_EQ(SetLogFile(c.file), c.opens);
    LogInfo("first line");
    LogInfo("second line");
    EXPECT_FALSE(LogFileWritten());
    const std::string err = ::testing::internal::GetCapturedStderr();
    SetLogFile({});
    const size_t said = err.find(c.said);
    ASSERT_NE(said, std::string::npos) << err;
    EXPECT_EQ(err.find(c.said, said + 1), std::string::npos) << "said once: " << err;
    EXPECT_NE(err.find(c.file.string()), std::string::npos) << err;
    EXPECT_NE(err.find(" I second line\n"), std::string::npos) << err;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace platform
