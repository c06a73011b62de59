#include "base/user_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files/files.h"

namespace base {
namespace {

class UserSettingsTest : public ::testing::Test {
 protected:
  UserSettingsTest() {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "data");
    std::filesystem::create_directories(root_ / "user");
  }
  ~UserSettingsTest() override { std::filesystem::remove_all(root_); }
  void Write(const std::string& text) {
    files_.WriteAll(TUserSettings::PathOf(42), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }
  std::string Read() {
    const auto bytes = files_.ReadAll(TUserSettings::PathOf(42));
    return bytes ? std::string(bytes->begin(), bytes->end()) : "";
  }

  std::filesystem::path root_ =
      std::filesystem::path(::testing::TempDir()) / ("settings_" + std::to_string(::getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
  platform::FileSystem files_{root_ / "data", root_ / "user"};
};

// Markers scope nothing: the first line of a name anywhere holds its value.
TEST_F(UserSettingsTest, TheFirstLineOfANameHoldsItsValueWhateverItsMarker) {
  Write("[System]\r\nsoundOn=1\r\nname=a=b\r\n[Talk]\r\nSoundOn=0\r\nnot a line\r\nonly=2\r\n");
  TUserSettings settings;
  ASSERT_TRUE(settings.Load(files_, 42));
  EXPECT_EQ(settings.Value("system", "SOUNDON"), "1");
  EXPECT_EQ(settings.Value("Talk", "soundOn"), "1");
  EXPECT_EQ(settings.Value("System", "name"), "a=b");
  EXPECT_EQ(settings.Value("only"), "2");
  EXPECT_EQ(settings.Value("Other", "missing"), std::nullopt);
  EXPECT_TRUE(settings.HasMarker("TALK"));
  EXPECT_FALSE(settings.HasMarker("Other"));
  EXPECT_TRUE(settings.Flag("System", "soundOn"));
  EXPECT_FALSE(settings.Load(files_, 43));
  EXPECT_EQ(settings.Value("System", "soundOn"), std::nullopt);
}

// The file is named after the id combined with the mask, so only its low byte changes.
TEST_F(UserSettingsTest, TheFileNameCombinesTheIdWithTheMask) {
  EXPECT_EQ(TUserSettings::PathOf(42), "user\\save22.dat");
  EXPECT_EQ(TUserSettings::PathOf(4'500'005), "user\\save4499993.dat");
  EXPECT_EQ(TUserSettings::PathOf(0x3C), "user\\save0.dat");
}

// One owner's save keeps the other owners' lines where they are; a set name
// replaces its first line in place, a new one goes to the end after the
// owner's marker. LF and CR alone end lines as CR LF does.
TEST_F(UserSettingsTest, SetValueReplacesOrAppendsAndSaveKeepsTheRest) {
  for (const char* ending : {"\n", "\r", "\r\n"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(ending)));
    std::string text;
    for (const char* line : {"[System]", "soundOn=1", "; note", "[Talk]", "size=3"}) text += std::string(line) + ending;
    Write(text);
    TUserSettings settings;
    ASSERT_TRUE(settings.Load(files_, 42));
    settings.SetValue("System", "soundOn", "0");
    settings.SetValue("System", "musicOn", "1");
    settings.SetValue("Developer", "DeveloperMode", "1");
    ASSERT_TRUE(settings.Save(files_, 42));
    EXPECT_EQ(Read(),
              "[System]\r\nsoundOn=0\r\n; note\r\n[Talk]\r\nsize=3\r\nmusicOn=1\r\n[Developer]\r\n"
              "DeveloperMode=1\r\n");
  }
}

TEST_F(UserSettingsTest, DeveloperModeIsOffUnlessSetToANumberOtherThanZero) {
  EXPECT_FALSE(DeveloperMode(files_, 42));
  for (const auto& [text, on] : {std::pair{"[Developer]\nDeveloperMode=1\n", true},
                                 {"[Developer]\nDeveloperMode=0\n", false},
                                 {"[Developer]\nDeveloperMode=yes\n", false},
                                 {"[System]\nDeveloperMode=1\n", true}}) {
    SCOPED_TRACE(text);
    Write(text);
    EXPECT_EQ(DeveloperMode(files_, 42), on);
  }
}

}  // namespace
}  // namespace base
