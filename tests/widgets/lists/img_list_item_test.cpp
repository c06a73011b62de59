/*
 * Checks a list whose rows carry picture and text cells, and a small panel that shows an element's
 * icon. The list keeps a row record and a selection flag beside each item, and the first tests
 * make sure these stay aligned through additions, insertions and deletions. The later ones set up
 * a row with SetRow, run a frame and read single pixels or recorded text calls, or compare the
 * whole screen with a stored image. Solid pictures in distinct colours tell from one pixel which
 * picture was drawn there.
 */
#include "widgets/lists/img_list_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/golden_image.h"
#include "testkit/widget_harness.h"
#include "widgets/drawing/element_icon.h"
#include "widgets/windows/form.h"

namespace widgets {
namespace {

using testkit::Rgb565;

// Differs from the picture colours below, so a pixel with this value shows that none of those
// pictures covers it.
constexpr uint16_t kBackground = Rgb565(2, 4, 2);
constexpr uint16_t kIcon = Rgb565(31, 0, 0), kWide = Rgb565(0, 0, 31), kCheck = Rgb565(31, 63, 0);

class ImgListItemTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    h.Background = kBackground;
    icon = h.AddSolid("Icon", 16, 16, kIcon);
    wide = h.AddSolid("Wide", 40, 10, kWide);
    check = h.AddSolid("Check", 6, 6, kCheck);
    window = new TQo_FixedForm();
    window->SetPicture("", 0, 0, 200, 150, 0, 0, 0, 0, 0);
    window->Draggable = 0;
    h.UI.Register(window);
    window->Show();
  }
  // At (10, 10), 180 wide, rows of 30 (20 + a gap of 10): four rows.
  TWy_ImgListItem* AddList(int32_t Items) {
    auto* l = new TWy_ImgListItem(window);
    // Height and gap are set before SetBounds so that the visible rows are worked out with the
    // step of 30: 120 / 30 = 4.
    l->RowHeight = 20;
    l->RowGap = 10;
    // Hover effects are off, so the mouse position cannot change the pixels the tests read.
    l->HoverHighlight = 0;
    l->FrameOnHover = 0;
    l->SetBounds(10, 10, 180, 120);
    for (int32_t i = 0; i < Items; ++i) l->AddRow("r" + std::to_string(i), "", "");
    return l;
  }
  // Starts from the defaults of InitListRow and fills picture cell 1 only: an area of 30 x 20
  // placed 4 right of and 2 below the row's origin. The other cells keep their defaults.
  static TImgListRow IconRow(int32_t Picture, int32_t W, int32_t H) {
    TImgListRow row;
    InitListRow(row);
    TImgListPicCell& c = row.PicCells[1];
    c.Picture = Picture;
    c.PicWidth = W;
    c.PicHeight = H;
    c.AreaWidth = 30;
    c.AreaHeight = 20;
    c.OffsetX = 4;
    c.OffsetY = 2;
    return row;
  }

  TQo_FixedForm* window = nullptr;
  int32_t icon = -1, wide = -1, check = -1;
};

TEST_F(ImgListItemTest, RowsAndFlagsFollowTheItems) {
  TWy_ImgListItem* l = AddList(2);
  l->AddRow("", "", "");
  EXPECT_EQ(l->Count(), 2);
  ASSERT_TRUE(l->SetRow(IconRow(icon, 16, 16), 0));
  l->Selected[0] = 1;
  // Inserting at 0 moves the old row 0 to index 1 together with its picture and its set flag; the
  // new row starts with no picture, shown and unselected.
  l->InsertLine("new", 0);
  ASSERT_EQ(l->Rows.size(), 3u);
  EXPECT_EQ(l->Rows[0].PicCells[1].Picture, -1);
  EXPECT_EQ(l->Rows[0].Shown, 1);
  EXPECT_EQ(l->Rows[1].PicCells[1].Picture, icon);
  EXPECT_EQ(l->Selected, (std::vector<uint8_t>{0, 1, 0}));
  l->AddLine("plain");  // the inherited addition keeps the rows aligned too
  // Removes the row that holds the picture and the only set flag: 3 + 1 - 1 leaves three rows with
  // all flags at 0.
  l->DeleteLine(1);
  EXPECT_EQ(l->Rows.size(), 3u);
  EXPECT_EQ(l->Selected, (std::vector<uint8_t>{0, 0, 0}));
  l->Clear();
  EXPECT_TRUE(l->Rows.empty());
  EXPECT_TRUE(l->Selected.empty());
}

