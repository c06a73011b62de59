/*
 * Keeps a tree of rows under a hidden root and shows a page of it, starting at TopLine. FramePass
 * finds the line under the mouse and then settles TopLine with the scroll bar; Paint uses that
 * hover for the highlight and lets DrawRows walk the nodes. Click acts on the hover left by the
 * last frame. Tree lines, screen lines and child numbers count from 1, while the scroll bar's
 * positions count from 0, hence the conversions between them.
 */
#include "widgets/lists/tree_list.h"

#include <algorithm>
#include <exception>

#include "media/pictures/database/picture_database.h"
#include "media/raster/fills.h"
#include "platform/system/log.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"
#include "widgets/windows/panel.h"

namespace widgets {

// ---- nodes

TWy_TreeLine::TWy_TreeLine(TWy_TreeList* AOwner) : Owner(AOwner) { InitListRow(Row); }

TWy_TreeLine* TWy_TreeLine::Child(int32_t I) const {
  return I >= 1 && I <= ChildCount() ? Children[static_cast<size_t>(I)].get() : nullptr;
}

// Slot 0 of Children holds an unused placeholder, so that a child's number is also its index: the
// first real child lands in slot 1 and the call returns 1. A result of 0 means nothing was added.
int32_t TWy_TreeLine::AddChild(const TImgListRow& ARow, int32_t Index) {
  if (Children.empty()) Children.push_back(std::make_unique<TWy_TreeLine>(Owner));
  // Only appending is offered: the windows always append.
  if (Index != 0) return 0;
  auto node = std::make_unique<TWy_TreeLine>(Owner);
  node->Row = ARow;
  Children.push_back(std::move(node));
  return ChildCount();
}

// Children leave from the end only, so the numbers of the others never shift. Index 0 stands for
// the last child, which lets the clearing loops pass 0 until none are left.
bool TWy_TreeLine::DeleteChild(int32_t Index) {
  if (ChildCount() == 0 || (Index != 0 && Index != ChildCount())) return false;
  TWy_TreeLine& child = *Children.back();
  while (child.ChildCount() > 0) child.DeleteChild(0);
  Children.pop_back();
  return true;
}

void TWy_TreeLine::Toggle() {
  if (Expanded) {
    Collapse();
  } else {
    Expand();
  }
}

void TWy_TreeLine::UpdateFoldIcon() {
  TImgListPicCell& cell = Row.PicCells[1];
  if (ChildCount() == 0) {
    cell.Visible = 0;
    return;
  }
  cell.Visible = 1;
  cell.Picture = PictureOf(Expanded ? "Icon_Unfold_1" : "Icon_Fold_1");
  media::TQo_CachePicDB* db = PictureDatabase();
  cell.PicWidth = db ? db->GetPicWidth(cell.Picture) : 0;
  cell.PicHeight = db ? db->GetPicHeight(cell.Picture) : 0;
}

bool TWy_TreeLine::SetRowMetrics(int32_t ARowHeight, int32_t ARowGap) {
  RowHeight = ARowHeight;
  RowGap = ARowGap;
  return true;
}

TPoint TWy_TreeLine::OwnerScreenPos() const { return Owner ? Owner->GetScreenPos() : TPoint{0, 0}; }

uint8_t TWy_TreeLine::DrawRow(int32_t AX, int32_t AY, const TImgListRow& ARow) {
  try {
    // Must come before the drawing: DrawRows passes the node's own Row as ARow, so the fold
    // picture set here is the one drawn. An exception costs just this row, since DrawRows ignores
    // the result and goes on.
    UpdateFoldIcon();
    TRowStyle style;
    style.CellColours = true;
    style.BadgeColour = 0;
    style.BadgeWrap = 20;
    style.TreeMiddle = true;
    DrawImgListRow(ARow, AX, AY, style);
    return 0;
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("tree row: ") + e.what());
    return 255;
  }
}

// ---- the list

TWy_TreeList::TWy_TreeList(TQo_GrBasic* AParent) : TQo_Component(AParent) {
  Name = "TWy_TreeList";
  Root = std::make_unique<TWy_TreeLine>(this);
  Root->Name = "TreeRoof";
  // Hidden, the root takes no line of its own; expanded, it lets DrawRows go on to its children.
  Root->Shown = 0;
  Root->Expanded = 1;
  FoldPicture = PictureOf("Icon_Fold_1");
  UnfoldPicture = PictureOf("Icon_Unfold_1");
  SetHighlightPicture("Icon_BlueNet32x32_1");
}

