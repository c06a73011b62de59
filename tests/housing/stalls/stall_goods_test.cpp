// Goods on display: what the group 62 replies put on a stall, the good's
// title and label, its right-click, and the exhibit object's platform
// offsets and training swing.
#include "housing/stalls/stall_goods.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "housing/housing_owner.h"
#include "items/windows/item_grid_form.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "platform/system/clock.h"
#include "seams/hud_hotkeys.h"
#include "testkit/furniture_rows.h"
#include "testkit/local_player_maker.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace housing {
namespace {

constexpr uint16_t kStall = 39059, kExhibitStand = 39086;  // levels 1 and 3
constexpr uint16_t kSword = 1101, kPotion = 1102;          // kinds 3 and 7
constexpr uint16_t kTrainer = kTrainingMachine;            // picture 32: even

class Goods : public testkit::WidgetFixture {
 protected:
  Goods()
      : house({[this] { return &items; },
               [this] { return &h.Pictures(); },
               {},
               [this] { return &kinds; },
               {},
               [] { return uint8_t{0}; },
               {},
               {},
               {},
               [] { return uint16_t{63501}; }}) {
    roots_.Write(
        gamedb::kItemFormat.Path,
        testkit::FurnitureTableFile(
            {{kStall, "攤", 30, 2, 1, 1, true}, {kExhibitStand, "台", 31, 2, 1, 1}, {kTrainer, "健身器", 32, 1, 1, 1}},
            {{.Id = kSword, .NameUtf8 = "劍", .Picture = 40, .Kind = 3},
             {.Id = kPotion, .NameUtf8 = "藥", .Picture = 41, .Kind = 7}}));
    items.LoadFromFile(roots_.Files());
    for (const char* name : {"30", "31", "40", "41"}) h.AddSolid(name, 32, 32, 0x1234);
    house.RenewFurnitureGrid(
        {60, 30, 1472, 960, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {67, -183}, {69, -170}, {67, -183}, 1});
    kinds = {3, 1, 0, 0, 0, 6, 7};
    m().Send = [this](const std::string& body) { sent.push_back(body); };
    RecFurniture stall;
    stall.SetItemId(kStall);
    stall.SetCell({30, 40, 1});
    stallSlot = m().AddUtensil(stall, 7, 0);
  }
  TUtensilManage& m() { return house.Utensils; }
  // 62/21: a good offered on the stall.
  void Offer(uint16_t index, uint8_t cell, uint16_t item, uint8_t count, uint32_t price, uint8_t durability,
             uint8_t enhance, uint8_t refine, uint32_t seller = 5) {
    std::string block(50, '\0');
    block[0] = static_cast<char>(item & 0xFF), block[1] = static_cast<char>(item >> 8);
    block[3] = static_cast<char>(durability), block[10] = static_cast<char>(enhance);
    block[35] = static_cast<char>(refine);
    Receive(net::BodyWriter(net::MsgUtensil, 21)
                .U32(seller)
                .U16(index)
                .U16(7)
                .U8(cell)
                .U8(9)
                .U8(count)
                .U32(price)
                .Bytes(block)
                .Take());
  }
  void Receive(const std::string& body) { m().RevUtensilReply(net::BodyReader(body)); }
  const TGdUtensil& Stall() { return m().Utensils[static_cast<size_t>(stallSlot)]; }

