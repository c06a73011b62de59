// The storage-space reports: each kind's flag, contract state and chat line,
// the pack's rows fitting the pack window, and the stored-value card's
// notices; bodies cut short or of unknown kinds change nothing.
#include <gtest/gtest.h>

#include "crafting/item_windows/pack_form.h"
#include "items/bag/pack_access.h"
#include "shops_fixture.h"

namespace shops::test {
namespace {

using testkit::Bytes;

class SpaceContractTest : public ShopsTest {
 public:
  // The pack's open state is kept outside the fixture and would outlive it. Restoring it in the
  // destructor also covers a test that stopped at a failed ASSERT.
  ~SpaceContractTest() override { items::SetPackOpen(1); }
  // Returns the texts and checks on the way that each line has speaker 0, kind 0 and colour 255.
  // EXPECT is needed here, as ASSERT works only in functions returning void.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const auto& line : rec_.Lines) {
      EXPECT_EQ(line.Speaker, 0);
      EXPECT_EQ(line.Kind, 0);
      EXPECT_EQ(line.Colour, 255);
      lines.push_back(line.Text);
    }
    return lines;
  }
};

TEST_F(SpaceContractTest, EachKindSetsItsStateAndSaysItsLine) {
  // The three numbers are the states expected after the body, not the ones before it; the loop
  // sets the starting states.
  struct Case {
    const char* Name;
    std::string Body;
    uint8_t PackOpen, InnSpace, Contract;
    const char* Line;  // nullptr: none
  };
  // Kinds 5 and 7 carry the time as four bytes of hours, low byte first: 30 hours read as one day
  // and six hours, 24 as one day without an hours part, and 0 as within the hour. In kind 5 a byte
  // before the hours selects the spaces named; 0 there gives the extension text instead.
  const Case cases[] = {
      {"pack space on", Bytes({23, 136, 1}), 1, 0, 0, nullptr},
      {"pack space off", Bytes({23, 136, 2}), 0, 0, 0, nullptr},
      {"inn space on", Bytes({23, 136, 3}), 1, 1, 0, nullptr},
      {"inn space off", Bytes({23, 136, 4}), 1, 0, 0, nullptr},
      {"opened: tent, inn, storekeeper", Bytes({23, 136, 5, 7, 30, 0, 0, 0}), 1, 0, 1,
       "額外空間: (帳蓬,旅店,倉儲員) 已開啟, 有效時間:1天6時"},
      {"extended", Bytes({23, 136, 5, 0, 0, 0, 0, 0}), 1, 0, 1, "提高空間契約使用時效, 有效時間:1小時內"},
      {"expired", Bytes({23, 136, 6}), 1, 0, 0, "加值空間使用期限已到,空間收回"},
      {"time left", Bytes({23, 136, 7, 24, 0, 0, 0}), 1, 0, 1, "加值空間剩餘使用時間: 1天"},
      {"at the limit", Bytes({23, 136, 10}), 1, 0, 0, "已達空間契約有效時間的上限,無法使用"},
      {"vehicle case", Bytes({23, 136, 8}), 1, 0, 0, nullptr},
      {"unknown kind", Bytes({23, 136, 12}), 1, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    items::SetPackOpen(1);
    // The two rows that switch something off start with it on, so the change can be seen. The
    // comparison goes through std::string because comparing two char pointers would compare
    // addresses.
    P().InnSpaceFlag = c.Name == std::string("inn space off") ? 1 : 0;
    P().ContractActive = c.Name == std::string("expired") ? 1 : 0;
    rec_.Lines.clear();
    // Receive answers true for the vehicle case and the unknown kind as well: such a body is
    // accepted and then ignored, unlike one that is too short for its kind.
    ASSERT_TRUE(Receive(c.Body));
    EXPECT_EQ(items::PackOpen(), c.PackOpen);
    EXPECT_EQ(P().InnSpaceFlag, c.InnSpace);
    EXPECT_EQ(P().ContractActive, c.Contract);
    EXPECT_EQ(Lines(), c.Line ? std::vector<std::string>{B(c.Line)} : std::vector<std::string>{});
  }
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SpaceContractTest, ThePackSizeFitsThePackWindow) {
  crafting::TWy_MiniThingGridForm pack;
  P().PackRows = 5;
  // Fits the window to five rows first, so that the height of 159 below can come only from the
  // report, which refits the window without another call here.
  pack.FitToPackSize();
  ASSERT_TRUE(Receive(Bytes({23, 136, 11, 2})));
  EXPECT_EQ(P().PackRows, 2);
  EXPECT_EQ(pack.H, 159) << "the two-row skin";
  // A body without the size faults in the guard and leaves the rows.
  EXPECT_FALSE(Receive(Bytes({23, 136, 11})));
  EXPECT_EQ(P().PackRows, 2);
}

TEST_F(SpaceContractTest, TheStoredValueCardsNotices) {
  struct Case {
    std::string Body;
    const char* Text;  // nullptr: nothing
    bool Line;
  };
  // Kind 3 carries an item number, low byte first, whose name is put into the notice; it is shown
  // as a notice but not written to the chat. Kinds 0 and 4 are accepted and say nothing.
  const Case cases[] = {
      {Bytes({23, 139, 1}), "購買儲值卡成功", true},
      {Bytes({23, 139, 2}), "購買儲值卡失敗", true},
      {Bytes({23, 139, 3, kHerb & 0xFF, kHerb >> 8}), "藥草發出神秘的光芒", false},
      {Bytes({23, 139, 0}), nullptr, false},
      {Bytes({23, 139, 4}), nullptr, false},
  };
  for (const Case& c : cases) {
    // Both records grow with each body, so they are emptied to make the count of one notice hold
    // per row.
    rec_.Notices.clear();
    rec_.Lines.clear();
    ASSERT_TRUE(Receive(c.Body));
    if (!c.Text) {
      EXPECT_TRUE(rec_.Notices.empty());
      EXPECT_TRUE(rec_.Lines.empty());
      continue;
    }
    ASSERT_EQ(rec_.Notices.size(), 1u);
    EXPECT_EQ(rec_.Notices[0].Text, B(c.Text));
    EXPECT_EQ(rec_.Notices[0].Ms, 2000);
    EXPECT_EQ(Lines(), c.Line ? std::vector<std::string>{B(c.Text)} : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace shops::test
