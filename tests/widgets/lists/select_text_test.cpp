#include "widgets/lists/select_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fault.h"
#include "media/raster/fills.h"
#include "platform/devices/input.h"
#include "seams/items.h"
#include "testkit/widget_harness.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/windows/form.h"

namespace widgets {
namespace {

using testkit::Rgb565;

constexpr uint16_t kSelectTextBackground = 0x0841;
constexpr uint16_t kPicture = Rgb565(31, 0, 31);
// 0xF0CAA6 as RGB565: red A6, green CA, blue F0.
constexpr uint16_t kHighlight = Rgb565(0xA6 >> 3, 0xCA >> 2, 0xF0 >> 3);

// Where the list sits: (20, 20) of a window at the screen's corner, 100 wide;
// rows of 20 with gaps of 4, 116 high: five rows.
constexpr int32_t kX = 20, kY = 20, kW = 100, kH = 116;

class SelectTextTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    h.Background = kSelectTextBackground;
    h.AddSolid("Dot", 8, 8, kPicture);
    window = new TQo_FixedForm();
    window->SetPicture("", 0, 0, 200, 150, 0, 0, 0, 0, 0);
    window->Draggable = 0;
    h.UI.Register(window);
    window->Show();
  }

  TQo_SelectText* AddList(int32_t Items = 3, int32_t Gap = 4) {
    auto* l = new TQo_SelectText(window);
    l->RowGap = Gap;
    l->SetBounds(kX, kY, kW, kH);
    for (int32_t i = 0; i < Items; ++i) l->AddLine("item" + std::to_string(i));
    return l;
  }

  // The mouse DY pixels below the list's top, one frame later.
  void HoverAt(int32_t DY) {
    h.Move(kX + 10, kY + DY);
    h.Frame();
  }

  TQo_FixedForm* window = nullptr;
};

TEST_F(SelectTextTest, VisibleRowsCountAPartialRowOnlyWhenItFits) {
  struct Case {
    int32_t Height, Gap;
    bool ByHeight;
    int32_t Rows;
  };
  const std::vector<Case> cases = {
      {100, 4, false, 4},                                          // 100 div 24, remainder 4 < 20
      {116, 4, false, 5},                                          // remainder 20 adds one
      {100, 0, false, 5},   {99, 0, false, 4}, {100, 4, true, 5},  // SetHeight ignores the gap
      {100, -20, false, 0},                                        // no row step at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Height << " gap " << c.Gap);
    TQo_SelectText l;
    l.RowGap = c.Gap;
    if (c.ByHeight) {
      l.SetHeight(c.Height);
    } else {
      l.SetBounds(0, 0, 50, c.Height);
    }
    EXPECT_EQ(l.VisibleRows, c.Rows);
  }
}

TEST_F(SelectTextTest, HoverRowFollowsTheMouseAndSkipsGaps) {
  struct Case {
    int32_t DY;
    bool KeepHover;
    int32_t Row, Selected;
  };
  const std::vector<Case> cases = {
      {0, false, 0, 0},    {19, false, 0, 0}, {20, false, -1, -1},   // the gap under row 0
      {23, false, -1, -1}, {24, false, 1, 1}, {100, false, -1, -1},  // the fifth row holds no item
      {100, true, 2, 2},                                             // kept on the last item
  };
  TQo_SelectText* l = AddList();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dy " << c.DY << (c.KeepHover ? " keep" : ""));
    l->KeepHover = c.KeepHover ? 1 : 0;
    HoverAt(c.DY);
    EXPECT_EQ(l->HoverRow, c.Row);
    EXPECT_EQ(l->SelectedIndex(), c.Selected);
  }
  h.Move(150, 140);  // off the list: kept only with KeepHover
  h.Frame();
  EXPECT_EQ(l->HoverRow, 2);
  l->KeepHover = 0;
  h.Frame();
  EXPECT_EQ(l->HoverRow, -1);
}

