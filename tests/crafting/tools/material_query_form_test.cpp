// The material query window: which dropped items it takes, the two-point
// question before 23/103, and the rows 23/166 fills.
#include "crafting/tools/material_query_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bag_tools_fixture.h"

namespace crafting::test {
namespace {

constexpr uint8_t kSlot = 4;

// The window is open from the start, with kTall in slot 4 and exactly the two points a query
// costs. Tests change one of these to reach a refusal.
class MaterialQueryTest : public BagToolsTest {
 public:
  MaterialQueryTest() {
    form_ = std::make_unique<TReferToMaterial>();
    RegisterMaterialQueryHandlers(connect_);
    Put(kSlot, kTall, 1);
    P().PointBalance = 2;
    form_->Show();
  }
  ~MaterialQueryTest() override { form_.reset(); }
  // The rows are numbered from 1, so the first name returned is that of MaterialRows[1]. Unused
  // rows give empty strings and the result always has five entries.
  std::vector<std::string> RowNames() const {
    std::vector<std::string> out;
    for (size_t i = 1; i <= 5; ++i) out.push_back(form_->MaterialRows[i].Name);
    return out;
  }

  std::unique_ptr<TReferToMaterial> form_;
};

TEST_F(MaterialQueryTest, ItTakesCarriedItemsThatAreNotTooLargeNorLocked) {
  struct Case {
    const char* What;
    uint16_t Item;
    const char* Notice;  // nullptr: taken
    int32_t Ms;
  };
  const Case cases[] = {
      {"one cell wide and two high", kTall, nullptr, 0},
      {"two by two", kArmour, "此物無法放置", 1000},
      {"a vehicle", kVehicle, "此物無法放置", 1000},
      {"flags 0x08", kQueryLocked, "此物品不可被查詢", 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ClearBag();
    rec_.Notices.clear();
    form_->Clear();
    Put(kSlot, c.Item, 1);
    form_->DropItem(kSlot, c.Item);
    // A refused item must leave both the id and the slot at 0, so that no half-loaded query
    // remains.
    EXPECT_EQ(form_->QueryItemId, c.Notice ? 0 : c.Item);
    EXPECT_EQ(form_->QuerySlot, c.Notice ? 0 : kSlot);
    if (!c.Notice) {
      EXPECT_EQ(form_->QueryItemName, B("長杖"));
      EXPECT_EQ(form_->QueryImage->SlotKind, 27);
      // The image shows no count, although the bag slot holds one piece.
      EXPECT_EQ(form_->QueryImage->Count, 0);
      continue;
    }
    ASSERT_FALSE(Notices().empty());
    EXPECT_EQ(Notices().back().Text, B(c.Notice));
    EXPECT_EQ(Notices().back().Ms, c.Ms);
  }
  rec_.Notices.clear();
  // Slot 4 still holds the item of the last case, so naming kCloth for it is a mismatch between
  // slot and id. That ends the drop without a notice.
  form_->DropItem(kSlot, kCloth);
  EXPECT_TRUE(Notices().empty()) << "an item not carried is let go silently";
}

TEST_F(MaterialQueryTest, TheQueryAsksForTwoPointsFirst) {
  form_->DropItem(kSlot, kTall);
  // The balance is checked before the question, so one point gives a notice and no box. Message
  // 103 leaves only after the box is answered with OK.
  P().PointBalance = 1;
  form_->QueryClick();
  EXPECT_EQ(LastNotice(), B("您的點數不足，無法查詢"));
  EXPECT_TRUE(boxes_.Ask.Shown.empty());
  P().PointBalance = 2;
  form_->QueryClick();
  ASSERT_EQ(boxes_.Ask.Text(), B("查詢需要點數2點\r你確定要查詢嗎?"));
  EXPECT_EQ(boxes_.Ask.Modal, 1) << "nothing else takes input until it is answered";
  EXPECT_TRUE(SentItem(103).empty());
  boxes_.Ask.OkClick();
  // The item id goes out lowest byte first, followed by the bag slot.
  EXPECT_EQ(SentItem(103), std::vector<std::string>{Body(103, {kTall & 0xFF, kTall >> 8, kSlot})});
  ASSERT_TRUE(Receive(Body(166, {1, 3, 4, 17})));
  const size_t asked = boxes_.Ask.Shown.size();
  form_->QueryClick();
  EXPECT_EQ(boxes_.Ask.Shown.size(), asked) << "an answer shown blocks the next query";
}

TEST_F(MaterialQueryTest, TheAnswerFillsARowPerKnownKind) {
  struct Case {
    const char* What;
    std::string Body;
    int32_t A, B;
    std::vector<const char*> Rows;
    const char* Notice;
  };
  // After the leading 1 come the two numbers and then up to five kind codes, one per row. An
  // unknown code keeps its place: 0, 69, 33 leaves rows 1 and 2 empty and names row 3. A leading 2
  // carries no result.
  const Case cases[] = {
      {"three kinds: three rows", Body(166, {1, 7, 2, 1, 17, 68}), 7, 2, {"肉", "鐵", "水晶", "", ""}, nullptr},
      {"codes 0 and 69 give empty rows", Body(166, {1, 7, 2, 0, 69, 33}), 7, 2, {"", "", "金", "", ""}, nullptr},
      {"two numbers only", Body(166, {1, 5, 6}), 5, 6, {"", "", "", "", ""}, nullptr},
      {"bytes past the fifth kind are not read",
       Body(166, {1, 1, 1, 1, 1, 1, 1, 1, 9}),
       1,
       1,
       {"肉", "肉", "肉", "肉", "肉"},
       nullptr},
      {"the item cannot be asked about", Body(166, {2}), -1, -1, {"", "", "", "", ""}, "此物品不可被查詢"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    rec_.Notices.clear();
    // Clear puts both results back to -1 and empties the rows. Without it, names from the case
    // before could remain where a shorter answer fills fewer rows.
    form_->Clear();
    ASSERT_TRUE(Receive(c.Body));
    EXPECT_EQ(form_->ResultA, c.A);
    EXPECT_EQ(form_->ResultB, c.B);
    std::vector<std::string> want;
    for (const char* row : c.Rows) want.push_back(B(row));
    EXPECT_EQ(RowNames(), want);
    EXPECT_EQ(LastNotice(), c.Notice ? B(c.Notice) : std::string());
  }
  // Clearing before hiding makes -1 the starting value, so a 7 in ResultA would show that the
  // hidden window took the answer.
  form_->Clear();
  form_->Hide();
  ASSERT_TRUE(Receive(Body(166, {1, 7, 2, 1})));
  EXPECT_EQ(form_->ResultA, -1) << "dropped while hidden";
}

TEST_F(MaterialQueryTest, AnItemMovedOutOfItsSlotLeavesTheWindowOnTheNextFrame) {
  form_->DropItem(kSlot, kTall);
  form_->Paint();
  EXPECT_EQ(form_->QueryItemId, kTall);
  // The bag changes without telling the window. Paint compares the slot with the remembered item,
  // which is why the id is still expected until the next frame and gone after it.
  P().Bag[kSlot] = actors::TThing(kSlot);
  form_->Paint();
  EXPECT_EQ(form_->QueryItemId, 0);
  EXPECT_EQ(form_->QueryImage->ItemId, 0);
}

}  // namespace
}  // namespace crafting::test
