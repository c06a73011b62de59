// A fighter who falls and rises out of the fight mid-way, through the
// fight's own messages and frames, with the program's battle bar answering
// for the automatic rows: the next command phase is still the player's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_round_fixture.h"
#include "fight/fight_screen.h"
#include "fight/windows/battle_main_form.h"
#include "net/messages/fight/fight_action_messages.h"
#include "testkit/receive.h"
#include "testkit/widget_harness.h"
#include "world/grid_geometry.h"

namespace fight_tests {
namespace {

constexpr uint16_t kWait = 60021;
constexpr TPoint kPartnerCell{10, 44};
const TPoint kEnemyCell = world::GridStepRT({10, 40}, 1);

class FighterLeave : public CommandRound {
 protected:
  // The manager keeps the program's round windows: the real bar's rows
  // decide who is commanded by the client.
  void ManagerMade(fight::TFightManage&) override {}
  void SetUp() override {
    CommandRound::SetUp();
    LoadRows({{kBasic, 1}, {kWait, 12}});
    h.Shell.ControlBlock = &form.Fields;
    bar = new fight::TWY_BattleMainForm;
    h.UI.Register(bar);
    fight::SetFightManage(manager.get());
    fight::RegisterFightMessages(connect, *manager);
    net::RegisterFightActionMessages(connect);
    connect.SetOutgoingSink(&recorder);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
  }
  // The player, his partner, and a monster in the player's reach.
  void StartThree() {
    StartWith({Record(4, kPartnerNpc, uint8_t(kPartnerCell.X), uint8_t(kPartnerCell.Y), 1),
               Record(6, kEnemy, uint8_t(kEnemyCell.X), uint8_t(kEnemyCell.Y), 2)});
    At(kPartnerCell.X, kPartnerCell.Y).OwnerId = kOwnId;
    Field().CurrentSlot = 0;
  }
  void TearDown() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    fight::SetFightManage(nullptr);
    CommandRound::TearDown();
  }
  void Receive(const std::string& body) { EXPECT_TRUE(testkit::Receive(connect, body)); }
  // Frames of the fight, `ms` apart.
  void Frames(int n, uint32_t ms = 100) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(ms);
      fight::FieldFrame(*manager);
    }
  }
  std::vector<std::string> FightCommandsSent() {
    std::vector<std::string> out;
    for (const std::string& body : recorder.Sent)
      if (!body.empty() && body[0] == char(50)) out.push_back(body);
    return out;
  }

  testkit::WidgetHarness h{800, 600};
  fight::TWY_BattleMainForm* bar = nullptr;
  net::TFConnect connect;
};

// The partner, or a monster, falls (53/3) and rises out; the next round
// opens (52/1) with the player's row still his to command: no command of
// the player's goes out by itself, and he stays the fighter in command.
TEST_F(FighterLeave, TheNextRoundAfterAFighterLeftIsStillThePlayers) {
  struct Case {
    const char* what;
    TPoint cell;
  };
  for (const Case& c : {Case{"the partner falls", kPartnerCell}, Case{"a monster falls", kEnemyCell}}) {
    SCOPED_TRACE(c.what);
    StartThree();
    const uint8_t slot = SlotAt(c.cell.X, c.cell.Y);
    ASSERT_NE(slot, 0);
    net::FightEvent died;
    died.Sub = 3;
    died.Cell = {static_cast<uint8_t>(c.cell.X), static_cast<uint8_t>(c.cell.Y)};
    Receive(died.Encode());
    Frames(14);  // past the 1248 ms rise
    ASSERT_EQ(Field().Fighter(slot)->Used, 0) << "the fallen fighter has left";
    recorder.Sent.clear();
    Receive(net::FightCount{2}.Encode());
    Frames(5);
    EXPECT_EQ(bar->FighterTable[1].AutoState, 0) << "the player's row stays manual";
    EXPECT_TRUE(FightCommandsSent().empty());
    EXPECT_EQ(Field().CurrentSlot, Own());
  }
}

}  // namespace
}  // namespace fight_tests
