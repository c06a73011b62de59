// The car park window: parking into the first free place, the full and
// failing drops, taking out only with room in the bag, the places filled from
// the server's lists and its results as notices; and the car park's drop
// rule A8 before the window is asked.
#include "items/windows/park_form.h"

#include <gtest/gtest.h>

#include <string>

#include "items/slots/drop_rules.h"
#include "items/slots/equip_image.h"
#include "items_fixture.h"
#include "net/message_groups.h"
#include "net/messages/housing/furniture_messages.h"
#include "testkit/bytes.h"

namespace items::test {
namespace {

// Two ids under the same item class, so a test can tell which vehicle sits in a place while both
// pass as vehicles.
constexpr uint16_t kCar = 48007, kBike = 48008;

std::vector<testkit::ItemSpec> ParkItems() {
  std::vector<testkit::ItemSpec> items = FixtureItems();
  items.push_back({.Id = kCar, .NameUtf8 = "跑車", .Picture = 501, .Class = 39});
  items.push_back({.Id = kBike, .NameUtf8 = "一二三四五六七", .Picture = 502, .Class = 39});
  return items;
}

using testkit::Bytes;

class ParkFormTest : public ItemsTest {
 public:
  // The fixture's own table lacks the two vehicles, so the file is rewritten and loaded again
  // before a test looks up a name or an icon. The two registrations must also come first: Hold
  // works through Receive.
  ParkFormTest() {
    roots_.Write("Data\\Item.Dat", testkit::ItemTableFile(ParkItems()));
    tables_.Item.LoadFromFile(roots_.Files());
    net::RegisterFurnitureMessages(connect_);
    RegisterParkMessages(connect_);
  }
  // Places holding vehicles; 0 leaves a place free.
  void Hold(std::initializer_list<uint32_t> ids) {
    // Ids fill the zero-based Slots from the front, so the first id is place 1 and the fourth is
    // place 4. The failing ASSERT below leaves this helper, not the test that called it.
    net::ParkingSlots slots;
    size_t n = 0;
    for (uint32_t id : ids) slots.Slots[n++].ItemId = id;
    ASSERT_TRUE(Receive(slots.Encode()));
  }
  TParkForm form;
};

TEST_F(ParkFormTest, ADropOnATakenPlaceUsesTheFirstFreeOne) {
  // Places 1 and 3 are held. A drop on 1 moves on to place 2, the last byte sent, while a drop on
  // the free place 4 keeps it.
  Hold({kCar, 0, kCar, 0});
  form.PutIn(7, 1);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0], Bytes({23, 92, 0, 0, 7, 2}));
  form.PutIn(7, 4);
  EXPECT_EQ(Sent()[1], Bytes({23, 92, 0, 0, 7, 4}));
}

TEST_F(ParkFormTest, FullOrFailingDropsSendNothing) {
  Hold({kCar, kCar, kBike, kCar});
  form.PutIn(7, 2);
  EXPECT_EQ(LastNotice(), B("已經滿了，無法再放入了"));
  ASSERT_EQ(Sounds().size(), 1u);
  EXPECT_EQ(Sounds()[0], "sound\\wav0152.wav");
  // With four free places, a drop on place 5 still fails: a number outside the four is refused and
  // not turned into the first free place.
  Hold({0, 0, 0, 0});
  form.PutIn(7, 5);
  EXPECT_EQ(LastNotice(), B("使用停車場失敗"));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ParkFormTest, TakingOutNeedsAHeldPlaceAndRoomInTheBag) {
  Hold({kCar, 0, 0, 0});
  // Place 2 is empty and place 0 holds nothing, so neither request goes out.
  form.TakeOut(2);
  form.TakeOut(0);
  EXPECT_TRUE(Sent().empty());
  form.ParkSlots[1]->OnRightMouseDownTag(form.ParkSlots[1]->Tag);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0], Bytes({23, 93, 1, 0}));
  // The bag is filled after the first request, so the refusal of the same held place can come from
  // the bag alone and the sent count stays at one.
  for (int32_t s = 1; s <= 50; ++s) Put(s, kPotion, 1);
  form.TakeOut(1);
  EXPECT_EQ(LastNotice(), B("物品欄已滿"));
  EXPECT_EQ(Sent().size(), 1u);
}

// The four places two by two; place 0 lies above the window, never on place 1.
TEST_F(ParkFormTest, ThePlacesStandTwoByTwoAndPlaceZeroOffThem) {
  // Places run down a column first: 1 at (19, 64), 2 at (19, 235), 3 at (190, 64), 4 at (190,
  // 235). Place 0 gets y = 64 - 171 = -107.
  const TPoint want[] = {{19, 64 - 171}, {19, 64}, {19, 64 + 171}, {19 + 171, 64}, {19 + 171, 64 + 171}};
  for (size_t i = 0; i < std::size(want); ++i)
    EXPECT_EQ((TPoint{form.ParkSlots[i]->X, form.ParkSlots[i]->Y}), want[i]) << i;
}

