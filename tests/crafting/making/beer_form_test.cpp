// The brewing window: what it takes, the strength it adds up and the items
// it will give, the room in the bag, the request and the marks it frees.
#include "crafting/making/beer_form.h"

#include <gtest/gtest.h>

#include "../../items/items_fixture.h"
#include "crafting/crafting_seams.h"
#include "items/bag/bag_busy.h"
#include "items/role_window/role_window.h"
#include "net/messages/items/crafting_messages.h"
#include "seams/housing_utensils.h"
#include "testkit/bmp_writer.h"
#include "testkit/bytes.h"
#include "testkit/picture_archive_writer.h"
#include "widgets/widget_state.h"

namespace crafting {
namespace {

using testkit::Bytes;

// kBrewed takes its value from the form's own constant, so the table row written in the fixture
// and the HasRoom checks follow the id the window really brews.
enum : uint16_t { kHp100 = 31101, kHp1 = 31102, kSp50 = 31103, kBeerFormBlade = 31104, kBrewed = kBrewedItem };

// Id 7 alone answers with the brewing barrel. Any other id, 0 and 8 included, gives 39003 in the
// last field, which the window must not accept.
struct Barrels : seams::HousingUtensils {
  UtensilArea UtensilAreaOf(uint16_t id) override { return {0, 0, 0, 0, id == 7 ? kBrewingBarrel : uint16_t{39003}}; }
};

class BeerTest : public items::test::ItemsTest {
 public:
  // The item table is loaded and the picture database set before the windows are built.
  BeerTest() {
    // Effect 25 is counted as HP and effect 26 as SP. The tea carries its SP in the second effect
    // pair, so its 50 is found only if both pairs are read; the 9 under effect 30 adds to neither
    // total. The blade has no effect at all.
    roots_.Write(
        "Data\\Item.Dat",
        testkit::ItemTableFile({{.Id = kHp100, .NameUtf8 = "大餅", .Picture = 501, .Effect1 = 25, .EffectValue1 = 100},
                                {.Id = kHp1, .NameUtf8 = "麵包屑", .Picture = 501, .Effect1 = 25, .EffectValue1 = 1},
                                {.Id = kSp50,
                                 .NameUtf8 = "茶",
                                 .Picture = 501,
                                 .Effect1 = 30,
                                 .Effect2 = 26,
                                 .EffectValue1 = 9,
                                 .EffectValue2 = 50},
                                {.Id = kBeerFormBlade, .NameUtf8 = "短刀", .Picture = 503, .Kind = 1},
                                {.Id = kBrewed, .NameUtf8 = "啤酒", .Picture = 502}}));
    tables_.Item.LoadFromFile(roots_.Files());
    widgets::SetPictureDatabase(&db_);
    role_ = std::make_unique<items::TQo_EquipForm2>();
    form_ = std::make_unique<TBeerForm>();
    net::RegisterCraftingMessages(connect_);
  }
  // The windows go first and the global picture pointer is cleared last, so it does not outlive
  // db_.
  ~BeerTest() override {
    form_.reset();
    role_.reset();
    widgets::SetPictureDatabase(nullptr);
  }
  // The ASSERT leaves this helper only: a test that calls it runs on after a failure.
  void Open() {
    OpenBrewing(7);
    ASSERT_TRUE(form_->Visible);
  }
  // Declared before the scope that binds it, so on teardown the binding ends while the object
  // still exists.
  Barrels barrels_;
  base::ScopedService<seams::HousingUtensils> barrelScope_{barrels_};
  std::unique_ptr<items::TQo_EquipForm2> role_;
  std::unique_ptr<TBeerForm> form_;
};

TEST_F(BeerTest, OnlyAPlacedBarrelOpensTheWindow) {
  OpenBrewing(8);
  EXPECT_FALSE(form_->Visible);
  OpenBrewing(0);
  EXPECT_FALSE(form_->Visible);
  OpenBrewing(7);
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(form_->UtensilNo, 7);
}

TEST_F(BeerTest, StrengthAddsUpToTheItemsItWillGive) {
  struct Case {
    const char* what;
    std::vector<std::pair<uint16_t, int32_t>> items;  // id, count
    int32_t hp, sp, amount;
  };
  // HP counts by half and SP in full: 15 pieces of 100 HP give 750, one piece gives 50, and a
  // single point of HP halves to 0. Four teas of 50 SP give 200. The amount follows from both
  // together: 250 in all yields nothing, 350 yields one and 750 yields two.
  const Case cases[] = {
      {"five HP-100 stacks of 3", {{kHp100, 3}, {kHp100, 3}, {kHp100, 3}, {kHp100, 3}, {kHp100, 3}}, 750, 0, 2},
      {"HP 1 adds nothing", {{kHp1, 1}}, 0, 0, 0},
      {"the second effect counts too", {{kSp50, 4}, {kHp100, 1}}, 50, 200, 0},
      {"SP and HP together", {{kSp50, 5}, {kHp100, 2}}, 100, 250, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    int32_t slot = 1;
    for (const auto& [id, count] : c.items) {
      Put(slot, id, count);
      // The slot moves on with each drop and ends one past the last slot filled, which is the
      // bound of the two clean-up loops below.
      form_->DropItem(static_cast<uint8_t>(slot++));
    }
    form_->Recount();
    EXPECT_EQ(form_->HpPoints(), c.hp);
    EXPECT_EQ(form_->SpPoints(), c.sp);
    EXPECT_EQ(form_->BrewAmount->Text, std::to_string(c.amount));
    form_->Hide();
    for (int32_t n = 1; n < slot; ++n) EXPECT_EQ(items::BagBusy(n), 0) << "hiding frees mark 18";
    // The slots and the grid are emptied so that the next case, which starts at slot 1 again,
    // inherits no stack.
    for (int32_t n = 1; n < slot; ++n) P().Bag[n] = actors::TThing(static_cast<uint8_t>(n));
    I().Grid().Clear();
  }
}

TEST_F(BeerTest, DropsAreRefusedOrTakeTheNextSlot) {
  Open();
  Put(1, kHp100, 3);
  Put(2, kBeerFormBlade, 1);
  form_->DropItem(1);
  // A brew slot holds the number of the bag slot, not the item id.
  EXPECT_EQ(form_->BrewSlots[1], 1);
  EXPECT_EQ(items::BagBusy(1), kBrewingBusy);
  form_->DropItem(1);  // busy with mark 18
  EXPECT_EQ(form_->BrewSlots[2], 0);
  ASSERT_FALSE(rec_.Notices.empty());
  // Cleared so that the count below covers the blade's notice alone.
  rec_.Notices.clear();
  form_->DropItem(2);
  ASSERT_EQ(rec_.Notices.size(), 1u);
  EXPECT_EQ(rec_.Notices[0].Text, B("此物無法放置"));
  EXPECT_EQ(rec_.Notices[0].Ms, 1200);
  // Bag slot 1 already fills brew slot 1, so bag slots 3 to 6 go to brew slots 2 to 5, and 7 and 8
  // are left over. The crumbs are accepted although they add no strength.
  for (int32_t n = 3; n <= 8; ++n) {
    Put(n, kHp1, 1);
    form_->DropItem(static_cast<uint8_t>(n));
  }
  EXPECT_EQ(form_->BrewSlots[5], 6);
  EXPECT_EQ(items::BagBusy(7), 0) << "a sixth item finds no slot";
  // Brew slot 2 holds bag slot 3, so that is the mark to be freed.
  form_->RemoveSlot(2);
  EXPECT_EQ(items::BagBusy(3), 0);
  EXPECT_EQ(form_->BrewImages[2]->ItemId, 0);
}

TEST_F(BeerTest, OkSendsTheBarrelAndTheItemsInSlotOrder) {
  Open();
  Put(4, kHp100, 3);
  Put(9, kSp50, 5);
  form_->DropItem(4);
  form_->DropItem(9);
  // This leaves a gap before the tea in slot 2. The next drop takes the first free slot, so bag
  // slot 12 is sent ahead of bag slot 9.
  form_->RemoveSlot(1);
  Put(12, kHp100, 2);
  form_->DropItem(12);  // back into slot 1
  form_->Recount();
  form_->BrewClick();
  ASSERT_EQ(Sent().size(), 1u);
  // After the two message bytes and barrel 7, an item takes four bytes: id low, id high, count,
  // bag slot. The first group ends in 2, 12 and the second in 5, 9.
  EXPECT_EQ(Sent()[0], Bytes({23, 130, 7, kHp100 & 0xFF, kHp100 >> 8, 2, 12, kSp50 & 0xFF, kSp50 >> 8, 5, 9}));
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(items::BagBusy(9), 0);
  EXPECT_EQ(form_->UtensilNo, 0);
}

// A full bag without a 32029 stack below 50: the amount shows red and OK
// refuses; nothing to make still goes.
TEST_F(BeerTest, AFullBagRefusesAnyAmount) {
  // Two pieces in each of five slots make 10 x 100 HP, halved to 500, which is enough for one
  // item. The five stacks still occupy their slots, so using them up does not count as room.
  for (int32_t n = 1; n <= 50; ++n) Put(n, kHp100, 2);
  Open();
  for (uint8_t n = 1; n <= 5; ++n) form_->DropItem(n);
  form_->Recount();
  EXPECT_EQ(form_->BrewAmount->Text, "1");
  // Colours are stored blue, green, red from the high byte down: 0x0000FF is red and 0x00FFFF
  // yellow.
  EXPECT_EQ(form_->BrewAmount->Color, 0x0000FFu);
  form_->BrewClick();
  EXPECT_TRUE(Sent().empty());
  ASSERT_EQ(rec_.Notices.size(), 1u);
  EXPECT_EQ(rec_.Notices[0].Text, B("身上欄位空間不足"));
  EXPECT_EQ(rec_.Notices[0].Ms, 1000);
  EXPECT_TRUE(form_->Visible);
  for (int32_t i = 5; i >= 1; --i) form_->RemoveSlot(i);
  form_->Recount();
  EXPECT_EQ(form_->BrewAmount->Color, 0x00FFFFu);
  form_->BrewClick();
  ASSERT_EQ(Sent().size(), 1u);
  // With no item chosen the request is just its head and the barrel's number.
  EXPECT_EQ(Sent()[0], Bytes({23, 130, 7}));
  EXPECT_TRUE(TBeerForm::HasRoom(kBrewed, 0));
  // One emptied slot holds a stack of up to 50, so 50 fit and 51 do not.
  P().Bag[50] = actors::TThing(50);
  EXPECT_TRUE(TBeerForm::HasRoom(kBrewed, 50));
  EXPECT_FALSE(TBeerForm::HasRoom(kBrewed, 51));
}

// A skin with clear parts (its corners, the frame's holes) still holds the
// pointer: a click there reaches the window, not the map beneath.
TEST_F(BeerTest, TheWindowTakesThePointerOverItsWholeRectangle) {
  testkit::BmpImage skin = testkit::SolidBmp(223, 207, {40, 60, 80});
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 20; ++x) skin.Pixels[static_cast<size_t>(y * 223 + x)] = {0, 255, 0};  // the key
  roots_.Write("pic\\beer.Bmg", testkit::WritePictureArchive({{"BeerForm.bmp", testkit::WriteBmp(skin)}}));
  media::RegisterArchive(db_.Archives, roots_.Files(), "pic\\beer.Bmg");
  // The skin has to be loaded before the window is built; the PicIndex check below proves that the
  // window found it.
  media::LoadPicture(db_, "BeerForm", 0, 0, 1);
  TBeerForm skinned;
  ASSERT_GE(skinned.PicIndex, 0);
  const TPoint at = skinned.GetScreenPos();
  EXPECT_TRUE(skinned.HitTest(at.X + 100, at.Y + 100));
  EXPECT_TRUE(skinned.HitTest(at.X + 5, at.Y + 5)) << "the clear corner";
  // The skin is 223 wide, so its columns run from 0 to 222 and X + 223 is the first one outside.
  EXPECT_FALSE(skinned.HitTest(at.X + 223, at.Y + 5));
}

// The bag's drop reaches the window through the owner's seam.
TEST_F(BeerTest, ADropOnTheWindowReachesIt) {
  TCraftingItemWindows windows;
  Open();
  Put(3, kHp100, 1);
  windows.WindowTakeDroppedItem(9, 3, kHp100);
  EXPECT_EQ(form_->BrewSlots[1], 3);
  Put(4, kHp100, 1);
  // Number 8 is not the brewing window's: the drop is ignored and the second brew slot stays 0,
  // though the item itself would be accepted.
  windows.WindowTakeDroppedItem(8, 4, kHp100);
  EXPECT_EQ(form_->BrewSlots[2], 0);
}

}  // namespace
}  // namespace crafting
