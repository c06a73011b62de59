// The navigator's destination tab: 88/12's list paged five a page, the
// house row's button, and a list cut short.
#include "navigation/gps_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "items/slots/equip_image.h"
#include "media/pictures/database/picture_database.h"
#include "navigation/navigation_seams.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "testkit/bmp_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "widgets/buttons/button.h"
#include "widgets/lists/select_text.h"
#include "widgets/widget_state.h"
#include "widgets/windows/form.h"

namespace navigation {
namespace {

// 88/12 of the names, each with its 4 unread bytes and the id 100 + n.
std::string Points(const std::vector<std::string>& names, size_t cutBy = 0) {
  net::BodyWriter body(net::MsgActivity, 12);
  body.U16(static_cast<uint32_t>(names.size()));
  for (size_t n = 0; n < names.size(); ++n)
    body.U8(static_cast<uint32_t>(names[n].size())).Bytes(names[n]).U32(0).U16(static_cast<uint32_t>(101 + n));
  std::string bytes = body.Take();
  bytes.resize(bytes.size() - cutBy);
  return bytes;
}

std::vector<std::string> Places(size_t n) {
  std::vector<std::string> names;
  for (size_t k = 1; k <= n; ++k) names.push_back("Place" + std::to_string(k));
  return names;
}

struct Tab : ::testing::Test {
  TNavigation owner{{}};
  TGPS2Form tab{owner};
  void Receive(const std::string& bytes) { tab.RevPoints(net::BodyReader(bytes)); }
  int GotoButtonsShown() const {
    int n = 0;
    for (int r = 1; r <= TGPS2Form::kRows; ++r) n += tab.RowGotoButtons[static_cast<size_t>(r)]->Visible;
    return n;
  }
};

// The first drag from a slot after the tab is made, or opened by the item,
// brings it to the top, and only that one.
TEST(DestinationTab, TheFirstSlotDragAfterItsMakingRaisesIt) {
  TNavigation owner{{}};  // outlives the windows the harness frees
  testkit::WidgetHarness h;
  auto* tab = new TGPS2Form(owner);
  h.UI.Register(tab);
  auto* above = new widgets::TQo_Form;
  h.UI.Register(above);
  auto* bag = new widgets::TQo_Form;
  h.UI.Register(bag);
  auto* slot = new items::TNB_EquipImage(bag);  // the bag window owns it
  ASSERT_EQ(h.UI.ZOrder.back(), bag);
  slot->RaiseDropWindows();
  EXPECT_EQ(h.UI.ZOrder.back(), tab);
  h.UI.Activate(above, true);
  slot->RaiseDropWindows();
  EXPECT_EQ(h.UI.ZOrder.back(), above);
  // Opened again by the item: once more.
  tab->OpenFromItem();
  h.UI.Activate(above, true);
  slot->RaiseDropWindows();
  EXPECT_EQ(h.UI.ZOrder.back(), tab);
}

TEST_F(Tab, ElevenDestinationsMakeThreePages) {
  struct Case {
    size_t count;
    int32_t pages;
    std::vector<int> shownPerPage;  // Go-to buttons on pages 1, 2, ...
  };
  const std::vector<Case> cases = {
      {0, 0, {0}},
      {5, 1, {5}},
      {11, 3, {5, 5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const std::string bytes = Points(Places(c.count));
    Receive(bytes);
    EXPECT_EQ(tab.Count, static_cast<int32_t>(c.count));
    EXPECT_EQ(tab.PageCount, c.pages);
    tab.OpenFromItem();
    EXPECT_EQ(tab.Page, 1);
    for (size_t p = 0; p < c.shownPerPage.size(); ++p) {
      EXPECT_EQ(GotoButtonsShown(), c.shownPerPage[p]) << "page " << p + 1;
      tab.NextPage();
    }
    EXPECT_EQ(tab.Page, std::max(c.pages, 1)) << "the right arrow stops at the last page";
  }
  // Names are padded to 29 bytes; ids follow their four unread bytes.
  EXPECT_EQ(tab.Names[11], "Place11" + std::string(22, ' '));
  EXPECT_EQ(tab.Ids[11], 111);
}

TEST_F(Tab, TheHouseRowTakesThePlayerHomeAndACutListKeepsItsEntries) {
  const std::string house = base::Big5Text("住宅") + "A";
  const std::string bytes = Points({"Town", house, "Port"}, 3);
  Receive(bytes);
  EXPECT_EQ(tab.Count, 3);
  EXPECT_EQ(tab.Ids[2], 102);
  EXPECT_EQ(tab.Ids[3], 0) << "the cut entry is not read";
  tab.OpenFromItem();
  EXPECT_FALSE(tab.RowGotoButtons[3]->Visible) << "a row without a name";
  EXPECT_TRUE(tab.RowGotoButtons[1]->Visible);
  EXPECT_FALSE(tab.RowGotoButtons[2]->Visible);
  EXPECT_TRUE(tab.RowTeleportButtons[2]->Visible);
  EXPECT_FALSE(tab.RowTeleportButtons[1]->Visible);
}

// The tab and close buttons never take the keyboard's default: the first
// button of each tab's own does.
TEST_F(Tab, TheTabAndCloseButtonsAreNeverTheDefault) {
  TGPSForm gps{owner};
  EXPECT_EQ(gps.FocusChild(), gps.OrderButton);
  EXPECT_EQ(tab.FocusChild(), tab.PrevButton);
}

// A picture of the GPS tab that the database does not hold yet comes from
// the program's "Pic\" folder when the tab is made.
TEST_F(Tab, TheGpsTabLoadsItsMissingPicturesFromThePicFolder) {
  testkit::TempRoots roots;
  roots.Write("Pic\\paymoney.bmp", testkit::WriteBmp(testkit::SolidBmp(20, 10, {200, 0, 0})));
  roots.Write("Pic\\Icon_Goto_Gray.bmp", testkit::WriteBmp(testkit::SolidBmp(20, 10, {0, 200, 0})));
  media::TQo_CachePicDB db(roots.Files());
  media::TQo_CachePicDB* before = widgets::PictureDatabase();
  widgets::SetPictureDatabase(&db);
  {
    TGPSForm gps{owner};
    EXPECT_GE(gps.PayMoneyPic, 0);
    EXPECT_EQ(gps.PayMoneyPic, db.GetPicIndex("paymoney"));
    EXPECT_EQ(db.GetPicWidth(gps.PayMoneyPic), 20);
    EXPECT_LT(gps.GotoGrayPic, 0) << "only the three are looked for in the folder";
    EXPECT_LT(gps.Order2Pic, 0) << "a picture found nowhere draws nothing";
  }
  widgets::SetPictureDatabase(before);
}

}  // namespace
}  // namespace navigation
