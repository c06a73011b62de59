// The round results of groups 50, 51 and 52 through the registered handlers.
#include <gtest/gtest.h>

#include "base/big5_text.h"
#include "fight/windows/outcome_panel.h"
#include "round_fixture.h"

namespace fight_tests {
namespace {

using RoundResults = RoundFixture;

// Builds an entry with a single effect of code 25, the code whose value becomes the target's HP in
// the attribute tests below.
Entry Hit(uint8_t col, uint8_t row, uint16_t hp) { return {col, row, 1, 0, {{25, hp, 1}}}; }
// A miss carries no effects at all, so nothing is stored for it.
Entry Miss(uint8_t col, uint8_t row) { return {col, row, 0, 2, {}}; }

TEST_F(RoundResults, TheFirstAttackerLeadsUnless25012TakesTheLead) {
  struct Case {
    const char* what;
    uint16_t secondSkill;
    bool firstLeads, secondLeads;
  };
  // Both cases send the same first action, so a change of leader can come only from the second
  // fighter's skill.
  for (const Case& c :
       {Case{"the second joins", 10001, true, false}, Case{"25012 moves the lead", 25012, false, true}}) {
    SCOPED_TRACE(c.what);
    Results({Action(kOwnCol, kOwnRow, 10001, {Hit(kMonCol, kMonRow, 35)}),
             Action(kMonCol, kMonRow, c.secondSkill, {Miss(kOwnCol, kOwnRow)})});
    EXPECT_EQ(Own().LeadAttacker != 0, c.firstLeads);
    EXPECT_EQ(Monster().LeadAttacker != 0, c.secondLeads);
    EXPECT_EQ(Own().ChosenSkill, 10001);
    EXPECT_EQ(Monster().ChosenSkill, c.secondSkill);
    // The entry is kept with the attacker, not with the fighter it hits, and Values[1] is its
    // amount.
    ASSERT_EQ(Own().Effects.size(), 1u);
    EXPECT_EQ(Own().Effects[0].Values[1], 35);
    EXPECT_EQ(Own().TargetCellX, kMonCol);
    EXPECT_EQ(Field().CommandsSent, 1);
    EXPECT_EQ(Field().ThinkTimeLeft, 255);
    EXPECT_EQ(Field().Attacks[SlotOf(kOwnCol, kOwnRow)]->ActionCode, 1) << "the chosen skill is played";
  }
}

TEST_F(RoundResults, AnAttackOnAnEmptyCellMovesTheSpareFighterThere) {
  // The target cell (20, 50) has no fighter of its own, so the one in slot 0 is placed there, both
  // its cell and its screen point.
  Results({Action(kOwnCol, kOwnRow, 10001, {Hit(20, 50, 5)})});
  const fight::TFightHum& spare = *Field().Fighter(0);
  EXPECT_EQ(spare.CellX, 20);
  EXPECT_EQ(spare.CellY, 50);
  EXPECT_EQ(spare.MapX, Field().CellScreenPoint(20, 50).X);
}

TEST_F(RoundResults, ACutListKeepsTheRecordsBeforeItAndLogs) {
  testkit::LogCapture log;
  net::ActionResults results;
  results.Records = {Action(kOwnCol, kOwnRow, 10001, {Hit(kMonCol, kMonRow, 35)})};
  // One whole record, valid by itself; each case appends a broken one to it.
  std::string body = results.Encode();
  struct Case {
    const char* what;
    std::string tail;
  };
  // The tails hold zero bytes, so their lengths are given: a string made from the bare literal
  // would end at the first zero. The first tail gives its length as 5, the second as 0x20 = 32
  // with only 8 bytes there.
  for (const Case& c : {Case{"a length below six", std::string("\x05\x00\x09\x1e\x01\x00\x00", 7)},
                        Case{"a record past the body", std::string("\x20\x00\x09\x1e\x01\x00\x00\x00", 8)}}) {
    SCOPED_TRACE(c.what);
    Receive(body + c.tail);
    EXPECT_EQ(Own().Effects.size(), 1u) << "the record before the cut stays applied";
    EXPECT_EQ(Monster().Effects.size(), 0u);
  }
  // The search runs over all lines captured, so it shows that the error was logged but not how
  // often.
  EXPECT_NE(std::find(log.Lines().begin(), log.Lines().end(), "Error: FightManage.RevAttackSkill"), log.Lines().end());
}

TEST_F(RoundResults, TheRoundCountShowsHalvedOutsideSiegeFights) {
  struct Case {
    uint8_t kind;
    std::string body;
    int32_t shown;
  };
  // A count of 7 is halved upwards to 4 for kind 1 and stays 7 for kind 12. The last body ends
  // after its first value byte and must give 0, not the 7 of the case before.
  for (const Case& c : {Case{1, net::FightCount{7}.Encode(), 4}, Case{12, net::FightCount{7}.Encode(), 7},
                        Case{1, std::string("\x34\x01\x07", 3), 0}}) {
    SCOPED_TRACE(c.shown);
    Field().FightKind = c.kind;
    Receive(c.body);
    EXPECT_EQ(Field().RoundCounter.RoundNumber, c.shown);
  }
}

TEST_F(RoundResults, AttributeValuesApplyWholeSevenByteRecords) {
  Monster().MaxHp = 500;
  net::SkillUseResults values;
  values.Records = {{{kMonCol, kMonRow}, 25, 77}};
  // The six bytes added are one short of a second record, so they are dropped and the first record
  // still counts.
  Receive(values.Encode() + std::string(6, '\x01'));  // 2 + 13 bytes: one record
  EXPECT_EQ(Monster().Hp, 77);
}

TEST_F(RoundResults, CheersSkipSlotsThatHoldNoFighter) {
  net::RoundValue cheer;
  cheer.Sub = 5;
  // Only the second of the four slots holds a fighter. The others must be passed over without
  // ending the list, as the first one already is empty.
  cheer.Slots = {0, SlotOf(kMonCol, kMonRow), 101, 99};
  cheer.Count = static_cast<uint8_t>(cheer.Slots.size());
  Receive(cheer.Encode());
  EXPECT_EQ(Monster().Cheering, 1);
  EXPECT_EQ(sounds.Heard(), std::vector<std::string>{"Sound\\WAV0153.wav"}) << "one cheer plays";
}

// The clips are named as the voice archive holds them, each heard once it
// is there: the owner's call to its partner (10024), then a cheer.
TEST_F(RoundResults, TheRoundsVoiceClipsAreFoundInTheVoiceArchive) {
  namespace NpcOff = gamedb::NpcOffset;
  // Byte110 ends up in the clip's name: 7 gives 2007_bt61 for the partner, 3 gives 2003_bt91 for
  // the monster.
  const std::vector<testkit::TableRow> npcs = {
      testkit::TableRow(gamedb::kNpcFormat, {{NpcOff::Id, kOther}, {NpcOff::Byte110, 7}}),
      testkit::TableRow(gamedb::kNpcFormat, {{NpcOff::Id, kMonster}, {NpcOff::Byte110, 3}})};
  roots.Write(gamedb::kNpcFormat.Path, testkit::TableFile(gamedb::kNpcFormat, npcs));
  world.tables.Npc.LoadFromFile(roots.Files());
  // This makes the other fighter the partner that the player's call is meant for.
  At(kOtherCol, kOtherRow).OwnerId = kOwnId;
  // Heard returns the sounds since its last call and empties the list, so this drops what came
  // before.
  sounds.Heard();
  Results({Action(kOwnCol, kOwnRow, 10024, {Hit(kOtherCol, kOtherRow, 0)})});
  EXPECT_TRUE(sounds.Heard().empty()) << "no clip in the archive yet";
  sounds.AddVoice("2007_bt61.ogg");
  Results({Action(kOwnCol, kOwnRow, 10024, {Hit(kOtherCol, kOtherRow, 0)})});
  EXPECT_EQ(sounds.Heard(), std::vector<std::string>{"2007_bt61.ogg"});

  sounds.AddVoice("2003_bt91.ogg");
  net::RoundValue cheer;
  cheer.Sub = 5;
  cheer.Slots = {SlotOf(kMonCol, kMonRow)};
  cheer.Count = 1;
  Receive(cheer.Encode());
  EXPECT_EQ(sounds.Heard(), (std::vector<std::string>{"Sound\\WAV0153.wav", "2003_bt91.ogg"}));

  // No cheer clip while a fight's results wait for the event script's end;
  // a text left from an earlier script's fight does not keep it silent.
  Player().LevelUpPending = true;
  // The text stays set to the end of the test while the pending flag is cleared, so the last cheer
  // shows that the flag alone silences the clip.
  Player().LevelUpText = "x";
  Receive(cheer.Encode());
  EXPECT_EQ(sounds.Heard(), (std::vector<std::string>{"Sound\\WAV0153.wav"}));
  Player().LevelUpPending = false;
  Receive(cheer.Encode());
  EXPECT_EQ(sounds.Heard(), (std::vector<std::string>{"Sound\\WAV0153.wav", "2003_bt91.ogg"}));
}

// 50/7 lists the special slots: three cells in order with the player moved
// to the front; and it clears the outcome panel's seat byte.
TEST_F(RoundResults, TheSpecialSlotsPutThePlayerFirstAndClearTheSeat) {
  fight::TFightForm1& panel = manager->OutcomePanel();
  // The seat must be on at the start, or the 0 expected later would prove nothing.
  ASSERT_EQ(panel.SeatOn, 1);
  net::RoundValue special;
  special.Sub = 7;
  special.Count = 3;
  // The player is sent second and must come out first, while the other two keep their order. The
  // slots are stored from index 1.
  special.Cells = {{kMonCol, kMonRow}, {kOwnCol, kOwnRow}, {kOtherCol, kOtherRow}};
  Receive(special.Encode());
  const fight::TFightField& f = Field();
  EXPECT_EQ(f.SpecialSlotCount, 3);
  EXPECT_EQ(f.SpecialSlots[1], SlotOf(kOwnCol, kOwnRow));
  EXPECT_EQ(f.SpecialSlots[2], SlotOf(kMonCol, kMonRow));
  EXPECT_EQ(f.SpecialSlots[3], SlotOf(kOtherCol, kOtherRow));
  EXPECT_EQ(panel.SeatOn, 0);

  // A list cut short of its count keeps no special slot at all.
  special.Cells = {{kMonCol, kMonRow}};
  // The count is still 3 but only one cell follows, so the list is dropped as a whole and the
  // slots of the earlier message are cleared too.
  Receive(special.Encode());
  EXPECT_EQ(f.SpecialSlotCount, 0);
  for (uint8_t slot : f.SpecialSlots) EXPECT_EQ(slot, 0);
}

TEST_F(RoundResults, AValueChangeNeedsAFreeRecord) {
  Monster().MaxHp = 500;
  net::RoundValue change;
  change.Sub = 8;
  change.Cell = {kMonCol, kMonRow};
  change.Kind = 25;
  change.Shown = 12;
  change.Value = 90;
  // Records 1 and 2 are both taken by setting their codes; a code of 0 marks a record as free.
  Monster().Pickups[1].Code = 5;
  Monster().Pickups[2].Code = 6;
  const uint16_t hp = Monster().Hp;
  Receive(change.Encode());
  EXPECT_EQ(Monster().Hp, hp) << "both records in use: not even the HP changes";
  Monster().Pickups[2].Code = 0;
  // The same message now finds record 2 free: the kind becomes its code, the shown number its
  // amount, and the value the fighter's HP.
  Receive(change.Encode());
  EXPECT_EQ(Monster().Hp, 90);
  EXPECT_EQ(Monster().Pickups[2].Code, 25);
  EXPECT_EQ(Monster().Pickups[2].Amount, 12) << "the walk's pickup shows the number";
}

// 50/4 arms the fighter's counter: mode 1 the first counter byte, any other
// mode the second, the value its damage (kept to 0..65535); a cut body is
// dropped.
TEST_F(RoundResults, AValueShiftArmsTheFightersCounter) {
  const auto shift = [](uint8_t mode, int32_t value) {
    net::RoundValue v;
    v.Sub = 4;
    v.Cell = {kMonCol, kMonRow};
    v.Kind = mode;
    v.Value = value;
    return v;
  };
  struct Case {
    const char* what;
    uint8_t mode;
    int32_t value;
    uint8_t first, second;
    uint16_t damage;
  };
  // The cases run on one fighter without a reset. Mode 2 after mode 1 therefore also shows that
  // arming one counter byte clears the other, and mode 0 that the second byte is not tied to mode
  // 2.
  for (const Case& c :
       {Case{"mode 1", 1, 30, 1, 0, 30}, Case{"mode 2", 2, 12, 0, 1, 12}, Case{"mode 0", 0, 7, 0, 1, 7},
        Case{"a negative value", 1, -5, 1, 0, 0}, Case{"a value past a word", 1, 70000, 1, 0, 0xFFFF}}) {
    SCOPED_TRACE(c.what);
    Receive(shift(c.mode, c.value).Encode());
    EXPECT_EQ(Monster().CounterFirst, c.first);
    EXPECT_EQ(Monster().CounterSecond, c.second);
    EXPECT_EQ(Monster().CounterDamage, c.damage);
    EXPECT_EQ(Monster().ShownDamage, c.damage);
    EXPECT_EQ(Monster().PreviousHp, Monster().Hp);
  }
  net::RoundValue empty;
  empty.Sub = 4;
  empty.Cell = {0, 0};
  empty.Kind = 1;
  Receive(empty.Encode());
  EXPECT_EQ(Own().CounterFirst, 0) << "an empty cell arms nobody";
  // A body cut inside its value changes nothing.
  Monster().CounterFirst = Monster().CounterSecond = 0;
  net::RoundValue cut = shift(1, 30);
  std::string body = cut.Encode();
  body.resize(body.size() - 1);
  Receive(body);
  EXPECT_EQ(Monster().CounterFirst, 0);
  EXPECT_EQ(Monster().CounterSecond, 0);
}

}  // namespace
}  // namespace fight_tests
