// The field's messages beside the round results, through the registered
// handlers: the win/lose conditions of 86/3 and their two lists, the fail
// notice of 11/12, the end of 11/248, the knock-back of 53/12, the NPC
// facings of 86/4 and the turn banner of 53/13.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "command_fixture.h"
#include "gamedb/table_files/table_format.h"
#include "items/items.h"
#include "net/messages/fight/fight_action_messages.h"
#include "net/messages/fight/fight_field_messages.h"
#include "net/messages/fight/fight_messages.h"
#include "player/player.h"
#include "round_fixture.h"
#include "testkit/table_writer.h"
#include "testkit/talk_boxes.h"
#include "world/set_scene_element.h"

namespace fight_tests {
namespace {

using Conditions = net::JudgeConditions;
// The id of the one row that SetUp writes to the NPC table; a text about this id must show its
// name, 石像.
constexpr uint16_t kNamedNpc = 4321;

// The meaning of Value1, Value and Second depends on kind and sub-code: (2, 5) takes Second as the
// NPC and Value as the percentage, while (3, 5) takes Value as the structure's id and Value1 as
// the percentage.
Conditions::Record Plain(uint8_t kind, uint16_t sub, uint16_t value1 = 0, uint32_t value = 0, uint8_t group = 0,
                         uint16_t second = 0) {
  Conditions::Record r;
  r.Kind = kind, r.SubKind = sub, r.Value1 = value1, r.Value = value, r.GroupKey = group, r.Second = second;
  return r;
}

class FieldConditions : public RoundFixture {
 protected:
  void SetUp() override {
    RoundFixture::SetUp();
    // The name has to be in the table before a condition arrives, because a record's text is ready
    // as soon as its message is handled.
    testkit::TableRow npc(gamedb::kNpcFormat, {{gamedb::NpcOffset::Id, kNamedNpc}});
    npc.Text(gamedb::NpcOffset::Name, base::Big5Text("石像"));
    roots.Write(gamedb::kNpcFormat.Path, testkit::TableFile(gamedb::kNpcFormat, {npc}));
    world.tables.Npc.LoadFromFile(roots.Files());
  }
  // A negative count stands for the number of records given, cut to the message's single count
  // byte.
  void Send(uint8_t form, std::vector<Conditions::Record> records, int count = -1) {
    Conditions c;
    c.Form = form;
    c.Count = static_cast<uint8_t>(count < 0 ? records.size() : count);
    c.Records = std::move(records);
    Receive(c.Encode());
  }
  // Uses the same message as Send, in the form that carries the switch instead of records; tests
  // send it after the records.
  void Notices(bool on) {
    Conditions c;
    c.Form = Conditions::kNotices;
    c.NoticesOn = on ? 1 : 0;
    Receive(c.Encode());
  }
  // The field keeps its texts in Big5, so the UTF-8 literals are converted before the comparison.
  std::vector<std::string> Big5(std::vector<const char*> utf8) {
    std::vector<std::string> out;
    for (const char* s : utf8) out.push_back(base::Big5Text(s));
    return out;
  }
};

TEST_F(FieldConditions, PlainRecordsGiveTheirTextsAndGroupIntoTheTwoLists) {
  // The first two records share kind 2 and group 5 and become one line joined by " , ". The third
  // is in group 5 too, but its kind 3 puts it in the lose list. Group 0 joins nothing: the 40%
  // record and the cell (12,34) stay two lines.
  Send(Conditions::kPlain,
       {Plain(2, 1, 0, 0, 5), Plain(2, 2, 1, 0, 5, kNamedNpc), Plain(3, 1, 0, 0, 5), Plain(3, 6, 0, 30),
        Plain(2, 5, 1, 40, 0, kNamedNpc), Plain(2, 4, 12, 0, 0, 34), Plain(7, 1)});
  fight::TFightField& f = Field();
  EXPECT_EQ(f.ConditionCount, 6) << "a kind other than 2 or 3 is not stored";
  Notices(false);
  EXPECT_EQ(f.WinTexts, Big5({"敵全滅 , 敵方石像陣亡", "敵方石像血量低於40%", "玩家到達(12,34)"}));
  EXPECT_EQ(f.LoseTexts, Big5({"我全滅或玩家陣亡", "回合數超過30回"})) << "a lose record never joins a win line";
  // Stored conditions are numbered from 1, so entry 2 is the second record sent; its NPC id came
  // in Second.
  EXPECT_EQ(f.Conditions[2].NpcId, kNamedNpc);
  EXPECT_TRUE(f.HasBothConditionLists());

  // Sub-code 1 with no records starts an empty set.
  Send(Conditions::kPlain, {});
  EXPECT_EQ(f.ConditionCount, 0);
  EXPECT_TRUE(f.WinTexts.empty());
  EXPECT_TRUE(f.LoseTexts.empty());
}

TEST_F(FieldConditions, AStructureIsNamedByItsUnitElseByItsCaptionElseByItsId) {
  Field().StructureSlots.StructureCount = 3;
  world::TSetSceElement& wall = *Field().StructureSlots.Structure(1);
  // A structure is found by its Name, which is the id written in decimal: a record's Value 77
  // meets the Name "77".
  wall.Name = "77";
  // The first 78 has neither unit nor caption: the search goes on to the second.
  Field().StructureSlots.Structure(2)->Name = "78";
  Field().StructureSlots.Structure(3)->Name = "78";
  Field().StructureSlots.Structure(3)->Caption = base::Big5Text("城門");
  // Value 77 finds a structure without labels, 78 finds two of which only the second has a
  // caption, and 79 finds none, so the number itself stays in that text.
  Send(Conditions::kPlain, {Plain(2, 3, 0, 77), Plain(3, 5, 30, 78), Plain(3, 3, 0, 79)});
  EXPECT_EQ(Field().Conditions[1].Text, base::Big5Text("77破壞"));
  // Both labels are set only after the message came, and with different words: if the caption won
  // over the unit, the line would read 牆破壞.
  wall.UnitId = kNamedNpc;
  wall.Caption = base::Big5Text("牆");
  Field().BuildJudgeTexts();
  EXPECT_EQ(Field().WinTexts, Big5({"石像破壞"})) << "rebuilt from the current labels; the unit before the caption";
  EXPECT_EQ(Field().LoseTexts, Big5({"城門耐久低於30%", "79破壞"}));
}

TEST_F(FieldConditions, NineRecordsAtMostAndCountsBoundedByTheBody) {
  Send(Conditions::kPlain, std::vector<Conditions::Record>(10, Plain(2, 1)));
  EXPECT_EQ(Field().ConditionCount, 9) << "the tenth is dropped";
  // A count of 200 over two whole records and a cut third.
  Conditions c;
  c.Form = Conditions::kPlain;
  // The count byte claims more than the body holds, so reading must end with the body and not with
  // the count.
  c.Count = 200;
  c.Records = {Plain(3, 1), Plain(2, 8, 0, 12)};
  std::string body = c.Encode() + std::string(5, '\x02');
  Receive(body);
  // Two and not eleven: a plain message replaces the nine conditions stored before it.
  EXPECT_EQ(Field().ConditionCount, 2);
  EXPECT_EQ(Field().Conditions[2].Text, base::Big5Text("回合數超過12回"));
}

TEST_F(FieldConditions, ZoneAndSideRecordsKeepTheirOwnTextsAndZones) {
  // The empty plain message clears the set; the three forms after it each add one record to what
  // is there, so the count ends at 3.
  Send(Conditions::kPlain, {});
  Conditions::Record zone = Plain(3, 9);
  // Rows are staggered: a step to the right-bottom keeps the column from an even row and adds one
  // from an odd row, so (10,20) leads to (10,21) and then to (11,22). The second line of the zone
  // starts at (10,19).
  zone.ZoneX = 10, zone.ZoneY = 20, zone.ZoneRows = 2, zone.ZoneCols = 3;
  Send(Conditions::kZone, {zone});
  Conditions::Record side = Plain(2, 2, 1);
  // SideWord picks the word before the NPC's name: 3 gives 中立 here, and 2 in the next record gives
  // 敵方.
  side.NpcId = kNamedNpc, side.SideWord = 3;
  Send(Conditions::kSide, {side});
  // In a plain message the pair (2, 1) reads 敵全滅; in this form it reads as the NPC reaching the
  // zone, so the form is decided before the sub-code.
  Conditions::Record npcZone = Plain(2, 1);
  npcZone.NpcId = kNamedNpc, npcZone.SideWord = 2, npcZone.ZoneX = 4, npcZone.ZoneY = 4, npcZone.ZoneRows = 1,
  npcZone.ZoneCols = 1;
  Send(Conditions::kNpcZone, {npcZone});
  const fight::TFightField& f = Field();
  ASSERT_EQ(f.ConditionCount, 3);
  EXPECT_EQ(f.Conditions[1].Text, base::Big5Text("玩家到達紅色目標區")) << "whatever its kind";
  EXPECT_EQ(f.Conditions[2].Text, base::Big5Text("中立石像陣亡"));
  EXPECT_EQ(f.Conditions[3].Text, base::Big5Text("敵方石像到達紅色目標區"));
  // r steps right-top, then c steps right-bottom.
  EXPECT_EQ(f.ZoneCells(f.Conditions[1]),
            (std::vector<TPoint>{{10, 20}, {10, 21}, {11, 22}, {10, 19}, {11, 20}, {11, 21}}));
  // This record was sent with no zone rows or columns, so it covers no cells.
  EXPECT_TRUE(f.ZoneCells(f.Conditions[2]).empty());
}

TEST_F(FieldConditions, TheFailNoticeNeedsBothListsTheReaderAndTheSwitch) {
  // Each row after the first changes one input of the row that shows the notice, so every
  // requirement is seen to matter by itself.
  struct Case {
    const char* what;
    uint8_t side;
    bool lists, reader, notices;
    bool shown;
  };
  for (const Case& c :
       {Case{"all four", 2, true, true, true, true}, Case{"side 1", 1, true, true, true, false},
        Case{"one list", 2, false, true, true, false}, Case{"another reader", 2, true, false, true, false},
        Case{"notices off", 2, true, true, false, false}}) {
    SCOPED_TRACE(c.what);
    // All cases share one player, so a notice left on by the case before would hide a missing one.
    Player().CornerNoticeOn = 0;
    Send(Conditions::kPlain, c.lists ? std::vector{Plain(2, 1), Plain(3, 1)} : std::vector{Plain(2, 1)});
    Notices(c.notices);
    // The reader is set before 11/12 arrives, since that message decides about the notice; 99 is
    // an id other than the own player's.
    Receive(net::FightTalkReader{c.reader ? uint32_t(kOwnId) : 99u}.Encode());
    Receive(net::FightByte{12, c.side}.Encode());
    // The winner is stored in every case; the four requirements govern the notice alone.
    EXPECT_EQ(Field().WinnerSide, c.side);
    EXPECT_EQ(Player().CornerNoticeOn != 0, c.shown) << "the player's corner notice";
  }
}

TEST_F(FieldConditions, TheConditionsEndOnlyWithBothListsAndByte1) {
  // Nothing here sets FightOver back to 0, so the refused messages all have to come before the one
  // that is accepted.
  Receive(net::FightByte{248, 1}.Encode());
  EXPECT_EQ(Field().EndState.FightOver, 0) << "no lists yet";
  Send(Conditions::kPlain, {Plain(2, 1), Plain(3, 1)});
  Notices(false);
  Receive(net::FightByte{248, 2}.Encode());
  EXPECT_EQ(Field().EndState.FightOver, 0);
  // Raw bytes, because FightByte would add the value byte that this message has to lack.
  Receive(std::string{char(11), char(248)});
  EXPECT_EQ(Field().EndState.FightOver, 0) << "a missing byte reads 0";
  Receive(net::FightByte{248, 1}.Encode());
  EXPECT_EQ(Field().EndState.FightOver, 1);
}

TEST_F(FieldConditions, AKnockBackMovesTheFighterOnlyBetweenGridCells) {
  // Cell is where the fighter stands, and the entry in Cells is where it is thrown to.
  auto knock = [this](uint8_t fx, uint8_t fy, uint8_t tx, uint8_t ty) {
    net::FightEvent e;
    e.Sub = 12;
    e.Cell = {fx, fy};
    e.Cells = {{tx, ty}};
    Receive(e.Encode());
  };
  Me().FightState = 1;
  const uint8_t slot = SlotOf(kMonCol, kMonRow);
  // Column 51 and row 101 are each tried with a valid partner, so each limit is tested by itself.
  knock(kMonCol, kMonRow, 51, 30);
  knock(kMonCol, kMonRow, 9, 101);
  EXPECT_EQ(SlotOf(kMonCol, kMonRow), slot) << "a cell outside the grid does nothing";
  knock(20, 20, 21, 21);  // no fighter there
  knock(kMonCol, kMonRow, 12, 30);
  // Slot 0 means an empty cell: the fighter has left its old place and keeps the same slot number
  // in the new one.
  EXPECT_EQ(SlotOf(kMonCol, kMonRow), 0);
  EXPECT_EQ(SlotOf(12, 30), slot);
  const fight::TFightHum& m = *Field().Fighter(slot);
  EXPECT_EQ(m.CellX, 12);
  EXPECT_EQ(m.MoveGiven, 1);
  // The cell changes at once, while MapX and MapY still hold the old cell's point, so the two
  // disagree until the slide is done.
  EXPECT_EQ((TPoint{m.MapX, m.MapY}), Field().CellScreenPoint(kMonCol, kMonRow)) << "it slides from where it stood";
  EXPECT_EQ(Field().PlayerMoved, 0);

  // A moved NPC keeps its facing against 86/4; the other one turns.
  net::NpcFacings facings;
  facings.Count = 3;
  // All three records ask for facing 3, so the different results come from the fighters and not
  // from the message.
  facings.Records = {{12, 30, 3}, {kOtherCol, kOtherRow, 3}, {kOwnCol, kOwnRow, 3}};
  Receive(facings.Encode());
  EXPECT_EQ(m.PendingPose, 0);
  EXPECT_EQ(At(kOtherCol, kOtherRow).PendingPose, 14);
  EXPECT_EQ(Own().PendingPose, 0) << "a player is not turned";
}

TEST_F(FieldConditions, AFallenSpeakerTurnsByItsFacingAndKeepsItsWordsForItsLeave) {
  struct Case {
    uint8_t Row, Turn;
  };
  // 13 and 10 face 5 and 2; 99 and 75 face 0 whatever their own parity.
  for (const Case& c : std::vector<Case>{{13, 4}, {10, 2}, {99, 2}, {75, 2}}) {
    fight::TFightHum& m = Monster();
    m.Hp = 0;
    m.ActionRow = c.Row;
    // One monster serves all rows, so pose and voice are cleared to show that this message set
    // them.
    m.PendingPose = 0;
    m.LeaveVoice.clear();
    Receive(net::FightTalk{1, 2, uint16_t(kMonster), 5, 0, 0}.Encode());
    // In these rows an odd facing gives 4 and an even one 2: row 13 faces 5 and gives 4, while row
    // 75 is odd itself but faces 0 and gives 2.
    EXPECT_EQ(m.PendingPose, c.Turn) << int(c.Row);
    EXPECT_EQ(m.LeaveVoice, "45362") << int(c.Row);
  }
  fight::TFightHum& living = At(kOtherCol, kOtherRow);
  Receive(net::FightTalk{1, 2, uint16_t(kOther), 5, 0, 0}.Encode());
  EXPECT_EQ(living.PendingPose, 0) << "a living speaker is not turned";
  EXPECT_TRUE(living.LeaveVoice.empty());
}

TEST_F(FieldConditions, TheTurnBannerPictureFollowsTheOwnSideOrTheWatcher) {
  fight::TFightField& f = Field();
  f.MySidePic = 11, f.EnemySidePic = 12;
  Me().FightState = 1;
  net::FightEvent e;
  e.Sub = 13;
  e.Value = 2;
  // Set to a slot other than 0 so that the clearing by the message can be seen.
  f.LastTargetSlot = 5;
  Receive(e.Encode());
  EXPECT_EQ(f.BannerOn, 1);
  EXPECT_EQ(f.LastTargetSlot, 0);
  EXPECT_EQ(f.TurnBannerPic(), 12) << "side 2's turn for a player of side 1";
  e.Value = 1;
  f.CurrentSlot = 0;
  Receive(e.Encode());
  EXPECT_EQ(f.TurnBannerPic(), 11);
  EXPECT_EQ(f.CurrentSlot, 0) << "the own side's turn gives no fighter the input by itself";
  Me().FightState = 4;
  e.Value = 2;
  Receive(e.Encode());
  EXPECT_EQ(f.TurnBannerPic(), 12) << "a watcher sees side 2 as the enemy";
  // A value that is neither side 1 nor side 2 gives -1, which is no picture.
  e.Value = 3;
  Receive(e.Encode());
  EXPECT_EQ(f.TurnBannerPic(), -1);
}

}  // namespace
}  // namespace fight_tests

