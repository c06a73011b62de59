// The automatic-reconnection switch in the player's settings file: read as on
// when its number is above 0, left as it is when missing, and written without
// disturbing the other windows' lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/user_settings.h"
#include "hud/system_settings.h"
#include "testkit/test_roots.h"

namespace hud {
namespace {

// Each test makes its own TempRoots and calls ReadAutoReconnect and SaveAutoReconnect on
// roots.Files(), with the path taken from base::TUserSettings::PathOf(kId). A read is compared as
// an optional, so a switch with no value stays apart from one that is off. Saves are checked
// twice: on the raw bytes of the file, and by reading the switch back.
constexpr uint32_t kId = 4242;

TEST(SystemSettings, TheSwitchIsReadFromItsKey) {
  struct Case {
    const char* File;  // nullptr: no file
    std::optional<bool> On;
  };
  // An empty value counts as missing, but text that is no number counts as off: "AutoReConnect="
  // gives nullopt and "yes" gives false. The key is found in another letter case too, and 3 is on
  // just as 1 is.
  const Case cases[] = {
      {nullptr, std::nullopt},
      {"[System]\r\nmusicOn=1\r\n", std::nullopt},
      {"[System]\r\nAutoReConnect=\r\n", std::nullopt},
      {"[System]\r\nAutoReConnect=1\r\n", true},
      {"[System]\r\nautoreconnect=3\r\n", true},
      {"[System]\r\nAutoReConnect=0\r\n", false},
      {"[System]\r\nAutoReConnect=-1\r\n", false},
      {"[System]\r\nAutoReConnect=yes\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File ? c.File : "no file");
    testkit::TempRoots roots;
    if (c.File) roots.Write(base::TUserSettings::PathOf(kId), std::string(c.File));
    EXPECT_EQ(ReadAutoReconnect(roots.Files(), kId), c.On);
  }
}

TEST(SystemSettings, SavingKeepsTheOtherLinesAndReadsBack) {
  testkit::TempRoots roots;
  const std::string path = base::TUserSettings::PathOf(kId);
  roots.Write(path, std::string("[Talk]\r\nFormMode=2\r\n[System]\r\nAutoReConnect=0\r\nmusicOn=2\r\n"));
  ASSERT_TRUE(SaveAutoReconnect(roots.Files(), kId, true));
  const auto bytes = roots.Files().ReadAll(path);
  ASSERT_TRUE(bytes.has_value());
  // Only the digit behind AutoReConnect= may differ from what was written above; the section
  // order, the CRLF ends and the musicOn line after it come back byte for byte.
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()),
            "[Talk]\r\nFormMode=2\r\n[System]\r\nAutoReConnect=1\r\nmusicOn=2\r\n");
  EXPECT_EQ(ReadAutoReconnect(roots.Files(), kId), true);
  ASSERT_TRUE(SaveAutoReconnect(roots.Files(), kId, false));
  EXPECT_EQ(ReadAutoReconnect(roots.Files(), kId), false);
  EXPECT_FALSE(SaveAutoReconnect(roots.Files(), 0, true)) << "no character, no file";
}

TEST(SystemSettings, ANewFileHoldsTheSection) {
  testkit::TempRoots roots;
  ASSERT_TRUE(SaveAutoReconnect(roots.Files(), kId, true));
  const auto bytes = roots.Files().ReadAll(base::TUserSettings::PathOf(kId));
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "[System]\r\nAutoReConnect=1\r\n");
}

}  // namespace
}  // namespace hud
