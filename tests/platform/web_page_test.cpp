/*
 * Checks which addresses OpenWebPage hands to a program and that it returns the starter's failure.
 * A fake starter records the arguments instead of launching anything; it is process-wide, so each
 * test resets it at the end.
 */
#include "platform/web_page.h"

#include <gtest/gtest.h>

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
    const char* url;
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
  };
  for (const auto& c : cases) {
    // Emptied for each case, so a refused address must leave it empty and an accepted one must
    // start exactly one program.
    started.clear();
    EXPECT_EQ(platform::OpenWebPage(c.url), c.opened) << c.url;
    if (c.opened) {
      // One address, one argument: shell characters reach no shell.
      ASSERT_EQ(started.size(), 1u) << c.url;
      // The address must arrive unchanged: the upper-case HTTP is accepted but not rewritten.
      EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", c.url}));
    } else {
      EXPECT_TRUE(started.empty()) << c.url;
    }
  }
  platform::SetProgramStarter({});
}

TEST(WebPage, AStarterThatFailsIsReported) {
  platform::SetProgramStarter([](const std::vector<std::string>&) { return false; });
  EXPECT_FALSE(platform::OpenWebPage("https://example.org"));
  platform::SetProgramStarter({});
}

}  // namespace
