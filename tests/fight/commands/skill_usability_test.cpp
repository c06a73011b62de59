// Which skills the fighter being commanded may choose: the reach scan and its
// cache, the general test with the partner and crystal a skill needs, and
// the command kept per fighter for the next round.
#include <map>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "command_round_fixture.h"

namespace fight_tests {
namespace {

// Adds nothing to CommandRound but a suite name. The tests place fighters around the player's cell
// (10, 40) and often write fighter fields directly, so cached answers must be kept in mind.
class SkillChecks : public CommandRound {};

TEST_F(SkillChecks, TheReachScanFindsTargetsByTheirSideLifeAndFootprint) {
  // An enemy five cells off; an ally next to the player.
  StartWith({Record(6, kEnemy, 10, 30, 2), Record(4, kPartnerNpc, 10, 41, 1)});
  fight::TFightField& f = Field();
  At(10, 41).OwnerId = kOwnId;
  EXPECT_EQ(f.IsSkillUsable(Own(), kBasic), 0) << "the enemy stands out of reach";
  EXPECT_EQ(f.IsSkillUsable(Own(), kDirect), 0);
  EXPECT_EQ(f.IsSkillUsable(Own(), kAnyLife), 1) << "the ally next to him";
  EXPECT_EQ(f.IsSkillUsable(Own(), kRevive), 0) << "kind 8 wants the dead";
  // Only the ally's life changes here, so the cache is emptied by hand; otherwise an answer
  // scanned while he lived could come back.
  At(10, 41).Hp = 0;
  f.ClearSkillChecks();
  EXPECT_EQ(f.IsSkillUsable(Own(), kRevive), 1);
  EXPECT_EQ(f.IsSkillUsable(Own(), kAnyLife), 1) << "kind 13 takes the dead too";
  EXPECT_EQ(f.IsSkillUsable(0, kBasic), 0);
  EXPECT_EQ(f.IsSkillUsable(Own(), 40000), 0) << "unknown skill";
  EXPECT_EQ(f.SkillCheckCache->Present[40000], 0) << "an unknown skill leaves the cache alone";

  // A size-3 enemy whose own cell lies out of reach but whose footprint does not.
  fight::TFightHum& enemy = At(10, 30);
  // Two steps against a range of 1: with size 1 the enemy is out of reach, while size 3 covers one
  // cell more on each side, so 2 - 1 = 1 is within it.
  const TPoint near = world::GridStepRT({10, 40}, 2);
  Move(enemy, near);
  enemy.BodySize = 1;
  f.ClearSkillChecks();
  EXPECT_EQ(f.IsSkillUsable(Own(), kDirect), 0) << "two steps off, range 1";
  // The cache is not cleared between the two answers, which works because a direct kind is scanned
  // on each call.
  enemy.BodySize = 3;
  EXPECT_EQ(f.IsSkillUsable(Own(), kDirect), 1) << "its footprint reaches the player's next cell";
}

TEST_F(SkillChecks, TheCacheHoldsOverCommandsButNotMovesAndNeverForDirectOrSiegeKinds) {
  StartWith({Record(4, kPartnerNpc, 10, 41, 1)});
  fight::TFightField& f = Field();
  At(10, 41).OwnerId = kOwnId;
  // This first call stores the 1 that later calls get back. The direct skill fails on the same
  // adjacent ally because of his side, not his distance.
  ASSERT_EQ(f.IsSkillUsable(Own(), kAnyLife), 1);
  ASSERT_EQ(f.IsSkillUsable(Own(), kDirect), 0);
  // The ally leaves reach: a cached kind still answers 1, a direct kind looks again.
  At(10, 41).WaitingForRound = 1;
  Mine().ChosenSkill = kBasic;
  EXPECT_EQ(f.IsSkillUsable(Own(), kAnyLife), 1) << "a command change keeps the answer";
  // The wait is undone before the side is switched, so the side alone explains the direct skill's
  // new answer.
  At(10, 41).WaitingForRound = 0;
  At(10, 41).Side = 2;
  EXPECT_EQ(f.IsSkillUsable(Own(), kDirect), 1) << "direct kinds scan every time";
  At(10, 41).Side = 1;
  EXPECT_EQ(f.IsSkillUsable(Own(), kDirect), 0);
  At(10, 41).WaitingForRound = 1;
  f.FightKind = 12;
  EXPECT_EQ(f.IsSkillUsable(Own(), kAnyLife), 0) << "siege kinds scan every time";
  // Back in an ordinary fight kind the stored 1 would count again. The ally is still waiting, so
  // the 0 after the column change can only come from a fresh scan.
  f.FightKind = 1;
  Mine().CellX = 11;
  EXPECT_EQ(f.IsSkillUsable(Own(), kAnyLife), 0) << "a move empties the cache";
}

TEST_F(SkillChecks, TheChoiceOfTheCurrentFighter) {
  StartWith({Record(4, kPartnerNpc, 10, 41, 1)});
  fight::TFightField& f = Field();
  fight::TFightHum& partner = At(10, 41);
  partner.OwnerId = kOwnId;
  uint16_t skill = 0;
  // 254 means nothing was chosen and stays apart from 255, a refusal; 0 means the choice stands.
  // The skill is passed by reference, and a refusal sets it to 0.
  EXPECT_EQ(f.ValidateSkillChoice(skill, true), 254);
  EXPECT_TRUE(recorder.Notices.empty());
  skill = kPartnerSkill;
  EXPECT_EQ(f.ValidateSkillChoice(skill, true), 0) << "the partner is fresh and near";
  EXPECT_EQ(skill, kPartnerSkill);
  partner.Commanded = 1;
  EXPECT_EQ(f.ValidateSkillChoice(skill, true), 255);
  EXPECT_EQ(skill, 0);
  ASSERT_EQ(recorder.Notices.size(), 1u);
  EXPECT_EQ(recorder.Notices[0].first, base::Big5Text("已經行動完畢"));
  EXPECT_EQ(recorder.Notices[0].second, 2000);
  partner.Commanded = 0;
  player.Learn(false);
  // The refusal above zeroed the variable, so it is filled again; left at 0 it would give 254
  // instead of testing the unlearned skill.
  skill = kPartnerSkill;
  EXPECT_EQ(f.ValidateSkillChoice(skill, false), 255) << "not learned";
  player.Learn(true);
  f.CurrentSlot = 0;
  skill = kPartnerSkill;
  EXPECT_EQ(f.ValidateSkillChoice(skill, false), 255) << "no current fighter";
  EXPECT_EQ(skill, 0);
}

TEST_F(SkillChecks, APartnerTooFarOrGoneFailsThePartnerSkill) {
  StartWith({Record(4, kPartnerNpc, 10, 41, 1)});
  fight::TFightField& f = Field();
  fight::TFightHum& partner = At(10, 41);
  partner.OwnerId = kOwnId;
  EXPECT_EQ(f.CheckPartnerSkill(Own(), kPartnerSkill, false), 0);
  EXPECT_EQ(f.CheckPartnerSkill(Own(), kBasic, false), 0) << "no partner needed";
  const int32_t budget = partner.MoveBudget();
  // One step more than half the partner's move budget is too far: a budget of 6 gives 6 / 2 + 1 =
  // 4 steps. The failure code 256 would turn into 0, the code for success, if narrowed to a byte.
  Move(partner, world::GridStepRT({10, 40}, budget / 2 + 1));
  EXPECT_EQ(f.CheckPartnerSkill(Own(), kPartnerSkill, true), 256);
  EXPECT_EQ(recorder.Notices.back().first, base::Big5Text("距離太遠了"));
  // He is still too far away when he falls, so 255 with its own notice shows that the life check
  // wins over the distance check.
  partner.Hp = 0;
  EXPECT_EQ(f.CheckPartnerSkill(Own(), kPartnerSkill, true), 255);
  EXPECT_EQ(recorder.Notices.back().first, base::Big5Text("已陣亡"));
}

TEST_F(SkillChecks, AnElementSkillTakesEitherCrystal) {
  StartWith({});
  fight::TFightField& f = Field();
  // The result reads in reverse: true means the crystal is missing and the skill is refused, false
  // means the command may go on.
  EXPECT_FALSE(f.CheckCrystalSkill(kBasic));
  EXPECT_TRUE(f.CheckCrystalSkill(kWaterSkill));
  EXPECT_EQ(recorder.Notices.back(), std::make_pair(base::Big5Text("沒有水琉璃無法使用該特技"), 2000));
  EXPECT_EQ(round.CommandButtons, std::vector<bool>{true});
  bag.Put(7, 33041, 2);
  EXPECT_FALSE(f.CheckCrystalSkill(kWaterSkill)) << "the second crystal alone";
  EXPECT_EQ(Mine().CrystalSlot, 7);
  bag.Put(3, 33048, 1);
  EXPECT_FALSE(f.CheckCrystalSkill(kWaterSkill));
  EXPECT_EQ(Mine().CrystalSlot, 3) << "the first crystal before the second";
  // A skill that needs no crystal must also reset the slot, or the 3 found for the previous skill
  // would stay with this command.
  EXPECT_FALSE(f.CheckCrystalSkill(kBasic));
  EXPECT_EQ(Mine().CrystalSlot, 0);
}

TEST_F(SkillChecks, TheCommandIsRememberedByItsKind) {
  StartWith({Record(4, kPartnerNpc, 10, 41, 1), Record(6, kEnemy, 10, 30, 2)});
  fight::TFightField& f = Field();
  At(10, 41).OwnerId = kOwnId;
  const int32_t partner = SlotAt(10, 41), enemy = SlotAt(10, 30);
  struct Case {
    // Row is the index into CommandMemory, the same for user and target: 1 for the player's
    // commands, 2 for the partner's. Target, Mode and Id are expected on the user, TheirMode and
    // TheirId on the enemy.
    uint16_t Skill, Item;
    int32_t User;
    uint8_t Row, Mode;
    int8_t Target;
    uint16_t Id;
    uint8_t TheirMode;
    uint16_t TheirId;
  };
  // The enemy is passed as target in each case, yet kSupportA and kSupportC store slot 0. kLearned
  // leaves both mode and id on the enemy, kPlainClass only the mode.
  const Case cases[] = {
      {kSupportA, 0, Own(), 1, 1, 0, kSupportA, 0, 0},
      {kSupportB, 0, Own(), 1, 2, int8_t(enemy), kSupportB, 0, 0},
      {kSupportC, 0, Own(), 1, 3, 0, kSupportC, 0, 0},
      {kLearned, 0, Own(), 1, 7, int8_t(enemy), kLearned, 7, kLearned},
      {kPlainClass, 0, partner, 2, 11, int8_t(enemy), kPlainClass, 11, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Skill);
    // Wiped for each case, since the enemy's row 1 would otherwise still hold what an earlier case
    // wrote.
    for (auto& fighter : f.Fighters) fighter->CommandMemory.fill({});
    f.RememberCommand(c.User, enemy, c.Skill, c.Item);
    const auto& mine = f.Fighter(c.User)->CommandMemory[c.Row];
    EXPECT_EQ(mine.Mode, c.Mode);
    EXPECT_EQ(mine.TargetSlot, c.Target);
    EXPECT_EQ(mine.Id, c.Id);
    EXPECT_EQ(f.Fighter(enemy)->CommandMemory[c.Row].Mode, c.TheirMode);
    EXPECT_EQ(f.Fighter(enemy)->CommandMemory[c.Row].Id, c.TheirId);
  }
  // These lists are not cleared in the loop, so they hold the modes of all five cases in order,
  // split by who gave the command.
  EXPECT_EQ(round.PlayerModes, (std::vector<uint8_t>{1, 2, 3, 7}));
  EXPECT_EQ(round.PartnerModes, std::vector<uint8_t>{11});
  EXPECT_EQ(round.NotedSkills, (std::vector<uint16_t>{kLearned, kPlainClass}));
  // Only the player's own fighters are remembered.
  f.Fighter(enemy)->CommandMemory.fill({});
  f.RememberCommand(enemy, Own(), kSupportA, 0);
  EXPECT_EQ(f.Fighter(enemy)->CommandMemory[0].Mode, 0);
}

TEST_F(SkillChecks, LookUpsOfPartnersAndDisabledFighters) {
  StartWith({Record(4, kPartnerNpc, 10, 44, 1), Record(4, kPartnerNpc, 10, 36, 1), Record(6, kEnemy, 10, 30, 2)});
  fight::TFightField& f = Field();
  At(10, 44).OwnerId = kOwnId;
  At(10, 36).OwnerId = kOwnId;
  // Rows 44 and 36 lie four rows either side of the player's 40, which makes the distances equal.
  EXPECT_EQ(f.NearestPartnerSlot(Own(), kOwnId), std::min(SlotAt(10, 44), SlotAt(10, 36)))
      << "a tie keeps the lower slot";
  EXPECT_EQ(f.FindPartnerSlot(kPartnerNpc, kOwnId), std::min(SlotAt(10, 44), SlotAt(10, 36)));
  EXPECT_EQ(f.FindPartnerSlot(kPartnerNpc, 99), 0);
  EXPECT_EQ(f.CountSide(1), 3);
  struct Case {
    uint8_t Slot2, Slot3;
    bool Disabled;
  };
  // The cases probe the edges: in status slot 2, kinds 1 and 50 disable and 51 does not; in slot
  // 3, 173 and 174 disable and 175 does not.
  for (const Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{50, 0, true}, Case{51, 0, false}, Case{0, 173, true},
                       Case{0, 174, true}, Case{0, 175, false}}) {
    fight::TFightHum& m = Mine();
    // Both slots are written in each pass, so no status from the previous case can decide the
    // result.
    m.Statuses[2].Kind = c.Slot2;
    m.Statuses[3].Kind = c.Slot3;
    EXPECT_EQ(fight::TFightField::IsFighterDisabled(m), c.Disabled) << int(c.Slot2) << " " << int(c.Slot3);
  }
}

}  // namespace
}  // namespace fight_tests
