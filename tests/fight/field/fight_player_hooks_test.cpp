// What the fight tells the local player: the fight hold's skip-once at the
// start of a watcher or a non-commanding fighter, the hold's count when the
// field is freed, and the countdown and corner notice of the field's frame.
#include <span>
#include <string>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "fight/fight_seams.h"
#include "fight_fixture.h"
#include "gamedb/rules/rule_predicates.h"
#include "platform/system/text_codec.h"
#include "seams/fight.h"

namespace fight_tests {
namespace {

class FightPlayerHooks : public FightFixture {};

// The player's fight hold: its skip-once flag and its counter, which a count
// lowers unless the skip takes it.
TEST_F(FightPlayerHooks, TheHoldSkipsOnceForWatchersAndNonCommandersAndCountsAtTheEnd) {
  auto& hold = Player().FightHold;
  struct Case {
    uint8_t State;
    bool SkipAtStart;
    bool SkipAtEnd;
    uint8_t CounterAtEnd;
  };
  const std::vector<Case> cases = {
      {1, false, false, 4},
      {7, true, false, 5},  // the count is skipped once
      // A watcher's field is freed without counting.
      {4, true, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.State));
    hold.SkipOnce = 0, hold.Counter = 5;
    Start(StartBody({Record(2, kOwnId, 5, 40, 1, c.State)}));
    EXPECT_EQ(hold.SkipOnce != 0, c.SkipAtStart);
    manager->FightEnd();
    EXPECT_EQ(hold.SkipOnce != 0, c.SkipAtEnd);
    EXPECT_EQ(hold.Counter, c.CounterAtEnd);
  }
  // Without the free-command flag the freeing leaves the hold alone.
  hold.SkipOnce = 0, hold.Counter = 5;
  Start(StartBody({Record(2, kOwnId, 5, 40)}));
  Field().FreeCommand = 0;
  manager->FightEnd();
  EXPECT_EQ(hold.Counter, 5);
}

// The castle count at its last second runs out and is put away in the same
// frame (the tick before the draw); an expired corner notice goes.
TEST_F(FightPlayerHooks, TheFramesLastStepsAreTheCountdownThenTheCornerNotice) {
  Start(StartBody({Record(2, kOwnId, 5, 40)}));
  player::TPlayer& p = Player();
  p.CastleFlag = 1, p.CastleValue = 1, p.CastleTime = 0;
  p.CornerNoticeOn = 1, p.CornerNoticeTime = 0;
  clock.Advance(1000);
  Field().Frame();
  EXPECT_EQ(p.CastleValue, 0);
  EXPECT_EQ(p.CastleFlag, 0);
  EXPECT_EQ(p.CornerNoticeOn, 0);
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
  EXPECT_EQ(Field().EndState.GainedItemCount, 2);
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

// 8/1 and 8/2 in a fight: HP, SP and energy onto the fighter of the player
// or of his partner; a changed maximum (207, 208) sets the fighter's.
TEST_F(FightPlayerHooks, AnAttributeChangeReachesTheFighterOfThePlayerOrHisPartner) {
  constexpr uint32_t kPartnerNpc = 20101;
  Start(StartBody({Record(2, kOwnId, 5, 40, 1), Record(4, kPartnerNpc, 7, 40, 1)}));
  Me().FightState = 1;
  const int32_t own = Field().FindHumanSlot(kOwnId);
  ASSERT_GE(own, 1);
  fight::TFightHum& me = *Field().Fighter(own);
  me.MaxHp = 500, me.MaxSp = 200;
  std::unique_ptr<seams::Fight> seam = fight::NewFightSeam(*manager);
  seam->ApplyAttributeOnFighter({kOwnId, 0, 25, 321, 0, 0});
  seam->ApplyAttributeOnFighter({kOwnId, 0, 26, 45, 0, 0});
  seam->ApplyAttributeOnFighter({kOwnId, 0, 66, 120, 0, 0});
  EXPECT_EQ(me.Hp, 321);
  EXPECT_EQ(me.Sp, 45);
  EXPECT_EQ(me.GetAttr(66), 120);
  seam->ApplyAttributeOnFighter({kOwnId, 0, 207, 0, 600, 250});
  seam->ApplyAttributeOnFighter({kOwnId, 0, 208, 0, 600, 250});
  EXPECT_EQ(me.MaxHp, 600);
  EXPECT_EQ(me.MaxSp, 250);
  const uint8_t partner = Field().Grid.OccupantSlotAt(7, 40);
  ASSERT_GE(partner, 1);
  Field().Fighter(partner)->Kind = 4, Field().Fighter(partner)->Id = static_cast<int32_t>(kPartnerNpc);
  Field().Fighter(partner)->OwnerId = kOwnId;  // the player's own partner
  ASSERT_EQ(Field().FindPartnerSlot(kPartnerNpc, kOwnId), partner);
  Field().Fighter(partner)->MaxHp = 100;
  seam->ApplyAttributeOnFighter({kPartnerNpc, kOwnId, 25, 1, 0, 0});
  EXPECT_EQ(Field().Fighter(partner)->Hp, 1);
  Me().FightState = 0;
}

// A player's HP or SP from the world (8/3) reaches his fighter when he
// stands on fighter 1's side; an enemy's stays as the fight keeps it.
TEST_F(FightPlayerHooks, AnAllysHpAndSpReachHisFighter) {
  constexpr int32_t kAlly = 6100, kEnemy = 6200;
  for (const int32_t id : {kAlly, kEnemy}) {
    const int32_t slot = people.FindOrFreeSlot(id);
    people.EnsurePlayer(slot);
    people.SetPlayerId(slot, id);
  }
  people.UpdateCount();
  Start(StartBody({Record(2, kOwnId, 5, 40, 1), Record(2, kAlly, 7, 40, 1), Record(2, kEnemy, 9, 30, 2)}));
  Me().FightState = 1;
  const int32_t ally = Field().FindHumanSlot(kAlly), enemy = Field().FindHumanSlot(kEnemy);
  ASSERT_GE(ally, 1);
  ASSERT_GE(enemy, 1);
  ASSERT_EQ(Field().Fighter(1)->Side, 1);
  const uint16_t enemyHp = Field().Fighter(enemy)->Hp;
  std::unique_ptr<seams::Fight> seam = fight::NewFightSeam(*manager);
  seam->CopyFighterVital(kAlly, 25, 321);
  seam->CopyFighterVital(kAlly, 26, 45);
  seam->CopyFighterVital(kEnemy, 25, 1);
  EXPECT_EQ(Field().Fighter(ally)->Hp, 321);
  EXPECT_EQ(Field().Fighter(ally)->Sp, 45);
  EXPECT_EQ(Field().Fighter(enemy)->Hp, enemyHp);
}

// A command given outside the command bar (the return item, the team
// window's duty) marks the fighter whose turn it is, and no other.
TEST_F(FightPlayerHooks, TheCurrentFighterIsMarkedAsHavingActed) {
  Start(StartBody({Record(2, kOwnId, 5, 40), Record(4, 12004, 10, 41)}));
  Me().FightState = 1;
  const int32_t own = Field().FindHumanSlot(kOwnId);
  ASSERT_GE(own, 1);
  std::unique_ptr<seams::Fight> seam = fight::NewFightSeam(*manager);
  for (int32_t i = 1; i <= 100; ++i)
    if (fight::TFightHum* f = Field().Fighter(i)) f->Commanded = 0;
  Field().SetCurrentFighter(0);
  seam->MarkCurrentFighterActed();
  EXPECT_EQ(Field().Fighter(own)->Commanded, 0) << "nobody's turn";
  Field().SetCurrentFighter(own);
  seam->MarkCurrentFighterActed();
  int marked = 0;
  for (int32_t i = 1; i <= 100; ++i)
    if (const fight::TFightHum* f = Field().Fighter(i); f && f->Commanded) ++marked;
  EXPECT_EQ(Field().Fighter(own)->Commanded, 1);
  EXPECT_EQ(marked, 1);
}

// A partner renamed while its owner fights: only the fighter of that NPC id
// and owner takes the new name.
TEST_F(FightPlayerHooks, ARenamedPartnersFighterTakesTheNewName) {
  constexpr uint32_t kPartnerNpc = 12004;
  Start(StartBody({Record(2, kOwnId, 5, 40), Record(4, kPartnerNpc, 10, 41)}));
  Me().FightState = 1;
  fight::TFightHum* partner = nullptr;
  for (int32_t i = 1; i <= 100; ++i)
    if (fight::TFightHum* f = Field().Fighter(i); f && f->Used && static_cast<uint32_t>(f->Id) == kPartnerNpc)
      partner = f;
  ASSERT_NE(partner, nullptr);
  partner->OwnerId = kOwnId;
  partner->Name = "old";
  std::unique_ptr<seams::Fight> seam = fight::NewFightSeam(*manager);
  struct Case {
    const char* What;
    uint32_t NpcId, OwnerId;
    const char* Want;
  } cases[] = {
      {"another owner's partner", kPartnerNpc, kOwnId + 1, "old"},
      {"another NPC", kPartnerNpc + 1, kOwnId, "old"},
      {"the partner", kPartnerNpc, kOwnId, "new"},
  };
  for (const Case& c : cases) {
    seam->RenamePartnerFighter(c.NpcId, c.OwnerId, "new");
    EXPECT_EQ(partner->Name, c.Want) << c.What;
  }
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

// The results summary's changes reach the people: merit crossing a band
// raises the player's and the partner's army rank (attribute 67, which the
// status panel shows) and the player's event counter of kind 6 for each rise.
TEST_F(FightPlayerHooks, TheResultsRaiseTheArmyRanksAndTheEventCounters) {
  player::TPlayer& p = Player();
  p.Followers[1] = std::make_unique<actors::TFollowNpc>(1, 0);
  actors::TFollowNpc& partner = *p.Followers[1];
  partner.Id = 77, partner.Name = "pt";
  Me().SetAttr(67, 1), partner.SetAttr(67, 1);
  Start(StartBody({Record(2, kOwnId, 5, 40)}));
  Me().SetAttr(69, 40), partner.SetAttr(69, 40);  // merit + level 41: rank 2
  manager->FightEnd();
  EXPECT_EQ(Me().GetAttr(67), 2);
  EXPECT_EQ(partner.GetAttr(67), 2);
  EXPECT_EQ(p.EventCounters[6], 2);
  EXPECT_EQ(p.EventCounters[5], 0);
  EXPECT_FALSE(p.LevelUpPending);
  // A fight that changes nothing leaves the ranks.
  Start(StartBody({Record(2, kOwnId, 5, 40)}));
  manager->FightEnd();
  EXPECT_EQ(Me().GetAttr(67), 2);
  EXPECT_EQ(p.EventCounters[6], 2);
}

// A partner with a class record has its trust and dislike changes told in
// the summary; the class values are kept by the player.
TEST_F(FightPlayerHooks, TheSummaryTellsAPartnersTrustAndDislikeChanges) {
  player::TPlayer& p = Player();
  p.Followers[1] = std::make_unique<actors::TFollowNpc>(1, 0);
  actors::TFollowNpc& partner = *p.Followers[1];
  const uint16_t npc = gamedb::PartnerIdOfIndex(1);
  partner.Id = npc, partner.Name = "pt";
  const uint8_t kind = gamedb::PartnerIndexOf(npc);
  ASSERT_NE(kind, 0);
  p.PartnerClassStats[kind][1] = 10, p.PartnerClassStats[kind][5] = 20;
  Start(StartBody({Record(2, kOwnId, 5, 40)}));
  p.PartnerClassStats[kind][1] = 13, p.PartnerClassStats[kind][5] = 18;
  manager->FightEnd();
  const std::string told = manager->LastSummary;
  EXPECT_NE(told.find(base::Big5Text("pt 信賴度 增加 3")), std::string::npos) << platform::Big5ToUtf8(told);
  EXPECT_NE(told.find(base::Big5Text("pt 厭惡度 減少 2")), std::string::npos) << platform::Big5ToUtf8(told);
}

}  // namespace
}  // namespace fight_tests
