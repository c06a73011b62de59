// The system window's keys in the player's settings file: every key read or
// the defaults, the other owners' lines kept on writing, and the deleted
// character's file removed.
#include "hud/system/system_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/user_settings.h"
#include "testkit/settings_file_writer.h"
#include "testkit/test_roots.h"

namespace hud {
namespace {

// Checks reading, writing and deleting of the settings file directly on a temporary file tree,
// with no window involved. Each test builds a file text from the standard lines, changes single
// lines with With, and reads it into values that start from Odd, so that a value replaced,
// defaulted or left alone can be told apart. Writing is checked in both directions: the text is
// compared whole, and it is read back into a fresh object.
constexpr uint32_t kId = 4242;

std::string Read(testkit::TempRoots& roots, uint32_t id = kId) {
  const auto bytes = roots.Files().ReadAll(base::TUserSettings::PathOf(id));
  return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

// Values no file or default gives, so a test sees which were replaced.
TSystemValues Odd() {
  TSystemValues v;
  v.Switches[7] = v.Switches[8] = v.Switches[9] = 2;
  // Entries 1 and 2 are the volumes and 3 to 8 the colours. Entry 8 has no key in the file, so its
  // 3 must survive a read.
  v.Sliders = {0, 3, 7, 2, 2, 2, 2, 2, 3};
  v.HumInfo.fill(0);
  v.BattleSwitch = 0;
  v.AutoReconnect = v.SaveChatMessage = true;
  return v;
}

// Works on its own copy, so calls can be nested and the caller's lines stay whole. A null value
// removes the line, an empty one leaves "name=". A name that is not there changes nothing, without
// any sign of it.
std::vector<std::string> With(std::vector<std::string> lines, const std::string& name, const char* value) {
  for (auto it = lines.begin(); it != lines.end(); ++it)
    if (*it == name || it->rfind(name + "=", 0) == 0) {
      if (value) {
        *it = name + "=" + value;
      } else {
        lines.erase(it);
      }
      // Ends the search at the first match, and is also needed because erase makes the iterator
      // invalid.
      break;
    }
  return lines;
}

TEST(SystemSettings, AFileIsReadWholeOrTheDefaultsApply) {
  const std::vector<std::string> full = testkit::SystemSettingsLines(kId);
  struct Case {
    const char* Name;
    std::string File;  // empty: no file
    bool Read;
    uint8_t Music, HumInfo5, HumInfo9, Colour3, Battle;
  };
  // HumInfo9 shows how far a failed read got, as Odd sets it to 0 and the file to 1. A bad volume
  // stops the read before it, leaving 0; a bad colour or battle switch comes later, leaving 1.
  // Names match in either case and the first line wins: MUSICON=2 ahead of musicOn=1 gives 2. A
  // trailing space makes "1 " no number.
  const Case cases[] = {
      {"no file", "", false, 1, 1, 0, 6, 0},
      {"whole", testkit::SettingsFileText(With(full, "musicOn", "2")), true, 2, 1, 1, 6, 1},
      {"LF only", testkit::SettingsFileText(With(full, "musicOn", "2"), "\n"), true, 2, 1, 1, 6, 1},
      {"CR only", testkit::SettingsFileText(With(full, "musicOn", "2"), "\r"), true, 2, 1, 1, 6, 1},
      {"foreign User", testkit::SettingsFileText(With(full, "User", "4243")), false, 1, 1, 0, 6, 0},
      {"no User", testkit::SettingsFileText(With(full, "User", nullptr)), false, 1, 1, 0, 6, 0},
      {"no marker", testkit::SettingsFileText(With(full, "[System]", nullptr)), false, 1, 1, 0, 6, 0},
      // HumInfo9 was read before ChannelColor3 went missing and stays.
      {"ChannelColor3 missing", testkit::SettingsFileText(With(With(full, "ChannelColor3", nullptr), "HumInfo9", "1")),
       false, 1, 1, 1, 6, 0},
      {"MUSICON", testkit::SettingsFileText(With(full, "musicOn", nullptr)) + "MUSICON=2\r\nmusicOn=1\r\n", true, 2, 1,
       1, 6, 1},
      {"HumInfo5 7", testkit::SettingsFileText(With(With(full, "HumInfo5", "7"), "HumInfo9", "0")), true, 1, 1, 0, 6,
       1},
      {"HumInfo5 0", testkit::SettingsFileText(With(full, "HumInfo5", "0")), true, 1, 0, 1, 6, 1},
      {"colour 8", testkit::SettingsFileText(With(full, "ChannelColor3", "8")), true, 1, 1, 1, 8, 1},
      {"volume 11", testkit::SettingsFileText(With(full, "musicVolume", "11")), false, 1, 1, 0, 6, 0},
      {"colour 0", testkit::SettingsFileText(With(full, "ChannelColor1", "0")), false, 1, 1, 1, 6, 0},
      {"switch 3", testkit::SettingsFileText(With(full, "soundOn", "3")), false, 1, 1, 0, 6, 0},
      {"not a number", testkit::SettingsFileText(With(full, "phonicoOn", "1 ")), false, 1, 1, 0, 6, 0},
      {"empty value", testkit::SettingsFileText(With(full, "HumInfo2", "")), false, 1, 1, 0, 6, 0},
      {"battle switch missing", testkit::SettingsFileText(With(With(full, "BattleSwitch", nullptr), "musicOn", "2")),
       true, 2, 1, 1, 6, 1},
      {"battle switch on", testkit::SettingsFileText(With(full, "BattleSwitch", "0")), true, 1, 1, 1, 6, 0},
      // A battle switch other than 0 and 1 stops the reading like a bad core key.
      {"battle switch 2", testkit::SettingsFileText(With(full, "BattleSwitch", "2")), false, 1, 1, 1, 6, 0},
      {"battle switch no number", testkit::SettingsFileText(With(full, "BattleSwitch", "on")), false, 1, 1, 1, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    testkit::TempRoots roots;
    if (!c.File.empty()) roots.Write(base::TUserSettings::PathOf(kId), c.File);
    TSystemValues v = Odd();
    EXPECT_EQ(ReadSystemSettings(roots.Files(), kId, v, false), c.Read);
    EXPECT_EQ(v.Switches[7], c.Music);
    EXPECT_EQ(v.HumInfo[5], c.HumInfo5);
    EXPECT_EQ(v.HumInfo[9], c.HumInfo9);
    EXPECT_EQ(v.Sliders[5], c.Colour3);
    // A missing battle switch is no failure and turns Odd's 0 into 1, whereas a failed read leaves
    // the 0 as it was.
    EXPECT_EQ(v.BattleSwitch, c.Battle);
    // After a failure the volumes and the five colours with keys hold their defaults, even where
    // the file's own values were good.
    if (!c.Read) {
      EXPECT_EQ(v.Sliders[1], 5);
      EXPECT_EQ(v.Sliders[3], 9);
      EXPECT_EQ(v.Sliders[7], 1);
      EXPECT_EQ(v.Sliders[8], 3) << "the sixth colour is no key";
      EXPECT_FALSE(v.AutoReconnect);
      EXPECT_FALSE(v.SaveChatMessage);
    }
  }
}

// The automatic reconnection and the chat log keys are read only after the
// whole set; the chat log's only while the window is hidden.
TEST(SystemSettings, TheTrailingSwitchesFollowTheirKeys) {
  struct Case {
    const char* Reconnect;  // nullptr: no line
    const char* Chat;
    bool Shown;
    bool WantReconnect, WantChat;
  };
  // Both values start as true in Odd, so a false in the result can only come from the file. A 0
  // turns a switch off; 3, -1, "yes" or no line at all leaves it true.
  const Case cases[] = {
      {"1", "1", false, true, true},         {"3", "0", false, true, false},   {"0", "1", true, false, true},
      {nullptr, nullptr, false, true, true}, {"-1", "yes", false, true, true}, {"0", "2", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.Reconnect ? c.Reconnect : "none") << " " << (c.Chat ? c.Chat : "none"));
    testkit::TempRoots roots;
    roots.Write(base::TUserSettings::PathOf(kId),
                testkit::SettingsFileText(With(With(testkit::SystemSettingsLines(kId), "AutoReConnect", c.Reconnect),
                                               "SaveChatMessage", c.Chat)));
    TSystemValues v = Odd();
    ASSERT_TRUE(ReadSystemSettings(roots.Files(), kId, v, c.Shown));
    EXPECT_EQ(v.AutoReconnect, c.WantReconnect);
    EXPECT_EQ(v.SaveChatMessage, c.WantChat);
  }
}

// Starts from a fresh object, so whatever ApplyDefaults does not set comes from the constructor
// and not from an earlier case.
TSystemValues Defaults() {
  TSystemValues v;
  v.ApplyDefaults();
  return v;
}

TEST(SystemSettings, TheFirstSaveWritesEveryKeyAndReadsBack) {
  testkit::TempRoots roots;
  TSystemValues v = Defaults();
  ASSERT_TRUE(WriteSystemSettings(roots.Files(), kId, v));
  EXPECT_EQ(Read(roots), testkit::SettingsFileText(testkit::SystemSettingsLines(kId)));
  // Odd differs from the defaults just saved, so the values read back show that the second save
  // replaced the first one's lines.
  v = Odd();
  v.HumInfo[5] = 7;
  v.Sliders[1] = 10;
  ASSERT_TRUE(WriteSystemSettings(roots.Files(), kId, v));
  TSystemValues back;
  ASSERT_TRUE(ReadSystemSettings(roots.Files(), kId, back, false));
  EXPECT_EQ(back.Switches[7], 2);
  EXPECT_EQ(back.Sliders[1], 10);
  EXPECT_EQ(back.HumInfo[1], 0);
  EXPECT_EQ(back.HumInfo[5], 1);
  EXPECT_NE(Read(roots).find("\r\nHumInfo5=1\r\n"), std::string::npos) << "7 is written as 1";
  EXPECT_EQ(back.BattleSwitch, 0);
  EXPECT_FALSE(WriteSystemSettings(roots.Files(), 0, v)) << "no character, no file";
}

// The compound window writes its two choices into the file itself: a later
// save of the system keys, from values read before, keeps them.
TEST(SystemSettings, ASaveKeepsTheCompoundWindowsNewerChoices) {
  testkit::TempRoots roots;
  // Holds the compound choices from before the change. If the last save wrote them out from here,
  // the 1 and the 3 set in between would be lost.
  const TSystemValues read = Defaults();
  ASSERT_TRUE(WriteSystemSettings(roots.Files(), kId, read));
  base::TUserSettings compound;
  ASSERT_TRUE(compound.Load(roots.Files(), kId));
  compound.SetValue("Compound", "MiddleCompoundUse", "1");
  compound.SetValue("Compound", "HighCompoundUse", "3");
  ASSERT_TRUE(compound.Save(roots.Files(), kId));
  ASSERT_TRUE(WriteSystemSettings(roots.Files(), kId, read));
  TSystemValues back;
  ASSERT_TRUE(ReadSystemSettings(roots.Files(), kId, back, false));
  EXPECT_EQ(back.MiddleCompoundUse, 1);
  EXPECT_EQ(back.HighCompoundUse, 3);
}

TEST(SystemSettings, AnotherOwnersLinesKeepTheirPlaces) {
  testkit::TempRoots roots;
  const std::vector<std::string> talk = {"[Talk]", "User=4242", "FormMode=2", "MsgChannel=3"};
  // Written with LF but expected with CR LF: a save renews the line endings of the whole file,
  // including lines of other owners, whose text and order stay.
  roots.Write(base::TUserSettings::PathOf(kId), testkit::SettingsFileText(talk, "\n"));
  ASSERT_TRUE(WriteSystemSettings(roots.Files(), kId, Defaults()));
  std::vector<std::string> want = talk;
  const std::vector<std::string> system = testkit::SystemSettingsLines(kId);
  want.insert(want.end(), system.begin() + 1, system.end());  // "User" is there already
  EXPECT_EQ(Read(roots), testkit::SettingsFileText(want));

  // A foreign file is taken over: its User line is set in place.
  roots.Write(base::TUserSettings::PathOf(kId), testkit::SettingsFileText(With(system, "User", "7")));
  ASSERT_TRUE(WriteSystemSettings(roots.Files(), kId, Defaults()));
  EXPECT_EQ(Read(roots), testkit::SettingsFileText(system));
}

TEST(SystemSettings, DeletingARolesFileFollowsTheKind) {
  struct Case {
    uint32_t Id;
    uint8_t Kind;
    uint32_t Deleted;  // 0: nothing
  };
  // Kind 2 adds 4,500,000 to the id, so 5 becomes 4,500,005, and even id 0 then names a file. Kind
  // 1 uses the id as it is and refuses 0; kind 3 deletes nothing.
  const Case cases[] = {{5, 2, 4'500'005}, {5, 1, 5}, {5, 3, 0}, {0, 1, 0}, {0, 2, 4'500'000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Id << " kind " << int(c.Kind));
    testkit::TempRoots roots;
    // All three candidates exist in every case, so deleting the wrong one, or one too many, shows
    // up in the loop below. Where nothing is to go, Deleted is 0, which equals none of the ids,
    // and all three must remain.
    for (uint32_t id : {5u, 4'500'005u, 4'500'000u}) roots.Write(base::TUserSettings::PathOf(id), "User=1\r\n");
    EXPECT_EQ(DeleteSettingsFile(roots.Files(), c.Id, c.Kind), c.Deleted != 0);
    for (uint32_t id : {5u, 4'500'005u, 4'500'000u})
      EXPECT_EQ(roots.Files().Exists(base::TUserSettings::PathOf(id)), id != c.Deleted) << id;
    EXPECT_FALSE(DeleteSettingsFile(roots.Files(), 77, 1)) << "a missing file is no error";
  }
}

}  // namespace
}  // namespace hud
