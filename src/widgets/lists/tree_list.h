#pragma once
// A list of rows arranged as a tree: group rows that fold and unfold with a
// click and carry a fold icon, and item rows under them that fire their own
// click event. Every row is a row record of the picture item list. Lines are
// numbered from 1 over the first level and the children of expanded
// first-level nodes; drawing covers three levels.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/component.h"
#include "widgets/lists/img_list_item.h"

namespace widgets {

class TQo_ScrollButton;
class TWy_TreeList;
class TWy_TreeLine;

using TTreeNodeEvent = std::function<void(TWy_TreeLine& Node)>;

class TWy_TreeLine {
 public:
  explicit TWy_TreeLine(TWy_TreeList* AOwner);
  virtual ~TWy_TreeLine() = default;
  TWy_TreeLine(const TWy_TreeLine&) = delete;
  TWy_TreeLine& operator=(const TWy_TreeLine&) = delete;

  // Index 0 appends; the new child's index, 0 when Index lies past the end.
  virtual int32_t AddChild(const TImgListRow& ARow, int32_t Index);
  // Index 0 is the last child; false when there is none there.
  virtual bool DeleteChild(int32_t Index);
  virtual void Idle() {}
  // 0 when drawn, 255 when a fault stopped it.
  virtual uint8_t DrawRow(int32_t AX, int32_t AY, const TImgListRow& ARow);

  int32_t ChildCount() const { return Children.empty() ? 0 : static_cast<int32_t>(Children.size()) - 1; }
  // Child I (from 1); nullptr outside.
  TWy_TreeLine* Child(int32_t I) const;
  void Expand() { Expanded = 1; }
  void Collapse() { Expanded = 0; }
  void Toggle();
  void UpdateFoldIcon();
  bool SetRowMetrics(int32_t ARowHeight, int32_t ARowGap);
  TPoint OwnerScreenPos() const;

  // ---- fields, in declaration order
  TTreeNodeEvent OnClick;
  TWy_TreeList* Owner = nullptr;
  std::string Name;
  uint8_t Shown = 1;
  int32_t Indent = 0;
  int32_t RootY = 0;
  int32_t RowHeight = 0, RowGap = 0;
  TImgListRow Row;
  uint8_t Expanded = 0;
  // Slot 0 holds a placeholder that is never shown or counted.
  std::vector<std::unique_ptr<TWy_TreeLine>> Children;
  int32_t Data = 0;
};

class TWy_TreeList : public TQo_Component {
 public:
  explicit TWy_TreeList(TQo_GrBasic* AParent = nullptr);

  void Paint() override;
  void FramePass(TQo_HInputDevice& Device) override;
  void Click() override;
  THoverInfo HoverInfo() const override { return THoverInfo::TreeList; }

  virtual void PageUp();
  virtual void PageDown();
  virtual void ScrollUp();
  virtual void ScrollDown();
  virtual void ScrollToTop();
  virtual void ScrollToEnd();

  void SetBounds(int32_t AX, int32_t AY, int32_t AW, int32_t AH, int32_t ARowHeight, int32_t ARowGap);
  void SetScrollBar(TQo_ScrollButton* Bar);
  void SetHighlightPicture(const std::string& PictureName);
  // Level 1..3 under the nodes P1 (and P2); the new node's index, 0 when
  // nothing was added.
  int32_t AddNode(const TImgListRow& ARow, uint8_t Level, int32_t P1, int32_t P2, int32_t P3);
  bool Clear();
  int32_t LineCount() const;
  // The node on line N. A child found there has its Expanded flag toggled on
  // the way, so asking twice leaves it as it was; only a third level, which
  // no window adds, shows the flag.
  TWy_TreeLine* LineAt(int32_t N);
  TWy_TreeLine* HoverNode();
  void SetRootPos();

  // ---- fields, in declaration order
  int32_t TopLine = 1;
  uint8_t VisibleRows = 0;
  int32_t HoverRow = 0;
  uint8_t HoverLine = 0;
  int32_t RowHeight = 0;
  int32_t ListWidth = 0;
  int32_t RowGap = 0;
  TQo_ScrollButton* ScrollBar = nullptr;
  int32_t HighlightPicture = -1;
  std::unique_ptr<TWy_TreeLine> Root;
  TColor AltColour = 0xF0CAA6, HighlightColour = 0xF0CAA6;
  uint8_t HoverHighlight = 1;
  int32_t FoldPicture = -1, UnfoldPicture = -1;

 private:
  void DrawRows();
  void UpdateHover(TQo_HInputDevice& Device);

  // The top line the bar was last set to or taken from; 0: not yet.
  int32_t barTopLine_ = 0;
};

}  // namespace widgets
