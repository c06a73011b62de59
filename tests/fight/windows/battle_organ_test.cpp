// The battle line-up: the row states rebuilt every frame, the places and
// the assignment rules, the heal-all request, the confirm with its two
// bodies and its settings file, the server's lists and the duty pop-ups.
#include "fight/windows/battle_organ.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lineup_fixture.h"
#include "net/message_groups.h"
#include "net/messages/fight/lineup_messages.h"
#include "testkit/battle_org_writer.h"
#include "testkit/bytes.h"
#include "testkit/side_window_rows.h"

namespace fight_tests {
namespace {

using testkit::Bytes;

class LineupTest : public LineupFixture {
 public:
  void Frame() { Organ().RefreshRows(); }
  uint8_t State(int k) { return Organ().Rows[static_cast<std::size_t>(k)].State; }
  std::vector<uint8_t> SavedFile() {
    auto bytes = roots.Files().ReadAll(fight::TBattleOrganForm::FileName(kLineupPlayerId));
    return bytes ? *bytes : std::vector<uint8_t>{};
  }
};

// Each later step of the refresh overrides an earlier one.
TEST_F(LineupTest, RowStatesFollowThePlayersDataWithTheirOverrides) {
  struct Case {
    const char* name;
    std::function<void(LineupTest&)> setUp;
    uint8_t expected;
  };
  const std::vector<Case> cases = {
      {"waiting", [](LineupTest&) {}, 0},
      {"main pet", [](LineupTest& t) { t.me.MainPartnerId = 301; }, 1},
      {"ridden", [](LineupTest& t) { t.me.Followers[1]->Mounted = 1; }, 2},
      {"making items",
       [](LineupTest& t) {
         t.me.WorkingPartnerRow = 1;
         t.me.WorkingPartnerId = 301;
       },
       3},
      {"assigned", [](LineupTest& t) { t.Organ().Assigned[1] = 301; }, 4},
      {"assigned over ridden",
       [](LineupTest& t) {
         t.me.Followers[1]->Mounted = 1;
         t.Organ().Assigned[1] = 301;
       },
       4},
      {"forbidden", [](LineupTest& t) { t.Organ().ForbiddenIds[3] = 301; }, 5},
      {"no lives", [](LineupTest& t) { t.me.Followers[1]->Lives = 0; }, 5},
      {"locked support",
       [](LineupTest& t) {
         t.Organ().SupportCount = 1;
         t.Organ().SupportNpcs[1] = {301, 1, 1, 0};
       },
       6},
      {"locked main pet",
       [](LineupTest& t) {
         t.me.MainPartnerId = 301;
         t.Organ().SupportCount = 1;
         t.Organ().SupportNpcs[1] = {301, 1, 1, 0};
       },
       7},
      {"locked beats forbidden",
       [](LineupTest& t) {
         t.Organ().ForbidMode = 2;
         t.Organ().SupportCount = 1;
         t.Organ().SupportNpcs[1] = {301, 1, 1, 0};
       },
       6},
      {"sent, outside a fight", [](LineupTest& t) { t.Organ().Rows[1].Sent = 1; }, 0},
      {"sent, in a fight",
       [](LineupTest& t) {
         t.Organ().Rows[1].Sent = 1;
         t.me.FightState = 1;
       },
       8},
      {"sent, watching",
       [](LineupTest& t) {
         t.Organ().Rows[1].Sent = 1;
         t.me.FightState = 4;
       },
       0},
  };
  AddPartner(1, 301);
  for (const Case& c : cases) {
    me.MainPartnerId = 0;
    me.WorkingPartnerRow = 0;
    me.WorkingPartnerId = 0;
    me.FightState = 0;
    me.Followers[1]->Mounted = 0;
    me.Followers[1]->Lives = 1;
    Organ().ClearData();
    c.setUp(*this);
    Frame();
    EXPECT_EQ(State(1), c.expected) << c.name;
    EXPECT_TRUE(Organ().CheckBoxes[1]->Visible) << c.name;
  }
}

// The main partner counts, and so does a locked support; a full line-up of
// two places refuses a third partner with its notice.
TEST_F(LineupTest, PlacesBoundTheAssignmentsAndZeroPlacesRefuseAll) {
  for (uint8_t row = 1; row <= 4; ++row) AddPartner(row, 300 + row);
  Organ().FightPlaces = 0;
  Organ().TogglePartnerLineup(1, false, false);
  EXPECT_EQ(Organ().Assigned[1], 0);
  EXPECT_EQ(notices.Shown.size(), 1u);

  Organ().FightPlaces = 2;
  notices.Shown.clear();
  Organ().TogglePartnerLineup(1, false, false);
  Organ().TogglePartnerLineup(2, false, false);
  Organ().TogglePartnerLineup(3, false, false);
  EXPECT_EQ(Organ().Assigned[1], 301);
  EXPECT_EQ(Organ().Assigned[2], 302);
  EXPECT_EQ(Organ().Assigned[3], 0);
  ASSERT_EQ(notices.Shown.size(), 1u);
  EXPECT_EQ(notices.Shown[0], std::make_pair(Big5("可設定參戰人數已達上限"), 2000));

  // Removing frees the place; the notice is off while the file loads.
  Organ().TogglePartnerLineup(1, false, false);
  EXPECT_EQ(Organ().Assigned[1], 0);
  Organ().ShowLimitNotice = 0;
  Organ().TogglePartnerLineup(3, false, false);
  Organ().TogglePartnerLineup(4, false, false);
  EXPECT_EQ(Organ().Assigned[3], 303);
  EXPECT_EQ(Organ().Assigned[4], 0);
  EXPECT_EQ(notices.Shown.size(), 1u);
}

// Both the add and the remove run the team window's ride handling for the
// row, which ends a ride on that partner.
TEST_F(LineupTest, AssigningARiddenPartnerEndsTheRide) {
  AddPartner(1, 301).Mounted = 1;
  Organ().FightPlaces = 4;
  Organ().TogglePartnerLineup(1, false, false);
  EXPECT_EQ(Organ().Assigned[1], 301);
  Organ().TogglePartnerLineup(1, false, false);
  EXPECT_EQ(team.Calls, (std::vector<std::string>{"ride 1", "ride 1"}));
}

// The main partner is recalled (19/2) only when allowed and outside fights,
// and then assigned like another while a place is free.
TEST_F(LineupTest, TheMainPartnerIsRecalledAndThenAssigned) {
  AddPartner(1, 301);
  me.MainPartnerId = 301;
  me.MainPartnerRow = 1;
  Organ().FightPlaces = 4;
  Organ().TogglePartnerLineup(1, false, false);
  EXPECT_TRUE(sent.Bodies.empty());
  EXPECT_EQ(Organ().Assigned[1], 0);
  Organ().TogglePartnerLineup(1, false, true);
  EXPECT_EQ(sent.Bodies, std::vector<std::string>{Bytes({19, 2})});
  EXPECT_EQ(Organ().Assigned[1], 301);
  // Recalled with no place left: the notice, and he stays out.
  Organ().TogglePartnerLineup(1, false, true);
  ASSERT_EQ(Organ().Assigned[1], 0);
  Organ().FightPlaces = 0;
  sent.Bodies.clear();
  Organ().TogglePartnerLineup(1, false, true);
  EXPECT_EQ(sent.Bodies, std::vector<std::string>{Bytes({19, 2})});
  EXPECT_EQ(Organ().Assigned[1], 0);
  EXPECT_EQ(notices.Shown.back(), std::make_pair(Big5("可設定參戰人數已達上限"), 2000));
}

TEST_F(LineupTest, HealAllAsksAndSendsOnlyAfterOk) {
  AddPartner(1, 301);
  Organ().HealAllClick();
  ASSERT_EQ(notices.Shown.size(), 1u);
  EXPECT_EQ(notices.Shown[0].first, Big5("玩家與隊員的HP跟SP為全滿狀態，不需要使用全體恢復"));

  me.Followers[1]->Hp = 3;
  me.GiftBalance = 0;
  Organ().HealAllClick();
  EXPECT_EQ(notices.Shown.back(), std::make_pair(Big5("點數不足無法使用全體恢復功能"), 2000));

  me.GiftBalance = 1;
  Organ().HealAllClick();
  ASSERT_EQ(questions.Ask.Shown.size(), 1u);
  EXPECT_EQ(questions.Ask.Shown[0], Big5("全體恢復功能，需花費商城點數1點，請問確定嗎?"));
  EXPECT_TRUE(sent.Bodies.empty());
  questions.Ask.CancelClick();
  EXPECT_TRUE(sent.Bodies.empty());
  Organ().HealAllClick();  // asked again
  questions.Ask.OkClick();
  EXPECT_EQ(sent.Bodies, std::vector<std::string>{Bytes({88, 21})});

  fight::RegisterLineupMessages(connect);
  Dispatch(testkit::LineupSignalBody(16));
  Dispatch(testkit::LineupSignalBody(17));
  EXPECT_EQ(notices.Shown[notices.Shown.size() - 2], std::make_pair(Big5("全體恢復功能使用成功"), 2000));
  EXPECT_EQ(notices.Shown.back(), std::make_pair(Big5("點數不足無法使用全體恢復功能"), 2000));
}

// During a fight the window closes itself as soon as command input passes to
// a fighter that is not the player character.
TEST_F(LineupTest, InAFightItHidesWhenTheCurrentFighterIsNotThePlayer) {
  AddPartner(1, 301);
  Organ().Show();
  me.FightState = 1;
  h.Frame();
  EXPECT_TRUE(Organ().Visible);
  fight->PlayerKindCurrent = false;
  h.Frame();
  EXPECT_FALSE(Organ().Visible);
}

TEST_F(LineupTest, ThePlaceByteSetsTheFightPlaces) {
  fight::RegisterLineupMessages(connect);
  const std::pair<uint8_t, int32_t> cases[] = {{0, 4}, {1, 4}, {2, 3}, {3, 2}, {4, 1}, {5, 0}, {6, 4}, {255, 4}};
  for (const auto& [p, places] : cases) {
    Organ().Hide();
    Dispatch(testkit::LineupOpenBody(p));
    EXPECT_EQ(Organ().FightPlaces, places) << int(p);
    EXPECT_TRUE(Organ().Visible);
    EXPECT_EQ(Organ().OpenedByServer, 1);
    EXPECT_EQ(Organ().ShowLimitNotice, 1);
  }
}

// The support list drops unknown NPCs and stops at ten; the forbidden list
// keeps what lies beyond the new count.
TEST_F(LineupTest, TheServersListsAreBoundedByTheBodyAndByTen) {
  Organ();
  fight::RegisterLineupMessages(connect);
  std::vector<testkit::SupportEntry> twelve;
  for (uint16_t i = 0; i < 12; ++i) twelve.push_back({static_cast<uint16_t>(i == 1 ? kUnknownNpc : 400 + i), 1, 0});
  twelve[0].Flag = 2;
  Dispatch(testkit::SupportListBody(twelve));
  // The unknown one is skipped and the eleventh entry takes its place; the
  // twelfth finds the ten records full.
  EXPECT_EQ(Organ().SupportCount, 10);
  EXPECT_EQ(Organ().SupportNpcs[10].Id, 410);
  EXPECT_FALSE(Organ().IsLockedSupport(411));
  EXPECT_EQ(Organ().SupportNpcs[1].Locked, 1);
  EXPECT_EQ(Organ().SupportNpcs[1].Selected, 1);
  EXPECT_EQ(Organ().SupportNpcs[2].Id, 402);
  EXPECT_TRUE(Organ().IsLockedSupport(400));
  EXPECT_FALSE(Organ().IsLockedSupport(402));

  // A count past the body reads the whole entries only.
  std::string cut = testkit::SupportListBody({{500, 1, 2}, {501, 1, 0}}, 5);
  cut.pop_back();
  Dispatch(cut);
  EXPECT_EQ(Organ().SupportCount, 1);

  Dispatch(testkit::ForbiddenListBody(0, {701, 702, 703}));
  Dispatch(testkit::ForbiddenListBody(1, {801}));
  EXPECT_EQ(Organ().ForbidMode, 1);
  EXPECT_TRUE(Organ().IsForbidden(801));
  EXPECT_FALSE(Organ().IsForbidden(701));
  EXPECT_TRUE(Organ().IsForbidden(702));
  EXPECT_FALSE(Organ().IsForbidden(0));
  Dispatch(testkit::ForbiddenListBody(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 200));
  EXPECT_TRUE(Organ().IsForbidden(10));
  EXPECT_FALSE(Organ().IsForbidden(11));

  Dispatch(testkit::LineupSignalBody(14));
  EXPECT_EQ(Organ().SupportCount, 0);
  EXPECT_FALSE(Organ().IsForbidden(10));
}

// ForbidMode 2 forbids every NPC: every row shows state 5 and no automatic
// button switches.
TEST_F(LineupTest, ForbidModeTwoForbidsAll) {
  AddPartner(1, 301);
  AddPartner(2, 302);
  Organ().ForbidMode = 2;
  Frame();
  EXPECT_EQ(State(1), 5);
  EXPECT_EQ(State(2), 5);
  Organ().AutoClick(1);
  EXPECT_EQ(Organ().Rows[1].Auto, 0);
  Organ().ForbidMode = 0;
  Organ().AutoClick(1);
  EXPECT_EQ(Organ().Rows[1].Auto, 3);
}

// A confirm sends only what is new; the file is written every time.
TEST_F(LineupTest, ConfirmSendsTheNewChoicesOnceAndAlwaysSaves) {
  AddPartner(1, 301);
  AddPartner(2, 0x1234);
  Organ().SupportCount = 2;
  Organ().SupportNpcs[1] = {0x0456, 1, 1, 0};
  Organ().SupportNpcs[2] = {0x0457, 0, 0, 0};
  Organ().FightPlaces = 4;

  Organ().Show();
  Organ().Confirm();
  EXPECT_EQ(sent.Bodies, std::vector<std::string>{Bytes({86, 11, 1, 0x56, 0x04, 1})});
  EXPECT_FALSE(Organ().Visible);
  EXPECT_EQ(SavedFile().size(), fight::kOrganFileBytes);

  sent.Bodies.clear();
  Organ().TogglePartnerLineup(2, false, false);
  Organ().Confirm();
  EXPECT_EQ(sent.Bodies, std::vector<std::string>{Bytes({86, 12, 1, 0x34, 0x12})});
  EXPECT_EQ(Organ().Assigned[2], 0);

  sent.Bodies.clear();
  Organ().TogglePartnerLineup(2, false, false);
  roots.Files().Delete(fight::TBattleOrganForm::FileName(kLineupPlayerId));
  Organ().Confirm();
  EXPECT_TRUE(sent.Bodies.empty());
  EXPECT_EQ(SavedFile().size(), fight::kOrganFileBytes);
  EXPECT_EQ(fight->Advanced, 0);
}

// In the player's turn a confirm that sends moves command input on; one
// that sends nothing does not, and another fighter's turn refuses it.
TEST_F(LineupTest, ConfirmInThePlayersTurnAdvancesOnlyWhenItSent) {
  AddPartner(1, 301);
  Organ().FightPlaces = 4;
  me.FightState = 1;
  fight->Exists = true;
  Organ().Confirm();
  EXPECT_EQ(fight->Advanced, 0);
  Organ().Assigned[1] = 301;
  fight->PlayerKindCurrent = false;
  Organ().Confirm();
  EXPECT_TRUE(sent.Bodies.empty());
  fight->PlayerKindCurrent = true;
  Organ().Confirm();
  EXPECT_EQ(sent.Bodies, std::vector<std::string>{Bytes({86, 12, 1, 45, 1})});
  EXPECT_EQ(fight->Advanced, 1);
  Frame();
  EXPECT_EQ(State(1), 8);
}

TEST_F(LineupTest, TheSettingsFileIsWrittenByteExact) {
  AddPartner(1, 301);
  AddPartner(2, 0x0203);
  AddPartner(3, 0);
  AddPartner(5, 0x0A0B, 4);
  Organ().SupportCount = 3;
  Organ().SupportNpcs[1] = {0x0102, 1, 1, 0};  // locked: stored unselected
  Organ().SupportNpcs[2] = {0x0103, 1, 0, 0};
  Organ().SupportNpcs[3] = {0x0104, 0, 0, 0};
  Organ().Assigned[2] = 0x0203;
  Organ().SetRowAuto(2, true);
  Organ().SetRowAuto(4, true);
  testkit::BattleOrgFile expected;
  expected.Supports[0] = {0x0102, 1, true};
  expected.Supports[1] = {0x0103, 1};
  expected.Supports[2] = {0x0104, 0};
  expected.Partners[0] = {301, 0, 0};
  expected.Partners[1] = {0x0203, 1, 1};
  expected.Partners[3] = {0x0A0B, 0, 1};
  Organ().SaveFile();
  EXPECT_EQ(SavedFile(), expected.Bytes());
}

// The file restores the selections of free support NPCs, the automatic
// switches and the assignments through the pop-up; a locked NPC stays
// selected whatever the file says.
TEST_F(LineupTest, LoadingTheFileRestoresTheLineUp) {
  AddPartner(1, 301);
  AddPartner(2, 302);
  AddPartner(3, 303);
  me.MainPartnerId = 303;
  Organ().FightPlaces = 4;
  Organ().SupportCount = 2;
  Organ().SupportNpcs[1] = {0x0102, 1, 1, 0};
  Organ().SupportNpcs[2] = {0x0103, 0, 0, 0};
  testkit::BattleOrgFile file;
  file.Supports[0] = {0x0102, 0};
  file.Supports[1] = {0x0103, 1};
  file.Partners[0] = {301, 1, 1};
  file.Partners[1] = {302, 0, 0};
  file.Partners[2] = {303, 1, 0};  // the main pet is never assigned
  file.Partners[3] = {kUnknownNpc, 1, 1};
  roots.Write(fight::TBattleOrganForm::FileName(kLineupPlayerId), file.Bytes());
  testkit::LogCapture log;
  Organ().LoadFile();
  EXPECT_EQ(Organ().SupportNpcs[1].Selected, 1);
  EXPECT_EQ(Organ().SupportNpcs[2].Selected, 1);
  EXPECT_EQ(Organ().Rows[1].Auto, 3);
  EXPECT_EQ(Organ().Assigned[1], 301);
  EXPECT_EQ(Organ().Assigned[2], 0);
  EXPECT_EQ(Organ().Assigned[3], 0);
  EXPECT_EQ(log.Lines().size(), 1u);
}

// A short file keeps what was applied before its end; a long one is read
// for its first 70 bytes only.
TEST_F(LineupTest, ShortAndLongFilesAreReadAsFarAsTheyGo) {
  AddPartner(1, 301);
  Organ().FightPlaces = 4;
  Organ().SupportCount = 1;
  Organ().SupportNpcs[1] = {0x0103, 0, 0, 0};
  testkit::BattleOrgFile file;
  file.Supports[0] = {0x0103, 1};
  file.Partners[0] = {301, 1, 1};
  const struct {
    std::size_t length;
    uint8_t selected, autoOn;
    uint16_t assigned;
  } cases[] = {{2, 0, 0, 0}, {30, 1, 0, 0}, {69, 1, 0, 0}, {70, 1, 3, 301}};
  for (const auto& c : cases) {
    Organ().SupportNpcs[1].Selected = 0;
    Organ().SetRowAuto(1, false);
    Organ().Assigned[1] = 0;
    roots.Write(fight::TBattleOrganForm::FileName(kLineupPlayerId), file.Bytes(c.length));
    Organ().LoadFile();
    EXPECT_EQ(Organ().SupportNpcs[1].Selected, c.selected) << c.length;
    EXPECT_EQ(Organ().Rows[1].Auto, c.autoOn) << c.length;
    EXPECT_EQ(Organ().Assigned[1], c.assigned) << c.length;
  }
  std::vector<uint8_t> longer = file.Bytes();
  longer.resize(500, 0xFF);
  Organ().Assigned[1] = 0;
  roots.Write(fight::TBattleOrganForm::FileName(kLineupPlayerId), longer);
  Organ().LoadFile();
  EXPECT_EQ(Organ().Assigned[1], 301);
}

TEST_F(LineupTest, DeletingARolesFileNamesItByKind) {
  for (uint32_t id : {1234u, 1234u + 4500000u}) roots.Write(fight::TBattleOrganForm::FileName(id), "x");
  const struct {
    uint32_t role;
    uint8_t kind;
    bool firstGone, secondGone;
  } cases[] = {{1234, 0, false, false},
               {1234, 3, false, false},
               {0, 1, false, false},
               {1234, 2, false, true},
               {1234, 1, true, true}};
  for (const auto& c : cases) {
    Organ().DeleteFile(c.role, c.kind);
    EXPECT_EQ(!roots.Files().Exists(fight::TBattleOrganForm::FileName(1234)), c.firstGone) << int(c.kind);
    EXPECT_EQ(!roots.Files().Exists(fight::TBattleOrganForm::FileName(1234 + 4500000)), c.secondGone) << int(c.kind);
  }
}

// Handed to the battle bar once per fight, as the field's frame asks every
// frame; a scene entry (ClearData) arms it again.
TEST_F(LineupTest, AutomaticModesReachTheBarOncePerFight) {
  AddPartner(1, 301);
  AddPartner(2, 302);
  me.MainPartnerRow = 2;
  me.MainPartnerId = 302;
  Organ().SetRowAuto(1, true);
  Organ().SetRowAuto(2, true);
  Organ().ApplyAutoModes();
  fight->Exists = true;
  Organ().ApplyAutoModes();
  EXPECT_TRUE(fight->BarCalls.empty());
  fight->Phase = true;
  Organ().ApplyAutoModes();
  Organ().ApplyAutoModes();
  EXPECT_EQ(fight->BarCalls, (std::vector<std::string>{"row 24 1", "row 4 2"}));
  Organ().ClearData();
  Organ().SetRowAuto(1, true);
  Organ().ApplyAutoModes();
  EXPECT_EQ(fight->BarCalls.size(), 3u);
}

// A row switched during a command phase is refreshed on the bar or cleared
// there; the rows' switches are read back from the bar's preset flags.
TEST_F(LineupTest, ARowSwitchedInAFightReachesTheBarAndIsReadBack) {
  AddPartner(1, 301);
  AddPartner(2, 302);
  me.MainPartnerRow = 2;
  Organ();
  fight->Exists = true;
  Organ().SetRowAuto(1, true);
  Organ().ApplyRowAutoMode(1);
  EXPECT_TRUE(fight->BarCalls.empty()) << "no command phase";
  fight->Phase = true;
  Organ().ApplyRowAutoMode(1);
  Organ().ApplyRowAutoMode(2);
  EXPECT_EQ(fight->BarCalls, (std::vector<std::string>{"row 24 1", "clear 2"}));
  fight->PresetSlot = 2;  // partner 302's fighter
  Organ().ReadAutoFromBar();
  EXPECT_EQ(Organ().Rows[1].Auto, 0);
  EXPECT_NE(Organ().Rows[2].Auto, 0);
}

// Opening outside a fight plays the line-up music; closing sends 86/13 with
// the story flag (no picture story runs until the stories are built) and
// brings the scene's music back.
TEST_F(LineupTest, OpeningSwitchesTheMusicAndClosingRestoresIt) {
  Organ().Show();
  EXPECT_EQ(MusicCalls, (std::vector<std::string>{"stop", "play Sound\\BGM0005.wav"}));
  EXPECT_EQ(Organ().MusicName, "Sound\\scene.wav");
  Organ().CloseClick();
  EXPECT_EQ(sent.Bodies, std::vector<std::string>{Bytes({86, 13, 0})});
  EXPECT_EQ(MusicCalls.back(), "scene");
  fight::RegisterLineupMessages(connect);
  EXPECT_NO_THROW(Dispatch(testkit::LineupSignalBody(15)));

  MusicCalls.clear();
  me.FightState = 1;
  Organ().Show();
  Organ().CloseClick();
  EXPECT_TRUE(MusicCalls.empty());
  EXPECT_EQ(sent.Bodies.size(), 1u);
}

// ---- the duty pop-ups
TEST_F(LineupTest, CheckBoxesChooseThePopUpsAction) {
  AddPartner(1, 301);
  AddPartner(2, 302);
  Organ().FightPlaces = 4;
  Organ().CheckClick(2);  // no main partner: made the main partner
  EXPECT_EQ(team.Duties[2], 1);
  EXPECT_EQ(team.Calls.back(), "duty 2");
  me.MainPartnerId = 302;
  me.MainPartnerRow = 2;
  Organ().CheckClick(1);  // assigned
  EXPECT_EQ(Organ().Assigned[1], 301);
  EXPECT_EQ(team.Duties[1], 4);
  Organ().CheckClick(1);  // in the line-up: await
  EXPECT_EQ(Organ().Assigned[1], 0);
  EXPECT_EQ(team.Duties[1], 0);
  EXPECT_EQ(Organ().PetStatus->Row, 0);
}

TEST_F(LineupTest, InAFightTheMainPartnerIsSetFromTheTeamWindowOnly) {
  AddPartner(1, 301);
  AddPartner(2, 302);
  me.MainPartnerId = 301;
  me.MainPartnerRow = 1;
  me.FightState = 1;
  Organ().FightPlaces = 4;
  fight::TBattlePetStatusForm& pop = *Organ().PetStatus;
  const struct {
    uint16_t row;
    int tag;
    bool refused;
  } cases[] = {{1, 1, true}, {1, 2, true}, {2, 2, true}, {2, 1, false}, {2, 3, false}};
  for (const auto& c : cases) {
    notices.Shown.clear();
    team.Calls.clear();
    pop.Row = c.row;
    pop.Click(c.tag);
    EXPECT_EQ(!notices.Shown.empty() && notices.Shown[0] == std::make_pair(Big5("請從隊伍介面設定"), 2000), c.refused)
        << c.row << " " << c.tag;
  }
  EXPECT_EQ(Organ().Assigned[2], 302);
}

TEST_F(LineupTest, TrainingAtHomeRefusesAnyChange) {
  AddPartner(1, 301);
  Organ().FightPlaces = 4;
  // Without the partner team window the pop-up does nothing at all.
  const fight::TPartnerTeamLinks links = fight::PartnerTeamLinks();
  fight::PartnerTeamLinks() = {};
  Organ().PetStatus->Row = 1;
  Organ().PetStatus->Click(3);
  fight::PartnerTeamLinks() = links;
  EXPECT_EQ(Organ().Assigned[1], 0);
  EXPECT_EQ(Organ().PetStatus->Row, 1);
  utensils.Owner = kLineupPlayerId;
  for (uint16_t kind : {39100, 39105}) {
    utensils.Kind = kind;
    notices.Shown.clear();
    Organ().PetStatus->Row = 1;
    Organ().PetStatus->Click(3);
    EXPECT_EQ(notices.Shown,
              (std::vector<std::pair<std::string, int32_t>>{{Big5("目前正在訓練中，不可置換夥伴"), 1000}}));
    EXPECT_EQ(Organ().Assigned[1], 0);
    EXPECT_EQ(Organ().PetStatus->Row, 0);
  }
  utensils.Kind = 39101;
  Organ().PetStatus->Row = 1;
  Organ().PetStatus->Click(3);
  EXPECT_EQ(Organ().Assigned[1], 301);
}

TEST_F(LineupTest, TheSupportPopUpActsOnRowsOneToTenOnly) {
  Organ().SupportCount = 2;
  Organ().SupportNpcs[1] = {401, 0, 0, 0};
  Organ().SupportNpcs[2] = {402, 1, 1, 0};
  fight::TBattleHelpStatusForm& pop = *Organ().HelpStatus;
  for (uint16_t row : {0, 11}) {
    pop.Row = row;
    pop.Click(2);
    EXPECT_EQ(Organ().SupportNpcs[1].Selected, 0);
  }
  pop.Row = 1;
  pop.Click(2);
  EXPECT_EQ(Organ().SupportNpcs[1].Selected, 1);
  pop.Row = 2;
  pop.Click(1);
  EXPECT_EQ(Organ().SupportNpcs[2].Selected, 1);  // locked
  Organ().ForbidMode = 2;
  Organ().SupportNpcs[1].Selected = 0;
  pop.Row = 1;
  pop.Click(2);
  EXPECT_EQ(Organ().SupportNpcs[1].Selected, 0);
}

// A greyed duty button keeps its first picture row under the pointer, but
// its click still reaches the refusal, as the player's click does.
TEST_F(LineupTest, AGreyedDutyButtonStillAnswersTheClickWithItsRefusal) {
  AddPartner(1, 301);
  Organ().ForbiddenIds[1] = 301;
  Organ().Show();
  Frame();
  ASSERT_EQ(State(1), 5);
  widgets::TQo_FixedButton& duty = *Organ().DutyButtons[1];
  ASSERT_TRUE(duty.Visible);
  const TRect r = duty.GetScreenRect();
  h.Move((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  h.Frame();
  EXPECT_EQ(duty.ButtonState, 0) << "no hover look";
  h.ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  EXPECT_EQ(notices.Shown, (std::vector<std::pair<std::string, int32_t>>{{Big5("該NPC禁止出戰"), 1500}}));
}

TEST_F(LineupTest, DutyButtonsRefuseForbiddenAndSentPartners) {
  AddPartner(1, 301);
  AddPartner(2, 302);
  Organ().ForbiddenIds[1] = 301;
  Organ().StateClick(1);
  EXPECT_EQ(notices.Shown, (std::vector<std::pair<std::string, int32_t>>{{Big5("該NPC禁止出戰"), 1500}}));
  EXPECT_FALSE(Organ().PetStatus->Visible);
  team.Duties[2] = 3;
  Organ().StateClick(2);
  EXPECT_EQ(utensils.Asked, 1);
  team.Duties[2] = 0;
  me.FightState = 1;
  Organ().Rows[2].Sent = 1;
  Organ().StateClick(2);
  EXPECT_FALSE(Organ().PetStatus->Visible);
  Organ().Rows[2].Sent = 0;
  Organ().StateClick(2);
  EXPECT_TRUE(Organ().PetStatus->Visible);
  EXPECT_EQ(Organ().PetStatus->Row, 2);
}

}  // namespace
}  // namespace fight_tests