// The frame, the chosen row, the hover row and the pictures over the
// background, as the layout puts them. Rectangles are inclusive.
void ExpectList(const testkit::Canvas16& c, int32_t HoverRow, int32_t ChosenRow, bool Frame) {
  std::vector<uint16_t> want(static_cast<size_t>(c.Width()) * c.Height(), kSelectTextBackground);
  auto fill = [&](int32_t l, int32_t t, int32_t r, int32_t b, uint16_t v) {
    for (int32_t y = std::max(t, 0); y <= std::min(b, c.Height() - 1); ++y)
      for (int32_t x = std::max(l, 0); x <= std::min(r, c.Width() - 1); ++x)
        want[static_cast<size_t>(y) * c.Width() + x] = v;
  };
  if (Frame) {
    const int32_t l = kX - 1, t = kY - 3, r = kX + kW + 2, b = kY + kH;
    fill(l, t, r, t + 1, kHighlight);
    fill(l, b - 1, r, b, kHighlight);
    fill(l, t, l + 1, b, kHighlight);
    fill(r - 1, t, r, b, kHighlight);
  }
  for (int32_t row : {ChosenRow, HoverRow})
    if (row >= 0) fill(kX, kY - 2 + 24 * row, kX + kW, kY - 2 + 24 * row + 20, kHighlight);
  fill(kX + 2, kY - 2, kX + 2 + 7, kY - 2 + 7, kPicture);  // item 1's picture, in the top row
  int bad = 0;
  for (int32_t y = 0; y < c.Height(); ++y)
    for (int32_t x = 0; x < c.Width(); ++x)
      if (c.At(x, y) != want[static_cast<size_t>(y) * c.Width() + x] && ++bad <= 5)
        ADD_FAILURE() << "(" << x << ", " << y << "): " << c.At(x, y);
  EXPECT_EQ(bad, 0);
}

TEST_F(SelectTextTest, RowsAreDrawnWithHoverChosenFrameAndPictures) {
  auto* l = new TQo_SelectText(window);
  l->RowGap = 4;
  l->SetBounds(kX, kY, kW, kH);
  l->AddLine("zero");
  l->AddLine("one", "Dot", "7");
  l->AddColoredLine("two", 0x1234);
  l->AddLine("three", "NoSuchPicture");
  l->Color2 = 0x55;
  l->Chosen = 2;
  l->ShowChosen = 1;
  l->SetTopIndex(1);  // rows show items 1, 2, 3
  HoverAt(10);        // row 0
  h.Texts.clear();
  h.Frame();
  ExpectList(h.Main, 0, 1, true);
  ASSERT_EQ(h.Texts.size(), 3u);
  const int32_t ys[] = {kY, kY + 24, kY + 48};
  const char* texts[] = {"one", "two", "three"};
  const TColor colours[] = {0xFFFFFF, 0x1234, 0xFFFFFF};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(h.Texts[i].Text, texts[i]);
    EXPECT_EQ(h.Texts[i].X, kX + 2);
    EXPECT_EQ(h.Texts[i].Y, ys[i]);
    EXPECT_EQ(h.Texts[i].Effect, 2);
    EXPECT_EQ(h.Texts[i].TextColor, colours[i]);
    EXPECT_EQ(h.Texts[i].EffectColor, 0x55u);
    EXPECT_EQ(h.Texts[i].WrapWidth, kW);
    EXPECT_EQ(h.Texts[i].LineHeight, 20);
  }
  EXPECT_EQ(l->Pictures, (std::vector<int32_t>{-1, h.Pictures().GetPicIndex("Dot"), -1, -1}));

  // Off the list: no frame and no hover unless asked for.
  h.Move(150, 140);
  h.Frame();
  ExpectList(h.Main, -1, 1, false);
  l->FrameAlways = 1;
  l->Chosen = 0;  // above the visible rows: not drawn
  h.Frame();
  ExpectList(h.Main, -1, -1, true);
}

