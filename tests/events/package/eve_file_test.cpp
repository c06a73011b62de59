// Scene event members read from bytes the test kit wrote: every field in its
// place, records at their own indexes, the bounds that fail a section with
// their messages and counters, and members cut anywhere.
#include "events/package/eve_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/byte_reader.h"
#include "base/service.h"
#include "seams/shell.h"
#include "testkit/eve_writer.h"

namespace events::test {
namespace {

using testkit::EveMember;

// Stands in for the program's message box and keeps the texts in the order shown, so a test can
// compare the whole sequence, its length included, with the messages it expects.
class MessageBoxes : public seams::MessageBox {
 public:
  void ShowMessage(std::string_view text) override { Shown.emplace_back(text); }
  std::vector<std::string> Shown;
};

// A name is a fixed-size array, so the text ends at the first NUL. Without one, find gives npos
// and substr keeps the whole array.
std::string Text(const TEveName& name) {
  std::string text(name.begin(), name.end());
  return text.substr(0, text.find('\0'));
}

// Fills just the parts of a head that most tests need. Flags, Aux and Extra keep the writer's
// defaults until a caller sets them, as FullMember does for its npc.
testkit::EveHead Head(const char* name, int32_t x, int32_t y, std::vector<uint8_t> events = {}) {
  testkit::EveHead head;
  head.Name = name;
  head.X = x;
  head.Y = y;
  head.Events = std::move(events);
  return head;
}

// A condition with `results` results, each field telling its place.
testkit::EveCondition Condition(uint8_t id, int results) {
  testkit::EveCondition c;
  // The values also catch a wrong width or sign: 40000 narrowed to signed 16 bits would come back
  // as -25536, -9 must keep its sign, and 0xA1B2C3D4 needs all 32 bits unsigned.
  c.Fields = {id, 5, 100, 2, 7, 3, -9, 1, 40000, 0xA1B2C3D4u};
  for (int k = 1; k <= results; ++k) {
    // The fourth value carries the result's own number k and is read back as SubKind, so
    // Results[3].SubKind must be 3. A result stored one place off is noticed there.
    c.Results.push_back({id, 4, 1, static_cast<uint16_t>(k), 12, 0, 50, 0, 255, 0});
  }
  return c;
}

testkit::EveEvent Event(uint16_t index, int conditions, int results) {
  testkit::EveEvent e;
  e.Index = index;
  e.EveFlags = 3;
  e.Name = "event";
  // Condition ids count from 1, the same base as the places in Cdns, so Cdns[2].Id is expected to
  // be 2.
  for (int c = 1; c <= conditions; ++c) e.Conditions.push_back(Condition(static_cast<uint8_t>(c), results));
  return e;
}

// Every section holds one record whose fields all differ.
EveMember FullMember() {
  EveMember m;
  m.HeadValue = 0x1234;
  testkit::EveNpc npc;
  npc.Index = 9;
  npc.Head = Head("npc", 100, 200, {1, 2});
  npc.Head.Flags = 2;
  // The zero in the middle is a real entry, not an end mark: the reader must report three entries
  // and keep 4, 0, 6 in places 1 to 3.
  npc.Head.Aux = {4, 0, 6};
  npc.Head.Extra = 7;
  npc.NpcId = 65535;
  npc.Facing = 3, npc.ItemShown = 1, npc.ItemId = 23001, npc.MoveKind = 5, npc.Mode = 2;
  npc.Points = {{10, 0, 11}, {40, 30, -12}};
  // 70000 does not fit in 16 bits and -3 needs a sign, so a narrower or unsigned read of the two
  // parameters shows up in the comparison.
  npc.Speed = 7, npc.Reserved1 = 9, npc.ParamA = 70000, npc.ParamB = -3, npc.Reserved2 = 44, npc.ListFlags = 3;
  testkit::EveRoute route;
  // Slot 4 for the sole route keeps its slot apart from its position in the list, which is 1. The
  // eight bytes run from 1 to 8, so a shift by a single byte changes what is found at each place.
  route.Slot = 4, route.Byte2 = 8, route.Points = {{500, 600}, {-1, 2}}, route.Bytes4To11 = {1, 2, 3, 4, 5, 6, 7, 8};
  npc.Routes = {route};
  npc.Value1 = 5, npc.Value2 = 6, npc.Value3 = -7;
  m.Npcs = {npc};
  m.Doors = {{12, Head("door", 3, 4, {3}), 5, 6, 2, 70000, -8, 999}};
  m.Mines = {{2, Head("mine", 7, 8), 9, 10, 3, 44}};
  m.Goods = {{255, Head("goods", -1, -2), 65535, 61, 0xEE, -4}};
  m.Events = {Event(150, 2, 3)};
  m.Groups = {{6, "group", 1, 300, 2, 3, {{10, 20}, {30, 40}}}};
  m.Conveys = {{300, "convey", 10011, 80, -90, 8, 77}};
  m.Interacts = {{50, "talk", 2, 4321, {{9, 101, 1, 1}, {0, 102, 2, 3}}}};
  m.Battles = {{100, Head("fight", 0, 0), 4, 0xBEEF, 6, 7, -8, 9, 10}};
  m.LeadEvents = {Event(50, 1, 1)};
  m.LeadGroups = {{150, "lead", 9, 8, 7, 6, {}}};
  return m;
}

class EveFileTest : public ::testing::Test {
 protected:
  // Reads into the fixture's scene and state. Tests that loop over several members use a scene of
  // their own instead, since records from an earlier read would blur the result.
  bool Read(const std::vector<uint8_t>& bytes) {
    base::ByteReader in(bytes);
    return ReadEveFile(in, scene_, state_);
  }
  // The three messages of a fault in a section, with its counters.
  void ExpectSectionFault(const std::string& step, uint32_t e1, uint32_t e2, uint32_t e3) {
    // The counters come from the caller's expectations and not from state_, so the message text
    // itself is what proves the reader's counting.
    const std::string counters =
        "; ErrNo1: " + std::to_string(e1) + "; ErrNo2: " + std::to_string(e2) + "; ErrNo3: " + std::to_string(e3);
    // The comparison covers order and number: first the message with step and counters, then the
    // short one with the step alone, last the general read failure. An extra or missing box fails
    // the test.
    const std::vector<std::string> expected = {
        base::Big5Text("發生錯誤!! TMainForm.ReadClsFmt()") + "\r" + step + counters, "Fail!! When " + step,
        base::Big5Text("讀檔失敗!!!") + "\r" + step};
    EXPECT_EQ(boxes_.Shown, expected);
  }

