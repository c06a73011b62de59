// What a landed hit does to its target: the entry lists an action leaves on
// its actor, one entry taken per hit, newest first; the shares of a hit
// spread over several; statuses and their effects put on and taken off; the
// kill flash, the kill lines in the chat; and the round reset that forces a
// change not shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "base/big5_text.h"
#include "fight/presentation/battle_ground.h"
#include "fight/presentation/skill_motion.h"
#include "fight/rounds/skill_performer.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/random.h"
#include "round_fixture.h"
#include "testkit/motion_pack_writer.h"

namespace fight_tests {
namespace {

namespace SkillOff = gamedb::SkillOffset;

// Only kPlain is in the skill table after SetUp. A test that needs a row for one of the others
// passes it to Rows first. 60046 is an id the fight code itself singles out: its miss floats a
// text where kPlain's shows nothing.
constexpr uint16_t kPlain = 30001, kRemoval = 30002, kStatusSkill = 30003, kFailing = 60046;

// The skill rows of these tests: id, kind (29), status code (52), and the
// permanent mark (20).
struct Row {
  // Fields left out stay 0, so a row names only what its case depends on. A Permanent of 0 leaves
  // the name unwritten.
  uint16_t Id;
  uint8_t Kind = 0, Status = 0, Permanent = 0;
};

// Own() is usually the actor and Monster() the target, with Other() as a third fighter. A test
// either leaves entries with Leave and lets ApplyEffectsAt find them by cell, or takes one entry
// with Record and hands it to ApplyEffect directly, which allows it to inspect the record
// afterwards.
class FighterEffects : public RoundFixture {
 protected:
  // Runs the base's override first, then sets FieldContext, so this one stands. Apart from
  // Pictures, the field context keeps its default values.
  void TFightContextOverride(fight::TFightContext& c) override {
    RoundFixture::TFightContextOverride(c);
    // The lambda captures the fixture and hands out the address of its picture database, so the
    // context may be used only while the fixture lives.
    c.FieldContext = [this] {
      fight::TFieldContext field;
      field.Pictures = &pictures;
      return field;
    };
  }
  void SetUp() override {
    RoundFixture::SetUp();
    Rows({{kPlain, 1}});
    // Every fighter starts full, at 100 HP and 50 SP, so a loss reads directly as 100 minus the HP
    // left. A test of a gain must lower the value first.
    for (fight::TFightHum* f : {&Own(), &Monster(), &Other()}) f->MaxHp = f->Hp = 100, f->MaxSp = f->Sp = 50;
  }
  void TearDown() override {
    // An empty script drops answers a test left unused, so they do not reach the next test.
    platform::ScriptRandom({});
    RoundFixture::TearDown();
  }
  // Each call writes the whole table file anew and loads it, so a test that calls this again must
  // list every row it still needs, kPlain included. The permanent mark travels inside the name: 19
  // filler letters put it at the 20th byte.
  void Rows(const std::vector<Row>& skills) {
    std::vector<testkit::TableRow> rows;
    for (const Row& s : skills) {
      testkit::TableRow row(gamedb::kSkillFormat,
                            {{SkillOff::Id, s.Id}, {SkillOff::Category, s.Kind}, {SkillOff::Byte52, s.Status}});
      // Byte 20 closes the name.
      if (s.Permanent) row.Text(SkillOff::Name, std::string(19, 'a') + char(s.Permanent));
      rows.push_back(row);
    }
    roots.Write(gamedb::kSkillFormat.Path, testkit::TableFile(gamedb::kSkillFormat, rows));
    world.tables.Skill.LoadFromFile(roots.Files());
  }
  fight::TFightHum& Other() { return At(kOtherCol, kOtherRow); }
  // The entries of one action of `actor`, as the round's handler leaves them.
  void Leave(fight::TFightHum& actor, uint16_t skill, const std::vector<Entry>& entries) {
    // r.B is the number of items and r.Result their packed bytes. AddEffect unpacks them into the
    // actor's Effects behind those already there, since nothing is cleared here.
    const net::ActionResults::Record r = Action(0, 0, skill, entries);
    actor.AddEffect(skill, r.B, r.Result, 0);
  }
  // Returns a copy of the one entry. ApplyEffect then changes that copy, HitCount for instance,
  // while the entry in Own().Effects stays until the next call clears the list.
  fight::TFightHum::TEffectRecord Record(uint16_t skill, const Entry& e) {
    Own().Effects.clear();
    Leave(Own(), skill, {e});
    return Own().Effects.at(0);
  }

