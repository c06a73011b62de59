// The automatic-play supply tick over a small item table, the program's item
// managers over the local player's bag, and a recording sender.
#include "shell/frame/auto_supply.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/thing_manage.h"
#include "items/item_objects.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "net/messages/items/item_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "testkit/local_player_maker.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "widgets/input_device.h"

namespace shell {
namespace {

using Log = std::vector<std::string>;
using testkit::TableRow;
namespace ItemOff = gamedb::ItemOffset;

constexpr uint16_t kWidth = 406, kHeight = 407;
constexpr uint16_t kHpSmall = 101, kHpLarge = 102, kSpDrink = 103, kHpClass24 = 104, kHpBottle = 105, kJunk = 106,
                   kSword = 107;

// Effect values are stored with 100 added.
TableRow Item(uint16_t id, uint16_t effect = 0, int32_t value = 0) {
  return TableRow(gamedb::kItemFormat)
      .Set(ItemOff::Id, id)
      .Set(kWidth, 1)
      .Set(kHeight, 1)
      .Set(ItemOff::EffectKind2, effect)
      .Set(ItemOff::EffectValue2, value);
}

// What reaches the sender: "Send group/sub" and the body's bytes.
struct RecordingSink : net::OutgoingSink {
  explicit RecordingSink(Log& log) : log_(log) {}
  void NB_AddSedQueue(std::string body) override {
    std::string line = "Send " + std::to_string(uint8_t(body[0])) + "/" + std::to_string(uint8_t(body[1]));
    for (size_t i = 2; i < body.size(); ++i) line += " " + std::to_string(uint8_t(body[i]));
    log_.push_back(line);
  }
  Log& log_;
};

// The automatic-play item use (23/82: slot, count 1, target, 0) and the drop on the ground
// (23/3: slot, count) the bag sends.
std::string Use(int slot, int target) {
  return "Send 23/82 " + std::to_string(slot) + " 1 " + std::to_string(target) + " 0";
}
std::string Drop(int slot, int count) { return "Send 23/3 " + std::to_string(slot) + " " + std::to_string(count); }

// A bag slot's item and count.
struct Held {
  uint16_t ItemId = 0;
  uint8_t Count = 0;
};

class AutoSupplyTest : public ::testing::Test {
 protected:
  AutoSupplyTest() {
    roots.Write("Data\\Item.Dat",
                testkit::TableFile(gamedb::kItemFormat,
                                   {Item(kHpSmall, 25, 150), Item(kHpLarge, 25, 400), Item(kSpDrink, 26, 180),
                                    Item(kHpClass24, 25, 120).Set(ItemOff::Class, 24),
                                    Item(kHpBottle).Set(ItemOff::Type, 154).Set(ItemOff::EffectKind1, 25), Item(kJunk),
                                    Item(kSword)}));
    tables.Item.LoadFromFile(roots.Files());
    protocol.SetOutgoingSink(&sink);
    net::RegisterItemMessages(protocol);
    net::SetFConnect(&protocol);
    net::ServerChosen = true;
    // The player's own defaults: 50 % for every threshold, the whole bag.
    Switch(3, true);
    me.AutoPlayFlags.Applied = true;
    me.Hp = me.MaxHp = 1000;
    me.Sp = me.MaxSp = 400;
    me.MainPartnerRow = 3;
    me.Level = 20;            // a low level asks before a drop
    partner.PartnerNo = 2;    // the item use names the partner by its number, not its row
    partner.PartnerKind = 1;  // an ordinary partner takes items
    partner.MaxHp = 500;
    partner.MaxSp = 200;
  }
  ~AutoSupplyTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  void Tick() { AutoSupplyTick(tables.Item); }
  // The local player's bag holds these slots and nothing else.
  void Hold(const std::map<int, Held>& bag) {
    for (int slot = 1; slot <= items::kBagSlots; ++slot) {
      const auto found = bag.find(slot);
      const Held held = found == bag.end() ? Held{} : found->second;
      me.Bag[static_cast<size_t>(slot)].ItemId = held.ItemId;
      me.Bag[static_cast<size_t>(slot)].Count = held.Count;
    }
  }
  // A bag slot chosen by a window (the compound window's busy state).
  void Busy(int slot) { things.Things.SlotMarks[static_cast<size_t>(slot)].Busy = 1; }
  // Switch n of the supply tick is the settings window's option n.
  void Switch(int n, bool on) { me.AutoPlaySettings.Bytes[static_cast<size_t>(n)] = on ? 1 : 0; }
  // The partner in the current partner row 3, there or not.
  void PartnerThere(std::optional<std::pair<int32_t, int32_t>> hpSp) {
    partner.Present = hpSp ? 1 : 0;
    if (hpSp) partner.Hp = static_cast<uint16_t>(hpSp->first), partner.Sp = static_cast<uint16_t>(hpSp->second);
  }

