// The item icon widget drawn pixel-exact on the headless surface: counts by
// cell rows, the digit colours, the question mark, the orange highlight, the
// hint suffixes, the drag start from a press, and the item unit that starts
// none.
#include "items/slots/item_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "item_widgets_fixture.h"
#include "items/item_unit.h"
#include "items/slots/drag_item.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "platform/devices/input.h"

namespace items {
namespace {

using testkit::Rgb565;

constexpr uint16_t kItemImageIcon = Rgb565(3, 40, 20), kQuestion = Rgb565(30, 5, 5), kItemImageBack = Rgb565(2, 2, 2);
constexpr uint16_t kItemImagePotion = 101, kItemImageArmour = 102, kOdd = 103, kPlain = 0xFFFF;

// Digit d of a sprite of style s: one solid 8 x 9 row per digit.
constexpr uint16_t Digit(int d, int s = 0) {
  return Rgb565(static_cast<uint16_t>(1 + d), static_cast<uint16_t>(s * 20 + 1), 9);
}

testkit::SyntheticPicture DigitSprite(int style) {
  testkit::SyntheticPicture p{8, 99, {}};
  for (int y = 0; y < 99; ++y)
    for (int x = 0; x < 8; ++x) p.Pixels.push_back(Digit(y / 9, style));
  return p;
}

// 32 x 32, its first four columns transparent so that the highlight under it shows.
testkit::SyntheticPicture ItemImageIcon() {
  testkit::SyntheticPicture p{32, 32, {}};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) p.Pixels.push_back(x < 4 ? 0 : kItemImageIcon);
  return p;
}

class ItemImageTest : public ItemWidgetsFixture {
 protected:
  void SetUp() override {
    LoadItems({ItemRow(kItemImagePotion, 5001), ItemRow(kItemImageArmour, 5001, 2, 2, 2),
               ItemRow(kOdd, 5001).Set(ItemOff::Word429, 1)});
    h.AddPicture("5001", ItemImageIcon());
    h.AddPicture("Num_MainInfo", DigitSprite(0));
    h.AddPicture("Num_MainInfo_Red", DigitSprite(1));
    h.AddPicture("Num_MainInfo_Yellow", DigitSprite(2));
    h.AddSolid("Icon_Question", 4, 4, kQuestion);
    h.Background = kItemImageBack;
    image = new TQo_ItemImage;
    image->SetPicture("5001", 10, 10, 32, 32, 0, 0, 0, 32, 32);
    h.UI.Register(image);
  }
  TQo_ItemImage* image = nullptr;
};

TEST_F(ItemImageTest, CountsSitOnTheLastCellRowInTheChosenDigits) {
  struct Case {
    uint16_t id;
    int32_t count;
    uint8_t colour, slotKind;
    int32_t y;  // of the digits' top; 0 none
  };
  const Case cases[] = {
      {kItemImagePotion, 12, 0, 1, 30},
      {kItemImageArmour, 1, 0, 1, 64},  // a 2-row item: y + 54
      {0, 0, 0, 1, 30},                 // count 0 needs no item
      {kItemImagePotion, 12, 1, 1, 30},
      {kItemImagePotion, 12, 2, 1, 30},  // red and yellow digits
      {kItemImagePotion, 12, 0, 2, 0},
      {kItemImagePotion, 12, 0, 31, 0},  // equipment slots show no count
      {kPlain, 5, 0, 1, 0},              // 0xFFFF is no item
  };
  for (const Case& c : cases) {
    image->ItemId = c.id;
    image->Count = c.count;
    image->CountColour = c.colour;
    image->SlotKind = c.slotKind;
    h.Frame();
    const std::string what = "item " + std::to_string(c.id) + " count " + std::to_string(c.count);
    if (c.y == 0) {
      EXPECT_EQ(h.Main.At(10, 30), kItemImageBack) << what;  // the icon's transparent column
      continue;
    }
    const std::string digits = std::to_string(c.count);
    EXPECT_EQ(h.Main.At(10, c.y), Digit(digits[0] - '0', c.colour)) << what;
    EXPECT_EQ(h.Main.At(10 + 4 * static_cast<int>(digits.size() - 1) + 7, c.y + 8),
              Digit(digits.back() - '0', c.colour))
        << what;
    EXPECT_NE(h.Main.At(10, c.y + 9), Digit(digits[0] - '0', c.colour)) << what;
  }
}

TEST_F(ItemImageTest, TheOrangeHighlightLiesUnderTheIconOnlyWhileHovered) {
  image->ItemId = kItemImagePotion;
  image->SlotKind = 2;
  uint16_t blended = kItemImageBack;
  media::FillRectAlpha16(1, 1, &blended, 2, 0, 0, 1, 1, media::MakeARGB(80, 255, 108, 1), false);
  ASSERT_NE(blended, kItemImageBack);
  h.Frame();
  EXPECT_EQ(h.Main.At(11, 11), kItemImageBack);
  h.Move(20, 20);
  h.Frame();
  h.Frame();  // the pass that found it hovered paints the highlight the frame after
  EXPECT_EQ(h.Main.At(11, 11), blended);
  EXPECT_EQ(h.Main.At(20, 20), kItemImageIcon);
  EXPECT_EQ(h.Main.At(42, 20), kItemImageBack);  // SrcW wide only
  image->HoverHighlight = 0;
  h.Frame();
  EXPECT_EQ(h.Main.At(11, 11), kItemImageBack);
}

TEST_F(ItemImageTest, AnUnidentifiedItemWearsTheQuestionMark) {
  image->SlotKind = 2;
  image->ItemId = kOdd;
  h.Frame();
  EXPECT_EQ(h.Main.At(13, 13), kQuestion);
  EXPECT_EQ(h.Main.At(14, 14), kItemImageIcon);
  image->ItemId = kItemImagePotion;
  h.Frame();
  EXPECT_EQ(h.Main.At(13, 13), kItemImageBack);
}

TEST_F(ItemImageTest, ANegativeHitMarginIsClampedAndAPositiveOneWidensTheHit) {
  image->SetPicture("5001", 10, 10, 20, 20, 1, 0, 0, 32, 32);
  EXPECT_EQ(image->HitMarginX, 0);
  EXPECT_EQ(image->HitMarginY, 0);
  image->SetPicture("5001", 10, 10, 40, 36, 1, 0, 0, 32, 32);
  EXPECT_EQ(image->HitMarginX, 4);
  EXPECT_EQ(image->HitMarginY, 2);
  h.Move(7, 9);  // left of and above the widget, inside the margins
  h.Frame();
  EXPECT_EQ(h.Device.FStopObject, image);
  h.Move(5, 9);
  h.Frame();
  EXPECT_EQ(h.Device.FStopObject, nullptr);
}

// The database cleared and filled again in another order (at the same
// address, as a new database may be): the digits are its own, not the
// pictures at the old indexes.
TEST_F(ItemImageTest, ARefilledDatabaseDrawsItsOwnDigits) {
  image->ItemId = kItemImagePotion;
  image->Count = 12;
  image->SlotKind = 1;
  h.Frame();
  ASSERT_EQ(h.Main.At(10, 30), Digit(1));
  h.Pictures().FreeAll();
  h.AddSolid("Filler", 1, 1, kQuestion);
  h.AddPicture("5001", ItemImageIcon());
  h.AddPicture("Num_MainInfo", DigitSprite(2));
  image->SetPicture("5001", 10, 10, 32, 32, 0, 0, 0, 32, 32);
  h.Frame();
  EXPECT_EQ(h.Main.At(10, 30), Digit(1, 2));
  EXPECT_EQ(h.Main.At(20, 20), kItemImageIcon);
}

class ItemDragTest : public ItemImageTest {
 protected:
  void SetUp() override {
    ItemImageTest::SetUp();
    SetDragItem(&drag);
    image->ItemId = kItemImagePotion;
    image->Count = 12;
    image->Tag = 7;
    image->CarryA = 3;
    image->SetHint("potion");
    target = new TQo_ItemImage;
    target->SetPicture("5001", 100, 10, 32, 32, 0, 0, 0, 32, 32);
    h.UI.Register(target);
  }
  void TearDown() override {
    SetDragItem(nullptr);
    ItemImageTest::TearDown();
  }
  void FrameWithDrag() {
    h.Frame();
    drag.FramePass(h.Device);
  }
  TQo_DragItem drag{&h.Device};
  TQo_ItemImage* target = nullptr;
};

TEST_F(ItemDragTest, APressFillsTheDragItemAndEmptiesTheSlot) {
  const int32_t icon = image->PicIndex;
  h.Move(15, 20);
  h.Frame();
  h.Press(15, 20);
  EXPECT_EQ(drag.Source, image);
  EXPECT_EQ(drag.PicIndex, icon);
  EXPECT_EQ(drag.ItemId, kItemImagePotion);
  EXPECT_EQ(drag.Count, 12);
  EXPECT_EQ(drag.Tag, 7);
  EXPECT_EQ(drag.CarryA, 3);
  EXPECT_EQ(drag.Hint, "potion");
  EXPECT_EQ(drag.GrabX, 5);
  EXPECT_EQ(drag.GrabY, 10);
  EXPECT_TRUE(drag.Dragging && drag.Visible);
  EXPECT_EQ(image->PicIndex, -1);
  EXPECT_EQ(image->Hint, "");
  EXPECT_EQ(image->CarryA, 0);
  EXPECT_EQ(image->Count, 12);  // kept until the owner refills the slot
}

TEST_F(ItemDragTest, TheDroppedOnWidgetIsTheHoveredOneAndCancelFollowsEveryDrop) {
  std::vector<widgets::TQo_GrBasic*> targets;
  image->OnMouseDown = [&] { drag.OnDrop = [&](TQo_DragItem&, widgets::TQo_GrBasic* t) { targets.push_back(t); }; };
  h.Move(15, 20);
  h.Frame();
  h.Press(15, 20);
  FrameWithDrag();
  EXPECT_EQ(h.Device.DragObject, &drag);
  h.Move(110, 20);
  EXPECT_EQ(drag.X, 105);  // follows the pointer by the grab offset
  FrameWithDrag();
  EXPECT_EQ(h.Device.FStopObject, target);        // the drag item is never the hovered one
  EXPECT_EQ(h.Main.At(106, 11), kItemImageIcon);  // drawn where it was moved
  h.Release(110, 20);
  EXPECT_EQ(targets, std::vector<widgets::TQo_GrBasic*>{target});
  EXPECT_FALSE(drag.OnDrop);
  EXPECT_EQ(drag.PicIndex, -1);
  EXPECT_EQ(drag.ItemId, 0);
  EXPECT_EQ(drag.Tag, -1);
  EXPECT_FALSE(drag.Visible);
  EXPECT_EQ(drag.Source, image);  // Cancel keeps the source
  // A release over nothing hands the handler no target.
  h.Move(15, 20);
  h.Frame();
  image->PicIndex = target->PicIndex;
  h.Press(15, 20);
  h.Move(180, 140);
  FrameWithDrag();
  h.Release(180, 140);
  EXPECT_EQ(targets.back(), nullptr);
}

TEST_F(ItemDragTest, ADoubleClickNeverDragsAndAReleaseWithoutADragOnlyResets) {
  h.Move(15, 20);
  h.Frame();
  h.Press(15, 20, platform::MouseButton::Left, platform::kLeftDown | platform::kDoubleClick);
  EXPECT_EQ(drag.Source, nullptr);
  EXPECT_NE(image->PicIndex, -1);
  EXPECT_EQ(image->Draggable, 1);
  drag.Tag = 9;
  drag.MouseUp(0, 15, 20);
  EXPECT_EQ(drag.Tag, -1);
  EXPECT_FALSE(drag.Visible);
}

// The dragged picture by the picture-load mode: the slot's own in full
// memory, else the look item's icon, the item's numbered picture for a slot
// showing a numbered one, the slot's own for a named one, and the drag
// item's last picture for any other number.
TEST_F(ItemDragTest, TheDraggedPictureFollowsTheLoadModeAndTheLook) {
  LoadItems({ItemRow(kItemImagePotion, 5002), ItemRow(kOdd, 5003)});
  h.AddSolid("123", 32, 32, Digit(4));
  const int32_t own = h.Pictures().GetPicIndex("5001"), potion = h.AddSolid("5002", 32, 32, Digit(1)),
                look = h.AddSolid("5003", 32, 32, Digit(2)), named = h.AddSolid("Skill_A", 32, 32, Digit(3));
  struct Case {
    uint8_t memory;
    std::string picture;
    uint16_t lookId;
    int32_t dragged;
  };
  const Case cases[] = {
      {0, "5001", kOdd, own},   {1, "5001", kOdd, look}, {1, "5001", 0, potion},
      {1, "Skill_A", 0, named}, {2, "123", 0, 77},  // any other number leaves the drag picture
  };
  for (const Case& c : cases) {
    h.Shell.Memory = c.memory;
    image->SetPicture(c.picture, 10, 10, 32, 32, 0, 0, 0, 32, 32);
    image->ExtWordC = c.lookId;
    drag.Cancel();
    drag.PicIndex = 77;
    h.Move(15, 20);
    h.Frame();
    h.Press(15, 20);
    EXPECT_EQ(drag.PicIndex, c.dragged) << "memory " << int(c.memory) << " picture " << c.picture;
    h.Release(15, 20);
  }
  h.Shell.Memory = 0;
}

// The item unit of the compound amount dialog and the automatic-play window
// takes the press but never hands its item to the drag item.
TEST_F(ItemDragTest, AnItemUnitTakesThePressButStartsNoDrag) {
  auto* unit = new TZK_ItemUnit;
  unit->SetPicture("5001", 100, 60, 32, 32, 0, 0, 0, 32, 32);
  h.UI.Register(unit);
  unit->ItemId = kItemImagePotion;
  unit->Count = 3;
  int presses = 0;
  unit->OnMouseDown = [&] { ++presses; };
  h.Move(110, 70);
  h.Frame();
  h.Press(110, 70);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(drag.Source, nullptr);
  EXPECT_FALSE(drag.Dragging);
  EXPECT_NE(unit->PicIndex, -1);
  EXPECT_EQ(unit->ItemId, kItemImagePotion);
}

TEST_F(ItemDragTest, ASlotGoingAwayMidDragIsForgotten) {
  h.Move(15, 20);
  h.Frame();
  h.Press(15, 20);
  h.UI.Unregister(image);
  delete image;
  EXPECT_EQ(drag.Source, nullptr);
  h.Move(110, 20);
  FrameWithDrag();
  h.Release(110, 20);
}

}  // namespace
}  // namespace items

