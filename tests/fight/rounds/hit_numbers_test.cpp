// The damage of an action split over its motion's hits, and the numbers that
// arc or rise off the fighter, pixel-exact by side and by the hit's parity.
#include <gtest/gtest.h>

#include "actors/persons/follow_npc.h"
#include "fight/fighters/fight_hum.h"
#include "fight/presentation/skill_motion.h"
#include "media/effects/number_sprites.h"
#include "presentation_fixture.h"
#include "round_fixture.h"
#include "testkit/motion_pack_writer.h"

namespace fight_tests {
namespace {

namespace SkillOff = gamedb::SkillOffset;

// Motions by hit-display kind and per-hit percentages.
testkit::MotionDesc Hits(uint16_t id, uint8_t kind, std::vector<uint8_t> percents) {
  testkit::MotionDesc m = testkit::StraightMotion(id, 2);
  m.HitMode = kind;
  for (uint8_t p : percents) m.Hits.push_back({1, p});
  return m;
}

constexpr uint16_t kOne = 31000, kThirds = 31001, kHalves = 31002, kOver = 31003, kHitNumbersHeal = 31004,
                   kNoMotion = 31005, kTwelve = 31006, kTwoMotions = 31007;

class HitSplit : public RoundFixture {
 protected:
  void SetUp() override {
    RoundFixture::SetUp();
    pack = testkit::MotionPack({Hits(2000, 0, {}), Hits(2001, 1, {33, 33, 34}), Hits(2002, 1, {50, 50}),
                                Hits(2003, 2, {90, 90, 5}), Hits(2004, 1, std::vector<uint8_t>(12, 8))});
    ASSERT_TRUE(table.LoadFromBytes(pack));
    fight::SetMotionSkill(&table);
    std::vector<testkit::TableRow> rows;
    for (auto [id, kind, motion] : std::vector<std::array<uint16_t, 3>>{{kOne, 1, 2000},
                                                                        {kThirds, 1, 2001},
                                                                        {kHalves, 2, 2002},
                                                                        {kOver, 1, 2003},
                                                                        {kHitNumbersHeal, 6, 2000},
                                                                        {kNoMotion, 1, 0},
                                                                        {kTwelve, 1, 2004}})
      rows.push_back(testkit::TableRow(gamedb::kSkillFormat,
                                       {{SkillOff::Id, id}, {SkillOff::Category, kind}, {SkillOff::Word120, motion}}));
    // The guard skill reaches 6 half-cells around its user at every level.
    rows.push_back(testkit::TableRow(gamedb::kSkillFormat,
                                     {{SkillOff::Id, 25012}, {SkillOff::Byte110, 6}, {SkillOff::Byte115, 6}}));
    // One number, or the thirds as its second motion.
    rows.push_back(testkit::TableRow(
        gamedb::kSkillFormat,
        {{SkillOff::Id, kTwoMotions}, {SkillOff::Category, 1}, {SkillOff::Word120, 2000}, {SkillOff::Word126, 2001}}));
    roots.Write(gamedb::kSkillFormat.Path, testkit::TableFile(gamedb::kSkillFormat, rows));
    world.tables.Skill.LoadFromFile(roots.Files());
    for (fight::TFightHum* f : {&Own(), &Monster(), &Other()}) f->MaxHp = f->Hp = 100, f->MaxSp = f->Sp = 50;
    Own().LeadAttacker = 1;
  }
  void TearDown() override {
    fight::SetMotionSkill(nullptr);
    RoundFixture::TearDown();
  }
  fight::TFightHum& Other() { return At(kOtherCol, kOtherRow); }
  static fight::TFightHum::TEffectRecord Effect(uint16_t hp, uint16_t sp = 0) {
    fight::TFightHum::TEffectRecord e;
    e.EntryCount = 2;
    e.Codes[1] = 25, e.Values[1] = hp;
    e.Codes[2] = 26, e.Values[2] = sp;
    return e;
  }
  // The role under the guard status (112 of skill 25012), its current
  // partner the other fighter; the role no longer the actor.
  void GuardedByOther() {
    auto follower = std::make_unique<actors::TFollowNpc>(1, 0);
    follower->Present = 1;
    follower->Id = static_cast<int32_t>(kOther);
    Player().Followers[1] = std::move(follower);
    Player().MainPartnerRow = 1;
    Other().Kind = 4;
    Other().OwnerId = kOwnId;
    Own().Statuses[1] = {112, 25012, 0};
    Own().LeadAttacker = 0;
  }
  fight::TFightHum* Split(uint16_t skill, const fight::TFightHum::TEffectRecord& e) {
    Own().ChosenSkill = skill;
    return Monster().SplitHit(e);
  }
  std::vector<uint8_t> pack;
  fight::KP_TMotionSkill table;
};

TEST_F(HitSplit, TheTotalIsSplitByThePercentagesOfTheHits) {
  struct Case {
    const char* what;
    uint16_t skill, hp, sp;
    std::array<uint16_t, 4> hits;  // hits 1..3 of HP, then hit 1 of SP
    std::array<uint16_t, 3> spHits;
  };
  for (const Case& c :
       {Case{"one number", kOne, 35, 4, {0, 35, 0, 0}, {4, 0, 0}},
        Case{"33/33/34 of 100", kThirds, 100, 10, {0, 33, 33, 34}, {3, 3, 4}},
        Case{"50/50 of 5: 2.5 rounds to 2, the rest to the last", kHalves, 5, 0, {0, 2, 3, 0}, {0, 0, 0}},
        Case{"an excess comes off the last hits, none below 0", kOver, 10, 0, {0, 9, 1, 0}, {0, 0, 0}}}) {
    SCOPED_TRACE(c.what);
    Monster().ClearHits();
    fight::TFightHum* shown = Split(c.skill, Effect(c.hp, c.sp));
    EXPECT_EQ(shown, &Monster());
    for (size_t i = 1; i <= 3; ++i) {
      EXPECT_EQ(Monster().HitHp[i], c.hits[i]) << "HP hit " << i;
      EXPECT_EQ(Monster().HitSp[i], c.spHits[i - 1]) << "SP hit " << i;
    }
    EXPECT_EQ(Monster().PendingHpChange, c.hp);
    EXPECT_EQ(Monster().TargetHp, 100 - c.hp);
    EXPECT_EQ(Monster().PendingChangeValid, 1);
  }
}

TEST_F(HitSplit, AMotionOfMoreThanTenHitsSplitsOverTen) {
  Split(kTwelve, Effect(100));
  for (size_t i = 1; i <= 9; ++i) EXPECT_EQ(Monster().HitHp[i], 8) << i;
  EXPECT_EQ(Monster().HitHp[10], 28) << "the rest of ten 8 % parts";
  EXPECT_EQ(Monster().PendingHpChange, 100);
}

TEST_F(HitSplit, HealsCapAtTheMaximumAndDamageAtZero) {
  struct Case {
    uint16_t skill, amount;
    int32_t target;
  };
  Monster().Hp = 90;
  for (const Case& c : {Case{kHitNumbersHeal, 50, 100}, Case{kOne, 150, 0}, Case{kHitNumbersHeal, 5, 95}}) {
    SCOPED_TRACE(c.amount);
    Monster().ClearHits();
    Monster().TargetHp = -1;
    Split(c.skill, Effect(c.amount));
    EXPECT_EQ(Monster().TargetHp, c.target);
    EXPECT_EQ(Monster().HpAtHit, 90);
  }
}

TEST_F(HitSplit, WithoutAnActorTheTargetsStayAndMotionZeroShowsOneNumber) {
  Own().LeadAttacker = 0;
  Split(kThirds, Effect(30));
  EXPECT_EQ(Monster().HitHp[1], 30);
  EXPECT_EQ(Monster().TargetHp, -1);
  EXPECT_EQ(Monster().PendingChangeValid, 1);
}

// The guarded role's current partner takes its numbers only while it lives
// and reaches the role with the guard skill.
TEST_F(HitSplit, AGuardedRolesNumbersGoToItsPartnerWhileItLivesAndReachesIt) {
  GuardedByOther();
  Monster().LeadAttacker = 1;
  Monster().ChosenSkill = kThirds;
  struct Case {
    const char* what;
    TPoint guardian;
    bool guards;
  };
  for (const Case& c : {Case{"two rows above the role", {kOwnCol, kOwnRow - 2}, true},
                        Case{"out of the guard skill's reach", {kOtherCol, kOtherRow}, false}}) {
    SCOPED_TRACE(c.what);
    Own().ClearHits(), Other().ClearHits();
    Own().PendingChangeValid = Other().PendingChangeValid = 0;
    Other().CellX = static_cast<uint8_t>(c.guardian.X), Other().CellY = static_cast<uint8_t>(c.guardian.Y);
    EXPECT_EQ(Own().GuardianSlot(), c.guards ? Other().Slot : 0);
    fight::TFightHum& shown = c.guards ? Other() : Own();
    fight::TFightHum& spared = c.guards ? Own() : Other();
    EXPECT_EQ(Own().SplitHit(Effect(60)), &shown);
    EXPECT_EQ(shown.HitHp[3], 20);
    EXPECT_EQ(shown.TargetHp, 40);
    EXPECT_EQ(spared.HitHp[3], 0);
    EXPECT_EQ(spared.PendingChangeValid, 0);
  }
  // Another partner of the role guards nothing.
  Own().ClearHits();
  Other().CellX = kOwnCol, Other().CellY = kOwnRow - 2;
  Player().Followers[1]->Id = 3999;
  EXPECT_EQ(Own().SplitHit(Effect(60)), &Own());
  Player().Followers[1]->Id = static_cast<int32_t>(kOther);

  Own().ClearHits();
  Other().Hp = 0;
  EXPECT_EQ(Own().SplitHit(Effect(60)), &Own()) << "a dead guardian guards no more";
  EXPECT_EQ(Own().Statuses[1].Kind, 0);
  EXPECT_EQ(Own().HitHp[3], 20);
}

// A hit on the guarded role is borne by its guardian: the partner loses the
// HP once, as the hit lands, and the round's reset takes nothing more; the
// role keeps its HP.
TEST_F(HitSplit, TheGuardianBearsTheGuardedRolesHitOnce) {
  GuardedByOther();
  Other().CellX = kOwnCol, Other().CellY = kOwnRow - 2;
  Monster().LeadAttacker = 1;
  Monster().ChosenSkill = kOne;
  ASSERT_EQ(Own().GuardianSlot(), Other().Slot);
  fight::TFightHum::TEffectRecord hit = Effect(30);
  hit.Skill = kOne;
  hit.Result = 1;
  hit.Reaction = 1;
  hit.EntryCount = 1;
  hit.Signs[1] = 1;
  hit.Remaining[1] = 30;
  Monster().ApplyEffect(Own(), hit, 1);
  EXPECT_EQ(Own().Hp, 100) << "the role";
  EXPECT_EQ(Other().Hp, 70) << "its guardian";
  Field().ForcePendingChange(Own());
  Field().ForcePendingChange(Other());
  EXPECT_EQ(Own().Hp, 100);
  EXPECT_EQ(Other().Hp, 70) << "taken once";
}

// Two hits on one fighter while the first one's number still shows: each
// lands once, and the round's reset takes nothing more.
TEST_F(HitSplit, TwoHitsWhoseNumbersOverlapAreTakenOnceEach) {
  Monster().ChosenSkill = 0;
  Own().LeadAttacker = 1;
  Own().ChosenSkill = kOne;
  for (const uint16_t amount : {30, 20}) {
    fight::TFightHum::TEffectRecord hit = Effect(amount);
    hit.Skill = kOne;
    hit.Result = 1;
    hit.Reaction = 1;
    hit.EntryCount = 1;
    hit.Signs[1] = 1;
    hit.Remaining[1] = amount;
    Own().ApplyEffect(Monster(), hit, 1);
  }
  EXPECT_EQ(Monster().Hp, 50);
  EXPECT_EQ(Monster().PendingHpChange, 50) << "both numbers still to show";
  Field().ForcePendingChange(Monster());
  EXPECT_EQ(Monster().Hp, 50) << "taken once each";
}

// The second motion takes the main one's place on a fixed layout, except for
// an actor of figure class 11.
TEST_F(HitSplit, AnActorOfFigureClass11KeepsTheMainMotion) {
  Field().FixedLayout = 1;
  for (const uint8_t figure : {0, 11}) {
    SCOPED_TRACE(figure);
    Monster().ClearHits();
    Own().NpcKind = figure;
    Split(kTwoMotions, Effect(30));
    EXPECT_EQ(Monster().HitHp[1], figure == 11 ? 30 : 10);
  }
}

TEST_F(HitSplit, AnAmountPast65535EndsTheSplit) {
  Monster().HitHp[1] = 65500;
  Split(kOne, Effect(100));
  EXPECT_EQ(Monster().HitHp[1], 65500);
  EXPECT_EQ(Monster().PendingChangeValid, 0);
  EXPECT_EQ(Monster().TargetHp, -1);
  EXPECT_EQ(Monster().PendingHpChange, 0);
}

}  // namespace
}  // namespace fight_tests