  Log log;
  testkit::TempRoots roots;
  platform::TestClock clock{45000};
  platform::ScopedClock useClock{clock};
  gamedb::TGameTables tables;
  testkit::LocalPlayerMaker maker;
  player::TPlayer& me = maker.Player();
  actors::TFollowNpc& partner = *me.PartnerFollower(3);
  items::TItems things{{[this]() -> const gamedb::TGameTables* { return &tables; }, {}, [this] { return &me; }}};
  RecordingSink sink{log};
  net::TFConnect protocol;
};

TEST_F(AutoSupplyTest, WhoIsServedAndWithWhat) {
  struct Case {
    const char* name;
    int32_t hp, sp, maxHp;
    std::optional<std::pair<int32_t, int32_t>> partner;  // its HP and SP of 500 and 200
    std::map<int, Held> bag;
    bool weakestFirst = false;
    Log expected;
    int32_t percent = 50;  // the player's HP threshold
  };
  using V = std::pair<int32_t, int32_t>;
  const std::map<int, Held> supplies = {{2, {kHpLarge, 3}}, {5, {kHpSmall, 1}}, {7, {kSpDrink, 2}}, {9, {kHpSmall, 4}}};
  const Case cases[] = {
      {"both below: only the player", 300, 400, 1000, V{100, 200}, supplies, false, {Use(2, 0)}},
      {"exactly at the threshold: nobody", 500, 200, 1000, V{250, 100}, supplies, false, {}},
      {"the partner alone", 1000, 400, 1000, V{249, 200}, supplies, false, {Use(2, 3)}},
      {"the weakest supply first", 300, 400, 1000, std::nullopt, supplies, true, {Use(5, 0)}},
      {"SP when no HP is needed", 1000, 199, 1000, std::nullopt, supplies, false, {Use(7, 0)}},
      {"class 24 and empty slots never serve",
       300,
       400,
       1000,
       std::nullopt,
       {{1, {kHpClass24, 5}}, {3, {kHpSmall, 0}}, {4, {kHpLarge, 2}}},
       false,
       {Use(4, 0)}},
      {"a bottle serves, after every effect item",
       300,
       400,
       1000,
       std::nullopt,
       {{1, {kHpBottle, 1}}, {6, {kHpLarge, 1}}},
       true,
       {Use(6, 0)}},
      {"a bottle alone serves", 300, 400, 1000, std::nullopt, {{1, {kHpBottle, 1}}}, true, {Use(1, 0)}},
      // A threshold above the maximum: the maximum itself still needs no supply.
      {"at its own maximum: not served", 300, 400, 300, std::nullopt, supplies, false, {}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    me.Hp = static_cast<uint16_t>(c.hp), me.Sp = static_cast<uint16_t>(c.sp), me.MaxHp = static_cast<uint16_t>(c.maxHp);
    me.AutoPlaySettings.Ints[0] = c.percent;
    PartnerThere(c.partner);
    Switch(7, c.weakestFirst);
    me.AutoPlayFlags.SupplyPending = false;
    Hold(c.bag);
    Tick();
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(me.AutoPlayFlags.SupplyPending, !c.expected.empty());
  }
}

TEST_F(AutoSupplyTest, OneItemUsePerNeedUntilAFightClearsThePending) {
  Hold({{2, {kHpLarge, 3}}});
  me.Hp = 100;
  Tick();
  Tick();
  EXPECT_EQ(log, Log{Use(2, 0)});
  me.FightState = 1;
  Tick();
  EXPECT_FALSE(me.AutoPlayFlags.SupplyPending);
  me.FightState = 0;
  Tick();
  EXPECT_EQ(log, (Log{Use(2, 0), Use(2, 0)}));
}

TEST_F(AutoSupplyTest, MissingSuppliesStopOnceAndNotAgainFor3Seconds) {
  Switch(4, true);
  Hold({{2, {kSpDrink, 1}}, {3, {kHpLarge, 1}}});
  Busy(3);  // the only HP item is busy
  me.Hp = 100;
  me.AutoPlay.On = true;
  Tick();
  EXPECT_EQ(log, (Log{"Send 23/81", "Send 5/8"})) << "the stop asks to be sent back";
  EXPECT_FALSE(me.AutoPlay.On) << "automatic play stops";
  EXPECT_TRUE(me.AutoPlayFlags.Stopped);
  log.clear();
  me.AutoPlay.On = true;
  clock.Advance(2999);
  Tick();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(me.AutoPlay.On);
  clock.Advance(1);
  Tick();  // the stop is forgotten at the end of this tick
  EXPECT_FALSE(me.AutoPlayFlags.Stopped);
  Tick();
  EXPECT_EQ(log, (Log{"Send 23/81", "Send 5/8"}));
  EXPECT_FALSE(me.AutoPlay.On);
}

TEST_F(AutoSupplyTest, StopLimits) {
  Switch(5, true);
  me.AutoPlaySettings.Ints[4] = 10;  // the fight limit
  me.AutoPlaySettings.Ints[6] = 9;   // the fights counted
  me.AutoPlay.On = true;
  Tick();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(me.AutoPlay.On);
  // In a team the leader hears of it first.
  me.TeamState = 1;
  me.LeaderId = 0x01020304;
  me.AutoPlaySettings.Ints[6] = 10;
  Tick();
  EXPECT_FALSE(me.AutoPlay.On);
  EXPECT_TRUE(me.AutoPlayFlags.Stopped);
  EXPECT_EQ(log, (Log{"Send 13/4 4 3 2 1", "Send 5/8"}));
  log.clear();
  me.TeamState = 0;
  me.AutoPlayFlags.Applied = false;  // nothing runs before the settings are confirmed
  me.AutoPlayFlags.Stopped = false;
  me.AutoPlay.On = true;
  Tick();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(me.AutoPlay.On);
}

TEST_F(AutoSupplyTest, WornOutEquipmentComesOffUntilTheBagIsFull) {
  Switch(9, true);
  PartnerThere(std::pair<int32_t, int32_t>{500, 200});
  const auto wear = [](actors::THuman& h, int position, uint8_t wear) {
    h.MainEquip[static_cast<size_t>(position)].ItemId = kSword;
    h.MainEquip[static_cast<size_t>(position)].Wear = wear;
  };
  wear(me, 1, 200), wear(me, 2, 199), wear(me, 4, 250);
  wear(partner, 2, 230), wear(partner, 3, 255), wear(partner, 5, 201);
  // The equip engine takes each off from the person the role window shows.
  items::TQo_EquipForm2 role;
  widgets::TQo_HInputDevice device;
  items::TItemObjects objects{[&device]() -> widgets::TQo_HInputDevice& { return device; }, &tables.Item};
  // A bag with three cells to spare, position by position: the player's
  // position 1, then the partner's 2 and 3 (the player's are whole), fill
  // cells 48..50; the player's position 4 finds no cell and the step ends.
  for (uint8_t cell = 1; cell <= 47; ++cell) things.BagGrid.Cells[cell] = {cell, kJunk, 1};
  Tick();
  EXPECT_EQ(log, (Log{"Send 23/12 1 48", "Send 23/18 3 2 49", "Send 23/18 3 3 50"}));
  EXPECT_EQ(role.PersonIndex, 2) << "turned to the partner (by its number) for its take-off";
  EXPECT_TRUE(me.AutoPlayFlags.EquipRunning);
  EXPECT_TRUE(me.AutoPlayFlags.EquipDone);
  log.clear();
  Tick();
  EXPECT_TRUE(log.empty());  // once per confirmation of the settings
  // A full bag: nothing comes off, and the step is done all the same.
  me.AutoPlayFlags.EquipRunning = me.AutoPlayFlags.EquipDone = false;
  for (uint8_t cell = 48; cell <= 50; ++cell) things.BagGrid.Cells[cell] = {cell, kJunk, 1};
  Tick();
  EXPECT_FALSE(me.AutoPlayFlags.EquipRunning);
  EXPECT_TRUE(me.AutoPlayFlags.EquipDone);
}

TEST_F(AutoSupplyTest, ListedItemsGoOnTheSecondFrameAndNeverServe) {
  Switch(10, true);
  me.AutoPlaySettings.ThrowIds = {0, kJunk, 0, kHpSmall, 0, 0};  // units 1..5
  Hold({{1, {kJunk, 7}}, {4, {kJunk, 2}}, {6, {kHpSmall, 3}}, {8, {kHpLarge, 1}}});
  Busy(4);
  me.Hp = 100;
  me.AutoPlayFlags.DiscardState = 1;
  Tick();
  EXPECT_EQ(log, Log{Use(8, 0)});  // the listed HP item is passed over
  EXPECT_EQ(me.AutoPlayFlags.DiscardState, 2);
  log.clear();
  Tick();
  EXPECT_EQ(log, (Log{Drop(1, 7), Drop(6, 3)}));
  EXPECT_EQ(me.AutoPlayFlags.DiscardState, 0);
}

}  // namespace
}  // namespace shell
