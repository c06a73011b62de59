// What the fight tells the local player: the fight hold's skip-once at the
// start of a watcher or a non-commanding fighter, the hold's count when the
// field is freed, and the countdown and corner notice of the field's frame.
#include <span>
#include <string>
#include <vector>

#include "fight/fight_seams.h"
#include "fight_fixture.h"
#include "seams/fight.h"
#include "seams/player.h"

namespace fight_tests {
namespace {

struct HookLog final : seams::LocalPlayer {
  std::vector<std::string> Calls;
  void SetFightHoldSkipOnce() override { Calls.push_back("skip once"); }
  void TickFightHold() override { Calls.push_back("hold tick"); }
  void TickCountdown() override { Calls.push_back("countdown tick"); }
  void DrawCountdown() override { Calls.push_back("countdown draw"); }
  void DrawCornerNotice() override { Calls.push_back("corner notice"); }
};

class FightPlayerHooks : public FightFixture {
 protected:
  HookLog hooks;
  base::ScopedService<seams::LocalPlayer> hooksScope{hooks};
};

TEST_F(FightPlayerHooks, TheHoldSkipsOnceForWatchersAndNonCommandersAndCountsAtTheEnd) {
  struct Case {
    uint8_t State;
    std::vector<std::string> AtStart, AtEnd;
  };
  const std::vector<Case> cases = {
      {1, {}, {"hold tick"}},
      {7, {"skip once"}, {"hold tick"}},
      // A watcher's field is freed without counting.
      {4, {"skip once"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.State));
    hooks.Calls.clear();
    Start(StartBody({Record(2, kOwnId, 5, 40, 1, c.State)}));
    EXPECT_EQ(hooks.Calls, c.AtStart);
    hooks.Calls.clear();
    manager->FightEnd();
    EXPECT_EQ(hooks.Calls, c.AtEnd);
  }
  // Without the free-command flag the freeing leaves the hold alone.
  Start(StartBody({Record(2, kOwnId, 5, 40)}));
  Field().FreeCommand = 0;
  hooks.Calls.clear();
  manager->FightEnd();
  EXPECT_TRUE(hooks.Calls.empty());
}

TEST_F(FightPlayerHooks, TheFramesLastStepsAreTheCountdownThenTheCornerNotice) {
  Start(StartBody({Record(2, kOwnId, 5, 40)}));
  hooks.Calls.clear();
  Field().Frame();
  EXPECT_EQ(hooks.Calls, (std::vector<std::string>{"countdown tick", "countdown draw", "corner notice"}));
}

// What the items tell the field: an item gained in the fight is counted,
// and a worn slot that changed reaches the fighter standing for the player,
// with his look block; a person without a fighter changes nothing.
TEST_F(FightPlayerHooks, GainsAreCountedAndAWornSlotReachesThePlayersFighter) {
  Start(StartBody({Record(2, kOwnId, 5, 40)}));
  Me().FightState = 1;
  std::unique_ptr<seams::Fight> seam = fight::NewFightSeam(*manager);
  seam->CountFightGain();
  seam->CountFightGain();
  EXPECT_EQ(Field().GainedItemCount, 2);
  const int32_t slot = Field().FindHumanSlot(kOwnId);
  ASSERT_GE(slot, 1);
  fight::TFightHum& f = *Field().Fighter(slot);
  f.MainEquip[2].ItemId = 700;
  f.MainEquip[2].Wear = 9;
  seams::Fight::FighterEquip off;
  off.PersonId = kOwnId;
  off.Slot = 2;
  off.LookPattern.fill(3);
  seam->CopyFighterEquip(off);
  EXPECT_EQ(f.MainEquip[2].ItemId, 0);
  EXPECT_EQ(f.MainEquip[2].Wear, 0);
  EXPECT_EQ(f.MainEquip[2].SlotNo, 2);
  EXPECT_EQ(f.LookPattern[44], 3);
  seams::Fight::FighterEquip on = off;
  on.Extra = true;
  on.Slot = 9;
  on.ItemId = 701;
  on.LookItemId = 702;
  seam->CopyFighterEquip(on);
  EXPECT_EQ(f.ExtraEquip[9].ItemId, 701);
  EXPECT_EQ(f.ExtraEquip[9].ExtWordC, 702);
  on.PersonId = kOwnId + 1;
  on.ItemId = 703;
  seam->CopyFighterEquip(on);
  EXPECT_EQ(f.ExtraEquip[9].ItemId, 701);
  on.PersonId = kOwnId;
  on.Slot = 13;  // beyond the extra row
  seam->CopyFighterEquip(on);
  EXPECT_EQ(f.ExtraEquip[9].ItemId, 701);
}

// A broken or expired worn item marks its position on the fighter in the
// named slot; a position beyond the row or a slot without a fighter marks
// nothing.
TEST_F(FightPlayerHooks, AnEquipmentChangeIsMarkedOnTheNamedFighter) {
  Start(StartBody({Record(2, kOwnId, 5, 40)}));
  std::unique_ptr<seams::Fight> seam = fight::NewFightSeam(*manager);
  const int32_t own = Field().FindHumanSlot(kOwnId);
  ASSERT_GE(own, 1);
  fight::TFightHum& f = *Field().Fighter(own);
  struct Case {
    const char* Name;
    int Slot;  // 0: the player's own fighter
    bool Extra;
    uint8_t Position;
    bool Marked;
  } cases[] = {
      {"main position 3", 0, false, 3, true},
      {"extra position 12", 0, true, 12, true},
      {"main position 7 is beyond the row", 0, false, 7, false},
      {"a slot beyond the field", 101, false, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    f.MainEquipChanges = {};
    f.ExtraEquipChanges = {};
    seams::Fight::EquipChangeMark mark;
    mark.FighterSlot = c.Slot == 0 ? own : c.Slot;
    mark.Extra = c.Extra;
    mark.Position = c.Position;
    mark.ItemId = 11001;
    seam->MarkFighterEquipChanged(mark);
    const auto& row = c.Extra ? std::span<const fight::TFightHum::TEquipChange>(f.ExtraEquipChanges)
                              : std::span<const fight::TFightHum::TEquipChange>(f.MainEquipChanges);
    int marked = 0;
    for (const auto& change : row) marked += change.Changed;
    EXPECT_EQ(marked, c.Marked ? 1 : 0);
    if (c.Marked) {
      EXPECT_EQ(row[c.Position].ItemId, 11001);
    }
  }
}

}  // namespace
}  // namespace fight_tests