namespace fight_presentation_test {
namespace {

// Strip 0 "Num_YellowRed10_2" and strip 1 "Num_Blue10_1", 10 x 12 digits.
class HitNumbers : public PresentationTest {
 protected:
  void SetUp() override {
    WriteStrips({{"Num_YellowRed10_2", 10, 12, 10}, {"Num_Blue10_1", 10, 12, 10}});
    numbers_.LoadNumberSprites();
    pack_ = testkit::MotionPack({fight_tests::Hits(2001, 1, {33, 33, 34}), fight_tests::Hits(2002, 2, {50, 50})});
    ASSERT_TRUE(table_.LoadFromBytes(pack_));
    fight::SetMotionSkill(&table_);
    f_.Used = 1;
  }
  void TearDown() override { fight::SetMotionSkill(nullptr); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) f_.DrawHitNumbers(numbers_, {}, 0);
  }
  // The digit's cell: its left edge, its top, and which strip and digit.
  void ExpectDigit(int32_t left, int32_t top, int32_t strip, int32_t digit) {
    EXPECT_EQ(At(left, top), CellPixel(strip, digit)) << left << "," << top;
    EXPECT_EQ(At(left + 9, top + 11), CellPixel(strip, digit)) << left << "," << top;
    EXPECT_NE(At(left - 1, top), CellPixel(strip, digit)) << left << "," << top;
    EXPECT_NE(At(left, top + 12), CellPixel(strip, digit)) << left << "," << top;
  }
  bool Blank() {
    for (int32_t y = 0; y < 200; ++y)
      for (int32_t x = 0; x < 200; ++x)
        if (At(x, y) != kBlank) return false;
    return true;
  }

