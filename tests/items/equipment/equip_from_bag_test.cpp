// Equipping from the bag (23/17, 205, 217 for the player; 23, 206, 219 for a
// partner row): the piece leaves the bag, the worn one goes back, the new
// one is worn with its notice; bad slots and rows stop before the bag moves.
#include "items/equipment/equip_from_bag.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/dress/equip_notice.h"
#include "actors/persons/follow_npc.h"
#include "base/fault.h"
#include "items_fixture.h"
#include "seams/hud.h"
#include "seams/hud_hotkeys.h"
#include "seams/trade.h"

namespace items::test {
namespace {

class EquipFromBagTest : public ItemsTest {
 protected:
  ~EquipFromBagTest() override { actors::EquipStatSnapshot() = savedSnapshot; }
  // The process's one snapshot: each case starts from none and gives it back.
  const actors::TEquipStats savedSnapshot = std::exchange(actors::EquipStatSnapshot(), actors::TEquipStats{});
  EquipFromBagTest() {
    P().Followers[3] = std::make_unique<actors::TFollowNpc>(3452, 0);
    P().Followers[3]->Id = 12001;
    P().Followers[3]->Present = 1;
  }
  void Bag(int32_t slot, uint16_t id) { Put(slot, id, 1); }
  void Put(int32_t slot, uint16_t id, int32_t count) {
    ThingAdd(P().Bag[slot], id, count, {}, Catalog());
    uint8_t cell = static_cast<uint8_t>(slot);
    I().Grid().AddItem(id, static_cast<uint8_t>(count), cell);
  }
  static actors::TEquip Worn(uint16_t id) {
    actors::TEquip e;
    e.ItemId = id;
    e.Wear = 77;
    return e;
  }
  static net::EquipFromBag Answer(uint8_t sub, uint8_t a, uint8_t b, uint8_t c = 0, uint8_t d = 0) {
    net::EquipFromBag put;
    put.Sub = sub;
    if (sub == 23 || sub == 206 || sub == 219)
      put.Member = a, put.BagSlot = b;
    else
      put.BagSlot = a, put.OffSlot = b;
    if (sub == 217 || sub == 219)
      put.Position = c, put.Flag = d;
    else
      put.Flag = c;
    return put;
  }
  actors::THuman& Partner() { return *P().Followers[3]; }
};

TEST_F(EquipFromBagTest, EachAnswerWearsTheItemAndReturnsTheOldOne) {
  struct Case {
    const char* what;
    net::EquipFromBag put;
    bool partner;
    bool extra;
    uint8_t slot;   // where the new item is worn
    uint16_t item;  // the bag item of slot 4
    int32_t back;   // the bag slot the old item lands in
  };
  const Case cases[] = {
      {"17: main item, old one to slot 9", Answer(17, 4, 9), false, false, 1, kSword, 9},
      {"205: extra kind 12 into slot 2", Answer(205, 4, 9), false, true, 2, kWide, 9},
      {"205: kind 18 into slot 12", Answer(205, 4, 9), false, true, 12, kKind18, 9},
      {"217: kind 17 into chosen slot 8", Answer(217, 4, 9, 8), false, true, 8, kPair, 9},
      {"23: partner main, old one where the new came from", Answer(23, 3, 4), true, false, 1, kSword, 4},
      {"206: partner extra", Answer(206, 3, 4), true, true, 1, kTall, 4},
      {"219: partner kind 17 at slot 10", Answer(219, 3, 4, 10), true, true, 10, kPair, 4},
  };
  for (const Case& c : cases) {
    P().Bag = {};
    I().Grid().Clear();
    actors::THuman& wearer = c.partner ? Partner() : static_cast<actors::THuman&>(P());
    wearer.MainEquip = {};
    wearer.ExtraEquip = {};
    Bag(4, c.item);
    actors::TEquip& slot = c.extra ? wearer.ExtraEquip[c.slot] : wearer.MainEquip[c.slot];
    slot = Worn(c.item);
    RevEquipFromBag(I(), P(), c.put);
    const actors::TEquip& now = slot;
    EXPECT_EQ(now.ItemId, c.item) << c.what;
    EXPECT_EQ(now.Wear, 0) << c.what;  // the bag piece's values, not the old one's
    EXPECT_EQ(P().Bag[c.back].ItemId, c.item) << c.what;
    EXPECT_EQ(P().Bag[c.back].Wear, 77) << c.what;
    EXPECT_EQ(I().Grid().Cell(c.back).ItemId, c.item) << c.what;
    if (c.back != 4) {
      EXPECT_EQ(P().Bag[4].ItemId, 0) << c.what;
    }
  }
}

// After each put-on the partner panel follows; a partner's put-on also
// refreshes the utensil-stall purchase window, and headphones worn at main
// position 6 switch the channel window's channel 4 on.
struct Neighbours final : seams::Hud, seams::HudHotKeys, seams::Trade {
  void SetStatusPartner(uint8_t) override { Calls.push_back("partner panel"); }
  void SwitchChannelOn(int channel) override { Calls.push_back("channel " + std::to_string(channel)); }
  void RefreshUtensilBuyWindow() override { Calls.push_back("utensil stall"); }
  std::vector<std::string> Calls;
};

TEST_F(EquipFromBagTest, ThePanelTheStallAndTheChannelWindowHearOfAPutOn) {
  Neighbours n;
  base::ScopedService<seams::Hud> hud(n);
  base::ScopedService<seams::HudHotKeys> hotKeys(n);
  base::ScopedService<seams::Trade> trade(n);
  struct Case {
    const char* what;
    net::EquipFromBag put;
    uint16_t item;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"17: a weapon", Answer(17, 4, 9), kSword, {"partner panel"}},
      {"17: the headphones", Answer(17, 4, 9), kHeadphone, {"partner panel", "channel 4"}},
      {"205: the player's extra slot", Answer(205, 4, 9), kWide, {"partner panel"}},
      {"23: a partner's weapon", Answer(23, 3, 4), kSword, {"partner panel", "utensil stall"}},
      {"23: headphones on a partner", Answer(23, 3, 4), kHeadphone, {"partner panel", "utensil stall"}},
      {"206: a partner's extra slot", Answer(206, 3, 4), kTall, {"partner panel", "utensil stall"}},
      {"17: a wrong kind changes nothing", Answer(17, 4, 9), kTall, {}},
  };
  for (const Case& c : cases) {
    P().Bag = {};
    I().Grid().Clear();
    P().MainEquip = {};
    Partner().MainEquip = {};
    Bag(4, c.item);
    n.Calls.clear();
    RevEquipFromBag(I(), P(), c.put);
    EXPECT_EQ(n.Calls, c.calls) << c.what;
  }
}

TEST_F(EquipFromBagTest, AWrongKindOrABadSlotChangesNothing) {
  struct Case {
    const char* what;
    net::EquipFromBag put;
    uint16_t item;
    bool faults;
  };
  const Case cases[] = {
      {"17 with an extra item", Answer(17, 4, 9), kTall, false},
      {"217 with a main item", Answer(217, 4, 9, 8), kSword, false},
      {"item slot 0", Answer(17, 0, 9), kSword, true},
      {"item slot 51", Answer(17, 51, 9), kSword, true},
      {"return slot 60 while the slot is worn", Answer(17, 4, 60), kSword, true},
      {"extra slot 13", Answer(217, 4, 9, 13), kPair, true},
      {"a row without a partner", Answer(23, 5, 4), kSword, true},
  };
  for (const Case& c : cases) {
    P().Bag = {};
    I().Grid().Clear();
    P().MainEquip = {};
    P().ExtraEquip = {};
    P().MainEquip[1] = Worn(kSword);
    P().ExtraEquip[7] = Worn(kPair);
    Bag(4, c.item);
    const auto bag = P().Bag;
    const auto grid = I().Grid().Cells;
    if (c.faults)
      EXPECT_THROW(RevEquipFromBag(I(), P(), c.put), RangeFault) << c.what;
    else
      RevEquipFromBag(I(), P(), c.put);
    for (int32_t s = 1; s <= kBagSlots; ++s) EXPECT_EQ(P().Bag[s].ItemId, bag[s].ItemId) << c.what << " slot " << s;
    EXPECT_EQ(I().Grid().Cells, grid) << c.what;
    EXPECT_EQ(P().MainEquip[1].Wear, 77) << c.what;
    EXPECT_EQ(P().ExtraEquip[7].Wear, 77) << c.what;
  }
}

// 23/205 takes a kind-17 piece out of the bag and gives slot 7's item back,
// but only 23/217 wears it.
TEST_F(EquipFromBagTest, AKind17ItemThroughTheExtraAnswerLeavesTheBagAndIsNotWorn) {
  P().ExtraEquip[7] = Worn(kPair);
  Bag(4, kPair);
  RevEquipFromBag(I(), P(), Answer(205, 4, 9));
  EXPECT_EQ(P().Bag[4].ItemId, 0);
  EXPECT_EQ(P().Bag[9].ItemId, kPair);
  EXPECT_EQ(P().Bag[9].Wear, 77);
  EXPECT_EQ(P().ExtraEquip[7].ItemId, 0);
  for (const actors::TEquip& e : P().ExtraEquip) EXPECT_EQ(e.ItemId, 0);
}

// The figure beside the player takes the partner's new look while the player
// uses a piece of furniture; a seat alone does not dress it.
TEST_F(EquipFromBagTest, APartnersPutOnDressesTheFigureBesideTheFurnitureInUse) {
  struct Case {
    const char* what;
    uint16_t furniture, seat;
    uint32_t figureId;
    bool dressed;
  } cases[] = {
      {"at furniture", 9, 0, 12001, true},
      {"on a seat only", 0, 9, 12001, false},
      {"at furniture, another partner beside", 9, 0, 12002, false},
  };
  for (const Case& c : cases) {
    P().Bag = {};
    I().Grid().Clear();
    Partner().MainEquip = {};
    P().SeatFigure->MainEquip = {};
    P().SeatFigure->Id = c.figureId;
    P().WorkUtensilNo = c.furniture, P().PlayerUtensilInUse = c.seat;
    Bag(4, kSword);
    RevEquipFromBag(I(), P(), Answer(23, 3, 4));
    EXPECT_EQ(Partner().MainEquip[1].ItemId, kSword) << c.what;
    EXPECT_EQ(P().SeatFigure->MainEquip[1].ItemId, c.dressed ? kSword : 0) << c.what;
  }
}

TEST_F(EquipFromBagTest, AnEmptySlotLeavesTheReturnSlotAndTheNoticeFollowsTheQuietFlag) {
  Put(9, kPotion, 3);
  Bag(4, kArmour);
  actors::EquipStatSnapshot() = actors::EquipStatsOf(P());
  P().HpBase = -12;  // what the server's attribute answer would have set by now
  RevEquipFromBag(I(), P(), Answer(17, 4, 9, 0));
  EXPECT_EQ(P().MainEquip[2].ItemId, kArmour);
  EXPECT_EQ(P().Bag[9].Count, 3);  // nothing was worn there
  for (int32_t cell : {4, 5, 9, 10}) EXPECT_EQ(I().Grid().Cell(cell).Owner, cell == 9 ? 9 : 0) << cell;
  ASSERT_EQ(rec_.Notices.size(), 1u);
  EXPECT_EQ(rec_.Notices[0].Text, "[ " + B("皮甲") + " ] " + B("已裝備") + "\r" + B("最大Hp 下降12"));
  EXPECT_EQ(rec_.Notices[0].Ms, 3000);

  rec_.Notices.clear();
  Bag(4, kSword);
  RevEquipFromBag(I(), P(), Answer(17, 4, 9, 1));
  EXPECT_EQ(P().MainEquip[1].ItemId, kSword);
  EXPECT_TRUE(rec_.Notices.empty());
}

}  // namespace
}  // namespace items::test