namespace items {
namespace {

class ItemHintTest : public ItemWidgetsFixture {
 protected:
  void SetUp() override {
    LoadItems({ItemRow(201, 0, 1, 1, 1).Set(ItemOff::KindWord, 48), ItemRow(202, 0, 1, 1, 0, 135),
               ItemRow(203, 0, 1, 1, 0, 151), ItemRow(25221).Set(ItemOff::Duration, 10),
               ItemRow(39074).Set(ItemOff::Duration, 300), ItemRow(34152).Set(ItemOff::Duration, 3),
               ItemRow(204, 0, 1, 1, 3), ItemRow(34163, 0, 1, 1, 0, 140).Set(ItemOff::Duration, 3),
               ItemRow(34164, 0, 1, 1, 0, 140).Set(ItemOff::Duration, 3), ItemRow(205, 0, 1, 1, 6)});
  }
};

TEST_F(ItemHintTest, SuffixesByTheFirstRuleThatApplies) {
  constexpr double kNow = 46000.0;
  const std::string B = base::Big5Text("天"), H = base::Big5Text("小時");
  auto time = [](const std::string& t) { return base::Big5Text("(時效:") + t + ")"; };
  auto uses = [](int n) { return base::Big5Text("(有效次數:") + std::to_string(n) + base::Big5Text("次)"); };
  struct Case {
    uint16_t id;
    double expire;  // days from now
    uint8_t wear, plus, strength;
    std::string suffix;
  };
  const Case cases[] = {
      {201, 10, 0, 0, 0, time("2" + B)},                            // more than the duration left: the duration
      {201, -18.0 / 24, 0, 0, 0, time("1" + B + "6" + H)},          // 30 hours left
      {201, -47.5 / 24, 0, 0, 0, time(base::Big5Text("1小時內"))},  // half an hour left
      {202, 0, 0, 0, 0, uses(10)},                                  // type 135: D div 25
      {202, 0, 250, 0, 0, uses(0)},
      {203, 0, 50, 0, 0, uses(200)},   // type 151: D
      {25221, 0, 0, 0, 0, uses(10)},   // D div (250 div 10)
      {39074, 0, 0, 0, 0, ""},         // U above 250: no count
      {34152, 0, 1, 0, 0, uses(3)},    // rounded up: 249 / 83.3
      {34163, 0, 150, 0, 0, uses(2)},  // its own rounded-up rule comes before type 140's: 100 / 83.3
      {34164, 0, 150, 0, 0, uses(1)},  // type 140's D div 83 comes before its own
      {204, 0, 0, 3, 2, "+3" + base::Big5Text("+強") + "2"},
      {204, 0, 250, 3, 2, "+3"},                       // broken: no strength
      {205, 0, 0, 3, 2, base::Big5Text("+強") + "2"},  // kind 6: strength only
      {999, 0, 0, 3, 2, ""},                           // not in the table
  };
  for (const Case& c : cases) {
    TQo_ItemImage item;
    item.ItemId = c.id;
    item.ExpireTime = kNow + c.expire;
    item.Wear = c.wear;
    item.PlusLevel = c.plus;
    item.ExtByteB = c.strength;
    EXPECT_EQ(ItemHintSuffix(item, kNow), c.suffix) << "item " << c.id << " wear " << int(c.wear);
  }
}

}  // namespace
}  // namespace items