  media::TDrawNumber numbers_{Db()};
  std::vector<uint8_t> pack_;
  fight::KP_TMotionSkill table_;
  fight::TFightHum f_{5};
};

TEST_F(HitNumbers, TheArcReaches83PxAtStep50) {
  for (auto [step, height] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {4, 13}, {16, 48}, {50, 83}, {100, 0}})
    EXPECT_EQ(fight::TFightHum::NumberArcHeight({step, 0}), height) << step;
}

// One number: from the fighter's point at (60, 150) the arc's digit first
// shows on the fifth frame, 35 px below less two arc heights (37 and 48),
// Step pixels to the side; a rising number shows from the first frame,
// 30 px aside and 3 px up.
TEST_F(HitNumbers, OneNumberIsPlacedBySideAndStyle) {
  struct Case {
    const char* what;
    uint8_t side, style;
    int32_t frames;
    int32_t hpLeft, spLeft, top;
  };
  for (const Case& c : {Case{"arc, side 1", 1, 0, 5, 70, 70, 100}, Case{"arc, side 4", 4, 0, 5, 70, 70, 100},
                        Case{"arc, side 2", 2, 0, 5, 30, 30, 100}, Case{"rising, side 1", 1, 1, 1, 30, 90, 147},
                        Case{"rising, side 2", 2, 1, 1, 90, 30, 147}}) {
    SCOPED_TRACE(c.what);
    canvas_ = Canvas(200, 200, kBlank);
    Db().SetDXDraw(canvas_.Target());
    f_.ClearHits();
    f_.Side = c.side;
    f_.HitHp[1] = 7, f_.HitSp[1] = 0;
    f_.StartHitNumber(1, {60, 150}, 0, c.style, false);
    Frames(c.frames - 1);
    EXPECT_TRUE(Blank()) << "not drawn before frame " << c.frames;
    Frames(1);
    ExpectDigit(c.hpLeft, c.top, 0, 7);
    // The SP number alone, the same frames on.
    canvas_ = Canvas(200, 200, kBlank);
    Db().SetDXDraw(canvas_.Target());
    f_.ClearHits();
    f_.HitSp[1] = 4;
    f_.StartHitNumber(1, {60, 150}, 0, c.style, false);
    Frames(c.frames);
    ExpectDigit(c.spLeft, c.top, 1, 4);
    EXPECT_TRUE(canvas_.Intact());
  }
}