TEST_F(ImgListItemTest, SetRowRefusesIndexesOutsideTheItems) {
  TWy_ImgListItem* l = AddList(3);
  // -1 and 3 lie just outside the three items. 257 cut to a byte would be 1, a valid row, so it
  // catches an index that is narrowed before the check.
  for (int32_t index : {-1, 3, 256 + 1}) {
    SCOPED_TRACE(index);
    EXPECT_FALSE(l->SetRow(IconRow(icon, 16, 16), index));
  }
  for (const TImgListRow& row : l->Rows) EXPECT_EQ(row.PicCells[1].Picture, -1);
  // A mode above 2 is refused and the old one stays.
  l->SetMode(3);
  EXPECT_EQ(l->Mode, 0);
}

TEST_F(ImgListItemTest, OnlyModeOneTogglesTheSelectionOnRelease) {
  for (uint8_t mode : {0, 1, 2}) {
    SCOPED_TRACE(static_cast<int>(mode));
    TWy_ImgListItem* l = AddList(3);
    l->SetMode(mode);
    std::vector<uint8_t> after;
    // Two clicks tell a toggle from a plain set: mode 1 must give 1 and then 0.
    for (int i = 0; i < 2; ++i) {
      h.ClickAt(50, 10 + 30 + 5);  // row 1
      after.push_back(l->Selected[1]);
    }
    EXPECT_EQ(after, mode == 1 ? (std::vector<uint8_t>{1, 0}) : (std::vector<uint8_t>{0, 0}));
    // Each list has the same bounds, so the old one has to go before the next is built or it could
    // share the clicks.
    delete l;
  }
}

TEST_F(ImgListItemTest, CellsAlignInTheirAreas) {
  TWy_ImgListItem* l = AddList(1);
  TImgListRow row = IconRow(wide, 40, 10);
  // Plain centring would give 14 + (30 - 40) / 2 = 9; the check at x 13 below makes sure the
  // picture does not start left of 14.
  row.PicCells[1].HAlign = 3;  // wider than its area: stays at the left edge
  row.PicCells[2] = row.PicCells[1];
  row.PicCells[2].HAlign = 2;  // right-aligned: moves left of the area
  row.PicCells[2].OffsetY = 14;
  TImgListTextCell& text = row.TextCells[1];
  text.Text = std::string(20, 'x');  // 160 pixels in a 100 x 40 area: two lines
  text.Width = 100;
  text.Height = 40;
  text.OffsetX = 50;
  text.VAlign = 3;
  row.Marked = 1;
  l->CheckPicture = check;
  ASSERT_TRUE(l->SetRow(row, 0));
  h.Texts.clear();
  h.Frame();
  // Row origin: (10, 10 - 2).
  EXPECT_EQ(h.Main.At(14, 10), kWide);
  EXPECT_EQ(h.Main.At(13, 10), kBackground);
  EXPECT_EQ(h.Main.At(4, 22), kWide);    // 14 + 30 - 40 = 4
  EXPECT_EQ(h.Main.At(19, 14), kCheck);  // the check mark on a marked row's picture
  // Guards the position checks in the loop, which would otherwise pass unnoticed if the text were
  // never written.
  bool found = false;
  for (const media::TTextOutCall& t : h.Texts) {
    if (t.Text != text.Text) continue;
    found = true;
    EXPECT_EQ(t.X, 60);
    // Two lines of 15 make 30, so centring in the height of 40 moves the text down by 5 from the
    // row's top at 8.
    EXPECT_EQ(t.Y, 8 + 5);  // (40 - 30) / 2
  }
  EXPECT_TRUE(found);
}