void TWy_TreeList::SetBounds(int32_t AX, int32_t AY, int32_t AW, int32_t AH, int32_t ARowHeight, int32_t ARowGap) {
  X = AX;
  Y = AY;
  W = AW;
  H = AH;
  ListWidth = AW;
  RowHeight = ARowHeight;
  RowGap = ARowGap;
  const int32_t step = ARowHeight + ARowGap;
  int32_t rows = step > 0 ? AH / step : 0;
  // The last row needs no gap below it. With rows of 20, a gap of 4 and a height of 116, 116 / 24
  // gives 4 and leaves 20, so a fifth row fits.
  if (step > 0 && AH % step == ARowHeight) ++rows;
  VisibleRows = static_cast<uint8_t>(std::clamp(rows, 0, 255));
  Root->SetRowMetrics(ARowHeight, ARowGap);
}

void TWy_TreeList::SetScrollBar(TQo_ScrollButton* Bar) {
  ScrollBar = Bar;
  // Line numbers start at 1, so 0 matches no top line and the next FramePass pushes the list's
  // position into the new bar.
  barTopLine_ = 0;
  if (!Bar) return;
  Bar->SetRange(LineCount(), VisibleRows);
  Bar->SetPosition(TopLine);
}

void TWy_TreeList::SetHighlightPicture(const std::string& PictureName) {
  if (!PictureName.empty()) HighlightPicture = PictureOf(PictureName);
}

// Level says how deep the new node goes; the P values before the last one used are child numbers
// leading to its parent. Level 2 with P1 = 3 and P2 = 0 appends to the root's third child. A
// missing parent gives 0.
int32_t TWy_TreeList::AddNode(const TImgListRow& ARow, uint8_t Level, int32_t P1, int32_t P2, int32_t P3) {
  switch (Level) {
    case 1:
      return Root->AddChild(ARow, P1);
    case 2:
      if (TWy_TreeLine* parent = Root->Child(P1)) return parent->AddChild(ARow, P2);
      return 0;
    case 3:
      if (TWy_TreeLine* first = Root->Child(P1))
        if (TWy_TreeLine* parent = first->Child(P2)) return parent->AddChild(ARow, P3);
      return 0;
    default:
      return 0;
  }
}

bool TWy_TreeList::Clear() {
  TopLine = 1;
  InitListRow(Root->Row);
  while (Root->ChildCount() > 0) Root->DeleteChild(0);
  if (ScrollBar) ScrollBar->Reset();
  return true;
}

int32_t TWy_TreeList::LineCount() const {
  int32_t lines = 0;
  for (int32_t i = 1; i <= Root->ChildCount(); ++i) {
    const TWy_TreeLine& node = *Root->Child(i);
    lines += 1 + (node.Expanded ? node.ChildCount() : 0);
  }
  return lines;
}

TWy_TreeLine* TWy_TreeList::LineAt(int32_t N) {
  int32_t line = 0;
  for (int32_t i = 1; i <= Root->ChildCount(); ++i) {
    TWy_TreeLine& node = *Root->Child(i);
    if (!node.Shown) continue;
    if (++line == N) return &node;
    if (!node.Expanded || node.ChildCount() == 0) continue;
    if (N > line && N <= line + node.ChildCount()) {
      TWy_TreeLine* child = node.Child(N - line);
      child->Toggle();
      return child;
    }
    line += node.ChildCount();
  }
  return nullptr;
}

TWy_TreeLine* TWy_TreeList::HoverNode() { return HoverLine != 0 && HoverRow != 0 ? LineAt(HoverRow) : nullptr; }

void TWy_TreeList::SetRootPos() {
  const TPoint s = GetScreenPos();
  Root->Indent = s.X;
  Root->RootY = s.Y;
}

void TWy_TreeList::Click() {
  TQo_Component::Click();
  if (HoverLine < 1 || HoverRow < 1) return;
  TWy_TreeLine* node = HoverNode();
  if (!node) return;
  if (node->Row.TextCells[3].Text.empty()) {
    node->Toggle();
  } else if (node->OnClick) {
    node->OnClick(*node);
  }
}

// ---- scrolling

void TWy_TreeList::PageUp() { TopLine = TopLine > VisibleRows ? TopLine - VisibleRows + 1 : 1; }

void TWy_TreeList::PageDown() {
  TopLine += VisibleRows;
  const int32_t lines = LineCount();
  if (lines < TopLine + VisibleRows - 1) TopLine = VisibleRows >= lines ? 1 : lines - VisibleRows + 1;
}

void TWy_TreeList::ScrollUp() {
  if (TopLine > 1) --TopLine;
  if (ScrollBar) ScrollBar->SetPosition(TopLine - 1);
}

void TWy_TreeList::ScrollDown() {
  if (TopLine + VisibleRows - 1 < LineCount()) ++TopLine;
  if (ScrollBar) ScrollBar->SetPosition(TopLine - 1);
}