  testkit::TempRoots roots_;
  gamedb::TFItem items;
  std::array<uint8_t, 7> kinds{};
  THousing house;
  std::vector<std::string> sent;
  int32_t stallSlot = 0;
};

TEST_F(Goods, AnOfferedGoodStandsOnItsCellUntilTakenOrSold) {
  Offer(3, 2, kSword, 5, 300, 0, 0, 0);
  const TStallInFurItem& g = m().StallGoods()[3];
  EXPECT_EQ(g.ItemId, kSword);
  EXPECT_EQ(g.UtensilId, 7);
  EXPECT_EQ(Stall().Cells[2], 3);
  EXPECT_EQ(g.MapX, Stall().WorldX + 64 - 32);
  EXPECT_EQ(g.MapY, Stall().WorldY + 30 - 45);
  EXPECT_GE(g.PicIndex, 0);
  // Sold: two of five, then the rest.
  Receive(net::BodyWriter(net::MsgUtensil, 24).U32(5).U16(3).U8(2).U16(7).Take());
  EXPECT_EQ(g.Count, 3);
  Receive(net::BodyWriter(net::MsgUtensil, 24).U32(5).U16(3).U8(3).U16(7).Take());
  EXPECT_EQ(g.ItemId, 0u);
  EXPECT_EQ(Stall().Cells[2], 0);
  // Offered again, then taken back.
  Offer(3, 2, kSword, 5, 300, 0, 0, 0);
  Receive(net::BodyWriter(net::MsgUtensil, 22).U32(5).U16(3).U16(7).Take());
  EXPECT_EQ(g.ItemId, 0u);
  EXPECT_EQ(g.PicIndex, -1);
  EXPECT_EQ(Stall().Cells[2], 0);
}

// The player's own good marks its bag cell while on offer; taking it back
// or selling it out clears the mark. Another seller's good marks nothing.
TEST_F(Goods, AnOwnGoodMarksItsBagCellWhileOnOffer) {
  items::TWy_ItemGridForm role;
  items::SetRoleGridWindow(&role);
  const uint32_t me = 0;  // the local id while no player is made
  struct Case {
    const char* what;
    uint32_t seller;
    std::string end;  // the reply that ends the offer
    uint8_t markedWhileOffered;
  };
  const Case cases[] = {
      {"own, taken back", me, net::BodyWriter(net::MsgUtensil, 22).U32(me).U16(3).U16(7).Take(), 1},
      {"own, sold out", me, net::BodyWriter(net::MsgUtensil, 24).U32(me).U16(3).U8(5).U16(7).Take(), 1},
      {"another seller's", 5, net::BodyWriter(net::MsgUtensil, 22).U32(5).U16(3).U16(7).Take(), 0},
  };
  for (const Case& c : cases) {
    Offer(3, 2, kSword, 5, 300, 0, 0, 0, c.seller);
    EXPECT_EQ(role.Slot(9).UtensilStallMark, c.markedWhileOffered) << c.what;
    Receive(c.end);
    EXPECT_EQ(role.Slot(9).UtensilStallMark, 0) << c.what;
    EXPECT_EQ(m().StallGoods()[3].ItemId, 0u) << c.what;
  }
  // Part of the count sold leaves the mark.
  Offer(3, 2, kSword, 5, 300, 0, 0, 0, me);
  Receive(net::BodyWriter(net::MsgUtensil, 24).U32(me).U16(3).U8(2).U16(7).Take());
  EXPECT_EQ(role.Slot(9).UtensilStallMark, 1);
  items::SetRoleGridWindow(nullptr);
}

TEST_F(Goods, IndexesOutsideTheTableFaultWithoutWriting) {
  Offer(4, 1, kSword, 1, 10, 0, 0, 0);
  EXPECT_THROW(Offer(51, 1, kPotion, 1, 10, 0, 0, 0), RangeFault);
  EXPECT_THROW(Receive(net::BodyWriter(net::MsgUtensil, 22).U32(5).U16(0).U16(7).Take()), RangeFault);
  // A cut item block is refused before anything is stored.
  EXPECT_THROW(Receive(net::BodyWriter(net::MsgUtensil, 21).U32(5).U16(5).U16(7).U8(1).U8(9).U8(1).U32(1).Take()),
               RangeFault);
  EXPECT_EQ(m().StallGoods()[4].ItemId, kSword);
  EXPECT_EQ(m().StallGoods()[5].ItemId, 0u);
}

// Title and label by kind, refinement, enhancement and durability.
TEST_F(Goods, TitlesAndLabels) {
  struct Case {
    const char* what;
    uint16_t item;
    uint8_t durability, enhance, refine, count;
    uint32_t price;
    std::string title, first;
  };
  const std::string sword = base::Big5Text("劍"), potion = base::Big5Text("藥"), strong = base::Big5Text("+強");
  const Case cases[] = {
      {"refined kind 3", kSword, 0, 0, 5, 1, 10, sword + "+5", sword + "+5 x 1"},
      {"refined kind 7 shows the name only", kPotion, 0, 0, 5, 1, 10, potion, potion + " x 1"},
      {"enhanced at durability 249", kSword, 249, 4, 0, 2, 10, sword, sword + strong + "4 x 2"},
      {"enhanced at durability 250: hidden", kSword, 250, 4, 0, 2, 10, sword, sword + " x 2"},
      {"count and price", kSword, 0, 0, 0, 12, 300, sword, sword + " x 12"},
  };
  for (const Case& c : cases) {
    Offer(1, 1, c.item, c.count, c.price, c.durability, c.enhance, c.refine);
    const TStallInFurItem& g = m().StallGoods()[1];
    EXPECT_EQ(g.Title(), c.title) << c.what;
    const std::array<std::string, 2> lines = g.LabelLines();
    EXPECT_EQ(lines[0], c.first) << c.what;
    EXPECT_EQ(lines[1], base::Big5Text("單價") + std::to_string(c.price)) << c.what;
  }
}

// The item box beside a hovered good reads its state from the good's data:
// the wear, enhancement and refinement, the inlaid stone and the modifier.
TEST_F(Goods, TheHoveredGoodsItemBoxCarriesItsStoneAndModifier) {
  struct Box final : seams::HudHotKeys {
    std::vector<seams::StallGoodsInfo> Shown;
    void ShowStallGoodsInfo(const seams::StallGoodsInfo& goods) override { Shown.push_back(goods); }
  } box;
  const base::ScopedService<seams::HudHotKeys> scope(box);
  Offer(1, 1, kSword, 1, 10, 7, 3, 2);
  TStallInFurItem& g = m().StallGoods()[1];
  g.ItemData[25] = 0x34, g.ItemData[26] = 0x12;  // the stone, item 0x1234
  g.ItemData[36] = 0x21;                         // the modifier's two nibbles
  g.MouseOver = 1;
  g.DrawLabel();
  ASSERT_EQ(box.Shown.size(), 1u);
  const seams::StallGoodsInfo& info = box.Shown[0];
  EXPECT_EQ(info.ItemId, kSword);
  EXPECT_EQ(info.Wear, 7);
  EXPECT_EQ(info.Enhancement, 3);
  EXPECT_EQ(info.Upgrade, 2);
  EXPECT_EQ(info.InlaidId, 0x1234);
  EXPECT_EQ(info.Modifiers, 0x21);
}

// The owner's right-click on a stall good asks, and OK takes it off sale;
// a visitor's asks nothing.
TEST_F(Goods, RightClickStopsSellingInTheOwnHouse) {
  testkit::TalkBoxes boxes;
  Offer(6, 1, kSword, 1, 10, 0, 0, 0);
  m().HouseOwnerId = house.LocalId() + 1;
  m().StallGoods()[6].RightMouseUp(0, 0, 0);
  EXPECT_EQ(boxes.Count(), 0u);
  m().HouseOwnerId = house.LocalId();
  m().StallGoods()[6].RightMouseUp(0, 0, 0);
  EXPECT_EQ(boxes.Last().Text(), base::Big5Text("是否要停止販售這項物品？"));
  boxes.Last().OkClick();
  EXPECT_EQ(sent, (std::vector<std::string>{std::string{62, 22, 6, 0}}));
  m().StallGoods()[0].RightMouseUp(0, 0, 0);  // an empty good
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(Goods, PlatformOffsetsAndTheTrainingSwing) {
  EXPECT_EQ(TExhibitFurItem::PlatformOffset(48017), (TPoint{20, 20}));
  EXPECT_EQ(TExhibitFurItem::PlatformOffset(48016), (TPoint{0, 0}));
  EXPECT_EQ(TExhibitFurItem::PlatformOffset(48010), (TPoint{-3, 20}));
  TExhibitFurItem& e = m().Exhibit();
  std::vector<int32_t> swings;
  uint32_t now = 1000;
  for (int i = 0; i < 40; ++i) {
    e.StepSwing(now);
    swings.push_back(e.Swing);
    e.StepSwing(now + 4);  // too soon: no step
    now += 5;
  }
  std::vector<int32_t> expected;
  for (int32_t s = 1; s <= 19; ++s) expected.push_back(s);
  for (int32_t s = 18; s >= 0; --s) expected.push_back(s);
  for (int32_t s = 1; s <= 2; ++s) expected.push_back(s);
  EXPECT_EQ(swings, expected);
}

// The owner at his training machine sees his training count as the bar
// under it; a visitor's view of the owner's machine shows no bar.
TEST_F(Goods, TheTrainingBarShowsTheOwnersCount) {
  testkit::LocalPlayerMaker people;
  constexpr uint16_t kFrame = 0x1111, kFill = 0x2222;
  h.AddSolid("Panel_makeThingTimeForm_1", 60, 10, kFrame);
  h.AddSolid("Panel_makeThingTime_1", 40, 6, kFill);
  for (const char* name : {"Sport_bar_1", "Sport_bar_2", "Sport_poise_1", "Sport_poise_2"})
    h.AddSolid(name, 8, 8, 0x3333);
  RecFurniture trainer;
  trainer.SetItemId(kTrainer);
  trainer.SetCell({34, 40, 1});
  ASSERT_NE(m().AddUtensil(trainer, 8, 0), 0);
  people.Player().UtensilNo = 8;
  TExhibitFurItem& e = m().Exhibit();
  e.Mode = 2;
  e.DrawX = 100, e.DrawY = 60;  // the bar centred on (100, 100), its fill from x 80
  struct Case {
    const char* what;
    uint8_t count;
    uint32_t owner;
    uint16_t at85, at115;  // left and right of the bar's middle
  } const cases[] = {
      {"half", 50, 0, kFill, kFrame},
      {"none", 0, 0, kFrame, kFrame},
      {"a visitor", 50, 77, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.Main.Fill(0);
    people.Player().TrainCount = c.count;
    m().HouseOwnerId = c.owner;
    e.Draw(8);
    EXPECT_EQ(h.Main.At(85, 100), c.at85);
    EXPECT_EQ(h.Main.At(115, 100), c.at115);
  }
}

}  // namespace
}  // namespace housing
