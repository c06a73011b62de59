/*
 * Checks which addresses and files are handed to the desktop's opener, with a replacement starter
 * that launches nothing. Two tests record the argument lists and compare them along with the
 * returned bool; the third makes the starter itself fail. Some starters hold references to a
 * test's locals, so each test installs an empty one again before it ends.
 */
#include "platform/network/web_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(WebPage, OnlyPlainHttpAndHttpsAddressesAreOpened) {
  std::vector<std::vector<std::string>> started;
  platform::SetProgramStarter([&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  const struct {
    std::string url;
    bool opened;
  } cases[] = {
      {"https://example.org/apply?a=1&b=2", true},
      {"HTTP://example.org", true},
      {"http://", false},
      {"ftp://example.org", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--new-window", false},
      {"", false},
      {"https:///path", false},
      {"http://?q=1", false},
      {"https://example.org/" + std::string(platform::kMaxWebAddress - 20, 'a'), true},
      {"https://example.org/" + std::string(platform::kMaxWebAddress - 19, 'a'), false},
  };
  for (const auto& c : cases) {
    started.clear();
    EXPECT_EQ(platform::OpenWebPage(c.url), c.opened) << c.url;
    if (c.opened) {
      // One address, one argument: shell characters reach no shell.
      ASSERT_EQ(started.size(), 1u) << c.url;
      EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", c.url}));
    } else {
      EXPECT_TRUE(started.empty()) << c.url;
    }
  }
  platform::SetProgramStarter({});
}

TEST(WebPage, AStarterThatFailsIsReported) {
  // The address is an acceptable one, so the false below has to come from the starter.
  platform::SetProgramStarter([](const std::vector<std::string>&) { return false; });
  EXPECT_FALSE(platform::OpenWebPage("https://example.org"));
  platform::SetProgramStarter({});
}

TEST(WebPage, LocalFilesAreOpenedOnlyWhenTheyExistByTheirAbsolutePath) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / "local_file_test";
  fs::create_directories(dir);
  const fs::path video = dir / "Opening.avi";
  { std::ofstream(video) << "x"; }
  std::vector<std::vector<std::string>> started;
  platform::SetProgramStarter([&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  EXPECT_TRUE(platform::OpenLocalFile(video));
  EXPECT_FALSE(platform::OpenLocalFile(dir / "missing.avi"));
  EXPECT_FALSE(platform::OpenLocalFile(dir));                     // a folder
  EXPECT_FALSE(platform::OpenLocalFile("relative/Opening.avi"));  // not resolved by the caller
  // The three refused calls must not have reached the starter, which leaves the one entry for the
  // video.
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", video.string()}));
  platform::SetProgramStarter({});
  fs::remove_all(dir);
}

}  // namespace