TEST_F(SelectTextTest, HalfFillsAndTheMarkPicture) {
  h.AddPicture(
      "Mark",
      {3, 2, {Rgb565(1, 1, 1), Rgb565(2, 2, 2), Rgb565(3, 3, 3), Rgb565(4, 4, 4), Rgb565(5, 5, 5), Rgb565(6, 6, 6)}});
  TQo_SelectText* l = AddList();
  l->FrameOnHover = 0;
  l->HalfHover = 1;
  HoverAt(30);  // row 1: rows 42 .. 62 of the screen
  h.Frame();    // painted with the hover the last pass found
  uint16_t half = kSelectTextBackground;
  TRect one{0, 0, 0, 0};
  media::FillRectHalf16(1, 1, &half, one, 0xF0CAA6);
  EXPECT_EQ(h.Main.At(kX, 42), half);
  EXPECT_EQ(h.Main.At(kX + kW, 62), half);
  EXPECT_EQ(h.Main.At(kX + kW + 1, 62), kSelectTextBackground);

  l->SetMarkPicture("Mark");
  l->SetMarkPicture("");  // keeps it
  h.Frame();
  // Tiled from the row's corner, cut at its inclusive right and bottom edges.
  EXPECT_EQ(h.Main.At(kX, 42), Rgb565(1, 1, 1));
  EXPECT_EQ(h.Main.At(kX + 4, 43), Rgb565(5, 5, 5));
  EXPECT_EQ(h.Main.At(kX + kW, 62), Rgb565(2, 2, 2));  // 101 columns, 21 rows
  EXPECT_EQ(h.Main.At(kX + kW + 1, 62), kSelectTextBackground);
  EXPECT_EQ(h.Main.At(kX, 63), kSelectTextBackground);
}

TEST_F(SelectTextTest, AnEmptyItemKeepsItsRowButIsNeitherDrawnNorHighlighted) {
  TQo_SelectText* l = AddList(0);
  l->AddLine("a");
  l->InsertLine("", 1);
  l->AddLine("c");
  l->FrameOnHover = 0;
  HoverAt(30);
  EXPECT_EQ(l->SelectedIndex(), 1);
  h.Texts.clear();
  h.Frame();
  EXPECT_EQ(h.Main.At(kX + 50, 50), kSelectTextBackground);
  ASSERT_EQ(h.Texts.size(), 2u);
  EXPECT_EQ(h.Texts[1].Y, kY + 48);
}