TEST_F(ParkFormTest, PlacesShowWhatTheServerSent) {
  net::ParkingSlots slots;
  // Index 1 of the message is place 2 of the window. The value 65000 would turn negative in a
  // signed 16-bit field.
  slots.Slots[1] = {kBike, 9, 1234567, 65000};
  ASSERT_TRUE(Receive(slots.Encode()));
  EXPECT_EQ(form.ParkSlots[2]->ItemId, kBike);
  EXPECT_EQ(form.ParkSlots[2]->Visible, 1);
  EXPECT_EQ(form.ParkSlots[2]->PicIndex, Catalog().Icon(kBike, false));
  EXPECT_EQ(form.ParkSlots[2]->ExtInt, 1234567);
  EXPECT_EQ(form.ParkSlots[2]->ExtWordB, 65000);
  ASSERT_TRUE(Receive(net::ParkingSlot{kCar, 4, 1, 2}.Encode()));
  EXPECT_EQ(form.ParkSlots[4]->ItemId, kCar);
  EXPECT_FALSE(Receive(net::BodyWriter(net::MsgItem, 154).U32(kCar).U8(5).Take())) << "place 5 cannot be shown";
  // Clearing covers the full list and the single place 4 set above, with index 0 checked too.
  ASSERT_TRUE(Receive(Bytes({23, 156})));
  for (int32_t i = 0; i <= 4; ++i) EXPECT_EQ(form.ParkSlots[static_cast<size_t>(i)]->ItemId, 0);
  ASSERT_TRUE(Receive(Bytes({23, 157, 1})));
  EXPECT_EQ(form.Visible, 1);
  ASSERT_TRUE(Receive(Bytes({23, 157, 2})));
  EXPECT_EQ(LastNotice(), B("停車場車位已滿"));
}

TEST_F(ParkFormTest, ResultsAreNoticesOfASecond) {
  struct Case {
    uint8_t result;
    uint32_t item;
    std::string notice;
  } cases[] = {
      {1, kCar, B("跑車成功放置至停車場")},
      {2, 0, B("使用停車場失敗")},
      {3, kCar, B("從停車場提領跑車成功")},
      {3, kBike, B("從停車場提領一二三四五六七成功")},
      {4, 0, B("停車場車位已滿")},
      {5, 0, B("乘坐交通工具中，不可使用此功能")},
      {6, 0, B("擁有點數不足")},
  };
  for (const Case& c : cases) {
    rec_.Notices.clear();
    ASSERT_TRUE(Receive(net::ParkingResult{c.result, c.item}.Encode()));
    ASSERT_EQ(rec_.Notices.size(), 1u) << int(c.result);
    EXPECT_EQ(rec_.Notices[0].Text, c.notice) << int(c.result);
    EXPECT_EQ(rec_.Notices[0].Ms, 1000);
  }
  // The loop clears the notices but not the sounds, so this counts over all seven cases: two of
  // them have result 3.
  EXPECT_EQ(Sounds().size(), 2u) << "taking out plays the sound";
  rec_.Notices.clear();
  // An unknown result is accepted as a message and shows nothing.
  ASSERT_TRUE(Receive(net::ParkingResult{7, 0}.Encode()));
  EXPECT_TRUE(rec_.Notices.empty());
}

TEST_F(ParkFormTest, DropRuleA8TakesOnlyVehiclesFromTheBag) {
  TNB_EquipImage s, t;
  s.SetSlotKind(1, 255);
  t.SetSlotKind(TParkForm::kSlotKind, 255);
  t.Tag = 3;
  // Puts the item in bag cell 6 and makes the source slot agree with it, then asks for the
  // decision only; nothing is applied or sent.
  const auto drop = [&](uint16_t id) {
    Put(6, id, 1);
    s.Tag = s.SlotNo = 6;
    s.ItemId = id;
    return DecideDrop({&s, &t, 0, 0, 0});
  };
  EXPECT_EQ(drop(kCar), (TDropOutcome{TDropAct::ParkPut, {}, 0, 0, 6, 3, 0}));
  EXPECT_EQ(drop(kPotion), (TDropOutcome{TDropAct::Notice, B("交通工具才可以放置"), 2000}));
  // The rule reads the window's held places, so the same drop now ends in ParkFull. The notice and
  // the sound come from ApplyDrop.
  Hold({kCar, kCar, kCar, kCar});
  const TDropOutcome full = drop(kCar);
  EXPECT_EQ(full.Act, TDropAct::ParkFull);
  ApplyDrop(full);
  EXPECT_EQ(LastNotice(), B("已經滿了，無法再放入了"));
  EXPECT_EQ(Sounds().size(), 1u);
  // The places are all still held here, so this text also shows that the source's kind is judged
  // ahead of the full car park.
  s.SetSlotKind(11, 255);
  EXPECT_EQ(DecideDrop({&s, &t, 0, 0, 0}).Text, B("此功能僅支援身上的物品"));
}

}  // namespace
}  // namespace items::test
