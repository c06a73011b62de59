// The organisation's small windows: the livelihood rows' text and bar, the
// command window's buttons and the marks it asks for, the weapon
// information's arrows and the recruit picker's rows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gamedb/characters/formula_table.h"
#include "guild/army/army_command.h"
#include "guild/army/army_duty.h"
#include "guild/army/army_recruit.h"
#include "guild/army/army_weapon_info.h"
#include "guild/organ_manage.h"
#include "net/messages/community/organisation_messages.h"
#include "net/protocol.h"
#include "platform/system/text_codec.h"
#include "testkit/cached_players.h"
#include "testkit/local_player_maker.h"
#include "testkit/named_tables.h"
#include "testkit/notice_boxes.h"
#include "testkit/widget_harness.h"

namespace guild {
namespace {

using gamedb::TCalculator;

// The text gives the experience gained since the level's total over the span to the next total,
// and goes below zero or past the span unchanged. The bar runs from 0 to 80 and is held inside
// that range: half the span gives 40, three spans still give 80.
TEST(ArmyDuty, TheRowShowsTheProgressThroughTheLevel) {
  const int64_t base = TCalculator::TotalWorkExp(1), span = TCalculator::TotalWorkExp(2) - base;
  struct Case {
    const char* What;
    uint16_t Level;
    int64_t Experience;
    std::string Text;
    int32_t Bar;
  };
  // Level 0 starts from nothing, so its span is the whole total of level 1.
  const Case cases[] = {
      {"at the level's total", 1, base, "0/" + std::to_string(span), 0},
      {"half-way", 1, base + span / 2, std::to_string(span / 2) + "/" + std::to_string(span), 40},
      {"below the level's total", 1, base - 5, "-5/" + std::to_string(span), 0},
      {"past the next total", 1, base + 3 * span, std::to_string(3 * span) + "/" + std::to_string(span), 80},
      {"level 0", 0, 0, "0/" + std::to_string(TCalculator::TotalWorkExp(1)), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The experience is narrowed to 32 bits without sign, so the case below the total needs a
    // level 1 total of at least 5; otherwise it would wrap to a huge number.
    const TDutyRow row = DutyRow(c.Level, static_cast<uint32_t>(c.Experience));
    EXPECT_EQ(row.Text, c.Text);
    EXPECT_EQ(row.BarWidth, c.Bar);
  }
}

// The first row shows the army rank's experience, which 38/1 keeps.
TEST(ArmyDuty, TheFirstRowShowsTheArmyExperience) {
  // Skills() takes no player, so the local player has to be set up before it is called.
  testkit::LocalPlayerMaker maker;
  maker.Player().ArmyExp = 1234;
  EXPECT_EQ(TQo_ArmyDuty::Skills()[0].Experience, 1234u);
}

struct ArmySmallWindowsNotices final {
  void ShowText(const std::string& big5, int32_t ms) {
    // Text and duration are joined in UTF-8, so one plain literal checks both.
    Shown.push_back(platform::Big5ToUtf8(big5) + " " + std::to_string(ms));
  }
  std::vector<std::string> Shown;
};

// The body does not carry the mark asked for: the manager holds it while the
// body goes out.
struct CommandSink final : net::OutgoingSink {
  // Only a reference is kept, so the manager must outlive the sink.
  explicit CommandSink(const TNB_OrganManage& m) : manager(m) {}
  void NB_AddSedQueue(std::string) override {
    // Read at the moment of sending: a mark set on the manager after the body is queued would be
    // recorded with its old value. Kind 2 with value 1 is noted as "2/1".
    Asked.push_back(std::to_string(manager.CommandKind) + "/" + std::to_string(manager.CommandValue));
  }
  const TNB_OrganManage& manager;
  std::vector<std::string> Asked;
};

// The leader 100, a deputy 200 and members 600 (in the world) and 700 (away).
class ArmyCommandTest : public testkit::WidgetFixture {
 protected:
  ArmyCommandTest() {
    net::ServerChosen = true;
    net::SetFConnect(&connect);
    connect.SetOutgoingSink(&sink);
    player.Player().Id = 100;
    manager.OrgMemberCount = 7;
    for (auto [slot, id] : {std::pair{1, 100}, {2, 200}, {6, 600}, {7, 700}}) manager.OrgMembers[slot].Id = id;
    // Only 600 is added to the cached players; that is what makes 700 count as away.
    people.Add(600, "member");
    h.UI.Register(command);
  }
  ~ArmyCommandTest() override {
    // This runs before the members are destroyed, so the global pointer never outlives the
    // connection.
    net::SetFConnect(nullptr);
    net::ServerChosen = false;
  }
  // The request the last click asked for: kind and value, or "none".
  std::string Asked(std::size_t before) const { return sink.Asked.size() == before ? "none" : sink.Asked.back(); }

  TNB_OrganManage manager;
  // Declared after the manager, which it binds to when constructed.
  CommandSink sink{manager};
  net::TFConnect connect;
  testkit::LocalPlayerMaker player;
  testkit::CachedPlayers people;
  ArmySmallWindowsNotices notices;
  testkit::NoticeBoxes noticeScope{notices};
  TQo_ArmyCommand* command = new TQo_ArmyCommand;
};

// Slots up to 4 are offices, and slot 4 opens the window although the fixture puts nobody there.
// The second button shows for all of them.
TEST_F(ArmyCommandTest, OfficesHaveNoTaskMasterButton) {
  for (int32_t slot : {1, 2, 4, 6}) {
    SCOPED_TRACE(slot);
    command->OpenFor(slot);
    EXPECT_TRUE(command->Visible);
    EXPECT_EQ(command->CommandButtons[0]->Visible != 0, slot > 4);
    EXPECT_TRUE(command->CommandButtons[1]->Visible);
  }
}

TEST_F(ArmyCommandTest, TheButtonsAskForTheNextMark) {
  struct Case {
    const char* What;
    int32_t Slot;
    uint8_t TaskMaster;
    std::array<uint8_t, 5> Types;
    int32_t Tag;
    std::string Asked;
  };
  // Types holds one flag per army type, indexed by the type: {0, 1, 0, 1, 0} sets 1 and 3, and the
  // lower one decides the request. For the task master the value asked for is the opposite of the
  // present mark.
  const Case cases[] = {
      {"the task master set clears", 6, 1, {}, 0, "1/0"},
      {"the task master unset sets", 6, 0, {}, 0, "1/1"},
      {"no army type asks for type 1", 6, 0, {}, 1, "2/1"},
      {"types 1 and 3 count as type 1", 6, 0, {0, 1, 0, 1, 0}, 1, "3/1"},
      {"type 4 goes back", 6, 0, {0, 0, 0, 0, 1}, 1, "2/0"},
      {"a member away takes no task master", 7, 0, {}, 0, "none"},
      {"a member away takes an army type", 7, 0, {}, 1, "2/1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Both marks are written anew each time, because the cases share slots 6 and 7 of one manager.
    manager.OrgMembers[static_cast<std::size_t>(c.Slot)].TaskMaster = c.TaskMaster;
    manager.OrgMembers[static_cast<std::size_t>(c.Slot)].ArmyType = c.Types;
    command->OpenFor(c.Slot);
    const std::size_t before = sink.Asked.size();
    command->CommandClick(c.Tag);
    EXPECT_EQ(Asked(before), c.Asked);
  }
  // Notices are gathered over all the cases, so this also proves that the absent member's army
  // type is asked for without one.
  EXPECT_EQ(notices.Shown, std::vector<std::string>{"此人不在線上 6000"});
}

// Kinds run from 1 to 11. The arrows stop at either end instead of wrapping round, and opening a
// kind outside the range leaves the present one in place.
TEST_F(ArmyCommandTest, TheWeaponInformationStopsAtTheEnds) {
  auto* info = new TQo_ArmyWeaponInfo;
  h.UI.Register(info);
  info->OpenKind(11);
  info->NextKind();
  EXPECT_EQ(info->Kind, 11);
  info->PreviousKind();
  EXPECT_EQ(info->Kind, 10);
  info->OpenKind(1);
  info->PreviousKind();
  EXPECT_EQ(info->Kind, 1);
  EXPECT_EQ(info->KindName, "") << "no table names a kind";
  info->OpenKind(12);
  EXPECT_EQ(info->Kind, 1) << "no twelfth kind";
}

// Army kind k shows NPC 14047 + k; a kind whose NPC has no record shows an
// empty name.
TEST_F(ArmyCommandTest, TheWeaponInformationShowsTheKindsNpc) {
  // Kinds 1 and 11 get records, 14047 + 1 = 14048 and 14047 + 11 = 14058. Kind 2 would need 14049,
  // which is left out, so stepping to it must clear the name shown before.
  testkit::NamedTables tables{{}, {{14048, "步兵"}, {14058, "火砲"}}};
  auto* info = new TQo_ArmyWeaponInfo;
  h.UI.Register(info);
  info->OpenKind(1);
  EXPECT_EQ(platform::Big5ToUtf8(info->KindName), "步兵");
  info->NextKind();
  EXPECT_EQ(info->KindName, "");
  info->OpenKind(11);
  EXPECT_EQ(platform::Big5ToUtf8(info->KindName), "火砲");
}

TEST_F(ArmyCommandTest, TheRecruitPickerCallsBackItsUser) {
  auto* recruit = new TQo_ArmyRecruit;
  h.UI.Register(recruit);
  std::vector<std::string> calls;
  // The second row holds kind 11 at index 1, so "pick 1" below shows that the callback gets the
  // row's index and not its kind.
  recruit->Fill(
      "army", {{1, "one", ""}, {11, "eleven", ""}},
      [&calls](int32_t row) { calls.push_back("pick " + std::to_string(row)); },
      [&calls] { calls.push_back("close"); });
  recruit->Show();
  EXPECT_EQ(recruit->KindList->SelectedIndex(), 0);
  // These are the nearest indexes outside the two rows, one on each side.
  for (int32_t row : {-1, 2}) recruit->PickRow(row);
  EXPECT_TRUE(recruit->Visible) << "no row, nothing picked";
  recruit->PickRow(1);
  EXPECT_FALSE(recruit->Visible);
  // Shown again without a new Fill: the callbacks outlast the first pick.
  recruit->Show();
  recruit->CloseClick();
  // A pick hides the window without also calling the close callback.
  EXPECT_EQ(calls, (std::vector<std::string>{"pick 1", "close"}));
}

}  // namespace
}  // namespace guild