TEST_F(SelectTextTest, ItemListsStayAligned) {
  TQo_SelectText* l = AddList(0);
  l->Color = 0x00ABCDEF;
  l->AddLine("");  // nothing for an empty text
  l->AddLine("a", "", "1");
  l->AddColoredLine("b", 0xFFFF, "Dot", "2");  // widened without sign
  l->InsertLine("c", 1, "Dot", "3");
  EXPECT_EQ(l->Items, (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(l->Colours, (std::vector<TColor>{0x00ABCDEF, 0x00ABCDEF, 65535}));
  const int32_t dot = h.Pictures().GetPicIndex("Dot");
  EXPECT_EQ(l->Pictures, (std::vector<int32_t>{-1, dot, dot}));
  EXPECT_EQ(l->ItemData, (std::vector<std::string>{"1", "3", "2"}));
  EXPECT_THROW(l->InsertLine("x", 4), RangeFault);
  l->DeleteLine(3);
  l->DeleteLine(-1);
  l->DeleteLine(0);
  EXPECT_EQ(l->Items, (std::vector<std::string>{"c", "b"}));
  EXPECT_EQ(l->ItemData, (std::vector<std::string>{"3", "2"}));
  EXPECT_EQ(l->IndexOf("b"), 1);
  EXPECT_EQ(l->IndexOf("B"), -1);
  EXPECT_EQ(l->GetText(), "c\r\nb\r\n");
  std::string item;
  l->GetItem(1, item);
  EXPECT_EQ(item, "b");
  EXPECT_THROW(l->GetItem(2, item), RangeFault);
  l->SetColorAll(0x00FF);
  EXPECT_EQ(l->Color, 0xFFu);
  EXPECT_EQ(l->Colours, (std::vector<TColor>{0xFF, 0xFF}));

  // SetText replaces pictures and data with the items.
  l->SetText("one\r\ntwo\nthree\rfour\r\n");
  EXPECT_EQ(l->Items, (std::vector<std::string>{"one", "two", "three", "four"}));
  EXPECT_EQ(l->Colours, std::vector<TColor>(4, 0xFF));
  EXPECT_EQ(l->Pictures, std::vector<int32_t>(4, -1));
  EXPECT_EQ(l->ItemData, std::vector<std::string>(4, ""));
  l->SetText("");
  EXPECT_EQ(l->Count(), 0);

  l->AddLine("x");
  l->Chosen = 0;
  l->TopIndex = 0;
  l->Clear();
  EXPECT_EQ(l->Count(), 0);
  EXPECT_EQ(l->Chosen, -1);
  EXPECT_TRUE(l->Pictures.empty() && l->ItemData.empty() && l->Colours.empty());
}

TEST_F(SelectTextTest, FitBytesNeverCutsADoubleByteCharacter) {
  const std::string text = std::string("ab") + "\xA4\xA4" + "c";
  struct Case {
    int32_t N, Bytes;
  };
  for (const Case& c : std::vector<Case>{{0, 0}, {2, 2}, {3, 2}, {4, 4}, {5, 5}, {9, 5}, {-3, 0}}) {
    EXPECT_EQ(TQo_SelectText::FitBytes(text, c.N), c.Bytes) << c.N;
  }
}

TEST_F(SelectTextTest, ScrollingByRowsAndPages) {
  TQo_SelectText* l = AddList(8);  // five visible rows
  l->ScrollUp();
  EXPECT_EQ(l->TopIndex, 0);
  for (int i = 0; i < 5; ++i) l->ScrollDown();
  EXPECT_EQ(l->TopIndex, 3);  // items 3 .. 7: the last one is visible
  l->SetTopIndex(8);          // past the last item: unchanged
  EXPECT_EQ(l->TopIndex, 3);
  l->SetTopIndex(-4);
  EXPECT_EQ(l->TopIndex, 0);
  l->PageDown();
  EXPECT_EQ(l->TopIndex, 3);  // held so that the page ends with the last item
  l->PageUp();                // 3 - 5 counts as 0
  EXPECT_EQ(l->TopIndex, 0);
  l->ShowFrom(7);
  EXPECT_EQ(l->TopIndex, 3);
  l->ScrollToTop();
  l->ScrollToEnd();
  EXPECT_EQ(l->TopIndex, 3);

  // A modal panel elsewhere blocks the row scrolling.
  auto* modal = new TQo_FixedForm();
  h.UI.Register(modal);
  h.UI.SetModal(true, modal);
  l->ScrollUp();
  EXPECT_EQ(l->TopIndex, 3);
  h.UI.SetModal(false, modal);
  l->ScrollUp();
  EXPECT_EQ(l->TopIndex, 2);

  TQo_SelectText* few = AddList(2);
  few->TopIndex = 1;
  few->PageDown();  // fewer items than rows: back to the top
  EXPECT_EQ(few->TopIndex, 0);
}

TEST_F(SelectTextTest, PagesDoNothingOnAListWithAScrollBar) {
  TQo_SelectText* l = AddList(12);
  auto* bar = new TQo_ScrollButton(window);
  bar->SetPicture("", 130, 20, 10, 100, 1, 0, 0, 10, 40);
  l->SetScrollBar(bar);
  l->PageDown();
  EXPECT_EQ(l->TopIndex, 0);
  l->ScrollDown();
  EXPECT_EQ(l->TopIndex, 1);
  EXPECT_EQ(bar->Position, 1);
}

TEST_F(SelectTextTest, ALinkedScrollBarDrivesTheListOnTheNextFrame) {
  TQo_SelectText* l = AddList(10, 0);
  l->SetHeight(80);  // four rows
  auto* bar = new TQo_ScrollButton(window);
  bar->SetPicture("", 130, 20, 10, 100, 1, 0, 0, 10, 40);
  bar->ThumbPicture = -1;
  bar->SetCapSizes(7, 16);
  int scrolls = 0;
  l->OnScroll = [&] { ++scrolls; };
  l->SetScrollBar(bar);
  ASSERT_EQ(bar->Total, 10);
  ASSERT_EQ(bar->Page, 4);
  ASSERT_EQ(bar->FreeRail, 60);  // a thumb of 40

  h.Move(135, 30);
  h.Frame();
  h.Press(135, 30);
  h.Move(135, 60, platform::kLeftDown);
  EXPECT_EQ(bar->Position, 3);  // Trunc(30 / 60 x 6)
  EXPECT_EQ(l->TopIndex, 0);
  h.Frame();
  EXPECT_EQ(l->TopIndex, 3);
  h.Frame();
  EXPECT_EQ(scrolls, 1);
  h.Release(135, 60);

  // The list moving itself moves the bar without a scroll event.
  l->AddLine("one more");
  EXPECT_EQ(bar->Total, 11);
  l->ScrollDown();
  EXPECT_EQ(bar->Position, 4);
  h.Frame();
  EXPECT_EQ(scrolls, 1);
  l->SetHeight(60);
  EXPECT_EQ(bar->Page, 3);
  EXPECT_EQ(bar->Position, 4);
}

TEST_F(SelectTextTest, MouseEventsReportTheHoveredItem) {
  TQo_SelectText* l = AddList();
  std::vector<std::string> calls;
  auto note = [&](const char* what) {
    return [&calls, what](int32_t i) { calls.push_back(what + std::to_string(i)); };
  };
  l->OnSelect = note("select ");
  l->OnClickItem = note("click ");
  l->OnDblClickItem = note("dbl ");
  l->OnRightClickItem = note("right ");
  l->OnHoverItem = note("hover ");
  h.ClickAt(kX + 10, kY + 30);  // moves, presses and releases on item 1
  h.Device.Click();
  h.Device.DblClick();
  h.ClickAt(kX + 10, kY + 30, platform::MouseButton::Right);
  // The first move came before any frame had found the list under the mouse.
  EXPECT_EQ(calls, (std::vector<std::string>{"select 1", "click 1", "dbl 1", "hover 1", "right 1"}));
  EXPECT_EQ(l->Chosen, 1);

  h.Move(kX + 10, kY + 100);  // no item under the mouse: nothing
  h.Frame();
  calls.clear();
  h.Press(kX + 10, kY + 100);
  h.Release(kX + 10, kY + 100);
  h.Device.Click();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(l->Chosen, 1);

  h.ClickAt(kX + 10, kY + 30);  // again on the chosen row: kept without ToggleChosen
  EXPECT_EQ(l->Chosen, 1);
  l->ToggleChosen = 1;
  h.ClickAt(kX + 10, kY + 30);
  EXPECT_EQ(l->Chosen, -1);
  EXPECT_EQ(calls, (std::vector<std::string>{"select 1", "hover 1", "select 1"}));

  // Under a modal panel nothing reaches the handlers.
  calls.clear();
  auto* modal = new TQo_FixedForm();
  h.UI.Register(modal);
  h.UI.SetModal(true, modal);
  h.Move(kX + 10, kY + 30);
  h.Release(kX + 10, kY + 30);
  h.Device.Click();
  EXPECT_TRUE(calls.empty());
}

TEST_F(SelectTextTest, KeyboardMovesTheKeptHover) {
  TQo_SelectText* l = AddList(8);
  l->KeepHover = 1;
  std::vector<int32_t> selected;
  l->OnSelect = [&](int32_t i) { selected.push_back(i); };
  h.Device.SetFocus(l);
  uint16_t down = platform::VK_DOWN, up = platform::VK_UP, enter = platform::VK_RETURN;
  l->KeyDown(enter, 0);  // nothing hovered: no selection
  l->KeyDown(down, 0);   // from no row to the top row
  EXPECT_EQ(l->HoverRow, 0);
  for (int i = 0; i < 6; ++i) l->KeyDown(down, 0);
  EXPECT_EQ(l->HoverRow, 4);
  EXPECT_EQ(l->TopIndex, 2);
  l->KeyDown(enter, 0);
  for (int i = 0; i < 5; ++i) l->KeyDown(up, 0);
  EXPECT_EQ(l->HoverRow, 0);
  EXPECT_EQ(l->TopIndex, 1);
  l->KeyDown(enter, 0);
  EXPECT_EQ(selected, (std::vector<int32_t>{6, 1}));
  h.Frame();  // the mouse is elsewhere: the kept hover stays
  EXPECT_EQ(l->HoverRow, 0);
}

TEST_F(SelectTextTest, SelectIndexMovesTheHighlight) {
  struct Case {
    int32_t Top, Hover, N;
    int32_t WantTop, WantHover, WantSelected;
  };
  const std::vector<Case> cases = {
      {3, 2, 1, 1, 0, 1},                        // before the top: it becomes the top row
      {3, 2, 4, 3, 1, 4},                        // between the top and the hover row
      {0, 1, 6, 5, 1, 6},                        // beyond: the list scrolls, the hover row stays
      {0, -1, 0, 0, 0, 0},                       // no hovered row counts as the top row
      {0, -1, 6, 6, 0, 6}, {2, 1, 50, 8, 1, 9},  // clamped to the last item
      {2, 1, -1, 2, 1, 3},                       // -1 only records the index
      {2, 1, -7, 2, 1, 3},
  };
  TQo_SelectText* l = AddList(10);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "top " << c.Top << " hover " << c.Hover << " select " << c.N);
    l->TopIndex = c.Top;
    l->HoverRow = c.Hover;
    l->SelectIndex(c.N);
    EXPECT_EQ(l->LastIndex, c.N);
    EXPECT_EQ(l->TopIndex, c.WantTop);
    EXPECT_EQ(l->HoverRow, c.WantHover);
    EXPECT_EQ(l->SelectedIndex(), c.WantSelected);
  }
  TQo_SelectText* empty = AddList(0);
  empty->SelectIndex(3);
  EXPECT_EQ(empty->TopIndex, 0);
  EXPECT_EQ(empty->SelectedIndex(), -1);
}

