/*
 * Checks which skill a plain attack uses for a weapon class and mode, and when a teleport is
 * refused. The teleport tests write a small scene table to a data directory and load it, while
 * Busy supplies the player's state and the special scenes through services. A refusal shows up
 * both as the returned value and as a notice kept by NoticeRecorder.
 */
#include "gamedb/skill_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gamedb/scene_table.h"
#include "gamedb/table_format.h"
#include "table_test_support.h"
#include "testkit/table_writer.h"
#include "seams/guild.h"
#include "seams/player.h"
#include "seams/trade.h"
#include "seams/widgets.h"

namespace gamedb {
namespace {

using gamedb_test::B5;
using testkit::TableRow;

TEST(SkillChecks, PlainAttacks) {
  struct Case {
    uint8_t weaponClass, mode;
    uint16_t want;
  };
  // A result of 0 means no skill. Classes 4, 11 and 250 depend on the mode: 250 gives 10026 for
  // mode 0, 10027 for mode 1 and 0 for mode 7. Class 3 gives 10005 for mode 0 and mode 9 alike.
  const Case cases[] = {
      {0, 0, 10001},  {0, 1, 10001},  {6, 1, 10002},  {56, 0, 10002}, {9, 0, 10003},  {58, 1, 10004},
      {3, 0, 10005},  {59, 0, 10006}, {60, 1, 10007}, {4, 0, 10019},  {4, 1, 10020},  {4, 2, 0},
      {11, 0, 10007}, {11, 1, 10018}, {250, 0, 10026}, {250, 1, 10027}, {250, 7, 0},
      {12, 0, 0},     {61, 1, 0},     {3, 9, 10005},  // one value for every mode
  };
  // The casts to int make a failure print numbers, because a uint8_t would be streamed as a
  // character.
  for (const Case& c : cases) EXPECT_EQ(PlainAttackSkillFor(c.weaponClass, c.mode), c.want) << int(c.weaponClass) << "/" << int(c.mode);
  // Items 20037 and 20038 give class 250 whatever class is passed in, while 20039 keeps the 4 it
  // was given.
  EXPECT_EQ(WeaponClassOf(20037, 4), 250);
  EXPECT_EQ(WeaponClassOf(20038, 0), 250);
  EXPECT_EQ(WeaponClassOf(20039, 4), 4);
}

// The defaults describe a player whom nothing holds back: no flag is set, and scene 20000 has flag
// byte 0 in the fixture's table. A test then turns on just the reason it wants to see.
class Busy final : public seams::LocalPlayer, public seams::Trade, public seams::Guild {
 public:
  uint8_t FightState() override { return fight; }
  uint16_t Scene() override { return scene; }
  bool EventRunning() override { return event; }
  bool StallOpen() override { return stall; }
  bool UsingVehicle() override { return vehicle; }
  bool Fishing() override { return fishing; }
  bool AutoGathering() override { return gathering; }
  bool Digging() override { return digging; }
  bool TradeWindowOpen() override { return trade; }
  bool IsBattleRoyaleScene(uint16_t s) override { return s == 30001; }
  bool IsCastleScene(uint16_t s) override { return s == 30002; }
  uint8_t fight = 0;
  uint16_t scene = 20000;
  bool event = false, stall = false, vehicle = false, fishing = false, gathering = false, digging = false,
       trade = false;
};

class NoticeRecorder final : public seams::Notices {
 public:
  void ShowText(const std::string& big5, int32_t ms) override { shown.emplace_back(big5, ms); }
  std::vector<std::pair<std::string, int32_t>> shown;
};

class TeleportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace S = SceneOffset;
    auto scene = [](uint16_t id, uint8_t flags) { return TableRow(kSceneFormat, {{S::Id, id}, {S::Flags, flags}}); };
    // Flag bytes 4 and 3 tell the bits apart: 4 has the bit that forbids teleporting, while 3 (1 +
    // 2) sets only the two bits below it.
    dir_.Write("Data/SceneData.Dat", testkit::TableFile(kSceneFormat, {scene(10000, 0), scene(20000, 0), scene(20001, 4), scene(20002, 3)}));
    ASSERT_TRUE(scenes_.LoadFromFile(dir_.Files()));  // 10000 is the home template
  }
  gamedb_test::DataDir dir_;
  gamedb_test::MessageRecorder messages_;
  TFSceneData scenes_;
  Busy busy_;
  NoticeRecorder notices_;
  base::ScopedService<seams::LocalPlayer> player_{busy_};
  base::ScopedService<seams::Trade> trade_{busy_};
  base::ScopedService<seams::Guild> guild_{busy_};
  base::ScopedService<seams::Notices> shown_{notices_};
};

// Scenes 30001 and 30002 have no table row and are refused through the answers Busy gives for
// battle royale and castle scenes.
TEST_F(TeleportTest, NoTeleportScenes) {
  const std::pair<uint16_t, bool> cases[] = {
      {20000, false}, {20001, true},  {20002, false},  // only the bit of value 4 of the flag byte counts
      {10004, true},  {63501, true},  {10073, true},  {10052, true}, {10095, true},
      {30001, true},  {30002, true},  {20999, false},  // not in the table: the header's flags
  };
  for (auto [scene, want] : cases) EXPECT_EQ(IsNoTeleportScene(scenes_, scene), want) << scene;
}

TEST_F(TeleportTest, FirstRefusalOnly) {
  EXPECT_FALSE(TeleportBlocked(scenes_));
  EXPECT_TRUE(notices_.shown.empty());

  // In a fight inside a house: only the fight is named.
  busy_.fight = 1;
  busy_.scene = 63600;
  // Several reasons hold at once, yet exactly one notice is expected, so the checks stop at the
  // first that applies.
  busy_.stall = busy_.trade = true;
  EXPECT_TRUE(TeleportBlocked(scenes_));
  ASSERT_EQ(notices_.shown.size(), 1u);
  EXPECT_EQ(notices_.shown[0], std::make_pair(B5("戰鬥中無法使用"), 1500));

  struct Step {
    // A pointer to member lets one loop switch on a different flag of Busy for each step.
    bool Busy::*flag;
    const char* text;
    int32_t ms;
  };
  const Step steps[] = {
      {&Busy::event, "執行事件中，無法傳送", 1500},   {&Busy::stall, "擺攤中，無法傳送", 1500},
      {&Busy::vehicle, "交通工具使用中，無法傳送", 1500}, {&Busy::fishing, "釣魚中，無法傳送", 2000},
      {&Busy::gathering, "自動採集中，無法傳送", 2000}, {&Busy::digging, "挖掘中，無法傳送", 2000},
      {&Busy::trade, "交易中，無法傳送", 2000},
  };
  busy_ = Busy{};
  busy_.scene = 20001;
  notices_.shown.clear();
  EXPECT_TRUE(TeleportBlocked(scenes_));
  EXPECT_EQ(notices_.shown.back(), std::make_pair(B5("此處無法傳送"), 1500));
  for (const Step& s : steps) {
    // Assigning a fresh Busy resets the flags and the scene in place, so the services bound to
    // busy_ still refer to the same object.
    busy_ = Busy{};
    busy_.*s.flag = true;
    notices_.shown.clear();
    EXPECT_TRUE(TeleportBlocked(scenes_)) << s.text;
    // Stops the test here if no notice came, since the next line reads the first element.
    ASSERT_EQ(notices_.shown.size(), 1u) << s.text;
    EXPECT_EQ(notices_.shown[0], std::make_pair(B5(s.text), s.ms));
  }
}

}  // namespace
}  // namespace gamedb