namespace fight_tests {
namespace {

// Whether the bag holds a fight item the player may use now: every slot is
// asked in turn without a notice, and only a kind-8 item that is allowed in
// fights, not locked and not closed counts.
TEST_F(FieldConditions, AUsableFightItemIsFoundOnlyInAnOpenUnlockedSlot) {
  // This kOther is an item and hides the fighter id of the same name used in the tests above.
  constexpr uint16_t kPotion = 31001, kBarred = 31002, kOther = 31003;
  // The barred item differs from the potion in bit 8 of Flags alone, so only that bit can explain
  // why it is refused.
  roots.Write(
      gamedb::kItemFormat.Path,
      testkit::TableFile(
          gamedb::kItemFormat,
          {testkit::TableRow(gamedb::kItemFormat, {{gamedb::ItemOffset::Id, kPotion}, {gamedb::ItemOffset::Kind, 8}}),
           testkit::TableRow(gamedb::kItemFormat, {{gamedb::ItemOffset::Id, kBarred},
                                                   {gamedb::ItemOffset::Kind, 8},
                                                   {gamedb::ItemOffset::Flags, 1u << 8}}),
           testkit::TableRow(gamedb::kItemFormat, {{gamedb::ItemOffset::Id, kOther}, {gamedb::ItemOffset::Kind, 3}})}));
  world.tables.Item.LoadFromFile(roots.Files());
  player::TPlayer bagOwner(0, nullptr);
  // The object holds bagOwner by reference, so bagOwner is declared first and outlives it. The
  // field reads Things from this object without being handed it, so it must live until the last
  // HasKind8Item call.
  items::TItems items({[this] { return &world.tables; }, [] { return nullptr; }, [&] { return &bagOwner; }});
  fight::TFightField& f = Field();
  EXPECT_FALSE(f.HasKind8Item()) << "an empty bag";
  const auto put = [&](int32_t slot, uint16_t id) {
    bagOwner.Bag[static_cast<size_t>(slot)].ItemId = id;
    bagOwner.Bag[static_cast<size_t>(slot)].Count = 1;
  };
  put(3, kOther);
  put(7, kBarred);
  EXPECT_FALSE(f.HasKind8Item()) << "another kind, and a fight item barred in fights";
  put(20, kPotion);
  // Lock marks go by bag slot, and one entry other than 0 in Locks is enough to bar the slot.
  items.Things.SlotMarks[20].Locks[2] = 1;
  EXPECT_FALSE(f.HasKind8Item()) << "the only potion's slot is locked";
  items.Things.SlotMarks[20].Locks[2] = 0;
  // This list holds item ids and not slots; writing 0 empties the entry again.
  items.Things.ClosedItems[0] = kPotion;
  EXPECT_FALSE(f.HasKind8Item()) << "the potion is closed";
  items.Things.ClosedItems[0] = 0;
  EXPECT_TRUE(f.HasKind8Item());
  EXPECT_TRUE(recorder.Notices.empty()) << "asked quietly";
}

// The fight dialogue of 86/1 shows on the fight's dialogue box with its
// speaker; its closing tells the server the reader read it (86/2), and
// only the reader's closing does; 86/5 closes it for the server.
class FightTalkBox : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    testkit::TableRow talk(gamedb::kTalkFormat, {{gamedb::TalkOffset::Id, kLine}});
    talk.Text(gamedb::TalkOffset::Text, base::Big5Text("衝啊"));
    roots.Write(gamedb::kTalkFormat.Path, testkit::TableFile(gamedb::kTalkFormat, {talk}));
    world.tables.Talk.LoadFromFile(roots.Files());
  }
  static constexpr uint16_t kLine = 3001;
  testkit::TalkBoxes boxes;
};