  // Must be declared before scope_, which is built from a reference to it. Members are destroyed
  // in reverse order, so the registration ends while the recorder still exists.
  MessageBoxes boxes_;
  base::ScopedService<seams::MessageBox> scope_{boxes_};
  TWY_Scene scene_;
  TEveReadState state_;
};

TEST_F(EveFileTest, AMemberOfEmptySectionsLoadsWithOnlyTheDefaultSlots) {
  const auto bytes = testkit::EmptyEveMember();
  ASSERT_EQ(bytes.size(), 26u);
  ASSERT_TRUE(Read(bytes));
  EXPECT_TRUE(boxes_.Shown.empty());
  // Slot 0 holds a default record even in an empty table, and Count leaves it out. The search for
  // stray records therefore starts at slot 1. The lambda is generic because the tables hold
  // different record types.
  const auto onlyDefault = [](const auto& table) {
    if (table.Count != 0 || !table.Slots[0]) return false;
    for (size_t i = 1; i < table.Slots.size(); ++i) {
      if (table.Slots[i]) return false;
    }
    return true;
  };
  EXPECT_TRUE(onlyDefault(scene_.Npcs) && onlyDefault(scene_.Doors) && onlyDefault(scene_.Mines) &&
              onlyDefault(scene_.Goods) && onlyDefault(scene_.Events) && onlyDefault(scene_.Groups) &&
              onlyDefault(scene_.Conveys) && onlyDefault(scene_.Interacts) && onlyDefault(scene_.Battles) &&
              onlyDefault(scene_.LeadEvents) && onlyDefault(scene_.LeadGroups));
  // The defaults of the record classes.
  EXPECT_EQ(scene_.Npcs.Slots[0]->Speed, 2);
  EXPECT_EQ(scene_.Npcs.Slots[0]->Value2, 255);
  EXPECT_EQ(scene_.Doors.Slots[0]->LightKind, 3);
  EXPECT_EQ(scene_.Mines.Slots[0]->MineValue, 33);
  EXPECT_EQ(scene_.Goods.Slots[0]->GoodsValue2, 60);
  EXPECT_EQ(scene_.Conveys.Slots[0]->Direction, 5);
  // A default event already has one element in Cdns: place 0 is a filler, so real conditions start
  // at 1 and the size is the condition count plus one.
  EXPECT_EQ(scene_.Events.Slots[0]->Cdns.size(), 1u);
}

TEST_F(EveFileTest, EveryFieldOfEverySectionIsReadInItsPlace) {
  ASSERT_TRUE(Read(testkit::WriteEveMember(FullMember())));
  EXPECT_EQ(scene_.HeadValue, 0x1234);
  EXPECT_EQ(scene_.Version, 116);

  const TWy_Npc& npc = *scene_.Npcs.At(9);
  EXPECT_EQ(npc.Index, 9);
  EXPECT_EQ(Text(npc.Name), "npc");
  EXPECT_EQ(npc.Flags, 2);
  EXPECT_EQ(npc.X, 100);
  EXPECT_EQ(npc.Y, 200);
  EXPECT_EQ(npc.EventCount, 2);
  // Place 0 stays unused and the entries follow from 1, which leaves room for ten in the eleven
  // bytes. Comparing the whole array also proves that the places behind the last entry stay zero.
  EXPECT_EQ(npc.EventIndex, (std::array<uint8_t, 11>{0, 1, 2}));
  EXPECT_EQ(npc.AuxCount, 3);
  EXPECT_EQ(npc.AuxIndex, (std::array<uint8_t, 11>{0, 4, 0, 6}));
  EXPECT_EQ(npc.Extra, 7);
  EXPECT_EQ(npc.NpcId, 65535);
  EXPECT_EQ(npc.Facing, 3);
  EXPECT_EQ(npc.ItemShown, 1);
  EXPECT_EQ(npc.ItemId, 23001);
  EXPECT_EQ(npc.MoveKind, 5);
  EXPECT_EQ(npc.Mode, 2);
  EXPECT_EQ(npc.PointCount, 2);
  EXPECT_EQ(npc.Points[1].X, 10);
  EXPECT_EQ(npc.Points[1].Value, 11);
  EXPECT_EQ(npc.Points[2].Y, 30);
  EXPECT_EQ(npc.Points[2].Value, -12);
  EXPECT_EQ(npc.Speed, 7);
  EXPECT_EQ(npc.Reserved1, 9);
  EXPECT_EQ(npc.ParamA, 70000);
  EXPECT_EQ(npc.ParamB, -3);
  EXPECT_EQ(npc.Reserved2, 44);
  EXPECT_EQ(npc.ListFlags, 3);
  // Counts the route records read, not the highest slot used: here it is 1 although the route lies
  // in slot 4.
  EXPECT_EQ(npc.RouteCount, 1);
  const TEveRoute& route = npc.Routes[4];
  EXPECT_EQ(route[0], 4);
  EXPECT_EQ(route[1], 1);
  EXPECT_EQ(route[2], 8);
  EXPECT_EQ(route[3], 2);
  EXPECT_EQ(route[11], 8);
  // The route is kept as raw bytes, low byte first: 500 is 0x01F4, so byte 12 holds 0xF4 and byte
  // 13 holds 0x01. The y follows four bytes later, and point 2 begins at 12 + 8 = 20.
  EXPECT_EQ(route[12] | route[13] << 8, 500);  // point 1's x at 4 + 8
  EXPECT_EQ(route[16] | route[17] << 8, 600);
  EXPECT_EQ(route[20], 0xFF);  // point 2's x, -1
  EXPECT_EQ(npc.Routes[1], TEveRoute{});
  EXPECT_EQ(npc.Value1, 5);
  EXPECT_EQ(npc.Value2, 6);
  EXPECT_EQ(npc.Value3, -7);

  const TWY_Door& door = *scene_.Doors.At(12);
  EXPECT_EQ(Text(door.Name), "door");
  EXPECT_EQ(door.EventIndex[1], 3);
  EXPECT_EQ(door.X2, 5);
  EXPECT_EQ(door.Y2, 6);
  EXPECT_EQ(door.LightKind, 2);
  EXPECT_EQ(door.LightX, 70000);
  EXPECT_EQ(door.LightY, -8);
  EXPECT_EQ(door.DoorValue, 999);

  const TWY_Mine& mine = *scene_.Mines.At(2);
  EXPECT_EQ(mine.X, 7);
  EXPECT_EQ(mine.X2, 9);
  EXPECT_EQ(mine.Y2, 10);
  EXPECT_EQ(mine.MineKind, 3);
  EXPECT_EQ(mine.MineValue, 44);

  const TWY_Goods& goods = *scene_.Goods.At(255);
  EXPECT_EQ(goods.Y, -2);
  EXPECT_EQ(goods.GoodsValue1, 65535);
  EXPECT_EQ(goods.GoodsValue2, 61);
  // The byte is stored in spite of its name. Checking it shows that the reader steps over exactly
  // one byte between GoodsValue2 and GoodsValue3.
  EXPECT_EQ(goods.Unread, 0xEE);
  EXPECT_EQ(goods.GoodsValue3, -4);

  const TEveData& event = *scene_.Events.At(150);
  EXPECT_EQ(event.EveFlags, 3);
  EXPECT_EQ(Text(event.Name), "event");
  ASSERT_EQ(event.CdnCount, 2);
  // Two conditions plus the filler at place 0 make three elements. These are ASSERTs because
  // Cdns[2] below would index past the end if the size were smaller.
  ASSERT_EQ(event.Cdns.size(), 3u);
  const TCdnData& cdn = event.Cdns[2];
  EXPECT_EQ(cdn.Id, 2);
  EXPECT_EQ(cdn.Category, 5);
  EXPECT_EQ(cdn.Kind, 100);
  EXPECT_EQ(cdn.SubKind, 2);
  EXPECT_EQ(cdn.Value1, 7);
  EXPECT_EQ(cdn.Compare, 3);
  EXPECT_EQ(cdn.Value2, -9);
  EXPECT_EQ(cdn.Link, 1);
  EXPECT_EQ(cdn.Value3, 40000);
  EXPECT_EQ(cdn.Value4, 0xA1B2C3D4u);
  ASSERT_EQ(cdn.ResultCount, 3);
  ASSERT_EQ(cdn.Results.size(), 4u);
  EXPECT_EQ(cdn.Results[3].SubKind, 3);
  EXPECT_EQ(cdn.Results[3].Category, 4);
  EXPECT_EQ(cdn.Results[3].Value3, 255);

  const TGroup& group = *scene_.Groups.At(6);
  EXPECT_EQ(group.GroupMode, 1);
  EXPECT_EQ(group.GroupValue, 300);
  EXPECT_EQ(group.GroupKind, 2);
  EXPECT_EQ(group.GroupFlag, 3);
  ASSERT_EQ(group.ItemCount, 2);
  // Items count from 1 as well, so place 2 is the second pair written, {30, 40}.
  EXPECT_EQ(group.Items[2].ItemValue, 30);
  EXPECT_EQ(group.Items[2].ItemShare, 40);

  const TConvey& convey = *scene_.Conveys.At(300);
  EXPECT_EQ(convey.ConveyTarget, 10011);
  EXPECT_EQ(convey.ConveyX, 80);
  EXPECT_EQ(convey.ConveyY, -90);
  EXPECT_EQ(convey.Direction, 8);
  EXPECT_EQ(convey.ConveyValue, 77);

  const TInteract& talk = *scene_.Interacts.At(50);
  EXPECT_EQ(talk.SurfaceKind, 2);
  EXPECT_EQ(talk.SurfaceValue, 4321);
  ASSERT_EQ(talk.LineCount, 2);
  EXPECT_EQ(talk.Lines[1].Unread, 9);
  EXPECT_EQ(talk.Lines[1].LineId, 101);
  EXPECT_EQ(talk.Lines[2].LineSource, 2);
  EXPECT_EQ(talk.Lines[2].LineKind, 3);

  const TBattle& battle = *scene_.Battles.At(100);
  EXPECT_EQ(battle.FightKind, 4);
  EXPECT_EQ(battle.Stored1, 0xBEEF);
  EXPECT_EQ(battle.FightValue, 6);
  EXPECT_EQ(battle.Stored3, -8);
  EXPECT_EQ(battle.Stored5, 10);

  EXPECT_EQ(scene_.LeadEvents.At(50)->Cdns[1].Results.size(), 2u);
  EXPECT_EQ(scene_.LeadGroups.At(150)->GroupFlag, 6);
  // A group written without items still holds the filler at place 0, so the size is 1 and not 0.
  EXPECT_EQ(scene_.LeadGroups.At(150)->Items.size(), 1u);
}

TEST_F(EveFileTest, RecordsLandAtTheirOwnIndexes) {
  EveMember m;
  testkit::EveNpc npc;
  // Index 7 is written before index 3, so a reader that stored records by their position in the
  // file would put them in slots 1 and 2, which are checked to be empty below.
  npc.Index = 7, npc.NpcId = 70;
  m.Npcs.push_back(npc);
  // The same variable is changed and pushed again. The list took a copy the first time, so the npc
  // at index 7 has no routes.
  npc.Index = 3, npc.NpcId = 30;
  // Route records land in the slot their first byte names, the later one of
  // a slot kept.
  npc.Routes.resize(3);
  npc.Routes[0].Slot = 2, npc.Routes[0].Byte2 = 1;
  npc.Routes[1].Slot = 0, npc.Routes[1].Byte2 = 9;
  npc.Routes[2].Slot = 2, npc.Routes[2].Byte2 = 3;
  m.Npcs.push_back(npc);
  m.Doors = {{0, Head("zero", 1, 1)}, {5, Head("first", 1, 1)}, {5, Head("second", 1, 1)}};
  m.Events = {Event(7, 0, 0), Event(3, 1, 0)};
  ASSERT_TRUE(Read(testkit::WriteEveMember(m)));

  EXPECT_EQ(scene_.Npcs.Count, 2);
  EXPECT_EQ(scene_.Npcs.At(7)->NpcId, 70);
  EXPECT_EQ(scene_.Npcs.At(3)->NpcId, 30);
  EXPECT_EQ(scene_.Npcs.At(1), nullptr);
  EXPECT_EQ(scene_.Npcs.At(2), nullptr);
  // Three records were read but only two slots are filled, because slot 2 was written twice:
  // RouteCount counts records. Byte 2 of slot 2 is then 3, from the later record, and slot 1 stays
  // zero.
  EXPECT_EQ(scene_.Npcs.At(3)->RouteCount, 3);
  EXPECT_EQ(scene_.Npcs.At(3)->Routes[2][2], 3);
  EXPECT_EQ(scene_.Npcs.At(3)->Routes[0][2], 9);
  EXPECT_EQ(scene_.Npcs.At(3)->Routes[1][2], 0);
  EXPECT_EQ(scene_.Events.At(3)->CdnCount, 1);
  EXPECT_EQ(scene_.Events.At(7)->Index, 7);
  // Index 0 replaces the default; of two records with one index the later
  // stays, and both are counted.
  EXPECT_EQ(Text(scene_.Doors.At(0)->Name), "zero");
  EXPECT_EQ(Text(scene_.Doors.At(5)->Name), "second");
  EXPECT_EQ(scene_.Doors.Count, 3);
}

// The values lie on both sides of each limit: 0 and 11 just outside, 1 and 10 just inside, and 255
// as the largest byte. An unfit speed does not fail the member; it is replaced by 2, the default
// record's speed.
TEST_F(EveFileTest, ASpeedOutsideOneToTenIsReadAsTwo) {
  for (const auto& [written, read] :
       std::vector<std::pair<uint8_t, uint8_t>>{{0, 2}, {11, 2}, {255, 2}, {1, 1}, {10, 10}}) {
    EveMember m;
    testkit::EveNpc npc;
    npc.Speed = written;
    m.Npcs = {npc};
    TWY_Scene scene;
    ASSERT_TRUE(ReadEveFile(testkit::WriteEveMember(m), scene));
    EXPECT_EQ(scene.Npcs.At(1)->Speed, read) << int{written};
  }
}

// Both neighbours of 116 are refused, so the check is for equality and not for a minimum version.
TEST_F(EveFileTest, AnotherVersionStopsAtTheHead) {
  for (const uint16_t version : {115, 117}) {
    // The recorder belongs to the fixture and outlives one pass of the loop, so the texts of the
    // previous version must go before the exact comparison.
    boxes_.Shown.clear();
    EveMember m = FullMember();
    m.Version = version;
    TWY_Scene scene;
    EXPECT_FALSE(ReadEveFile(testkit::WriteEveMember(m), scene));
    // A fault in the head gives two messages without counters, unlike the three of a section, so
    // ExpectSectionFault does not fit here.
    const std::vector<std::string> expected = {base::Big5Text("所要開啟的事件檔版本: ") + std::to_string(version) +
                                                   base::Big5Text(" 與編輯器事件版本: 116不符!!"),
                                               base::Big5Text("讀檔失敗!!!") + "\rRead SceneHead."};
    EXPECT_EQ(boxes_.Shown, expected);
    EXPECT_EQ(scene.Npcs.Count, 0) << "no section is read";
  }
}

TEST_F(EveFileTest, ACutInAResultNamesTheRecordTheBlockAndTheResult) {
  EveMember m;
  // The indexes 10 to 50 differ from the positions 1 to 5, which makes clear that the first
  // counter is the record's position: the cut lies in the event with index 50, yet 5 is expected.
  for (uint16_t index : {10, 20, 30, 40, 50}) m.Events.push_back(Event(index, 2, 3));
  const auto written = testkit::WriteEveMemberMarked(m);
  EXPECT_FALSE(Read(written.CutAt("Eve#5.Cdn#2.Result#3", 10)));
  ExpectSectionFault("Read Eve->Cdn->Result.", 5, 2, 3);
  // What was read before the fault stays in the scene.
  EXPECT_EQ(scene_.Events.At(40)->Cdns.size(), 3u);
  ASSERT_NE(scene_.Events.At(50), nullptr);
  // The event, its second condition and the place of the cut third result are already in the scene
  // when the read fails: three results plus the filler give 4. After a failed read a caller can
  // thus find a partly filled record.
  EXPECT_EQ(scene_.Events.At(50)->Cdns[2].Results.size(), 4u);
  EXPECT_EQ(scene_.Doors.Count, 0);
}

// Each hostile member fails in the named section with its counters.
TEST_F(EveFileTest, ABoundPassedFailsItsSection) {
  struct Case {
    const char* what;
    EveMember member;
    std::string step;
    uint32_t e1, e2, e3;
  };
  // Changes the second of two npcs, so the expected first counter of 2 also shows that the record
  // before it was accepted. The second gets index 2 up front to keep a slot of its own, unless the
  // change sets another.
  const auto npc = [](auto change) {
    EveMember m;
    m.Npcs.resize(2);
    m.Npcs[1].Index = 2;
    change(m.Npcs[1]);
    return m;
  };
  const auto member = [](auto change) {
    EveMember m;
    change(m);
    return m;
  };
  testkit::EveRoute slot11;
  slot11.Slot = 11;
  // Most cases go one past a limit and leave the rest valid, so that the limit alone decides.
  // Where the fault is noticed sets the step and counters: 31 conditions fail the event itself,
  // giving 1, 0, 0, while 31 results fail inside a condition, giving 2, 1, 0 for the first
  // condition of the second event.
  std::vector<Case> cases = {
      {"npc index 101", npc([](auto& r) { r.Index = 101; }), "Read Npc.", 2, 0, 0},
      {"11 events in a head", npc([](auto& r) { r.Head.Events.assign(11, 1); }), "Read Npc.", 2, 0, 0},
      {"11 aux entries", npc([](auto& r) { r.Head.Aux.assign(11, 1); }), "Read Npc.", 2, 0, 0},
      {"51 points", npc([](auto& r) { r.Points.resize(51); }), "Read Npc.", 2, 0, 0},
      {"route slot 11", npc([&](auto& r) {
         r.Routes = {testkit::EveRoute{}, slot11};
       }),
       "Read Npc:: ParaNode", 2, 2, 0},
      {"door index 301", member([](EveMember& m) { m.Doors = {{301}}; }), "Read Door.", 1, 0, 0},
      {"mine index 31", member([](EveMember& m) { m.Mines = {{31}}; }), "Read Mine.", 1, 0, 0},
      {"goods index 256", member([](EveMember& m) { m.Goods = {{256}}; }), "Read Goods.", 1, 0, 0},
      {"eve index 151", member([](EveMember& m) { m.Events = {Event(151, 0, 0)}; }), "Read Eve.", 1, 0, 0},
      {"31 conditions", member([](EveMember& m) { m.Events = {Event(1, 31, 0)}; }), "Read Eve.", 1, 0, 0},
      {"31 results", member([](EveMember& m) {
         m.Events = {Event(1, 2, 0), Event(2, 1, 31)};
       }),
       "Read Eve->Cdn.", 2, 1, 0},
      {"group index 151", member([](EveMember& m) { m.Groups = {{151}}; }), "Read Group.", 1, 0, 0},
      {"31 group items", member([](EveMember& m) {
         m.Groups = {{1, "", 0, 0, 0, 0, std::vector<std::pair<uint16_t, uint8_t>>(31, {1, 1})}};
       }),
       "Read Group.", 1, 0, 0},
      {"convey index 301", member([](EveMember& m) { m.Conveys = {{301}}; }), "Read Convey.", 1, 0, 0},
      {"interact index 51", member([](EveMember& m) { m.Interacts = {{51}}; }), "Read Interact.", 1, 0, 0},
      {"11 lines", member([](EveMember& m) {
         m.Interacts = {{1, "", 1, 0, std::vector<testkit::EveLine>(11)}};
       }),
       "Read Interact.", 1, 0, 0},
      {"battle index 101", member([](EveMember& m) { m.Battles = {{101}}; }), "Read Battle.", 1, 0, 0},
      {"lead eve index 51", member([](EveMember& m) { m.LeadEvents = {Event(51, 0, 0)}; }), "Read LeadEve.", 1, 0, 0},
      {"lead eve 31 results", member([](EveMember& m) { m.LeadEvents = {Event(1, 1, 31)}; }), "Read LeadEve->Cdn.", 1,
       1, 0},
      {"lead group index 151", member([](EveMember& m) { m.LeadGroups = {{151}}; }), "Read LeadGroup.", 1, 0, 0},
      {"256 records", member([](EveMember& m) { m.Goods.resize(256); }), "Read Goods.", 255, 0, 0},
      {"a count above the records", member([](EveMember& m) { m.CountFields[testkit::EveSection::Mine] = 1; }),
       "Read Mine.", 1, 0, 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.Shown.clear();
    TWY_Scene scene;
    const auto bytes = testkit::WriteEveMember(c.member);
    base::ByteReader in(bytes);
    // The fixture's state_ is passed to each read on purpose. The route case ends with the
    // counters 2, 2, 0 and the door case after it expects 1, 0, 0, so counters left over from an
    // earlier read would show up in the message.
    EXPECT_FALSE(ReadEveFile(in, scene, state_));
    ExpectSectionFault(c.step, c.e1, c.e2, c.e3);
  }
}

// The counterpart of the test above: the largest accepted values must load, so a limit tightened
// by one is noticed as well.
TEST_F(EveFileTest, RecordsAtTheBoundsAreRead) {
  EveMember m;
  m.Npcs.resize(1);
  m.Npcs[0].Index = 100;
  m.Npcs[0].Head.Events.assign(10, 1);
  m.Npcs[0].Points.resize(50);
  m.Npcs[0].Routes.resize(1);
  m.Npcs[0].Routes[0].Slot = 10;
  m.Goods.resize(255);
  // Only the last record gets an index of its own; the other 254 share the default one and replace
  // each other. Count must still be 255, since it counts records read and not slots filled.
  m.Goods.back().Index = 255;
  m.Events = {Event(150, 30, 30)};
  m.Interacts = {{50, "", 1, 0, std::vector<testkit::EveLine>(10)}};
  ASSERT_TRUE(Read(testkit::WriteEveMember(m)));
  EXPECT_EQ(scene_.Npcs.At(100)->PointCount, 50);
  EXPECT_EQ(scene_.Npcs.At(100)->Routes[10][0], 10);
  EXPECT_EQ(scene_.Goods.Count, 255);
  EXPECT_EQ(scene_.Events.At(150)->Cdns[30].Results.size(), 31u);
  EXPECT_EQ(scene_.Interacts.At(50)->LineCount, 10);
}

// A member cut at any byte fails with a message and leaves the scene whole.
TEST_F(EveFileTest, AMemberCutAnywhereFails) {
  const auto bytes = testkit::WriteEveMember(FullMember());
  // Stops one short of the full size, because the uncut member is valid and would load. Size 0 is
  // included, so an empty member must fail too.
  for (size_t size = 0; size < bytes.size(); ++size) {
    boxes_.Shown.clear();
    TWY_Scene scene;
    ASSERT_FALSE(ReadEveFile(std::span(bytes.data(), size), scene)) << size;
    // Has to come before back(), which is undefined on an empty vector.
    ASSERT_FALSE(boxes_.Shown.empty());
    // Only the start of the last message is compared, because the step named behind it depends on
    // where the cut falls.
    EXPECT_TRUE(boxes_.Shown.back().starts_with(base::Big5Text("讀檔失敗!!!"))) << size;
  }
}

}  // namespace
}  // namespace events::test