TEST_F(ImgListItemTest, SelectedRowsOutsideTheWindowAreNotHighlightedAndRowsPast255Draw) {
  TWy_ImgListItem* l = AddList(300);
  l->SetMode(2);
  l->Selected[4] = 1;  // just below the four visible rows
  h.Frame();
  // Row 4 would start at 10 + 120 - 2 = 128, which is still on the screen, so a highlight drawn
  // there would be seen.
  EXPECT_EQ(h.Main.At(100, 10 + 4 * 30 - 2), kBackground);
  l->SetTopIndex(280);
  // Item 281 is row 1 when 280 is on top. Kept in a byte the index would become 25 and the picture
  // would be missing from that row.
  ASSERT_TRUE(l->SetRow(IconRow(icon, 16, 16), 281));
  h.Frame();
  EXPECT_EQ(h.Main.At(14, 10 + 30 - 2 + 2), kIcon);
}

TEST_F(ImgListItemTest, APictureItemRowMatchesItsGoldenImage) {
  TWy_ImgListItem* l = AddList(2);
  l->Outlined = 0;
  TImgListRow row = IconRow(icon, 16, 16);
  row.PicCells[1].HAlign = 3;
  row.PicCells[1].VAlign = 3;
  row.PicCells[1].Count = 7;
  row.PicCells[1].ShowCount = 1;
  row.PicCells[2] = IconRow(wide, 40, 10).PicCells[1];
  row.PicCells[2].OffsetX = 120;
  // The left half of the 40 x 10 picture is drawn at twice its size, 20 x 10 onto 40 x 20.
  row.PicCells[2].SourceRect = {0, 0, 20, 10};
  row.PicCells[2].DestRect = {0, 0, 40, 20};
  row.Marked = 1;
  l->CheckPicture = check;
  l->SetMode(2);
  // Both rows get the same content, so the image holds it once without and once with the
  // selection.
  l->Selected[1] = 1;
  ASSERT_TRUE(l->SetRow(row, 0));
  ASSERT_TRUE(l->SetRow(row, 1));
  h.Frame();
  EXPECT_EQ(testkit::CompareWithGolden("picture_item_row", h.Main.Target().Pixels, h.Main.Width(), h.Main.Height()),
            "");
}

class ElementIconTest : public testkit::WidgetFixture {};

TEST_F(ElementIconTest, KeepsItsPlaceAndNamesTheElement) {
  const int32_t fire = h.AddSolid("Icon_Element_3_1", 16, 16, kIcon);
  struct Case {
    uint8_t Element;
    std::string Hint, Expected;
    int32_t Picture;
  };
  for (const Case& c : std::vector<Case>{{3, "", "\xA4\xF5", fire},  // 火
                                         {12, "", "", -1},
                                         {3, "hot", "hot", fire}}) {
    SCOPED_TRACE(static_cast<int>(c.Element));
    TWy_ElementIconPanel panel;
    panel.SetPicture("", 10, 20, 16, 16, 0, 0, 0, 0, 0);
    // The four -1 leave the position and size as SetPicture set them.
    panel.SetElement(c.Element, -1, -1, -1, -1, c.Hint, 0, 0);
    EXPECT_EQ(panel.X, 10);
    EXPECT_EQ(panel.Y, 20);
    EXPECT_EQ(panel.W, 16);
    EXPECT_EQ(panel.H, 16);
    EXPECT_EQ(panel.PicIndex, c.Picture);
    EXPECT_EQ(panel.Hint, c.Expected);
    EXPECT_EQ(panel.CursorKind, 0);
  }
}

}  // namespace
}  // namespace widgets