TEST_F(FightTalkBox, TheReadersClosingOfTheFightTalkAnswersTheServer) {
  struct Case {
    const char* What;
    uint32_t Reader;
    // Mode decides how the next two fields are read: in mode 1 First is the line, in mode 2 First
    // is the speaker and Second the line.
    uint16_t Mode, First, Second;
    bool Answered;
  };
  const Case cases[] = {
      {"the own player speaks, read by him", uint32_t(kOwnId), 1, kLine, 0, true},
      {"a monster speaks, read by him", uint32_t(kOwnId), 2, uint16_t(kMonster), kLine, true},
      {"another reader", 99u, 1, kLine, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Every case shows the same line, so a text left from the case before would pass the check
    // below.
    boxes.Clear();
    Receive(net::FightTalkReader{c.Reader}.Encode());
    Receive(net::FightTalk{1, c.Mode, c.First, c.Second, 0, 0}.Encode());
    EXPECT_EQ(boxes.Adventure.Text(), base::Big5Text("衝啊"));
    EXPECT_TRUE(boxes.Adventure.Visible);
    // Asked before the box closes, so an answer found afterwards can only come from the closing.
    EXPECT_TRUE(TakeSent().empty()) << "nothing before it is read";
    boxes.Adventure.Close();
    EXPECT_FALSE(boxes.Adventure.Visible);
    EXPECT_EQ(TakeSent(), c.Answered ? std::vector<std::string>{Bytes({86, 2})} : std::vector<std::string>{});
  }
  Receive(net::FightTalkReader{99u}.Encode());
  Receive(net::FightTalk{1, 1, kLine, 0, 0, 0}.Encode());
  Receive(std::string{char(86), char(5)});
  EXPECT_FALSE(boxes.Adventure.Visible) << "the server's close";
}

}  // namespace
}  // namespace fight_tests