  // Must stay declared before pictures, which is initialised from its Files().
  testkit::TempRoots pictureRoots;
  media::TQo_CachePicDB pictures{pictureRoots.Files()};
};

// Matches a whole logged line, not a part of one.
bool Logged(const testkit::LogCapture& log, const std::string& line) {
  return std::find(log.Lines().begin(), log.Lines().end(), line) != log.Lines().end();
}

// An item that cannot be read is dropped whole and ends the reading, with one error line in the
// log. The bad item comes second here, so the first one shows that earlier items survive.
TEST_F(FighterEffects, AnEntryListEndsAtTooManyEntriesOrACutEntryKeepingTheOnesBefore) {
  struct Case {
    const char* what;
    size_t entries;  // of the second item
    size_t cut;      // bytes taken off the end
    uint8_t count;   // items the caller names
    size_t kept;
    bool logged;
  };
  // Five entries are the most an item may carry: five keep both items, six lose the second. In the
  // last case the data is whole but the count says 3, so reading runs out after two good items.
  for (const Case& c : {Case{"no entries", 0, 0, 2, 2, false}, Case{"five entries", 5, 0, 2, 2, false},
                        Case{"six entries", 6, 0, 2, 1, true}, Case{"a cut entry", 3, 1, 2, 1, true},
                        Case{"a cut head", 0, 3, 2, 1, true}, Case{"a third item named", 1, 0, 3, 2, true}}) {
    SCOPED_TRACE(c.what);
    testkit::LogCapture log;
    std::vector<std::array<uint16_t, 3>> effects;
    for (size_t k = 0; k < c.entries; ++k) effects.push_back({25, static_cast<uint16_t>(k + 1), 1});
    net::ActionResults::Record r =
        Action(0, 0, kPlain, {{kMonCol, kMonRow, 1, 0, {{25, 300, 1}}}, {kOtherCol, kOtherRow, 1, 0, effects}});
    // One byte off the end spoils the last entry of the second item. With no entries there, three
    // bytes off reach into that item's head instead.
    r.Result.resize(r.Result.size() - c.cut);
    Own().Effects.clear();
    Own().AddEffect(kPlain, c.count, r.Result, 0);
    ASSERT_EQ(Own().Effects.size(), c.kept);
    // 300 does not fit in a byte, so this also shows that values are read as wider numbers.
    // Remaining starts at the full value and is what later hits draw on.
    EXPECT_EQ(Own().Effects[0].Values[1], 300);
    EXPECT_EQ(Own().Effects[0].Remaining[1], 300);
    // Effects[1] exists only when both items were kept.
    if (c.kept == 2) {
      EXPECT_EQ(Own().Effects[1].EntryCount, c.entries);
    }
    EXPECT_EQ(Logged(log, "Error: FightHum.AddEffect"), c.logged);
  }
}

TEST_F(FighterEffects, OneEntryPerCallNewestFirstAndItStaysUntilItsLastHit) {
  Leave(Own(), kPlain, {{kMonCol, kMonRow, 1, 0, {{25, 10, 1}}}, {kMonCol, kMonRow, 1, 0, {{25, 20, 1}}}});
  // The last argument is the number of hits the entry is spread over; with 1 the whole amount
  // lands: 100 - 20 = 80.
  Own().ApplyEffectsAt(kMonCol, kMonRow, 1);
  EXPECT_EQ(Monster().Hp, 80) << "the newer entry first";
  EXPECT_EQ(Own().Effects.size(), 1u);
  // The size of this first share is random and not scripted here, so HP is checked only after the
  // second hit, when both shares add up to 10 and 80 falls to 70.
  Own().ApplyEffectsAt(kMonCol, kMonRow, 2);
  EXPECT_EQ(Own().Effects.size(), 1u) << "one hit of two: the entry stays";
  Own().ApplyEffectsAt(kMonCol, kMonRow, 2);
  EXPECT_EQ(Monster().Hp, 70);
  EXPECT_TRUE(Own().Effects.empty());
  // An entry aimed at an empty cell goes without touching anyone.
  Leave(Own(), kPlain, {{20, 50, 1, 0, {{25, 10, 1}}}});
  // Three hits are named, yet the entry goes at the first call, because nobody stands there to
  // take a share.
  Own().ApplyEffectsAt(20, 50, 3);
  EXPECT_TRUE(Own().Effects.empty());
  EXPECT_EQ(Own().Hp, 100);
}

// Each share before the last is 24 plus a random answer from 0 to 11. For 90 with answers 6 and 0
// the hits take 30 and 24, and the last takes 90 - 54 = 36.
TEST_F(FighterEffects, AnEntryOverThreeHitsTakesShares24To35AndTheRestOnTheLast) {
  struct Case {
    std::vector<int32_t> answers;
    std::array<int32_t, 3> shares;
  };
  for (const Case& c : {Case{{0, 0}, {24, 24, 42}}, Case{{11, 11}, {35, 35, 20}}, Case{{6, 0}, {30, 24, 36}}}) {
    SCOPED_TRACE(c.shares[0]);
    Monster().Hp = 100;
    // Two answers serve three hits, since the last share is what remains.
    platform::ScriptRandom(c.answers);
    Leave(Own(), kPlain, {{kMonCol, kMonRow, 1, 0, {{25, 90, 1}}}});
    for (int32_t hit = 0; hit < 3; ++hit) {
      const int32_t before = Monster().Hp;
      Own().ApplyEffectsAt(kMonCol, kMonRow, 3);
      EXPECT_EQ(before - Monster().Hp, c.shares[static_cast<size_t>(hit)]) << "hit " << hit + 1;
      // Holds the share of the latest hit, not the sum so far.
      EXPECT_EQ(Monster().LastHitAmounts[1], c.shares[static_cast<size_t>(hit)]);
    }
    EXPECT_EQ(Monster().Hp, 10);
  }
}

// The third number of an entry is its result: 1 a hit, 0 a miss, and here 2, which is neither.
// Code 221 would set status slot 2 and code 25 would take 40 HP, so the checks show that both
// entries are passed over.
TEST_F(FighterEffects, AResultOtherThanHitOrMissChangesOnlyTheFlagsAndTheHitCount) {
  fight::TFightHum::TEffectRecord r = Record(kStatusSkill, {kMonCol, kMonRow, 2, 1, {{221, 0, 0}, {25, 40, 1}}});
  Own().ApplyEffect(Monster(), r, 2);
  EXPECT_EQ(r.HitCount, 1);
  EXPECT_EQ(Monster().HitDone, 1);
  EXPECT_EQ(Monster().HitApplied, 1);
  EXPECT_EQ(Monster().Hp, 100);
  EXPECT_EQ(Monster().Statuses[2].Kind, 0);
  EXPECT_EQ(Monster().MissedBy[Own().Slot], 0);
}

TEST_F(FighterEffects, AMissMarksTheActorAnd60046FloatsFail) {
  Rows({{kPlain, 1}, {kFailing, 1}});
  for (uint16_t skill : {kPlain, kFailing}) {
    SCOPED_TRACE(skill);
    Monster().Numbers.Clear();
    fight::TFightHum::TEffectRecord r = Record(skill, {kMonCol, kMonRow, 0, 2, {{25, 40, 1}}});
    Own().ApplyEffect(Monster(), r, 1);
    // MissedBy belongs to the target and is indexed by the actor's slot.
    EXPECT_EQ(Monster().MissedBy[Own().Slot], 1);
    EXPECT_EQ(Monster().Hp, 100);
    ASSERT_EQ(Monster().Numbers.Size(), skill == kFailing ? 1u : 0u);
    if (skill == kFailing) {
      const fight::TNumber& fail = Monster().Numbers.At(0);
      EXPECT_EQ(fail.Text, "Fail");
      // The text rises 200 px, further than the 150 px of an amount applied at once.
      EXPECT_EQ(fail.StartY - fail.EndY, 200);
    }
  }
}

// Every slot and timed entry holds the same code, so what gets cleared depends only on the place
// the fight code assigns to it. Code 7 empties slot 2 alone, 53 and 55 both empty timed entry 7,
// and 90 has no place and empties nothing.
TEST_F(FighterEffects, RemovalSkillsClearTheSlotOrTimedEntryOfTheirCode) {
  using Slot = fight::TFightHum::TStatusSlot;
  using Timed = fight::TFightHum::TSubSlot;
  struct Case {
    uint8_t code;
    int32_t slot;   // status slot cleared, 0 none
    int32_t timed;  // timed entry cleared, 0 none
  };
  // Slot s holds skill 100 + s, timed entry t skill 200 + t; skill 150's
  // effect belongs to nothing that is cleared.
  constexpr uint16_t kKept = 150;
  for (const Case& c : {Case{7, 2, 0}, Case{51, 0, 5}, Case{52, 0, 2}, Case{53, 0, 7}, Case{55, 0, 7}, Case{58, 0, 6},
                        Case{59, 0, 1}, Case{64, 0, 8}, Case{120, 1, 0}, Case{172, 3, 0}, Case{90, 0, 0}}) {
    SCOPED_TRACE(int(c.code));
    Rows({{kRemoval, 5, c.code}});
    fight::TFightHum& m = Monster();
    for (int32_t s : {1, 2, 3}) m.Statuses[static_cast<size_t>(s)] = Slot{c.code, static_cast<uint16_t>(100 + s), 1};
    for (int32_t t = 1; t <= 8; ++t)
      m.SubSlots[static_cast<size_t>(t)] = Timed{c.code, static_cast<uint16_t>(200 + t), 5, 1};
    m.Buffs = {};
    if (c.slot) m.AddBuff(static_cast<uint16_t>(100 + c.slot), 0);
    if (c.timed) m.AddBuff(static_cast<uint16_t>(200 + c.timed), 0);
    m.AddBuff(kKept, 0);
    // Combination is set only for the codes tied to it, 1 with 55 and 2 with 172, and must be back
    // at 0 after the removal.
    m.Combination = c.code == 55 ? 1 : c.code == 172 ? 2 : 0;
    m.Status53 = 1;
    // The entry carries no effects: the removal comes from the skill's own row, its kind 5 and
    // status code.
    fight::TFightHum::TEffectRecord r = Record(kRemoval, {kMonCol, kMonRow, 1, 0, {}});
    Own().ApplyEffect(m, r, 1);
    // Comparing the two conditions checks both sides at once: the named slot is empty and the
    // others are untouched.
    for (int32_t s : {1, 2, 3}) EXPECT_EQ(m.Statuses[static_cast<size_t>(s)].Kind == 0, s == c.slot) << "slot " << s;
    for (int32_t t = 1; t <= 8; ++t)
      EXPECT_EQ(m.SubSlots[static_cast<size_t>(t)].Kind == 0, t == c.timed) << "entry " << t;
    // kKept was added after the cleared skill, at index 2. Finding it at index 1 shows that the
    // list closes up; index 0 stays unused.
    EXPECT_EQ(m.Buffs.Entries, (std::array<uint16_t, 6>{0, kKept, 0, 0, 0, 0})) << "the cleared one's effect stops";
    EXPECT_EQ(m.Combination, 0);
    EXPECT_EQ(m.Status53, c.code == 53 ? 0 : 1);
  }
}

// Permanence is a property of the skill that set the status, looked up through the slot's skill
// id, so 30010 and 30011 need rows too. The three slots hold different codes, none of them 80:
// this removal goes by slot, not by matching code.
TEST_F(FighterEffects, Code80ClearsSlots1To3ExceptPermanentOnes) {
  Rows({{kRemoval, 5, 80}, {30010, 0, 0, 1}, {30011}});
  Monster().Statuses[1] = {101, 30010, 1};
  Monster().Statuses[2] = {5, 30011, 1};
  Monster().Statuses[3] = {171, 30011, 1};
  fight::TFightHum::TEffectRecord r = Record(kRemoval, {kMonCol, kMonRow, 1, 0, {}});
  Own().ApplyEffect(Monster(), r, 1);
  EXPECT_EQ(Monster().Statuses[1].Kind, 101) << "permanent";
  EXPECT_EQ(Monster().Statuses[2].Kind, 0);
  EXPECT_EQ(Monster().Statuses[3].Kind, 0);
}

// The entry's code picks the place and the skill's row supplies the status put there. Code 221
// with status 9 gives slot 2 kind 9; codes 234 and 235 fill no slot and only start an effect in
// another layer.
TEST_F(FighterEffects, EntryCodes221To236PutTheSkillsStatusInTheirPlace) {
  using Slot = fight::TFightHum::TStatusSlot;
  using Timed = fight::TFightHum::TSubSlot;
  struct Case {
    uint8_t code, status;
    int32_t slot, timed;  // where the status lands
    int32_t value;        // the timed entry's value
    uint8_t layer = 0;    // where its status effect starts
  };
  for (const Case& c : {Case{221, 9, 2, 0, 0}, Case{222, 109, 1, 0, 0}, Case{223, 180, 3, 0, 0}, Case{224, 9, 5, 0, 0},
                        Case{225, 9, 0, 1, 7}, Case{227, 9, 0, 3, 7}, Case{229, 9, 0, 5, 7}, Case{230, 60, 0, 7, 0},
                        Case{232, 9, 0, 6, 0}, Case{233, 9, 0, 8, 7}, Case{234, 9, 0, 0, 0, 1},
                        Case{235, 9, 0, 0, 0, 2}, Case{236, 9, 4, 0, 0}}) {
    SCOPED_TRACE(int(c.code));
    Rows({{kStatusSkill, 1, c.status}});
    fight::TFightHum& m = Monster();
    m.Statuses.fill({});
    m.SubSlots.fill({});
    m.Buffs = {};
    // Every entry carries the value 7, but only some places keep it: timed entries 1, 3, 5 and 8
    // do, while 6 and 7 store 0.
    fight::TFightHum::TEffectRecord r = Record(kStatusSkill, {kMonCol, kMonRow, 1, 0, {{c.code, 7, 0}}});
    Own().ApplyEffect(m, r, 1);
    EXPECT_EQ(m.Buffs.Entries[1], c.layer == 0 ? kStatusSkill : 0);
    EXPECT_EQ(m.Buffs.Specials[1], c.layer == 1 ? kStatusSkill : 0);
    EXPECT_EQ(m.Buffs.Specials[2], c.layer == 2 ? kStatusSkill : 0);
    for (int32_t s = 1; s <= 5; ++s) {
      const Slot& got = m.Statuses[static_cast<size_t>(s)];
      EXPECT_EQ(got.Kind, s == c.slot ? c.status : 0) << "slot " << s;
      if (s == c.slot) {
        EXPECT_EQ(got.Skill, kStatusSkill);
      }
    }
    for (int32_t t = 1; t <= 8; ++t) {
      const Timed& got = m.SubSlots[static_cast<size_t>(t)];
      EXPECT_EQ(got.Kind, t == c.timed ? c.status : 0) << "entry " << t;
      if (t == c.timed) {
        EXPECT_EQ(got.Value, c.value) << "entry " << t;
      }
    }
    EXPECT_EQ(m.Hp, 100) << "a status entry takes no HP";
  }
}

// The parts run in order on one fighter and rely on each other: the two cancellations leave slot 3
// and timed entry 7 empty, which lets status 53 land in entry 7 afterwards.
TEST_F(FighterEffects, Statuses172And55CancelEachOtherAnd58TakesHp) {
  fight::TFightHum& m = Monster();
  Rows({{kStatusSkill, 1, 172}});
  m.SubSlots[7] = {55, 1, 0, 0};
  // The effect is added for skill 1, the skill named in the timed entry above, so that cancelling
  // the entry can find and stop it.
  m.AddBuff(1, 0);
  m.Combination = 1;
  fight::TFightHum::TEffectRecord r = Record(kStatusSkill, {kMonCol, kMonRow, 1, 0, {{223, 0, 0}}});
  Own().ApplyEffect(m, r, 1);
  EXPECT_EQ(m.SubSlots[7].Kind, 0);
  EXPECT_EQ(m.Statuses[3].Kind, 0) << "172 went into cancelling 55";
  EXPECT_EQ(m.Combination, 0);
  EXPECT_EQ(m.Buffs.Count, 0) << "55's effect stops and 172's does not start";

  // The same pair the other way round: 55 arrives while 172 is in place, and again neither
  // remains.
  Rows({{kStatusSkill, 1, 55}});
  m.Statuses[3] = {172, 1, 0};
  r = Record(kStatusSkill, {kMonCol, kMonRow, 1, 0, {{230, 0, 0}}});
  Own().ApplyEffect(m, r, 1);
  EXPECT_EQ(m.Statuses[3].Kind, 0);
  EXPECT_EQ(m.SubSlots[7].Kind, 0);

  Rows({{kStatusSkill, 1, 53}});
  r = Record(kStatusSkill, {kMonCol, kMonRow, 1, 0, {{230, 0, 0}}});
  Own().ApplyEffect(m, r, 1);
  EXPECT_EQ(m.SubSlots[7].Kind, 53);
  EXPECT_EQ(m.Status53, 1);

  Rows({{kStatusSkill, 1, 58}});
  // Code 232 stores no value in its entry, but for status 58 the 30 is taken at once: 100 - 30 =
  // 70.
  r = Record(kStatusSkill, {kMonCol, kMonRow, 1, 0, {{232, 30, 1}}});
  Own().ApplyEffect(m, r, 1);
  EXPECT_EQ(m.SubSlots[6].Kind, 58);
  EXPECT_EQ(m.Hp, 70) << "a code-58 status takes its value off HP";
}

TEST_F(FighterEffects, AMonsterKilledFlashesWithItsSound) {
  // Exactly the full 100 HP, so the blow ends at 0 with nothing to spare.
  Leave(Own(), kPlain, {{kMonCol, kMonRow, 1, 0, {{25, 100, 1}}}});
  Own().ApplyEffectsAt(kMonCol, kMonRow, 1);
  fight::TFightHum& m = Monster();
  EXPECT_EQ(m.Hp, 0);
  EXPECT_EQ(m.KilledFlash, 1);
  ASSERT_TRUE(m.KillLight);
  EXPECT_EQ(m.KillLight->Prefix, m.KillFlashPicture().Name);
  EXPECT_EQ(m.KillLight->FrameCount, 10);
  EXPECT_EQ(m.KillLight->Interval, 80);
  EXPECT_EQ(m.KillLight->SoundName, "Seb0052.wav");
  EXPECT_EQ(m.DiedThisRound, 1);
  EXPECT_EQ(m.EffectMode, 8);
  // The mark is expected only for a fighter that does not draw its own figure, so these checks
  // depend on the monster the fixture supplies.
  if (!m.DrawsOwnFigure(1)) {
    ASSERT_TRUE(m.KillMarkLight);
    EXPECT_EQ(m.KillMarkLight->Prefix, "S10136");
    EXPECT_EQ(m.KillMarkLight->FrameCount, 13);
  }
  EXPECT_TRUE(recorder.Lines.empty()) << "a monster's death is not told in the chat";
}

TEST_F(FighterEffects, AKilledPartnerOrPlayerGetsAChatLineAndNoFlash) {
  fight::TFightHum& m = Monster();
  m.Name = "boar";
  Other().Kind = 4;
  // Kind 4 with the player as owner makes this fighter the player's partner, whose death is told
  // by name; the player's own is told as "you".
  Other().OwnerId = kOwnId;
  Other().Name = "pal";
  Leave(m, kPlain, {{kOtherCol, kOtherRow, 1, 0, {{25, 100, 1}}}, {kOwnCol, kOwnRow, 1, 0, {{25, 120, 1}}}});
  // Entries are found by cell, so the order of these two calls sets the order of the chat lines.
  // The 120 exceeds the player's 100 HP and still counts as one ordinary kill.
  m.ApplyEffectsAt(kOwnCol, kOwnRow, 1);
  m.ApplyEffectsAt(kOtherCol, kOtherRow, 1);
  // The chat receives Big5 bytes, so the expected text is converted before comparing.
  const std::vector<std::string> lines = {base::Big5Text("你被boar打死了"), base::Big5Text("pal被boar打死了")};
  EXPECT_EQ(recorder.Lines, lines);
  // Said by the player, on channel kind 0 in the channel's own colour.
  const std::array<int32_t, 3> style{static_cast<int32_t>(kOwnId), 0, 255};
  EXPECT_EQ(recorder.LineStyles, (std::vector<std::array<int32_t, 3>>{style, style}));
  EXPECT_EQ(Other().KilledFlash, 0);
  EXPECT_EQ(Own().KilledFlash, 0);
  EXPECT_EQ(Own().DiedThisRound, 1);
  // A second blow on the fallen says nothing more.
  Leave(m, kPlain, {{kOtherCol, kOtherRow, 1, 0, {{25, 5, 1}}}});
  m.ApplyEffectsAt(kOtherCol, kOtherRow, 1);
  EXPECT_EQ(recorder.Lines.size(), 2u);
}

TEST_F(FighterEffects, AtOnceFloatsTheAmountsFromThePoint150PxUp) {
  // The 4 makes the change apply at once. An entry's third number gives the direction: 1 takes
  // away, so HP goes 100 - 12 = 88, and 0 adds, so SP goes 20 + 5 = 25.
  fight::TFightHum::TEffectRecord r = Record(kPlain, {kMonCol, kMonRow, 1, 4, {{25, 12, 1}, {26, 5, 0}}});
  // Leaves room below the maximum of 50 for the gain.
  Monster().Sp = 20;
  Own().ApplyEffect(Monster(), r, 1);
  EXPECT_EQ(Monster().Hp, 88);
  EXPECT_EQ(Monster().Sp, 25);
  ASSERT_EQ(Monster().Numbers.Size(), 2u);
  EXPECT_EQ(Monster().Numbers.At(0).Text, "12");
  EXPECT_EQ(Monster().Numbers.At(0).Kind, 8);
  EXPECT_EQ(Monster().Numbers.At(1).Kind, 9);
  EXPECT_EQ(Monster().Numbers.At(0).StartY - Monster().Numbers.At(0).EndY, 150);
  EXPECT_EQ(Monster().PendingChangeValid, 0) << "no hit numbers at once";
}

TEST_F(FighterEffects, TheRoundResetForcesAChangeNotShownFlashingAtZero) {
  fight::TFightHum& m = Monster();
  m.Hp = 30;
  // The state of a hit whose numbers never finished: 30 HP to lose with target 0, and 5 SP with
  // target 45. The reset jumps straight to the targets.
  m.PendingHpChange = 30, m.PendingChangeValid = 1, m.TargetHp = 0;
  m.PendingSpChange = 5, m.TargetSp = 45;
  m.HitHp[2] = 30, m.HitState[2] = 1;
  Field().ResetRoundState();
  EXPECT_EQ(m.Hp, 0);
  EXPECT_EQ(m.Sp, 45);
  EXPECT_EQ(m.KilledFlash, 1);
  // -1 means no target. 0 could not serve, since it is the real target of a killing blow.
  EXPECT_EQ(m.TargetHp, -1);
  EXPECT_EQ(m.PendingChangeValid, 0);
  EXPECT_EQ(m.HitHp[2], 0) << "the hit slots are cleared for the new round";
  EXPECT_EQ(Field().ResultTables[0][m.Slot], 0);
}

// A round cut short in a skill's flash or close-up leaves neither behind:
// the screen is bright again and the ground back at its home scroll.
TEST_F(FighterEffects, TheRoundResetLiftsAFlashAndBringsTheGroundHome) {
  fight::KP_TBattleGround& ground = *manager->Ground();
  // Taken before the scroll is moved, as the home position to return to.
  const int32_t homeX = ground.ScrollX, homeY = ground.ScrollY;
  Field().FlashOn = 1;
  Field().FlashLevel = 140;
  ground.ScrollX += 200;
  ground.ScrollY -= 100;
  Field().ResetRoundState();
  EXPECT_EQ(Field().FlashOn, 0);
  EXPECT_EQ(Field().FlashLevel, 255);
  EXPECT_EQ(ground.ScrollX, homeX);
  EXPECT_EQ(ground.ScrollY, homeY);
}

TEST_F(FighterEffects, TheRoundResetDropsTheCommandChosenAndNotSent) {
  fight::TFightHum& m = Monster();
  m.ChosenSkill = kPlain;
  m.ChosenItem = 31001;
  Field().ResetRoundState();
  EXPECT_EQ(m.ChosenSkill, 0);
  EXPECT_EQ(m.ChosenItem, 0) << "an item left chosen would be used again next round";
}

// Both skills play the same motion, so only the skill chosen can explain the different outcome.
// The reset leaves the fighter alone while it is still leaving, and clears it in the middle of an
// ordinary action.
TEST_F(FighterEffects, AFighterStillEscapingKeepsItsRoundState) {
  testkit::MotionDesc still = testkit::StraightMotion(1001, 3);
  // Long steps keep the action running when the reset comes.
  for (auto& step : still.Steps) step.Duration = 1000;
  const std::vector<uint8_t> pack = testkit::MotionPack({still});
  fight::KP_TMotionSkill table;
  ASSERT_TRUE(table.LoadFromBytes(pack));
  // The fight code now points at a table local to this test, so the pointer must be taken back
  // before the test ends; the fixture's TearDown does not do it.
  fight::SetMotionSkill(&table);
  std::vector<testkit::TableRow> rows = {
      testkit::TableRow(gamedb::kSkillFormat,
                        {{SkillOff::Id, fight::kSkillLeave}, {SkillOff::Category, 12}, {SkillOff::Word120, 1001}}),
      testkit::TableRow(gamedb::kSkillFormat,
                        {{SkillOff::Id, kPlain}, {SkillOff::Category, 1}, {SkillOff::Word120, 1001}})};
  roots.Write(gamedb::kSkillFormat.Path, testkit::TableFile(gamedb::kSkillFormat, rows));
  world.tables.Skill.LoadFromFile(roots.Files());
  for (uint16_t skill : {fight::kSkillLeave, kPlain}) {
    SCOPED_TRACE(skill);
    Monster().ChosenSkill = skill;
    Field().Attacks[Monster().Slot]->StartAction(1, Monster().Slot);
    Monster().HitDone = 1, Monster().DiedThisRound = 1;
    Field().ResetRoundState();
    EXPECT_EQ(Monster().HitDone, skill == fight::kSkillLeave ? 1 : 0);
    // Ends the action still running, so the next skill starts from an idle fighter.
    Field().Attacks[Monster().Slot]->Clear();
  }
  fight::SetMotionSkill(nullptr);
}

}  // namespace
}  // namespace fight_tests
