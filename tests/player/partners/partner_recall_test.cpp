// The partner recall (19/2): the active partner walks back to the player and
// vanishes there; in a fight the partners are only hidden; the active partner
// is cleared either way and the panels hear of it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "actors/hum_manage.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/partners/partner_recall.h"
#include "player/player.h"
#include "seams/community_team.h"
#include "seams/fight.h"
#include "seams/hud.h"

namespace player {
namespace {

struct PartnerPanels final : seams::Hud, seams::CommunityTeam {
  void ClearStatusPartner() override { ++StatusCleared; }
  void FillPartnerList() override { ++ListFilled; }
  int StatusCleared = 0, ListFilled = 0;
};

class PartnerRecall : public ::testing::Test {
 protected:
  PartnerRecall() {
    me.MapX = 300, me.MapY = 400;
    for (int row : {2, 5}) {
      actors::TFollowNpc& f = *me.Followers[row];
      f.Id = 12000 + row, f.Present = 1, f.Shown = 1, f.MapX = 100 * row, f.MapY = 50;
    }
    me.MainPartnerRow = 5, me.MainPartnerId = 12005;
  }
  actors::TFollowNpc& Row(int row) { return *me.Followers[row]; }

  TPlayer me{-1};
  PartnerPanels panels;
  base::ScopedService<seams::Hud> hud_{panels};
  base::ScopedService<seams::CommunityTeam> community_{panels};
};

TEST_F(PartnerRecall, TheActivePartnerWalksToThePlayerAndLeaves) {
  me.RevPartnerRecall();
  actors::TFollowNpc& f = Row(5);
  EXPECT_EQ(f.Leaving, 1);
  EXPECT_EQ(f.TargetX, 500);
  EXPECT_EQ(f.TargetY, 50);
  EXPECT_EQ(f.PathLen, 2);
  EXPECT_EQ(f.PathPos, 0);
  EXPECT_EQ(f.Path[2], (TPoint{300, 400}));
  EXPECT_EQ(f.Shown, 1) << "it vanishes on arrival";
  EXPECT_EQ(Row(2).Leaving, 0);
  EXPECT_EQ(me.MainPartnerRow, 0);
  EXPECT_EQ(me.MainPartnerId, 0u);
  EXPECT_EQ(me.ActivePartner(), nullptr);
  EXPECT_EQ(panels.StatusCleared, 1);
  EXPECT_EQ(panels.ListFilled, 1);
}

// Walking its two waypoints, the recalled partner hides once it stands on the
// player's point; a partner that is not leaving stays shown there.
TEST_F(PartnerRecall, TheRecalledPartnerHidesWhereItArrives) {
  platform::TestClock clock{1000};
  platform::ScopedClock scoped{clock};
  me.RevPartnerRecall();
  actors::TFollowNpc& f = Row(5);
  f.LastMoveTick = clock.TickCount();
  for (int frame = 0; frame < 200 && f.Shown; ++frame) {
    f.FollowPath();
    f.Tick();
    clock.Advance(30);
  }
  EXPECT_EQ((TPoint{f.MapX, f.MapY}), (TPoint{300, 400}));
  EXPECT_EQ(f.Shown, 0);
  EXPECT_EQ(f.Leaving, 0);
  actors::TFollowNpc& stays = Row(2);
  stays.TargetX = stays.MapX, stays.TargetY = stays.MapY;
  stays.Tick();
  EXPECT_EQ(stays.Shown, 1);
}

TEST_F(PartnerRecall, InAFightThePartnersAreHiddenAndNobodyIsSentHome) {
  me.FightState = 3;
  me.RevPartnerRecall();
  for (int row : {2, 5}) {
    EXPECT_EQ(Row(row).Shown, 0) << row;
    EXPECT_EQ(Row(row).Leaving, 0) << row;
  }
  EXPECT_EQ(me.MainPartnerRow, 0);
  EXPECT_EQ(me.MainPartnerId, 0u);
  EXPECT_EQ(panels.ListFilled, 1);
}

TEST_F(PartnerRecall, AtAWorkingUtensilTheSeatFigureForgetsThePartner) {
  me.SeatFigure->Id = 12005;
  me.RevPartnerRecall();
  EXPECT_EQ(me.SeatFigure->Id, 12005) << "no utensil in use";
  me.MainPartnerRow = 5, me.MainPartnerId = 12005;
  me.WorkUtensilNo = 39053;
  me.RevPartnerRecall();
  EXPECT_EQ(me.SeatFigure->Id, 0);
}

// A new main partner takes the seat figure's place while the player uses
// furniture, and on a seat outside a team; otherwise the figure is left.
TEST_F(PartnerRecall, ANewMainPartnerTakesTheSeatFigureAtFurnitureAndOnASeat) {
  struct Case {
    const char* What;
    uint16_t Furniture, Seat;
    uint8_t Team;
    int32_t Want;
  } cases[] = {
      {"lying on furniture", 39053, 0, 0, 12002},
      {"on a seat outside a team", 0, 9, 0, 12002},
      {"on a seat in a team", 0, 9, 1, 7},
      {"standing", 0, 0, 0, 7},
  };
  for (const Case& c : cases) {
    me.SeatFigure->Id = 7;
    me.WorkUtensilNo = c.Furniture, me.SeatUtensil = c.Seat, me.PlayerUtensilInUse = c.Seat, me.TeamState = c.Team;
    me.SetMainPartner(12002);
    EXPECT_EQ(me.SeatFigure->Id, c.Want) << c.What;
  }
}

TEST_F(PartnerRecall, OnlyTheMainPartnerShowsOutsideFightsAndParties) {
  me.ShowMainPartnerOnly();
  EXPECT_EQ(Row(2).Shown, 0);
  EXPECT_EQ(Row(5).Shown, 1);
  me.TeamState = 2;
  me.ShowMainPartnerOnly();
  EXPECT_EQ(Row(5).Shown, 0) << "in a party";
  me.TeamState = 0, me.FightState = 4;  // watching a fight
  me.ShowMainPartnerOnly();
  EXPECT_EQ(Row(5).Shown, 1);
}

TEST(PartnerRecallMessage, The19Slash2BodyRecallsTheLocalPlayersPartner) {
  actors::THumManage manager;
  actors::SetHumManage(&manager);
  {
    base::ServiceSet seams;
    InstallPlayerSeams(seams, manager);
    TPlayer& me = LocalPlayerOf(manager);
    me.Followers[1]->Id = 12002;
    me.MainPartnerRow = 1, me.MainPartnerId = 12002;
    net::TFConnect connect;
    RegisterPartnerRecall(connect);
    EXPECT_TRUE(connect.DispatchMsg(std::string{char(net::MsgPartnerDeploy), 2}));
    EXPECT_EQ(me.MainPartnerRow, 0);
    EXPECT_EQ(me.Followers[1]->Leaving, 1);
    // Nothing is read of the body: a longer one does the same.
    me.MainPartnerRow = 1, me.MainPartnerId = 12002;
    EXPECT_TRUE(connect.DispatchMsg(std::string{char(net::MsgPartnerDeploy), 2, 9, 9, 9}));
    EXPECT_EQ(me.MainPartnerId, 0u);
  }
  actors::SetHumManage(nullptr);
}

// 19/1, 19/2 and 19/10 move a running fight's turn on only when the current
// fighter is of the kind they name.
TEST_F(PartnerRecall, TheFightStepOnlyForTheCurrentFightersKind) {
  struct FighterOnTurn final : seams::Fight {
    std::optional<uint8_t> Kind;
    int Advanced = 0;
    std::optional<uint8_t> CurrentFighterKind() override { return Kind; }
    void AdvanceToNextFighter() override { ++Advanced; }
  } fight;
  base::ScopedService<seams::Fight> useFight(fight);
  const struct {
    uint8_t state;
    std::optional<uint8_t> current;
    uint8_t kind;
    int advanced;
  } cases[] = {
      {1, 4, 4, 1}, {1, 1, 4, 0}, {1, 1, 1, 1}, {0, 4, 4, 0}, {4, 4, 4, 0}, {1, std::nullopt, 4, 0},
  };
  for (const auto& c : cases) {
    me.FightState = c.state;
    fight.Kind = c.current;
    fight.Advanced = 0;
    DeployFightStep(me, c.kind);
    EXPECT_EQ(fight.Advanced, c.advanced) << int(c.state) << " " << int(c.kind);
  }
}

}  // namespace
}  // namespace player
