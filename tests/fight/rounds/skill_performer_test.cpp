// The action performers and the skill performer over a running fight with a
// small motion table: costs, the escape notice, a whole attack frame by frame
// with its number and "Miss", entries, removals, the flash and the close-up
// camera's points.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "base/big5_text.h"
#include "base/service.h"
#include "fight/presentation/presentation_set.h"
#include "fight/presentation/presentation_tables.h"
#include "fight/presentation/skill_motion.h"
#include "fight/rounds/skill_performer.h"
#include "gamedb/table_files/table_format.h"
#include "media/effects/frame_lights.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/sound_system.h"
#include "platform/devices/audio.h"
#include "round_fixture.h"
#include "seams/chat.h"
#include "seams/hud.h"
#include "seams/hud_settings.h"
#include "seams/navigation.h"
#include "testkit/motion_pack_writer.h"
#include "testkit/show_motions.h"

namespace fight_tests {
namespace {

constexpr uint16_t kStrike = 10001, kStrikeMotion = 1001;

class SkillPerformer : public RoundFixture {
 protected:
  void SetUp() override {
    RoundFixture::SetUp();
    LoadSkills({{.Id = kStrike, .Motion = kStrikeMotion},
                {.Id = 10002, .FixedCost = 10, .Motion = kStrikeMotion},
                {.Id = 10003, .Byte21 = 8, .FixedCost = 10, .Motion = kStrikeMotion},
                {.Id = 10004, .Motion = kStrikeMotion, .Energy = 5},
                {.Id = 10005, .FixedCost = 10},  // no motion
                {.Id = 10008, .Motion = kStrikeMotion},
                {.Id = 10009, .Motion = 1002},
                {.Id = 10010, .Motion = 1003},
                {.Id = 60041, .Class = 12, .Motion = kStrikeMotion}});
    LoadMotions({Strike(), Flash(), LongFlash()});
    Own().MaxHp = Own().Hp = 200;
    Monster().MaxHp = Monster().Hp = 200;
    Own().MaxSp = Own().Sp = 50;
  }
  void TearDown() override {
    fight::SetMotionSkill(nullptr);
    RoundFixture::TearDown();
  }
  // Three 100 ms steps towards the target's side; the hit lands with step 2.
  static testkit::MotionDesc Strike() {
    testkit::MotionDesc m = testkit::StraightMotion(kStrikeMotion, 3);
    m.HitTrigger = 2;
    for (auto& step : m.Steps) step.Duration = 100;
    return m;
  }
  // Standing still, a flash from the first step for 200 ms.
  static testkit::MotionDesc Flash() {
    testkit::MotionDesc m;
    m.Id = 1002;
    m.Steps = {{0, 0, 0.5, 1500}};
    m.Events = {{2, 1, 200}};  // from step 1, for 200 ms
    return m;
  }
  // A flash held for 2 s, longer than a darkening and a brightening together.
  static testkit::MotionDesc LongFlash() {
    testkit::MotionDesc m;
    m.Id = 1003;
    m.Steps = {{0, 0, 0.5, 4000}};
    m.Events = {{2, 1, 2000}};
    return m;
  }
  void LoadMotions(const std::vector<testkit::MotionDesc>& motions) {
    pack = testkit::MotionPack(motions);
    ASSERT_TRUE(table.LoadFromBytes(pack));
    fight::SetMotionSkill(&table);
  }
  fight::TAttack& AttackOf(uint8_t col, uint8_t row) { return *Field().Attacks[SlotOf(col, row)]; }
  // Frames of 30 ms until the condition holds; false after `most`.
  bool RunUntil(const std::function<bool()>& done, int most = 400) {
    for (int i = 0; i < most; ++i) {
      if (done()) return true;
      clock.Advance(30);
      Field().TickFighters();
    }
    return done();
  }