TEST_F(SelectTextTest, PressingAPictureRowStartsADrag) {
  struct Drags : seams::Items {
    std::vector<std::string> Calls;
    void StartListDrag(TQo_GrBasic& list, int32_t picture, int32_t data, int32_t x, int32_t y) override {
      Calls.push_back(list.Name + " " + std::to_string(picture) + " " + std::to_string(data) + " " + std::to_string(x) +
                      "," + std::to_string(y));
    }
  } drags;
  base::ScopedService<seams::Items> scope(drags);
  TQo_SelectText* l = AddList(0);
  l->AddLine("plain", "", "1");
  l->AddLine("with", "Dot", "42");
  l->AddLine("odd", "Dot", "x1");
  for (int32_t dy : {10, 30, 50}) {
    h.Move(kX + 30, kY + dy);
    h.Frame();
    h.Press(kX + 30, kY + dy);
    h.Release(kX + 30, kY + dy);
  }
  EXPECT_TRUE(drags.Calls.empty());  // DragPictures is off
  l->DragPictures = 1;
  for (int32_t dy : {10, 30, 50}) {
    h.Move(kX + 30, kY + dy);
    h.Frame();
    h.Press(kX + 30, kY + dy);
    h.Release(kX + 30, kY + dy);
  }
  const int32_t dot = h.Pictures().GetPicIndex("Dot");
  EXPECT_EQ(drags.Calls, (std::vector<std::string>{"TQo_SelectText " + std::to_string(dot) + " 42 38,38"}));
  EXPECT_EQ(l->DragIndex, 1);
}

