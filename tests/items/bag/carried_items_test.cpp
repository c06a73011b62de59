// The carried-item helpers: counting over the bag and the tool bag, the
// next slot holding an item, stores filled stack by stack, the item
// exchange and the closed-items list as the server sends them.
#include "items/bag/carried_items.h"

#include "items_fixture.h"
#include "seams/housing_goods.h"
#include "seams/housing_item_windows.h"

namespace items::test {
namespace {

// The fixture registers the carried-item handlers on connect_, so the tests can call the helpers
// directly or send raw bytes through Receive. For the slot search both bags form one run of
// numbers: 1 to 50 is the carried bag, and tool-bag entry e answers as 50 + e. The message tests
// then check where ids end up, in the stores, the worn equipment, the closed list and the book
// slots. Services of other modules are replaced by small recording structs, in force while their
// ScopedService lives.
class CarriedItemsTest : public ItemsTest {
 protected:
  CarriedItemsTest() { RegisterCarriedItemHandlers(connect_); }
  // Tool-bag entry e holds the item.
  void PutTool(int32_t e, uint16_t id, uint8_t count) {
    // The tool bag is a flat run of bytes, three to an entry: the id's low byte, its high byte,
    // then the count. Entry 2 fills bytes 6, 7 and 8.
    auto& bag = P().ExtraBags[0];
    bag[3u * e] = static_cast<uint8_t>(id & 0xFF);
    bag[3u * e + 1] = static_cast<uint8_t>(id >> 8);
    bag[3u * e + 2] = count;
  }
  static std::string Body(std::initializer_list<int> bytes) {
    std::string s;
    // Each number becomes one byte, so a 16-bit id is written as two, low byte first: 0x10, 0x75
    // stands for 0x7510.
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
  }
};

TEST_F(CarriedItemsTest, CountingAddsEveryStackOfTheBagAndTheToolBag) {
  Put(2, kPotion, 50);
  Put(9, kPotion, 50);
  Put(30, kPotion, 3);
  // Another id, whose 7 units must stay out of the sum 50 + 50 + 3 = 103.
  Put(31, kNoIcon, 7);
  EXPECT_EQ(CountItem(I(), kPotion), 103);
  EXPECT_EQ(NextItemSlot(I(), kPotion, 0), 2);
  EXPECT_EQ(NextItemSlot(I(), kPotion, 2), 9);
  // The search begins behind the given slot and does not wrap round to slot 2, so 0 means that
  // nothing more follows.
  EXPECT_EQ(NextItemSlot(I(), kPotion, 30), 0);
  // After the carried bag the search goes on in the tool bag, whose entry
  // counts too.
  PutTool(2, kPotion, 4);
  EXPECT_EQ(NextItemSlot(I(), kPotion, 50), 52);
  EXPECT_EQ(NextItemSlot(I(), kPotion, 30), 52);
  EXPECT_EQ(CountItem(I(), kPotion), 107);
  PutTool(3, kPotion, 0);  // an empty entry is passed over
  EXPECT_EQ(NextItemSlot(I(), kPotion, 52), 0);
}

TEST_F(CarriedItemsTest, TheCheckedItemInALockedSlotIsPassedOver) {
  Put(1, 34164, 1);
  Put(4, 34164, 1);
  I().Things.SlotMarks[1].Locks[0] = 1;
  EXPECT_EQ(NextItemSlot(I(), 34164, 0), 4);
  EXPECT_EQ(FindUsableBagSlot(I(), 34164), 4);
  // At wear 250 the item no longer counts as usable. With slot 1 locked and slot 4 worn out, none
  // is left and the answer is 0.
  P().Bag[4].Wear = 250;
  EXPECT_EQ(FindUsableBagSlot(I(), 34164), 0);
}

TEST_F(CarriedItemsTest, FreeCellsAndStoresFilledStackByStack) {
  Put(1, kArmour, 1);  // 2 x 2
  Put(3, kPotion, 5);
  // The armour covers four cells and the potions one: 50 - 4 - 1 = 45.
  EXPECT_EQ(CountFreeBagCells(I()), 45);
  P().GarageItems[2].ItemId = kPotion;
  P().GarageItems[2].Count = 45;
  // Slot 2 takes 5 to reach 50; the other 115 go into the free slots 1, 3 and 4 as 50, 50 and 15.
  AddToWarehouse(I(), kPotion, 120, {});
  EXPECT_EQ(P().GarageItems[2].Count, 50);
  EXPECT_EQ(P().GarageItems[1].Count, 50);
  EXPECT_EQ(P().GarageItems[3].Count, 50);
  EXPECT_EQ(P().GarageItems[4].Count, 15);
  // A full store takes nothing more, silently.
  for (auto& t : P().SecondStoreItems) t = {};
  for (int32_t s = 1; s <= 50; ++s) P().SecondStoreItems[s].ItemId = kSword, P().SecondStoreItems[s].Count = 1;
  AddToSecondStore(I(), kPotion, 3, {});
  EXPECT_EQ(P().SecondStoreItems[1].ItemId, kSword);
}

TEST_F(CarriedItemsTest, TheExchangeTurnsTheThreeOldIdsIntoTheNewOneEverywhere) {
  P().Bag[5].ItemId = 20748;
  P().Bag[6].ItemId = 20751;
  P().BankItems[7].ItemId = 20750;
  P().MainEquip[3].ItemId = 20749;
  P().GarageItems[8].ItemId = 20748;
  P().SecondStoreItems[9].ItemId = 20749;
  // The partners kept at the inn, rows 1..10, six worn items each.
  struct Stored final : seams::HousingGoods {
    uint16_t StoredPartnerEquip(uint8_t row, uint8_t slot) override { return Worn[row][slot]; }
    void SetStoredPartnerEquip(uint8_t row, uint8_t slot, uint16_t id) override { Worn[row][slot] = id; }
    // Sized 11 by 7 so that rows 1..10 and slots 1..6 can be used as indexes directly; row 0 and
    // slot 0 stay unused.
    std::array<std::array<uint16_t, 7>, 11> Worn{};
  } stored;
  stored.Worn[1][1] = 20750;
  stored.Worn[10][6] = 20748;
  stored.Worn[4][2] = 20751;
  base::ScopedService<seams::HousingGoods> scope{stored};
  // 20748, 20749 and 20750 become 20747. 20751 lies one past them and must survive, both in the
  // bag and on the partner at the inn, which would expose a range set too wide.
  ASSERT_TRUE(Receive(Body({23, 42})));
  EXPECT_EQ(stored.Worn[1][1], 20747);
  EXPECT_EQ(stored.Worn[10][6], 20747);
  EXPECT_EQ(stored.Worn[4][2], 20751);
  EXPECT_EQ(P().Bag[5].ItemId, 20747);
  EXPECT_EQ(P().Bag[6].ItemId, 20751);
  EXPECT_EQ(P().BankItems[7].ItemId, 20747);
  EXPECT_EQ(P().MainEquip[3].ItemId, 20747);
  EXPECT_EQ(P().GarageItems[8].ItemId, 20747);
  EXPECT_EQ(P().SecondStoreItems[9].ItemId, 20747);
}

TEST_F(CarriedItemsTest, TheRemoteControllersRequestCarriesItsBagSlot) {
  I().Things.RemoteSlot = 6;
  // The caller passes no slot; the third byte sent, 6, comes from RemoteSlot, so that field has to
  // be set before the call.
  net::FConnect().SendMsg(23, 76, 0);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0], Body({23, 76, 6}));
}

