// What a walk meets (pickups and mines), the walk of a leaver to its exit,
// and the field's services around fighters: emotions and whisper targets.
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/text_cut.h"
#include "fight/grid/battle_grid.h"
#include "fighter_fixture.h"
#include "net/messages/player/pose_options_messages.h"
#include "world/grid_geometry.h"

namespace fight_tests {
namespace {

using fight::TFightHum;

// These tests put fighters on an open grid, hand them pickup, mine, exit or message data, and
// check what one call changes: floating numbers, sounds, recorded text lines, flags or the path.
// The fixture's setup opens the whole grid first, and each test then adds its own fighters.
// Recorders for sounds, lines and whisper targets keep what they have heard, so a test empties
// them before the call it measures. Where the server is the source, the message is encoded and
// read back through the field's or manager's own handler.
constexpr uint8_t kCol = 10, kRow = 40;
constexpr uint16_t kWalkEffectsMonster = 30001, kWalkEffectsPartnerNpc = 30002;

class WalkEffects : public FighterFixture {
 protected:
  // Each cell is made free and walkable at the same cost, so a walk's route depends only on where
  // the fighter starts and where its exit lies.
  void SetUp() override {
    FighterFixture::SetUp();
    LoadNpcs({{kWalkEffectsMonster, 3, 0}, {kWalkEffectsPartnerNpc, 4, 0}});
    for (int32_t c = 0; c < fight::kGridColumns; ++c)
      for (int32_t r = 0; r < fight::kGridRows; ++r) {
        Field().Grid.BaseWalkMap[c][r] = fight::kWalkFree;
        Field().Grid.Cells[c][r].MoveCost = 2;
        Field().Grid.Cells[c][r].Kind = fight::kCellMove;
      }
  }
  // Puts the player on the field with 100 HP on side 1. It expects slot 1, so call it before
  // adding other fighters, and remove the player's fighter before calling it again.
  TFightHum& Own(uint8_t col = kCol, uint8_t row = kRow) {
    fight::TFighterBlock block;
    block.Side = 1, block.Hp = block.MaxHp = 100;
    uint8_t state = 1;
    const uint8_t slot = Field().AddFighterFromPerson(Me(), col, row, 0, false, block, state);
    EXPECT_EQ(slot, 1);
    return *Field().Fighter(slot);
  }
};

TEST_F(WalkEffects, PickupsFloatByTheirCodeAndSoundOnce) {
  struct Case {
    uint8_t Code;
    uint8_t Kind;  // 0: not shown and kept
  };
  const Case cases[] = {{25, 8}, {26, 9}, {66, 10}, {27, 0}};
  for (const Case& c : cases) {
    TFightHum& f = Add(kWalkEffectsMonster, 3, kCol, kRow);
    // Reading the sounds also empties the list, as the silent case after three sounding ones
    // shows. This call drops whatever was heard before the walk.
    sounds.Heard();
    f.Pickups[1] = {c.Code, 30, 7, 7};
    f.ShowPickups();
    // Code 27 gives no number and no sound, and its record stays, whereas a shown pickup is
    // cleared so that it cannot float twice.
    if (c.Kind == 0) {
      EXPECT_EQ(f.Pickups[1].Code, c.Code) << "code " << int(c.Code) << " stays";
      EXPECT_TRUE(f.Numbers.Empty());
      EXPECT_TRUE(sounds.Heard().empty());
    } else {
      ASSERT_EQ(f.Numbers.Size(), 1u) << "code " << int(c.Code);
      EXPECT_EQ(f.Numbers.At(0).Text, "30");
      EXPECT_EQ(f.Numbers.At(0).Kind, c.Kind);
      EXPECT_EQ(f.Numbers.At(0).Style, 3);
      // Screen y grows downwards, so a difference of -150 means the number rises.
      EXPECT_EQ(f.Numbers.At(0).EndY - f.Numbers.At(0).StartY, -150);
      EXPECT_EQ(f.Pickups[1].Code, 0) << "cleared";
      EXPECT_EQ(sounds.Heard(), std::vector<std::string>{"sound\\SEB0304.wav"});
    }
    Field().RemoveFighter(f.Slot);
  }
  // Two records in one walk give two numbers but share a single sound.
  TFightHum& both = Add(kWalkEffectsMonster, 3, kCol, kRow);
  both.Pickups[1] = {25, 30, 0, 0};
  both.Pickups[2] = {26, 12, 0, 0};
  sounds.Heard();
  both.ShowPickups();
  EXPECT_EQ(both.Numbers.Size(), 2u);
  EXPECT_EQ(sounds.Heard().size(), 1u) << "one sound for the walk";
}

// Follows the value change from the encoded message to the floating number. Shown (30) and Value
// (90) differ on purpose: the text must come from Shown. The cell is the fighter's own, and Kind
// carries the pickup code 25.
TEST_F(WalkEffects, TheServersValueChangeIsTheWalksPickup) {
  TFightHum& f = Add(kWalkEffectsMonster, 3, kCol, kRow);
  net::RoundValue change;
  change.Sub = 8;
  change.Cell = {kCol, kRow};
  change.Kind = 25;
  change.Shown = 30;
  change.Value = 90;
  const std::string body = change.Encode();
  manager->RevRoundValue(net::BodyReader(body));
  f.ShowFieldEffects();
  ASSERT_EQ(f.Numbers.Size(), 1u);
  EXPECT_EQ(f.Numbers.At(0).Text, "30");
}

TEST_F(WalkEffects, AMineOnAnEmptyCellKeepsItsRecords) {
  TFightHum& f = Add(kWalkEffectsMonster, 3, kCol, kRow);
  // The mine lies at (20, 60) while the walker stands at (10, 40), so no fighter is found on the
  // mine's cell. The record then stays and no line is written, though the walker's HP is already
  // expected to be 0.
  f.Mines[1] = {25, 40, 20, 60};
  f.TriggerMines();
  EXPECT_EQ(f.Mines[1].Code, 25) << "nobody stands on the mine";
  EXPECT_EQ(f.Hp, 0) << "the walker's HP went first";
  EXPECT_TRUE(recorder.Lines.empty());
}

// Each Chinese character takes two bytes in Big5, so the suffix needs four, exactly the gap
// between the limits 25 and 29, and it always fits. With the 23-letter name, 23 + 8 = 31 bytes are
// cut to 25, which leaves one character, and the suffix brings the line to 29.
TEST_F(WalkEffects, MineKillLinesAreCutOnWholeCharacters) {
  struct Case {
    std::string Name;
    std::string Line;  // UTF-8 of the expected Big5 line
  };
  // Own name + "踩到地雷" cut at 25 bytes, + "損毀" cut at 29.
  const Case cases[] = {
      {"me", "me踩到地雷損毀"},
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST踩到損毀"},    // 20 + 4: the 5th byte would split
      {"ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOPQRSTU踩到損毀"},  // 25, then 29
      {"ABCDEFGHIJKLMNOPQRSTUVW", "ABCDEFGHIJKLMNOPQRSTUVW踩損毀"},
  };
  for (const Case& c : cases) {
    // The name is set before the fighter is made from the person, so the fighter starts out with
    // this case's name.
    Me().Name = c.Name;
    TFightHum& own = Own();
    // The mine lies on the fighter's own cell, so somebody is found there and the kill line is
    // written.
    own.Mines[1] = {25, 40, static_cast<uint16_t>(own.CellX), static_cast<uint16_t>(own.CellY)};
    recorder.Lines.clear();
    own.TriggerMines();
    ASSERT_EQ(recorder.Lines.size(), 1u) << c.Name;
    EXPECT_EQ(recorder.Lines[0], base::Big5Text(c.Line)) << c.Name;
    EXPECT_EQ(own.MineKill, 1);
    EXPECT_EQ(own.KilledFlash, 1);
    EXPECT_EQ(own.Mines[1].Code, 0) << "both records cleared";
    // Frees slot 1, which Own expects to get again in the next round.
    Field().RemoveFighter(own.Slot);
  }
}

TEST_F(WalkEffects, APartnersMineLineUsesItsNpcNameCutAt18And22) {
  TFightHum& partner = Add(kWalkEffectsPartnerNpc, 4, kCol, kRow, 1);
  partner.OwnerId = kOwnId;
  partner.Mines[1] = {26, 10, kCol, kRow};
  const std::string name = world.tables.Npc.NameOf(kWalkEffectsPartnerNpc);
  partner.TriggerMines();
  ASSERT_EQ(recorder.Lines.size(), 1u);
  // The NPC's name comes from the table, so the expected line is built with the same two cuts. The
  // limits 18 and 22 again differ by the four bytes of the suffix.
  EXPECT_EQ(
      recorder.Lines[0],
      base::CutForDisplay(base::CutForDisplay(name + base::Big5Text("踩到地雷"), 18) + base::Big5Text("損毀"), 22));
  EXPECT_EQ(partner.Sp, 0);
}

TEST_F(WalkEffects, ASide2FighterWithoutItsExitWalksToSide1s) {
  // Side 2's exit counts only with both values set.
  Field().ExitCells = {kCol + 1, kRow + 2, 0, kRow};
  // Side 2's pair is (0, 40). Its column is unset, so the walk goes to side 1's exit at (11, 42).
  TFightHum& f = Add(kWalkEffectsMonster, 3, kCol, kRow, 2);
  f.WalkToExit();
  EXPECT_EQ(f.NoCommand, 1);
  EXPECT_EQ(f.HasMoved, 1);
  EXPECT_EQ(f.Hidden, 1);
  EXPECT_EQ(f.Walking, 1);
  EXPECT_EQ((TPoint{f.NearestCellX, f.NearestCellY}), (TPoint{kCol + 1, kRow + 2}));
  EXPECT_EQ(f.PathCells[1], (TPoint{kCol + 1, kRow + 2}));
}

// The player stands on the exit at (10, 100), so the other fighter's target becomes (10, 99). That
// fighter is on side 2, whose own exit is (0, 0), and therefore uses side 1's.
TEST_F(WalkEffects, APlayerOnABottomRowExitMovesItOneRowUp) {
  Field().ExitCells = {kCol, 100, 0, 0};
  Own(kCol, 100);
  TFightHum& f = Add(kWalkEffectsMonster, 3, kCol, 96, 2);
  f.WalkToExit();
  EXPECT_EQ((TPoint{f.NearestCellX, f.NearestCellY}), (TPoint{kCol, 99}));
}

TEST_F(WalkEffects, TheWalkOutEndsWithTheFighterOffTheField) {
  Field().ExitCells = {kCol, kRow + 4, 0, 0};
  TFightHum& f = Add(kWalkEffectsMonster, 3, kCol, kRow, 1);
  const uint8_t slot = f.Slot;
  f.WalkToExit();
  // The limit of 40 ticks lets a walk that never ends fail the test instead of hanging it. The
  // fighter is looked up by slot each time, because leaving clears Used on that slot's record.
  for (int32_t i = 0; i < 40 && Field().Fighter(slot)->Used; ++i) Field().TickFighters();
  EXPECT_EQ(Field().Fighter(slot)->Used, 0);
}

// ---- 32/1 and the whisper target

TEST_F(WalkEffects, OnlyPlayerFightersShowEmotions) {
  Me().FightState = 1;  // fighters are found by their id only while the player fights
  TFightHum& own = Own();
  TFightHum& partner = Add(kWalkEffectsPartnerNpc, 4, 12, 44, 1);
  partner.Id = 777;
  auto emotion = [this](uint32_t id, uint8_t number) {
    const std::string body = net::EmotionShown{id, number}.Encode();
    Field().RevFighterEmotion(net::BodyReader(body));
  };
  emotion(kOwnId, 2);
  EXPECT_EQ(own.EmotionNo, 2);
  emotion(777, 3);
  EXPECT_EQ(partner.EmotionNo, 0) << "a partner with that id does not show it";
  emotion(4242, 3);  // nobody: ignored
  // The cut body carries emotion 5, not 2, so accepting it by mistake would show in EmotionNo.
  const std::string cut = net::EmotionShown{kOwnId, 5}.Encode().substr(0, 6);
  Field().RevFighterEmotion(net::BodyReader(cut));
  EXPECT_EQ(own.EmotionNo, 2) << "a body without its emotion byte is malformed";
}

// Keeps every call in order, repeats included, because one click may set the target twice.
struct WhisperChat final : seams::Chat {
  void SetWhisperTarget(uint32_t id) override { Targets.push_back(id); }
  std::vector<uint32_t> Targets;
};

TEST_F(WalkEffects, WhisperTargetsFollowTheRules) {
  WhisperChat chat;
  // Declared after the chat, so the registration ends before the chat object is destroyed.
  base::ScopedService<seams::Chat> scoped{chat};
  TFightHum& own = Own();
  TFightHum& friendPlayer = Add(6001, 2, 12, 44, 1);
  friendPlayer.Id = 6001;
  TFightHum& enemyPlayer = Add(6002, 2, 14, 30, 2);
  enemyPlayer.Id = 6002;
  // Current is the slot of the fighter whose turn it is, with 0 for none, and Sets is the exact
  // number of calls one click makes.
  struct Case {
    TFightHum* Clicked;
    int32_t Current;
    uint8_t State;
    size_t Sets;
  };
  const Case cases[] = {
      {&enemyPlayer, own.Slot, 1, 0},   // commanding, fighting: the other side stays out
      {&friendPlayer, own.Slot, 1, 1},  // same side
      {&enemyPlayer, 0, 1, 2},          // none current: offered, and again as a player
      {&enemyPlayer, own.Slot, 4, 1},   // a watcher may whisper to any player
  };
  for (const Case& c : cases) {
    chat.Targets.clear();
    // The current slot and the player's fight state decide the outcome together, so both are set
    // before the click.
    Field().CurrentSlot = c.Current;
    Me().FightState = c.State;
    c.Clicked->OfferWhisperTarget();
    EXPECT_EQ(chat.Targets.size(), c.Sets)
        << "clicked " << c.Clicked->Id << " current " << c.Current << " state " << int(c.State);
    for (uint32_t id : chat.Targets) EXPECT_EQ(id, static_cast<uint32_t>(c.Clicked->Id));
  }
}

// Slots count from 1 to 100. Both the placed count and each slot's Used mark say full, and the
// joiner gets kFieldFull instead of a slot number.
TEST_F(WalkEffects, AJoinerIsDroppedWhenAllHundredSlotsAreUsed) {
  Field().PlacedCount = 100;
  for (int32_t s = 1; s <= 100; ++s) Field().Fighter(s)->Used = 1;
  fight::TFighterBlock block;
  uint8_t state = 1;
  actors::THuman other;
  other.Id = 6003;
  other.Kind = 2;
  EXPECT_EQ(Field().AddFighterFromPerson(other, 20, 40, 0, false, block, state), fight::kFieldFull);
}

}  // namespace
}  // namespace fight_tests