TEST_F(SelectTextTest, LargeStyleRows) {
  TQo_SelectText* l = AddList(2, 0);
  l->LargeStyle = 1;
  l->SetHeight(kH);
  EXPECT_EQ(l->RowHeight, 24);
  EXPECT_EQ(l->VisibleRows, 4);
  HoverAt(30);  // row 1
  h.Texts.clear();
  h.Frame();
  ASSERT_EQ(h.Texts.size(), 2u);
  EXPECT_EQ(h.Texts[1].Size, 24);
  EXPECT_EQ(h.Texts[1].Effect, 1);
  EXPECT_EQ(h.Texts[1].Y, kY + 24);
  // The hover row starts one pixel lower; the frame is two pixels wider.
  EXPECT_EQ(h.Main.At(kX + 50, kY - 1 + 24), kHighlight);
  EXPECT_EQ(h.Main.At(kX + 50, kY - 2 + 24), kSelectTextBackground);
  EXPECT_EQ(h.Main.At(kX - 3, kY - 5), kHighlight);
  EXPECT_EQ(h.Main.At(kX + kW + 4, kY + kH + 2), kHighlight);
  EXPECT_EQ(h.Main.At(kX - 1, kY + 50), kSelectTextBackground);
}

}  // namespace
}  // namespace widgets