TEST_F(CarriedItemsTest, ClosedItemsAreWhatFitsAfterTheHeaderAtMostTen) {
  struct Case {
    const char* Name;
    std::string Body;
    std::vector<uint16_t> Closed;
  };
  std::string twelve = Body({23, 241, 12});
  // The ids run from 0x7501 to 0x750C, so the last two fall behind the limit of ten.
  for (int i = 1; i <= 12; ++i) twelve += Body({i, 0x75});
  const std::vector<Case> cases{
      {"two ids", Body({23, 241, 2, 0x10, 0x75, 0x11, 0x75}), {0x7510, 0x7511}},
      {"five announced, one and a half there", Body({23, 241, 5, 0x10, 0x75, 0x11}), {0x7510}},
      {"a bare header", Body({23, 241}), {}},
      {"twelve announced and there",
       twelve,
       {0x7501, 0x7502, 0x7503, 0x7504, 0x7505, 0x7506, 0x7507, 0x7508, 0x7509, 0x750A}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Old entries of 0xFFFF must be gone after the message: the loop below skips only zeros, so an
    // entry left over would show up in the result.
    I().Things.ClosedItems.fill(0xFFFF);
    ASSERT_TRUE(Receive(c.Body));
    std::vector<uint16_t> closed;
    for (uint16_t id : I().Things.ClosedItems)
      if (id != 0) closed.push_back(id);
    EXPECT_EQ(closed, c.Closed);
  }
}

struct BookWindows : seams::HousingItemWindows {
  void ShowBookSlot(bool desk, uint8_t slot, uint16_t itemId) override { Shown.push_back({desk, slot, itemId}); }
  std::vector<std::tuple<bool, uint8_t, uint16_t>> Shown;
};

TEST_F(CarriedItemsTest, BooksGoIntoTheBookcaseAndTheBookDesk) {
  BookWindows windows;
  base::ScopedService<seams::HousingItemWindows> use(windows);
  struct Case {
    const char* Name;
    std::string Body;
    bool Stored;
  };
  const Case cases[] = {
      {"a drawing into bookcase slot 3", Body({5, 13, 3, 0xA2, 0x75}), true},
      {"an empty id clears desk slot 10", Body({5, 24, 10, 0, 0}), true},
      {"slot 0", Body({5, 13, 0, 0xA2, 0x75}), false},
      {"slot 11", Body({5, 24, 11, 0xA2, 0x75}), false},
      {"not a drawing", Body({5, 13, 4, 0x31, 0x75}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    windows.Shown.clear();
    ASSERT_TRUE(Receive(c.Body));
    // Receive returns true for a bad slot or a wrong item as well, so a refusal shows here only in
    // the window not being told.
    EXPECT_EQ(windows.Shown.size(), c.Stored ? 1u : 0u);
  }
  EXPECT_EQ(P().BookcaseBooks[3], kDrawing);
  EXPECT_EQ(P().BookcaseBooks[4], 0);
  // A cut body reads its id as 0, then clears the slot.
  P().BookDeskBooks[2] = kDrawing;
  ASSERT_TRUE(Receive(Body({5, 24, 2, 0xA2})));
  EXPECT_EQ(P().BookDeskBooks[2], 0);
}

}  // namespace
}  // namespace items::test