void TWy_TreeList::ScrollToTop() { TopLine = 1; }

// The bar is not told here; FramePass sees that TopLine differs from barTopLine_ and moves it.
void TWy_TreeList::ScrollToEnd() {
  const int32_t lines = LineCount();
  TopLine = lines > VisibleRows ? lines - VisibleRows + 1 : 1;
}

// ---- the frame

void TWy_TreeList::UpdateHover(TQo_HInputDevice& Device) {
  // Cleared first, so each early return below leaves no hover.
  HoverRow = 0;
  HoverLine = 0;
  const int32_t step = RowHeight + RowGap;
  if (step <= 0 || !HitTest(Device.MouseX, Device.MouseY) || Device.FStopObject != this) return;
  const int32_t d = Device.MouseY - GetScreenPos().Y;
  const int32_t line = d <= 0 ? 0 : (d + step - 1) / step;
  if (line * step - d <= RowGap || H < line * step - RowGap) return;
  HoverLine = static_cast<uint8_t>(std::min(line, 255));
  HoverRow = HoverLine + TopLine - 1;
  if (LineCount() < HoverRow) HoverLine = 0;
}

void TWy_TreeList::FramePass(TQo_HInputDevice& Device) {
  TQo_Component::FramePass(Device);
  if (!Visible) return;
  UpdateHover(Device);
  if (!ScrollBar) return;
  const int32_t lines = LineCount();
  if (ScrollBar->Total != lines) ScrollBar->SetRange(lines, VisibleRows);
  // Folding can leave TopLine too far down: with 12 lines left, 10 rows and TopLine 15, it becomes
  // 3.
  if (ScrollBar->Total < TopLine + VisibleRows - 1) TopLine = std::max(ScrollBar->Total - VisibleRows + 1, 1);
  // The bar decides the top line, unless the list moved it itself since the
  // last frame: a bar set from the top line every frame could not be dragged.
  if (TopLine != barTopLine_) ScrollBar->SetPosition(TopLine - 1);
  // Read back even right after SetPosition, so the list adopts whatever position the bar ended on.
  TopLine = ScrollBar->Position + 1;
  barTopLine_ = TopLine;
}

// ---- drawing

void TWy_TreeList::Paint() {
  TQo_Component::Paint();
  SetRootPos();
  // The highlight goes down before DrawRows so that the row's text and pictures lie over it.
  if (HoverHighlight && HoverLine != 0) {
    const TPoint s = GetScreenPos();
    const int32_t top = s.Y + (HoverLine - 1) * (RowHeight + RowGap);
    if (HighlightPicture != -1) {
      media::TQo_CachePicDB* db = PictureDatabase();
      if (db)
        DrawTiled(HighlightPicture, 0, 0, db->GetPicWidth(HighlightPicture), db->GetPicHeight(HighlightPicture), s.X,
                  top, ListWidth, RowHeight);
    } else if (media::TQo_CachePicDB* db = PictureDatabase(); db && db->DXDraw.Pixels) {
      TRect r{s.X, top, s.X + ListWidth, top + RowHeight};
      media::FillRectHalf16(db->DXDraw.Width, db->DXDraw.Height, db->DXDraw.Pixels, r, HighlightColour);
    }
  }
  DrawRows();
}

void TWy_TreeList::DrawRows() {
  const TPoint s = GetScreenPos();
  const int32_t last = TopLine + VisibleRows - 1;
  int32_t line = 0, y = s.Y;
  // False once the page is full.
  const auto take = [&](TWy_TreeLine& node, int32_t x) {
    if (++line > last) return false;
    if (line >= TopLine) {
      node.DrawRow(x, y, node.Row);
      y += RowHeight + RowGap;
    }
    return true;
  };
  if (Root->Shown && !take(*Root, s.X)) return;
  if (!Root->Expanded) return;
  for (int32_t i = 1; i <= Root->ChildCount(); ++i) {
    TWy_TreeLine& first = *Root->Child(i);
    if (!first.Shown) continue;
    const int32_t x1 = s.X + first.Indent;
    if (!take(first, x1)) return;
    if (!first.Expanded) continue;
    for (int32_t j = 1; j <= first.ChildCount(); ++j) {
      TWy_TreeLine& second = *first.Child(j);
      if (!second.Shown) continue;
      const int32_t x2 = x1 + second.Indent;
      if (!take(second, x2)) return;
      if (!second.Expanded) continue;
      for (int32_t k = 1; k <= second.ChildCount(); ++k) {
        TWy_TreeLine& third = *second.Child(k);
        if (third.Shown && !take(third, x2 + third.Indent)) return;
      }
    }
  }
}

}  // namespace widgets