TEST_F(HitNumbers, SideThreeDrawsNoneButItsFinishedHitsAreCleared) {
  f_.Side = 3;
  f_.HitHp[1] = 7;
  f_.StartHitNumber(1, {60, 150}, 0, 0, false);
  Frames(26);
  EXPECT_EQ(f_.HitState[1], 1) << "the arc runs 26 steps";
  Frames(1);
  EXPECT_TRUE(Blank());
  EXPECT_EQ(f_.HitState[1], 0);
  EXPECT_EQ(f_.HitHp[1], 0);
}

TEST_F(HitNumbers, ARisingNumberEndsOnItsHundredAndSecondStep) {
  f_.Side = 1;
  f_.HitHp[1] = 7;
  f_.StartHitNumber(1, {60, 150}, 0, 1, false);
  Frames(101);
  EXPECT_EQ(f_.HitState[1], 1);
  Frames(1);
  EXPECT_EQ(f_.HitHp[1], 0);
}

// Hits i = 1..3 all started at (100, 150), amounts 1, 2, 3: on the fifth
// frame (Step 20) each lies w aside, w = 20 + 20 i / 2 for kind 1 and 20 for
// kind 2, odd hits away from the enemy and even ones towards it.
TEST_F(HitNumbers, SpreadNumbersGoAsideBySideAndParity) {
  struct Case {
    const char* what;
    uint16_t motion;
    uint8_t side;
    std::vector<int32_t> lefts;  // of hits 1.., right-aligned 10 px digits
  };
  for (const Case& c : {Case{"kind 1, side 1", 1, 1, {60, 130, 40}}, Case{"kind 1, side 2", 1, 2, {120, 50, 140}},
                        Case{"kind 2, side 1", 2, 1, {70, 110}}, Case{"kind 2, side 2", 2, 2, {110, 70}}}) {
    SCOPED_TRACE(c.what);
    canvas_ = Canvas(200, 200, kBlank);
    Db().SetDXDraw(canvas_.Target());
    f_.ClearHits();
    f_.Side = c.side;
    f_.MotionIndex = c.motion;
    for (size_t i = 1; i <= c.lefts.size(); ++i) {
      f_.HitHp[i] = static_cast<uint16_t>(i);
      f_.StartHitNumber(static_cast<int32_t>(i), {100, 150}, 0, 0, true);
    }
    Frames(5);
    for (size_t i = 1; i <= c.lefts.size(); ++i) ExpectDigit(c.lefts[i - 1], 100, 0, static_cast<int32_t>(i));
  }
}