  std::vector<uint8_t> pack;
  fight::KP_TMotionSkill table;
};

TEST_F(SkillPerformer, CostsFollowTheSkillRecord) {
  struct Case {
    const char* what;
    uint16_t skill;
    int32_t sp, energy;
  };
  for (const Case& c : {Case{"a fixed SP cost", 10002, 40, 30}, Case{"byte 21 = 8 costs no SP", 10003, 50, 30},
                        Case{"an energy requirement spends all the energy", 10004, 50, 0},
                        Case{"no motion: nothing is paid", 10005, 50, 30}}) {
    SCOPED_TRACE(c.what);
    Own().Sp = 50;
    Own().Attr66 = 30;
    Own().ChosenSkill = c.skill;
    AttackOf(kOwnCol, kOwnRow).StartAction(1, SlotOf(kMonCol, kMonRow));
    EXPECT_EQ(Own().Sp, c.sp);
    EXPECT_EQ(Own().GetAttr(66), c.energy);
  }
  EXPECT_TRUE(AttackOf(kOwnCol, kOwnRow).IsDone()) << "a skill without motion is finished at once";
}

TEST_F(SkillPerformer, AMonsterLeavingShowsItsName) {
  Monster().Name = "boar";
  AttackOf(kMonCol, kMonRow).StartAction(39, SlotOf(kMonCol, kMonRow));
  AttackOf(kOwnCol, kOwnRow).StartAction(39, SlotOf(kOwnCol, kOwnRow));
  const std::vector<std::pair<std::string, int32_t>> shown = {{"boar" + base::Big5Text("逃離戰場"), 1200}};
  EXPECT_EQ(recorder.Notices, shown) << "the player's own escape shows nothing";
  // Both escapes hold their pose: the frame pass puts no stand pose on them.
  EXPECT_EQ(Monster().SpecialPoseHeld, 1);
  EXPECT_EQ(Own().SpecialPoseHeld, 1);
}

TEST_F(SkillPerformer, AnAttackRunsUpLandsItsNumberAndComesBack) {
  const TPoint home{Own().MapX, Own().MapY};
  Results({{Action(kOwnCol, kOwnRow, kStrike, {{kMonCol, kMonRow, 1, 0, {{25, 35, 1}}}})}});
  fight::TAttack& attack = AttackOf(kOwnCol, kOwnRow);
  ASSERT_TRUE(attack.SkillPerformer);
  ASSERT_FALSE(attack.SkillPerformer->Finished);
  bool left = false;
  ASSERT_TRUE(RunUntil([&] {
    left = left || Own().MapX != home.X;
    return Monster().HitState[1] == 1;
  }));
  EXPECT_TRUE(left) << "the attacker moved off its cell before the hit";
  EXPECT_EQ(Monster().Hp, 165);
  EXPECT_EQ(Monster().HitHp[1], 35) << "one number for a one-number motion";
  EXPECT_EQ(Monster().HpStyle[1], 1) << "rising";
  EXPECT_EQ(Monster().HpStart[1], (TPoint{Monster().MapX, Monster().MapY}));
  EXPECT_EQ(Monster().PendingHpChange, 35);
  EXPECT_TRUE(Monster().Numbers.Empty());
  EXPECT_EQ(Field().ResultTables[0][SlotOf(kMonCol, kMonRow)], 165);
  ASSERT_TRUE(RunUntil([&] { return attack.ActionCode == 0; }));
  EXPECT_EQ(Own().MapX, home.X) << "back on its cell";
  EXPECT_EQ(Own().MapY, home.Y);
  EXPECT_EQ(Own().Acting, 0);
  EXPECT_TRUE(Own().Effects.empty()) << "the entry went with its last hit";
}

// Equipment the server changed during the fight: the fighter takes it at the
// hit, the hand's only once the actor's motion is over.
TEST_F(SkillPerformer, AChangedEquipmentShowsAtTheHitAndTheHandsAtTheEnd) {
  Own().MainEquip[1].ItemId = 3001;
  Own().MainEquip[3].ItemId = 3003;
  Own().MainEquipChanges[1] = {1, 0};  // expired, nothing in its place
  Own().MainEquipChanges[3] = {1, 0};
  Results({{Action(kOwnCol, kOwnRow, kStrike, {{kMonCol, kMonRow, 1, 0, {{25, 35, 1}}}})}});
  fight::TAttack& attack = AttackOf(kOwnCol, kOwnRow);
  ASSERT_TRUE(attack.SkillPerformer);
  EXPECT_EQ(Own().MainEquip[1].ItemId, 3001) << "not before the hit";
  ASSERT_TRUE(RunUntil([&] { return attack.SkillPerformer && attack.SkillPerformer->Phase >= 2; }));
  clock.Advance(30);
  Field().TickFighters();
  EXPECT_EQ(Own().MainEquip[1].ItemId, 0);
  EXPECT_EQ(Own().MainEquipChanges[1].Changed, 0);
  EXPECT_EQ(Own().MainEquip[3].ItemId, 3003) << "the hand keeps its weapon while it strikes";
  ASSERT_TRUE(RunUntil([&] { return attack.ActionCode == 0; }));
  EXPECT_EQ(Own().MainEquip[3].ItemId, 0);
  EXPECT_EQ(Own().MainEquipChanges[3].Changed, 0);
}

TEST_F(SkillPerformer, ADodgerGetsMissFromTheLeadOnly) {
  struct Case {
    const char* what;
    bool lead;
    size_t misses;
  };
  for (const Case& c : {Case{"the lead shows Miss", true, 1}, Case{"a joint attacker never does", false, 0}}) {
    SCOPED_TRACE(c.what);
    std::vector<net::ActionResults::Record> records;
    if (!c.lead) records.push_back(Action(10, 36, kStrike, {{kOwnCol, kOwnRow, 1, 0, {}}}));
    records.push_back(Action(kMonCol, kMonRow, kStrike, {{kOwnCol, kOwnRow, 0, 2, {}}}));
    Results(records);
    fight::TAttack& attack = AttackOf(kMonCol, kMonRow);
    size_t misses = 0;
    int32_t missX = 0;
    ASSERT_TRUE(RunUntil([&] {
      for (size_t i = 0; i < Monster().Numbers.Size(); ++i)
        if (Monster().Numbers.At(i).Text == "Miss") misses = 1, missX = Monster().Numbers.At(i).StartX;
      return attack.ActionCode == 0;
    }));
    EXPECT_EQ(Own().Hp, 200);
    EXPECT_EQ(misses, c.misses);
    if (c.misses) {
      EXPECT_EQ(missX, Own().MapX) << "over the dodger";
    }
  }
}

// A monster whose NPC record marks it (byte 34 set, byte 89 of 2, 3, 5 or 6)
// answers an enemy's hit with its own reaction motion 60011, except against
// a skill of effect class 11, and while it reacts only turns to its side.
TEST_F(SkillPerformer, AMarkedMonsterReactsWithItsOwnMotion) {
  namespace NpcOff = gamedb::NpcOffset;
  testkit::MotionDesc own = testkit::StraightMotion(60011, 1);
  LoadMotions({Strike(), Flash(), own});
  LoadSkills({{.Id = kStrike, .Motion = kStrikeMotion}, {.Id = 10006, .Class = 11, .Motion = kStrikeMotion}});
  struct Case {
    const char* what;
    uint8_t byte34, byte89;
    uint16_t skill;
    uint32_t reaction;
  };
  const Case cases[] = {
      {"marked", 1, 2, kStrike, 60011},        {"marked, byte 89 of 6", 1, 6, kStrike, 60011},
      {"byte 89 of 4", 1, 4, kStrike, 0},      {"byte 34 clear", 0, 2, kStrike, 0},
      {"a skill of class 11", 1, 2, 10006, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    roots.Write(
        gamedb::kNpcFormat.Path,
        testkit::TableFile(gamedb::kNpcFormat, {testkit::TableRow(gamedb::kNpcFormat, {{NpcOff::Id, kMonster},
                                                                                       {NpcOff::CaptureFlag, c.byte34},
                                                                                       {NpcOff::Byte89, c.byte89}})}));
    world.tables.Npc.LoadFromFile(roots.Files());
    Monster().ReactionMotion = 0;
    Results({Action(kOwnCol, kOwnRow, c.skill, {{kMonCol, kMonRow, 1, 1, {}}})});  // a hit it reacts to
    EXPECT_EQ(Monster().ReactionMotion, c.reaction);
    // While it reacts it only turns to its side's row, 31 on side 2, which
    // its own figure draws as action 65.
    constexpr uint8_t kTurnedAction = 65;
    bool turned = false;
    ASSERT_TRUE(RunUntil([&] {
      turned = turned || (Monster().ReactionMotion == 60011 && Monster().Action == kTurnedAction);
      return AttackOf(kOwnCol, kOwnRow).ActionCode == 0;
    }));
    EXPECT_EQ(turned, c.reaction != 0);
  }
}

// A motion of pose rule 4 turns its steps' rows and frames through the
// sprite rows' facing table (written for facing 6): an eight-facing row, a
// two-facing pair, a pair's diagonal and a diagonal row of a late frame. Any
// other rule turns the row by the plain relative pose and keeps the frame.
TEST_F(SkillPerformer, PoseRuleFourTurnsTheStepsThroughTheFacingTable) {
  using Steps = std::vector<std::pair<uint8_t, uint8_t>>;
  const Steps written{{6, 0}, {29, 1}, {17, 1}, {9, 5}};
  struct Case {
    const char* what;
    uint8_t poseRule;
    bool monsterActs;
    uint8_t facing;
    Steps shown;
  };
  const Case cases[] = {
      {"the player, rule 4", 4, false, 7, {{7, 0}, {29, 1}, {15, 5}, {16, 1}}},
      {"a monster, rule 4", 4, true, 3, {{3, 0}, {28, 1}, {11, 5}, {17, 1}}},
      {"the player, rule 0", 0, false, 7, {{7, 0}, {30, 1}, {18, 1}, {10, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testkit::MotionDesc m = Strike();
    m.PoseRule = c.poseRule;
    m.Steps.clear();
    for (const auto& [pose, frame] : written) m.Steps.push_back({pose, frame, 0.5, 100});
    LoadMotions({m});
    const uint8_t actorCol = c.monsterActs ? kMonCol : kOwnCol, actorRow = c.monsterActs ? kMonRow : kOwnRow;
    const uint8_t targetCol = c.monsterActs ? kOwnCol : kMonCol, targetRow = c.monsterActs ? kOwnRow : kMonRow;
    Results({Action(actorCol, actorRow, kStrike, {{targetCol, targetRow, 1, 0, {}}})});
    fight::TFightHum& actor = At(actorCol, actorRow);
    ASSERT_EQ(actor.Facing, c.facing);
    const fight::KP_TBattleMotion& motion = actor.Presentation(fight::kActionSet).Motion;
    Steps shown;
    for (size_t i = 1; i <= written.size(); ++i) shown.emplace_back(motion.StepPoses[i], motion.StepFrames[i]);
    EXPECT_EQ(shown, c.shown);
    ASSERT_TRUE(RunUntil([&] { return AttackOf(actorCol, actorRow).ActionCode == 0; }));
  }
}

// The fighters' lights need the field's pictures.
using PicturedPerformer = WithFieldPictures<SkillPerformer>;

// A fighter whose HP ran out while it plays a special motion takes the kill
// flash the hit leaves to it when its row first passes from below 87 to
// above 86; the leave only marks it, and a motion that never falls neither.
class FallingPerformer : public PicturedPerformer {};

TEST_F(FallingPerformer, AFighterFallingInASpecialMotionTakesItsKillFlash) {
  constexpr uint16_t kFall = 1005, kStand = 1006;
  const auto motion = [](uint16_t id, std::vector<uint8_t> rows) {
    testkit::MotionDesc m;
    m.Id = id;
    for (const uint8_t row : rows) m.Steps.push_back({row, 0, 0.5, 100});
    return m;
  };
  LoadMotions({motion(kFall, {72, 88, 72, 88}), motion(kStand, {72, 72})});
  struct Case {
    const char* what;
    uint16_t action, motion;
    bool marked, light;
  };
  const Case cases[] = {
      {"a special motion that falls", fight::kActionSkill60001, kFall, true, true},
      {"a special motion that stands", fight::kActionSkill60001, kStand, false, false},
      {"the leave", fight::kActionLeave, kFall, true, false},  // last: the fighter leaves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadSkills({{.Id = 60001, .Motion = c.motion}, {.Id = 60041, .Class = 12, .Motion = c.motion}});
    fight::TFightHum& m = Monster();
    m.Hp = 0, m.KilledFlash = 0;
    m.KillLight.reset();
    const uint8_t slot = SlotOf(kMonCol, kMonRow);
    fight::TAttack& attack = AttackOf(kMonCol, kMonRow);
    attack.StartAction(c.action, slot);
    // Watched while it stands on the field: the leave takes it off at the end.
    bool marked = false;
    ASSERT_TRUE(RunUntil([&] {
      const fight::TFightHum* f = Field().Fighter(slot);
      marked = marked || (f && f->Used && f->KilledFlash);
      return attack.ActionCode == 0;
    }));
    EXPECT_EQ(marked, c.marked);
    if (!c.light) continue;
    ASSERT_TRUE(m.KillLight);
    const fight::TFightHum::TFlashPicture flash = m.KillFlashPicture();
    EXPECT_EQ(m.KillLight->Prefix, flash.Name);
    EXPECT_EQ(m.KillLight->FrameCount, flash.Frames);
    EXPECT_EQ(m.KillLight->Interval, flash.Interval);
  }
}

// Under a skill of effect class 8 or 13 a target with no HP lies where it is
// instead of reacting.
TEST_F(SkillPerformer, AFallenTargetOfAClassEightOrThirteenSkillStaysDown) {
  LoadSkills({{.Id = kStrike, .Motion = kStrikeMotion},
              {.Id = 10010, .Class = 8, .Motion = kStrikeMotion},
              {.Id = 10011, .Class = 13, .Motion = kStrikeMotion}});
  struct Case {
    const char* what;
    uint16_t skill;
    int32_t hp;
    uint8_t stays;
  };
  for (const Case& c : {Case{"class 8, no HP", 10010, 0, 1}, Case{"class 13, no HP", 10011, 0, 1},
                        Case{"class 8, alive", 10010, 200, 0}, Case{"another class, no HP", kStrike, 0, 0}}) {
    SCOPED_TRACE(c.what);
    Results({Action(kOwnCol, kOwnRow, c.skill, {{kMonCol, kMonRow, 1, 0, {}}})});
    Monster().Hp = c.hp;
    Monster().NoFall = 0;
    bool down = false;
    ASSERT_TRUE(RunUntil([&] {
      down = down || Monster().NoFall == 1;
      return AttackOf(kOwnCol, kOwnRow).ActionCode == 0;
    }));
    EXPECT_EQ(down, c.stays != 0);
  }
}

// A self-aimed skill keeps the actor's facing, on a fixed layout turned to
// a side view (2 or 6) unless the actor is a siege object; a big fighter's
// line skill faces along the grid's diagonal: from (5, 40) to (9, 30) right
// and up, 7.
TEST_F(SkillPerformer, TheMotionFacesAsTheAimAndTheLayoutSay) {
  constexpr uint16_t kLine = 10013;
  LoadSkills({{.Id = kStrike, .Motion = kStrikeMotion}, {.Id = kLine, .Motion = kStrikeMotion, .RangeKind = 1}});
  struct Case {
    const char* what;
    uint8_t fixedLayout, kind, size;
    uint16_t skill;
    bool self;
    uint8_t before, facing;
  };
  for (const Case& c : {Case{"self, free layout", 0, 1, 1, kStrike, true, 5, 5},
                        Case{"self, fixed layout, facing 1", 1, 1, 1, kStrike, true, 1, 2},
                        Case{"self, fixed layout, facing 5", 1, 1, 1, kStrike, true, 5, 6},
                        Case{"self, fixed layout, a siege object", 1, 7, 1, kStrike, true, 5, 5},
                        Case{"a big fighter's line skill", 0, 1, 2, kLine, false, 0, 7}}) {
    SCOPED_TRACE(c.what);
    Field().FixedLayout = c.fixedLayout;
    Own().Kind = c.kind;
    Own().BodySize = c.size;
    Own().Facing = c.before;
    const uint8_t col = c.self ? kOwnCol : kMonCol, row = c.self ? kOwnRow : kMonRow;
    Results({Action(kOwnCol, kOwnRow, c.skill, {{col, row, 1, 0, {}}})});
    EXPECT_EQ(Own().Facing, c.facing);
    ASSERT_TRUE(RunUntil([&] { return AttackOf(kOwnCol, kOwnRow).ActionCode == 0; }));
  }
  Own().Kind = 1;
  Own().BodySize = 1;
}

// A target's reaction light is seen from its side (on side 1 left and right
// swap), then a light with a direction turns to the target's facing: here the
// target on side 1 faces 7, the one on side 2 faces 3. In the motion's
// mirrored range facings 0..3 show the mirror of the direction and 4..7 the
// light as authored; a light without a direction keeps its variant.
TEST_F(SkillPerformer, ReactionLightsTurnToTheTargetsSideAndFacing) {
  constexpr uint16_t kReaction = 1003;
  constexpr uint8_t kLeft = 1, kFront = 3;
  struct Case {
    const char* what;
    uint8_t variant;
    bool mirrorRange;
    uint8_t actorCol, actorRow, targetCol, targetRow;
    const char* name;
  };
  for (const Case& c : {
           Case{"left, a target on side 1", kLeft, false, kMonCol, kMonRow, kOwnCol, kOwnRow, "S500RU"},
           Case{"left, a target on side 2", kLeft, false, kOwnCol, kOwnRow, kMonCol, kMonRow, "S500RU"},
           Case{"front, a target on side 1", kFront, false, kMonCol, kMonRow, kOwnCol, kOwnRow, "S500F"},
           Case{"mirrored range, facing 7", kLeft, true, kMonCol, kMonRow, kOwnCol, kOwnRow, "S500R"},
           Case{"mirrored range, facing 3", kLeft, true, kOwnCol, kOwnRow, kMonCol, kMonRow, "S500R"},
       }) {
    SCOPED_TRACE(c.what);
    testkit::MotionDesc strike = Strike();
    strike.FollowMotionId = kReaction;
    testkit::MotionDesc reaction = testkit::StraightMotion(kReaction, 1);
    reaction.Lights = {testkit::StepLight(500, 1, c.variant)};
    if (c.mirrorRange) reaction.MirrorLightFirst = reaction.MirrorLightLast = 1;
    LoadMotions({strike, reaction});
    Results({Action(c.actorCol, c.actorRow, kStrike, {{c.targetCol, c.targetRow, 1, 0, {}}})});
    fight::TFightHum& target = At(c.targetCol, c.targetRow);
    ASSERT_EQ(target.ReactionMotion, kReaction);
    EXPECT_EQ(target.Presentation(fight::kReactionSet).Lights[1].PictureName, c.name);
    ASSERT_TRUE(RunUntil([&] { return AttackOf(c.actorCol, c.actorRow).ActionCode == 0; }));
  }
}

// A friendly target plays the skill's follow motion even when the round fixed
// its reaction; an enemy keeps the fixed one.
TEST_F(SkillPerformer, AFriendlyTargetPlaysTheFollowMotionWhateverTheRoundFixed) {
  constexpr uint16_t kReaction = 1003, kBothSides = 10012;
  testkit::MotionDesc strike = Strike();
  strike.FollowMotionId = kReaction;
  LoadMotions({strike, testkit::StraightMotion(kReaction, 1), testkit::StraightMotion(60021, 1)});
  LoadSkills({{.Id = kBothSides, .Motion = kStrikeMotion, .Area = 2}});
  struct Case {
    const char* what;
    uint8_t col, row;
    uint32_t reaction;
  };
  for (const Case& c : {Case{"a friend", kOtherCol, kOtherRow, kReaction}, Case{"an enemy", kOwnCol, kOwnRow, 60021}}) {
    SCOPED_TRACE(c.what);
    Results({Action(kMonCol, kMonRow, kBothSides, {{c.col, c.row, 1, 1, {}}})});  // reaction fixed to 60021
    EXPECT_EQ(At(c.col, c.row).ReactionMotion, c.reaction);
    ASSERT_TRUE(RunUntil([&] { return AttackOf(kMonCol, kMonRow).ActionCode == 0; }));
  }
}

// An enemy target of an actor with a counter armed plays the counter strike:
// 15996 for the first counter, 15090 for the second when it holds a status.
TEST_F(SkillPerformer, AnArmedCounterGivesTheTargetItsCounterStrike) {
  constexpr uint16_t kReaction = 1003;
  testkit::MotionDesc strike = Strike();
  strike.FollowMotionId = kReaction;
  LoadMotions({strike, testkit::StraightMotion(kReaction, 1), testkit::StraightMotion(15996, 1),
               testkit::StraightMotion(15090, 1)});
  struct Case {
    const char* what;
    uint8_t first, second, status;
    uint32_t reaction;
  };
  for (const Case& c :
       {Case{"no counter", 0, 0, 0, kReaction}, Case{"the first counter", 1, 0, 0, 15996},
        Case{"the second counter on a status", 0, 1, 5, 15090}, Case{"the first counter on a status", 1, 0, 5, 0}}) {
    SCOPED_TRACE(c.what);
    Monster().Statuses[2].Kind = c.status;
    Own().CounterFirst = c.first;
    Own().CounterSecond = c.second;
    Results({Action(kOwnCol, kOwnRow, kStrike, {{kMonCol, kMonRow, 1, 0, {}}})});
    EXPECT_EQ(Monster().ReactionMotion, c.reaction);
    if (c.reaction == 15996 || c.reaction == 15090) {
      EXPECT_EQ(Monster().HitFlag, 1);
    }
    Own().CounterFirst = Own().CounterSecond = 0;
    ASSERT_TRUE(RunUntil([&] { return AttackOf(kOwnCol, kOwnRow).ActionCode == 0; }));
  }
  Monster().Statuses[2].Kind = 0;
}

// A skill with a title number shows its banner "Ln<number>" over the actor
// while it plays; one without clears an earlier banner.
TEST_F(SkillPerformer, ATitledSkillNamesItsBanner) {
  namespace SkillOff = gamedb::SkillOffset;
  constexpr uint16_t kTitled = 10007;
  roots.Write(
      gamedb::kSkillFormat.Path,
      testkit::TableFile(
          gamedb::kSkillFormat,
          {testkit::TableRow(gamedb::kSkillFormat, {{SkillOff::Id, kStrike}, {SkillOff::Word120, kStrikeMotion}}),
           testkit::TableRow(gamedb::kSkillFormat,
                             {{SkillOff::Id, kTitled}, {SkillOff::Word120, kStrikeMotion}, {SkillOff::Word58, 12}})}));
  world.tables.Skill.LoadFromFile(roots.Files());
  for (const auto& [skill, banner] : {std::pair{kTitled, "Ln12"}, std::pair{kStrike, ""}}) {
    SCOPED_TRACE(skill);
    Results({Action(kOwnCol, kOwnRow, skill, {{kMonCol, kMonRow, 1, 0, {}}})});
    EXPECT_EQ(Own().TitlePicName, banner);
    EXPECT_EQ(Field().StageMotionB, *banner ? 1 : 0);
    ASSERT_TRUE(RunUntil([&] { return AttackOf(kOwnCol, kOwnRow).ActionCode == 0; }));
    EXPECT_EQ(Field().StageMotionB, 0) << "cleared when the skill stops";
  }
}

struct HudModes final : seams::Hud {
  void ShowMainHud(uint8_t state) override { Modes.push_back(state); }
  std::vector<uint8_t> Modes;
};

// With the special slots of a combo taken, the combo's skill (11000 + the
// slot count) has its first lights draw the fighters in those slots; any
// other skill draws none and gives the main-screen windows back.
TEST_F(SkillPerformer, TheSpecialSlotsLightsDrawTheComboFighters) {
  LoadSkills({{.Id = kStrike, .Motion = kStrikeMotion},
              {.Id = 11003, .Motion = kStrikeMotion},
              {.Id = 11004, .Motion = kStrikeMotion}});
  struct Case {
    const char* what;
    uint8_t count;
    uint16_t skill;
    bool figures, shown;
  };
  for (const Case& c : {Case{"the combo of three", 3, 11003, true, false},
                        Case{"another skill while three are taken", 3, kStrike, false, true},
                        Case{"the combo of four with three taken", 3, 11004, false, true},
                        Case{"no special slots", 0, kStrike, false, false}}) {
    SCOPED_TRACE(c.what);
    HudModes hud;
    base::ScopedService<seams::Hud> scoped{hud};
    fight::TFightField& field = Field();
    field.SpecialSlotCount = c.count;
    field.SpecialSlots = {0, SlotOf(kOwnCol, kOwnRow), SlotOf(kMonCol, kMonRow), SlotOf(kOtherCol, kOtherRow), 0, 0};
    Results({Action(kOwnCol, kOwnRow, c.skill, {{kMonCol, kMonRow, 1, 0, {}}})});
    const auto& lights = Own().Presentation(fight::kActionSet).Lights;
    for (uint8_t j = 1; j <= 3; ++j)
      EXPECT_EQ(lights[j].FigureSlot, c.figures ? field.SpecialSlots[j] : 0) << "light " << int(j);
    if (c.figures) {
      const uint8_t side = static_cast<uint8_t>(Own().Facing / 4 + 1);
      EXPECT_EQ(lights[1].FigureSide, side);
      EXPECT_EQ(lights[2].FigureSide, side);
      EXPECT_EQ(lights[3].FigureSide, 3 - side);
    }
    EXPECT_EQ(std::count(hud.Modes.begin(), hud.Modes.end(), 1) > 0, c.shown);
    ASSERT_TRUE(RunUntil([&] { return AttackOf(kOwnCol, kOwnRow).ActionCode == 0; }));
    field.SpecialSlotCount = 0;
    field.SpecialSlots.fill(0);
  }
}

// While the actor strikes (rows 40..43, frames 4..7) item 34031 is in its
// empty hand slot and its flash runs; out of those frames it leaves again.
TEST_F(SkillPerformer, TheStrikeItemIsInTheHandOnlyDuringTheStrikeFrames) {
  media::TQo_CachePicDB pictures{roots.Files()};
  struct Case {
    const char* what;
    uint8_t row, frame;
    uint16_t before, after;
    bool flash;
  };
  for (const Case& c :
       {Case{"row 40, frame 4", 40, 4, 0, 34031, true}, Case{"row 43, frame 7", 43, 7, 0, 34031, true},
        Case{"another item in the hand", 41, 5, 500, 500, false}, Case{"row 44", 44, 5, 34031, 0, false},
        Case{"frame 8", 40, 8, 34031, 0, false}, Case{"frame 3, hand empty", 40, 3, 0, 0, false}}) {
    SCOPED_TRACE(c.what);
    Results({Action(kOwnCol, kOwnRow, kStrike, {{kMonCol, kMonRow, 1, 0, {}}})});
    fight::TFightHum& own = Own();
    own.EffectLight = std::make_unique<media::TMLight>(pictures);
    own.MainEquip[3].ItemId = c.before;
    own.ActionRow = c.row;
    own.FrameNo = c.frame;
    fight::TWY_Skill* performer = AttackOf(kOwnCol, kOwnRow).SkillPerformer.get();
    ASSERT_NE(performer, nullptr);
    performer->HoldStrikeItem(own);
    EXPECT_EQ(own.MainEquip[3].ItemId, c.after);
    const media::TMLight& flash = *own.EffectLight;
    EXPECT_EQ(flash.Prefix == "S10080" && flash.FrameCount == 15 && flash.Interval == 10 && !flash.IsFinished(),
              c.flash);
    own.MainEquip[3].ItemId = 0;
    ASSERT_TRUE(RunUntil([&] { return AttackOf(kOwnCol, kOwnRow).ActionCode == 0; }));
  }
}

// The hit moment notes the skill's status on each target it reaches; a
// status the target already carries is shown again when the hit lands: its
// slot takes the skill and starts its animation over.
TEST_F(SkillPerformer, TheHitShowsAgainAStatusTheTargetCarries) {
  constexpr uint16_t kOld = 10040;
  struct Case {
    const char* what;
    SkillRow skill;
    int32_t slot;  // where the target carries kind `carried`
    uint8_t carried;
    uint8_t result;
    uint8_t wantShow;
    bool wantShownAtHit;
  };
  const std::vector<Case> cases = {
      {"a carried kind of 1..50", {.Class = 1, .Byte52 = 20, .Byte106 = 1}, 2, 20, 1, 20, true},
      {"171..240 in the third slot", {.Class = 1, .Byte52 = 180, .Byte106 = 1}, 4, 180, 1, 180, true},
      {"171..240 in the paired slot", {.Class = 1, .Byte52 = 180, .Byte106 = 1}, 3, 180, 1, 180, true},
      {"1..50 is not looked for in the third slot", {.Class = 1, .Byte52 = 20, .Byte106 = 1}, 4, 20, 1, 0, false},
      {"another kind", {.Class = 1, .Byte52 = 20, .Byte106 = 1}, 2, 21, 1, 0, false},
      {"no status value", {.Class = 1, .Byte52 = 20}, 2, 20, 1, 0, false},
      {"a dodger", {.Class = 1, .Byte52 = 20, .Byte106 = 1}, 2, 20, 0, 0, false},
      {"a removal of its own family", {.Class = 16, .Byte52 = 180, .Byte106 = 1, .Family = 3}, 4, 180, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SkillRow row = c.skill;
    row.Id = 10041;
    row.Motion = kStrikeMotion;
    LoadSkills({row, {.Id = kOld, .Motion = kStrikeMotion, .Family = 3}});
    fight::TFightHum::TStatusSlot& status = Monster().Statuses[static_cast<size_t>(c.slot)];
    status = {c.carried, kOld, 1};
    Results({{Action(kOwnCol, kOwnRow, row.Id, {{kMonCol, kMonRow, c.result, 0, {{25, 5, 1}}}})}});
    fight::TAttack& attack = AttackOf(kOwnCol, kOwnRow);
    ASSERT_TRUE(RunUntil([&] { return attack.SkillPerformer && attack.SkillPerformer->Phase >= 2; }));
    EXPECT_EQ(Monster().ShowStatus, c.wantShow) << "noted at the hit moment";
    EXPECT_EQ(Monster().ShowStatusSkill, c.wantShow ? row.Id : 0);
    ASSERT_TRUE(RunUntil([&] { return attack.ActionCode == 0; }));
    EXPECT_EQ(Monster().ShowStatus, 0) << "shown once";
    if (c.wantShownAtHit) {
      EXPECT_EQ(status.Skill, row.Id);
      EXPECT_EQ(status.Done, 0) << "its animation starts over";
    } else if (c.skill.Class != 16) {
      EXPECT_EQ(status.Skill, kOld);
      EXPECT_EQ(status.Done, 1);
    }
    status = {};
  }
}

// The paired statuses 172 (slot 3) and 55 (timed entry 7) settle the
// combination byte at the hit moment; a removal undoes a pairing of 2.
TEST_F(SkillPerformer, ThePairedStatusesSettleTheirCombinationAtTheHit) {
  struct Case {
    const char* what;
    uint8_t cls, kind;
    uint8_t slot3, entry7, before;
    uint8_t want;
  };
  const std::vector<Case> cases = {
      {"172 alone pairs as 2", 1, 172, 0, 0, 0, 2},
      {"172 against a 55 cancels", 1, 172, 0, 55, 1, 0},
      {"55 alone pairs as 1", 1, 55, 0, 0, 0, 1},
      {"55 against a 172 cancels", 1, 55, 172, 0, 2, 0},
      {"a removal of everything undoes 2", 5, 80, 0, 0, 2, 0},
      {"a removal of 172 undoes 2", 5, 172, 172, 0, 2, 0},
      {"a removal of another kind keeps it", 5, 20, 172, 0, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadSkills({{.Id = 10042, .Class = c.cls, .Byte52 = c.kind, .Byte106 = 1, .Motion = kStrikeMotion}});
    Monster().Statuses[3].Kind = c.slot3;
    Monster().SubSlots[7].Kind = c.entry7;
    Monster().Combination = c.before;
    // Result 2 applies nothing: the combination is the hit moment's alone.
    Results({{Action(kOwnCol, kOwnRow, 10042, {{kMonCol, kMonRow, 2, 0, {}}})}});
    fight::TAttack& attack = AttackOf(kOwnCol, kOwnRow);
    ASSERT_TRUE(RunUntil([&] { return attack.ActionCode == 0; }));
    EXPECT_EQ(Monster().Combination, c.want);
    Monster().Statuses[3] = {};
    Monster().SubSlots[7] = {};
  }
}

// The neighbours a freed field puts back.
struct TeardownNotes final : seams::Hud, seams::Chat, seams::Navigation {
  void SetStatusFightMode(uint8_t mode) override { Notes.push_back("status " + std::to_string(mode)); }
  void RestoreInputBarMode() override { Notes.push_back("input bar mode"); }
  void LeaveBattleMapFrame() override { Notes.push_back("battle map left"); }
  std::vector<std::string> Notes;
};

// The field freed before a round, in the middle of one (a lead and a joint
// attacker under way, a number rising) or after it: everything goes without
// game logic (nothing is sent, nobody leaves the field, no fighter outlives
// it) and the neighbours are put back. Run under the sanitizers, a leak or a
// freed fighter touched by a performer fails here.
TEST_F(SkillPerformer, FreeingTheFieldAtAnyMomentOfARoundLeavesNothingBehind) {
  TeardownNotes notes;
  base::ScopedService<seams::Hud> hud{notes};
  base::ScopedService<seams::Chat> chat{notes};
  base::ScopedService<seams::Navigation> navigation{notes};
  enum class Moment { BeforeARound, MidRound, AfterTheRound };
  struct Case {
    const char* what;
    Moment moment;
  };
  bool first = true;
  for (const Case& c : {Case{"before a round", Moment::BeforeARound}, Case{"mid-round", Moment::MidRound},
                        Case{"after the round", Moment::AfterTheRound}}) {
    SCOPED_TRACE(c.what);
    if (!first)
      Start(StartBody({Record(2, kOwnId, kOwnCol, kOwnRow, 1), Record(6, kMonster, kMonCol, kMonRow, 2),
                       Record(6, kOther, kOtherCol, kOtherRow, 2)}));
    first = false;
    form.Complete();
    if (c.moment != Moment::BeforeARound) {
      Results({Action(kOwnCol, kOwnRow, kStrike, {{kMonCol, kMonRow, 1, 0, {{25, 35, 1}}}}),
               Action(kOtherCol, kOtherRow, kStrike, {{kOwnCol, kOwnRow, 0, 2, {}}})});
      fight::TAttack& lead = AttackOf(kOwnCol, kOwnRow);
      if (c.moment == Moment::MidRound) {
        ASSERT_TRUE(RunUntil([&] { return Monster().HitState[1] == 1; }));
        ASSERT_TRUE(lead.SkillPerformer);
        ASSERT_FALSE(lead.SkillPerformer->Finished) << "still under way";
      } else {
        ASSERT_TRUE(RunUntil([&] { return lead.ActionCode == 0; }));
      }
    }
    notes.Notes.clear();
    mouse.Cursor = -1;
    const size_t sent = recorder.Sent.size();
    const int clips = form.ClipResets;
    manager->FightEnd();
    EXPECT_EQ(manager->Field(), nullptr);
    EXPECT_EQ(fight::TFightHum::Field(), nullptr) << "no fighter reaches a freed field";
    EXPECT_EQ(notes.Notes, (std::vector<std::string>{"battle map left", "status 0", "input bar mode"}));
    EXPECT_EQ(mouse.Cursor, 0);
    EXPECT_EQ(form.ClipResets, clips + 1);
    EXPECT_FALSE(form.Done) << "the transition hook went with the field";
    EXPECT_EQ(recorder.Sent.size(), sent) << "nothing is sent: nobody leaves the field";
    EXPECT_EQ(manager->EntryCamera(), 0);
  }
}

TEST_F(SkillPerformer, Skill10008RemovesItsTargets) {
  Results({{Action(kOwnCol, kOwnRow, 10008, {{kMonCol, kMonRow, 1, 0, {{25, 5, 1}}}})}});
  fight::TAttack& attack = AttackOf(kOwnCol, kOwnRow);
  ASSERT_TRUE(RunUntil([&] { return attack.ActionCode == 0; }));
  EXPECT_EQ(SlotOf(kMonCol, kMonRow), 0) << "the target left the field";
  EXPECT_TRUE(Field().Fighter(SlotOf(kOtherCol, kOtherRow))->Used);
}

TEST_F(SkillPerformer, AFlashNeverDarkensBelow140AndBrightensInStepsOf5AfterItsWindow) {
  for (const int32_t skill : {10009, 10010}) {
    SCOPED_TRACE(skill);
    Own().ChosenSkill = skill;
    fight::TAttack& attack = AttackOf(kOwnCol, kOwnRow);
    attack.StartAction(1, SlotOf(kOwnCol, kOwnRow));
    std::vector<int32_t> levels;
    RunUntil([&] {
      if (Field().FlashOn || Field().FlashLevel != 255) levels.push_back(Field().FlashLevel);
      return attack.ActionCode == 0;
    });
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(*std::min_element(levels.begin(), levels.end()), 140);
    // Held at 140 for the rest of the window (a darkening step can land on
    // 140 itself), then brightened once, from the last 140.
    const auto first = std::find(levels.begin(), levels.end(), 140);
    const auto lowest = std::find(levels.rbegin(), levels.rend(), 140).base() - 1;
    EXPECT_TRUE(std::all_of(first, lowest, [](int32_t l) { return l == 140; })) << "one flash, not several";
    for (auto it = lowest + 1; it != levels.end() && *it != 255; ++it) EXPECT_EQ(*it - *(it - 1), 5);
    EXPECT_EQ(Field().FlashLevel, 255) << "back to no flash";
    EXPECT_EQ(Field().FlashOn, 0);
  }
}

class CloseUp : public SkillPerformer {
 protected:
  // The strike with one waypoint: flag names what the field camera aims at.
  void UseCamera(uint8_t mode, testkit::MotionCameraDesc point) {
    testkit::MotionDesc m = Strike();
    m.CameraMode = mode;
    m.Cameras = {point};
    LoadMotions({m, Flash()});
  }
  fight::KP_TBattleGround& Ground() { return *Field().Ground(); }
  bool AtHome() { return Ground().ScrollX == Ground().HomeX && Ground().ScrollY == Ground().HomeY; }
};

TEST_F(CloseUp, TheGroundTravelsItsWaypointAndTheSkillEndsOnlyBackHome) {
  UseCamera(2, {.Point = {300, 100}, .Speed = 2.0, .Trigger = 1});
  Results({{Action(kOwnCol, kOwnRow, kStrike, {{kMonCol, kMonRow, 1, 0, {{25, 35, 1}}}})}});
  fight::TAttack& attack = AttackOf(kOwnCol, kOwnRow);
  ASSERT_TRUE(attack.SkillPerformer);
  ASSERT_TRUE(AtHome());
  int32_t farthest = 0, widestHomeStep = 0;
  bool endedAway = false;
  int32_t lastX = Ground().ScrollX;
  ASSERT_TRUE(RunUntil([&] {
    farthest = std::max(farthest, std::abs(Ground().ScrollX - Ground().HomeX));
    if (attack.SkillPerformer && attack.SkillPerformer->SubPhase == 3 && !AtHome()) endedAway = true;
    if (attack.SkillPerformer && attack.SkillPerformer->SubPhase >= 2)
      widestHomeStep = std::max(widestHomeStep, std::abs(Ground().ScrollX - lastX));
    lastX = Ground().ScrollX;
    return attack.ActionCode == 0;
  }));
  EXPECT_GT(farthest, 100) << "the ground's scroll went out to the waypoint";
  EXPECT_LT(widestHomeStep, 60) << "the way home glides from the return's end, no jump";
  EXPECT_FALSE(endedAway) << "the actor's motion is done only once the camera is home";
  EXPECT_TRUE(AtHome());
  EXPECT_EQ(Own().MapX, Field().CellScreenPoint(Own().CellX, Own().CellY).X) << "the actor is back on its cell";
}

TEST_F(CloseUp, AWaypointAimsTheFieldCameraAtItsObjectUntilItsStep) {
  testkit::MotionDesc m = Strike();
  m.Cameras = {{.Point = {300, 100}, .Trigger = 2, .Flag = 1}, {.Point = {300, 100}, .Trigger = 3, .Flag = 2}};
  LoadMotions({m, Flash()});
  // A ground the field camera can travel over.
  Ground().DrawMode = fight::kGroundOneLayer;
  Ground().Layer3Width = 4000;
  Ground().Layer3Height = 3000;
  Results({{Action(kOwnCol, kOwnRow, kStrike, {{kMonCol, kMonRow, 1, 0, {{25, 35, 1}}}})}});
  fight::TAttack& attack = AttackOf(kOwnCol, kOwnRow);
  ASSERT_TRUE(attack.SkillPerformer);
  const TPoint target = Field().CellScreenPoint(Monster().CellX, Monster().CellY);
  bool aimedAtTarget = false;
  for (int i = 0; i < 100 && attack.ActionCode != 0; ++i) {
    // The camera goes first in a frame: it sees the step the last frame reached.
    const int32_t step = Own().Presentation(fight::kActionSet).Motion.StepIndex;
    clock.Advance(30);
    Field().TickFighters();
    const uint8_t waypoint = Ground().CameraIndex;
    EXPECT_EQ(waypoint, step < 2 ? 1 : step < 3 ? 2 : 3) << "frame " << i << ", step " << step;
    if (waypoint == 2) {
      aimedAtTarget = aimedAtTarget ||
                      (TPoint{target.X - Field().View.CameraX, target.Y - Field().View.CameraY} == TPoint{400, 300});
    }
  }
  EXPECT_TRUE(aimedAtTarget) << "the second waypoint centres the target";
}

TEST(CloseUpCamera, Side1IsMirroredAndEveryPointStaysWithin0To864) {
  struct Case {
    int32_t x;
    uint8_t side;
    int32_t scroll, expected;
  };
  for (const Case& c : {Case{100, 1, 400, 718}, Case{100, 2, 400, 82}, Case{900, 1, 100, 0}, Case{10, 2, 0, 0},
                        Case{1000, 2, 0, 864}, Case{-500, 1, 700, 864}}) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(fight::CloseUpCameraX(c.x, c.side, c.scroll), c.expected);
  }
}

// The sounds of a skill: the actor's clip at its step, the target's clip and
// its hit sound by the attacker's weapon once the hit has landed, each played
// once by the fighters' update through the sound seam; nothing with sound off.
class PerformerSounds : public SkillPerformer {
 protected:
  static constexpr uint16_t kSounding = 10011, kSoundMotion = 1003, kReactMotion = 1004;
  void SetUp() override {
    SkillPerformer::SetUp();
    for (const char* clip : {"Sound\\SEB0042.WAV", "Sound\\SEB0007.WAV", "Sound\\SEB0009.WAV", "Sound\\SEB0013.WAV"}) {
      soundRoots.Write(clip, "x");
      sounds.AddEffect(clip);
    }
    tables = std::make_unique<fight::TPresentationTables>(soundRoots.Files(), "");
    LoadSkills({{.Id = kSounding, .Motion = kSoundMotion}});
    testkit::MotionDesc act = Strike();
    act.Id = kSoundMotion;
    act.FollowMotionId = kReactMotion;
    act.Sounds = {{10042, 2}, {20042, 0}, {10000, 0}};  // kind 2 and number 0 name nothing
    testkit::MotionDesc react = testkit::StraightMotion(kReactMotion, 2);
    react.Sounds = {{10007, 0}};
    react.BodySounds[2][1] = 10009;  // weapon row 2: an empty hand
    testkit::MotionDesc counter = testkit::StraightMotion(60011, 5);
    counter.Sounds = {{10013, 0}};
    LoadMotions({act, react, counter});
    Own().BodyKind = 1;
  }
  void TearDown() override {
    tables.reset();
    SkillPerformer::TearDown();
  }
  testkit::TempRoots soundRoots;
  std::unique_ptr<fight::TPresentationTables> tables;
};

// The system window's battle switch (0 on, 1 off) as the fighters read it.
struct BattleSwitchSetting final : seams::HudSettings {
  uint8_t Value = 0;
  uint8_t BattleSwitch() override { return Value; }
};

TEST_F(PerformerSounds, EachPlaysOnceAtItsMomentAndNoneWithSoundOff) {
  struct Case {
    const char* what;
    uint8_t soundOn;
    uint8_t battleSwitch;
    std::vector<std::string> played;
  };
  const std::vector<std::string> all = {"Sound\\SEB0042.WAV", "Sound\\SEB0007.WAV", "Sound\\SEB0009.WAV"};
  // With the battle switch off the actor's motion sound stays quiet; the
  // target's reaction is not a motion sound.
  const std::vector<std::string> reactionOnly = {"Sound\\SEB0007.WAV", "Sound\\SEB0009.WAV"};
  BattleSwitchSetting battle;
  base::ScopedService<seams::HudSettings> settings{battle};
  for (const Case& c :
       {Case{"sound on", 1, 0, all}, Case{"battle switch off", 1, 1, reactionOnly}, Case{"sound off", 0, 0, {}}}) {
    SCOPED_TRACE(c.what);
    battle.Value = c.battleSwitch;
    const uint8_t saved = media::SoundAvailable;
    media::SoundAvailable = c.soundOn;
    sounds.Heard();
    std::vector<std::string> played;
    const auto listen = [&] {
      for (std::string& s : sounds.Heard()) played.push_back(std::move(s));
    };
    Results({{Action(kOwnCol, kOwnRow, kSounding, {{kMonCol, kMonRow, 1, 0, {{25, 5, 1}}}})}});
    fight::TAttack& attack = AttackOf(kOwnCol, kOwnRow);
    int32_t stepAtFirst = -1;
    bool hitBeforeReaction = true;
    ASSERT_TRUE(RunUntil([&] {
      listen();
      if (played.size() == 1 && stepAtFirst < 0) stepAtFirst = Own().Presentation(fight::kActionSet).Motion.StepIndex;
      if (played.size() > 1 && Monster().Hp == 200) hitBeforeReaction = false;
      return attack.ActionCode == 0;
    }));
    RunUntil([] { return false; }, 20);
    listen();
    media::SoundAvailable = saved;
    EXPECT_EQ(played, c.played);
    if (c.soundOn && c.battleSwitch == 0) {
      EXPECT_GE(stepAtFirst, 2) << "the actor's clip waits for step 2";
      EXPECT_TRUE(hitBeforeReaction) << "the target's sounds come with the hit";
    }
  }
}

// A target in the counter stance (status 103) makes an actor with a counter
// pending play the counter motion, with the counter's own sounds and no cry.
TEST_F(PerformerSounds, ACounterStanceTurnsThePendingCounterIntoTheCounterMotion) {
  struct Case {
    const char* what;
    uint8_t stance;
    bool counters;
  };
  const std::string counterClip = "Sound\\SEB0013.WAV";
  for (const Case& c : {Case{"a counter stance", 103, true}, Case{"no stance", 0, false}}) {
    SCOPED_TRACE(c.what);
    const uint8_t saved = media::SoundAvailable;
    media::SoundAvailable = 1;
    sounds.Heard();
    std::vector<std::string> played;
    Own().CounterPlaying = 0, Own().AltMotionFlag = 0;
    Results({{Action(kOwnCol, kOwnRow, kSounding, {{kMonCol, kMonRow, 1, 0, {{25, 5, 1}}}})}});
    Own().CounterFirst = 1;
    Monster().Statuses[2].Kind = c.stance;
    fight::TAttack& attack = AttackOf(kOwnCol, kOwnRow);
    bool shown = false;
    uint8_t steps = 0;
    ASSERT_TRUE(RunUntil([&] {
      for (std::string& s : sounds.Heard()) played.push_back(std::move(s));
      if (attack.SkillPerformer && attack.SkillPerformer->CounterShown && !shown) {
        shown = true;
        steps = static_cast<uint8_t>(Own().Presentation(fight::kActionSet).Motion.StepCount);
        const fight::KP_TBattleSound& sound = Own().Presentation(fight::kActionSet).Sound;
        EXPECT_EQ(sound.Effects[1].Name, counterClip);
        EXPECT_EQ(sound.Single.Name, "") << "a counter has no battle cry";
      }
      return attack.ActionCode == 0;
    }));
    media::SoundAvailable = saved;
    EXPECT_EQ(shown, c.counters);
    EXPECT_EQ(Own().CounterPlaying, c.counters ? 1 : 0);
    EXPECT_EQ(Own().AltMotionFlag, c.counters ? 1 : 0) << "the skill lights' motion";
    EXPECT_EQ(Own().CounterFirst, c.counters ? 0 : 1);
    if (c.counters) {
      EXPECT_EQ(steps, 5) << "the counter motion's steps";
      EXPECT_NE(std::find(played.begin(), played.end(), counterClip), played.end());
    }
    Monster().Statuses[2].Kind = 0;
    Own().CounterFirst = 0;
  }
}

// The counter's damage is the actor's: taken off its HP when the counter
// starts, noted in the result table and shown once as a rising number; the
// next round starts without the counter.
TEST_F(PerformerSounds, ACounterTakesItsDamageOffTheActorAndShowsItOnce) {
  Results({{Action(kOwnCol, kOwnRow, kSounding, {{kMonCol, kMonRow, 1, 0, {{25, 5, 1}}}})}});
  Own().CounterFirst = 1;
  Own().CounterDamage = 30;
  Monster().Statuses[2].Kind = 103;
  fight::TAttack& attack = AttackOf(kOwnCol, kOwnRow);
  size_t most = 0;
  TPoint start{};
  ASSERT_TRUE(RunUntil([&] {
    size_t now = 0;
    for (size_t i = 0; i < Own().Numbers.Size(); ++i)
      if (Own().Numbers.At(i).Text == "30") {
        ++now;
        start = {Own().Numbers.At(i).StartX, Own().Numbers.At(i).StartY};
      }
    most = std::max(most, now);
    return attack.ActionCode == 0;
  }));
  EXPECT_EQ(Own().Hp, 170);
  EXPECT_EQ(Own().CounterDamage, 0);
  EXPECT_EQ(Own().ShownDamage, 30);
  EXPECT_EQ(Own().CounterState, 1);
  EXPECT_EQ(Own().CounterDamageShown, 1);
  EXPECT_EQ(Field().ResultTables[0][SlotOf(kOwnCol, kOwnRow)], 170);
  EXPECT_EQ(most, 1u);
  EXPECT_EQ(start, Own().CounterAnchor) << "from where the counter began";
  Results({{Action(kMonCol, kMonRow, kSounding, {{kOwnCol, kOwnRow, 0, 2, {}}})}});
  EXPECT_EQ(Own().CounterPlaying, 0) << "the next round starts without the counter";
  EXPECT_EQ(Own().AltMotionFlag, 0);
  EXPECT_EQ(Own().CounterState, 0);
  Monster().Statuses[2].Kind = 0;
}

// With a counter pending at the start no entry is applied, so a target under
// a status (which meets no first counter strike) is not hit: its reaction
// starts over at the hit moment.
TEST_F(PerformerSounds, ATargetTheHitMissesStartsItsReactionAtTheHitMoment) {
  Own().CounterFirst = 1;
  Monster().Statuses[2].Kind = 5;
  Results({{Action(kOwnCol, kOwnRow, kSounding, {{kMonCol, kMonRow, 1, 0, {{25, 5, 1}}}})}});
  ASSERT_EQ(Monster().HitFlag, 0);
  fight::KP_TBattleMotion& reaction = Monster().Presentation(fight::kReactionSet).Motion;
  reaction.StepIndex = 2;
  reaction.Mode = fight::kModeReturn;
  fight::TAttack& attack = AttackOf(kOwnCol, kOwnRow);
  ASSERT_TRUE(RunUntil([&] { return attack.SkillPerformer && attack.SkillPerformer->Phase >= 2; }));
  EXPECT_EQ(reaction.StepIndex, 0);
  EXPECT_EQ(reaction.Mode, fight::kModeApproach);
  EXPECT_EQ(Monster().Hp, 200) << "and nothing lands on it";
  Monster().Statuses[2].Kind = 0;
}

// Entering fighters: each gets the entry light, only the first the sound;
// an entry clears on its third update.
class Entries : public PicturedPerformer {};

// The own player enters with the fight; a monster joining later (as 11/5
// adds it) enters too, with the light but without the sound.
TEST_F(Entries, EveryEntryGetsTheLightOnlyTheFirstTheSound) {
  const fight::TFightHum& own = Own();
  ASSERT_TRUE(own.EntryLight);
  EXPECT_EQ(own.EntryLight->Prefix, "S10154");
  EXPECT_EQ(own.EntryLight->SoundName, "SEB0066.wav");
  EXPECT_NE(AttackOf(kMonCol, kMonRow).ActionCode, 38) << "the monsters of the start stand";
  uint8_t state = 0;
  const uint8_t slot = Field().AddFighterById(7003, 12, 30, 0, true, 6, fight::TFighterBlock{}, state);
  ASSERT_GE(slot, 1);
  ASSERT_LE(slot, 100);
  const fight::TFightHum& joined = *Field().Fighter(slot);
  ASSERT_TRUE(joined.EntryLight);
  EXPECT_EQ(joined.EntryLight->Prefix, "S10154");
  EXPECT_EQ(joined.EntryLight->SoundName, "");
  fight::TAttack& entry = *Field().Attacks[slot];
  for (int update = 1; update <= 3; ++update) {
    EXPECT_EQ(entry.ActionCode, 38) << "update " << update;
    entry.Update();
  }
  EXPECT_EQ(entry.ActionCode, 0) << "cleared on the third update";
}

}  // namespace
}  // namespace fight_tests
