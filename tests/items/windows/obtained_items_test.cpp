// The withdrawal area: the server's list, removals and additions, and the
// room check before a take-out request.
#include "items/windows/obtained_items_form.h"

#include "items_fixture.h"
#include "net/messages/trade/mall_messages.h"
#include "testkit/bytes.h"

namespace items::test {
namespace {

using testkit::Bytes;

class ObtainedTest : public ItemsTest {
 public:
  ObtainedTest() { net::RegisterMallMessages(connect_); }
  std::string List(std::initializer_list<net::ObtainedList::Entry> entries) {
    return net::ObtainedList{entries}.Encode();
  }
  TObtItemForm w_;
};

TEST_F(ObtainedTest, TheListReplacesTheAreaAndSkipsBadRecords) {
  w_.Show();
  ASSERT_TRUE(
      Receive(List({{3, kPotion, 5}, {0, kPotion, 1}, {201, kPotion, 1}, {7, 0, 1}, {9, kSword, 0}, {8, kArmour, 1}})));
  EXPECT_TRUE(w_.HasItems);
  EXPECT_EQ(w_.List->Count(), 2);
  EXPECT_EQ(w_.Entries[3].Count, 5);
  EXPECT_EQ(w_.FreePlaces(), 198);
  // A count with no records after it, and a cut record: nothing read, the
  // window keeps its visibility.
  ASSERT_TRUE(Receive(Bytes({80, 21, 2, 4, 0x31, 0x75})));
  EXPECT_FALSE(w_.HasItems);
  EXPECT_EQ(w_.FreePlaces(), 200);
  EXPECT_TRUE(w_.Visible);
  ASSERT_TRUE(Receive(Bytes({80, 21})));
  EXPECT_EQ(w_.List->Count(), 0);
}

// A one-cell item shows its whole picture; a multi-cell one the footprint
// around its picture's centre (66 x 66 for 2 x 2), scaled down to 34, and
// no more of it than the picture holds: here a 32 x 32 picture, kept whole.
TEST_F(ObtainedTest, AMultiCellIconIsItsFootprintScaledTo34) {
  ASSERT_TRUE(Receive(List({{3, kPotion, 5}, {8, kArmour, 1}})));
  ASSERT_EQ(w_.List->Count(), 2);
  const widgets::TImgListPicCell& potion = w_.List->Rows[0].PicCells[1];
  EXPECT_EQ(potion.PicWidth, 32);
  EXPECT_EQ(potion.SourceRect.Right, 0) << "the whole picture";
  const widgets::TImgListPicCell& armour = w_.List->Rows[1].PicCells[1];
  EXPECT_EQ(armour.SourceRect.Left, 0);
  EXPECT_EQ(armour.SourceRect.Right, 32);
  EXPECT_EQ(armour.SourceRect.Bottom, 32);
  EXPECT_EQ(armour.DestRect.Right, 32);
  EXPECT_EQ(armour.DestRect.Bottom, 32);
  EXPECT_EQ(armour.PicWidth, 32);
  EXPECT_EQ(armour.PicHeight, 32);
}

// The scroll bar between the arrows follows the list: its range is the
// list's lines, its thumb where the arrows have scrolled it.
TEST_F(ObtainedTest, TheScrollBarFollowsTheList) {
  w_.Show();
  net::ObtainedList many;
  for (uint8_t place = 1; place <= 20; ++place) many.Entries.push_back({place, kPotion, 1});
  ASSERT_TRUE(Receive(many.Encode()));
  ASSERT_EQ(w_.List->Count(), 20);
  EXPECT_EQ(w_.ScrollBar->Total, 20);
  EXPECT_EQ(w_.ScrollBar->Vertical, 1);
  w_.DownButton->OnClick();
  w_.DownButton->OnClick();
  EXPECT_EQ(w_.ScrollBar->Position, w_.List->TopIndex);
  EXPECT_GT(w_.ScrollBar->Position, 0);
}

TEST_F(ObtainedTest, ACountAbove200ReadsAtMost200Records) {
  net::ObtainedList many;
  for (int i = 0; i < 210; ++i) many.Entries.push_back({static_cast<uint8_t>(i % 200 + 1), kPotion, 1});
  std::string body = many.Encode();
  body[2] = static_cast<char>(250);
  EXPECT_EQ(net::ObtainedList::Decode(net::BodyReader(body)).Entries.size(), 200u);
}

TEST_F(ObtainedTest, RemovalsAndAdditionsMustMatchTheirPlace) {
  w_.Show();
  ASSERT_TRUE(Receive(List({{3, kPotion, 5}, {4, kSword, 1}})));
  ASSERT_TRUE(Receive(net::ObtainedEntry{23, kSword, 2, 3}.Encode()));  // place 3 is used
  EXPECT_EQ(w_.Entries[3].ItemId, kPotion);
  ASSERT_TRUE(Receive(net::ObtainedEntry{22, kPotion, 4, 3}.Encode()));  // another count
  EXPECT_EQ(w_.Entries[3].Count, 5);
  ASSERT_TRUE(Receive(net::ObtainedEntry{23, kSword, 2, 9}.Encode()));
  EXPECT_EQ(w_.List->Count(), 3);
  EXPECT_EQ(Sounds().back(), "sound\\wav0152.wav");
  for (auto [id, count, place] : {std::tuple{kPotion, 5, 3}, {kSword, 1, 4}}) {
    ASSERT_TRUE(Receive(net::ObtainedEntry{22, id, static_cast<uint8_t>(count), static_cast<uint8_t>(place)}.Encode()));
    EXPECT_TRUE(w_.Visible);
  }
  ASSERT_TRUE(Receive(net::ObtainedEntry{22, kSword, 2, 9}.Encode()));
  EXPECT_FALSE(w_.Visible);  // the last removal hides it
}

TEST_F(ObtainedTest, OkSendsThePlaceWhenTheItemFits) {
  P().Id = 4242;
  P().Name = B("小明");
  boxes_.Ask.SetDialogOnly(0);
  ASSERT_TRUE(Receive(List({{7, kPotion, 30}})));
  w_.List->SelectIndex(0);
  w_.ItemClicked();
  ASSERT_EQ(boxes_.Ask.Shown.size(), 1u);
  EXPECT_EQ(boxes_.Ask.Shown[0], B("你確定要將藥水 x 30提領至這隻角色嗎"));
  // Asked as a dialogue with the player beside the text.
  EXPECT_EQ(boxes_.Ask.DialogOnly, 1);
  EXPECT_EQ(boxes_.Ask.Speaker.Id, 4242u);
  EXPECT_EQ(boxes_.Ask.Speaker.Name, P().Name);
  boxes_.Ask.OkClick();
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0], Bytes({80, 21, 7, 0x31, 0x75, 30}));
  EXPECT_EQ(w_.Entries[7].Count, 30);  // the server's 80/22 removes it
}

TEST_F(ObtainedTest, AnAreaLargeEnoughButScatteredIsNoRoom) {
  // Every other column filled: 25 free cells, no free 2 x 2 area.
  for (int cell = 1; cell <= 50; ++cell)
    if (cell % 2 == 1) Put(cell, kSword, 1);
  EXPECT_EQ(w_.CheckRoom(kArmour, 1), 1);
  EXPECT_EQ(w_.CheckRoom(kPotion, 1), 0);
  EXPECT_EQ(I().Grid().Cells[2].ItemId, 0);  // the real bag untouched
}

}  // namespace
}  // namespace items::test