TEST_F(HitNumbers, AHitNotUsedOrNotShowingIsLeftAlone) {
  f_.Side = 1;
  f_.MotionIndex = 1;
  f_.HitHp[1] = 5, f_.HitHp[2] = 6;
  f_.StartHitNumber(1, {100, 150}, 0, 0, false);  // not marked used
  f_.StartHitNumber(2, {100, 150}, 0, 0, true);
  Frames(5);
  EXPECT_EQ(f_.HpArc[1].Step, 0);
  EXPECT_EQ(f_.HpArc[2].Step, 20);
  ExpectDigit(130, 100, 0, 6);
}

// A motion index outside the table (records 0..2 here) reads record 0, whose
// display kind shows hit 1 alone as one number; hit 2 stays where it was.
TEST_F(HitNumbers, AnIndexOutsideTheTableReadsRecordZero) {
  for (int32_t index : {0, 3, 999, -1}) {
    SCOPED_TRACE(index);
    canvas_ = Canvas(200, 200, kBlank);
    Db().SetDXDraw(canvas_.Target());
    f_.ClearHits();
    f_.Side = 1;
    f_.MotionIndex = index;
    f_.HitHp[1] = 7, f_.HitHp[2] = 8;
    f_.StartHitNumber(1, {60, 150}, 0, 0, true);
    f_.StartHitNumber(2, {60, 150}, 0, 0, true);
    Frames(5);
    ExpectDigit(70, 100, 0, 7);
    EXPECT_EQ(f_.HpArc[2].Step, 0);
    EXPECT_TRUE(canvas_.Intact());
  }
}

}  // namespace
}  // namespace fight_presentation_test
