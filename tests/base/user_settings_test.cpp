#include "base/user_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files.h"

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
    files_.WriteAll("user\\save42.dat", std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }
  std::string Read() {
    const auto bytes = files_.ReadAll("user\\save42.dat");
    return bytes ? std::string(bytes->begin(), bytes->end()) : "";
  }

  std::filesystem::path root_ =
      std::filesystem::path(::testing::TempDir()) / ("settings_" + std::to_string(::getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
  platform::FileSystem files_{root_ / "data", root_ / "user"};
};

TEST_F(UserSettingsTest, ValuesAreFoundInTheirOwnSectionOnly) {
  Write("[System]\r\nsoundOn=1\r\nname=a=b\r\n[Talk]\r\nSoundOn=0\r\nnot a line\r\n");
  TUserSettings settings;
  ASSERT_TRUE(settings.Load(files_, 42));
  EXPECT_EQ(settings.Value("system", "SOUNDON"), "1");
  EXPECT_EQ(settings.Value("Talk", "soundOn"), "0");
  EXPECT_EQ(settings.Value("System", "name"), "a=b");
  EXPECT_EQ(settings.Value("Talk", "name"), std::nullopt);
  EXPECT_EQ(settings.Value("Other", "soundOn"), std::nullopt);
  EXPECT_TRUE(settings.Flag("System", "soundOn"));
  EXPECT_FALSE(settings.Flag("Talk", "soundOn"));
  EXPECT_FALSE(settings.Load(files_, 43));
  EXPECT_EQ(settings.Value("System", "soundOn"), std::nullopt);
}

// One owner's save keeps the other sections and the lines it does not know.
TEST_F(UserSettingsTest, SetValueReplacesOrAddsAndSaveKeepsTheRest) {
  Write("[System]\nsoundOn=1\n; note\n[Talk]\nsize=3\n");
  TUserSettings settings;
  ASSERT_TRUE(settings.Load(files_, 42));
  settings.SetValue("System", "soundOn", "0");
  settings.SetValue("System", "musicOn", "1");
  settings.SetValue("Developer", "DeveloperMode", "1");
  ASSERT_TRUE(settings.Save(files_, 42));
  EXPECT_EQ(Read(),
            "[System]\r\nsoundOn=0\r\n; note\r\nmusicOn=1\r\n[Talk]\r\nsize=3\r\n[Developer]\r\n"
            "DeveloperMode=1\r\n");
}

TEST_F(UserSettingsTest, DeveloperModeIsOffUnlessSetToANumberOtherThanZero) {
  EXPECT_FALSE(DeveloperMode(files_, 42));
  for (const auto& [text, on] : {std::pair{"[Developer]\nDeveloperMode=1\n", true},
                                 {"[Developer]\nDeveloperMode=0\n", false},
                                 {"[Developer]\nDeveloperMode=yes\n", false},
                                 {"[System]\nDeveloperMode=1\n", false}}) {
    SCOPED_TRACE(text);
    Write(text);
    EXPECT_EQ(DeveloperMode(files_, 42), on);
  }
}

}  // namespace
}  // namespace base
