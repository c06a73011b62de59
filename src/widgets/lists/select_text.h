#pragma once
// The list box: a column of one-line rows, each with its own colour, an
// optional picture at its left and a data string, scrolled by a top index and
// optionally linked to a scroll bar. The row under the mouse is highlighted
// and is what the item events report; a chosen row can stay marked.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/component.h"

namespace widgets {

class TQo_ScrollButton;

using TIndexEvent = std::function<void(int32_t Index)>;

class TQo_SelectText : public TQo_Component {
 public:
  explicit TQo_SelectText(TQo_GrBasic* AParent = nullptr);

  // ---- new virtual operations, in slot order
  virtual void SetBounds(int32_t AX, int32_t AY, int32_t AW, int32_t AH);
  virtual void AddLine(const std::string& Text, const std::string& PictureName = "", const std::string& Data = "");
  virtual void AddColoredLine(const std::string& Text, uint16_t Colour, const std::string& PictureName = "",
                              const std::string& Data = "");
  virtual void DeleteLine(int32_t Index);
  // RangeFault for an Index outside 0..Count.
  virtual void InsertLine(const std::string& Text, int32_t Index, const std::string& PictureName = "",
                          const std::string& Data = "");
  virtual void Clear();
  virtual void ScrollUp();
  virtual void ScrollDown();
  virtual void PageUp();
  virtual void PageDown();

  void Paint() override;
  void FramePass(TQo_HInputDevice& Device) override;
  void Click() override;
  void DblClick() override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void RightMouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseMove(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseWheelDown(uint8_t Shift, TPoint MousePos, bool& Handled) override;
  void MouseWheelUp(uint8_t Shift, TPoint MousePos, bool& Handled) override;
  void KeyDown(uint16_t& Key, uint8_t Shift) override;

  void SetHeight(int32_t AH);
  void SetRowHeight(int32_t N);
  // nullptr unlinks.
  void SetScrollBar(TQo_ScrollButton* Bar);
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  // RangeFault for an Index outside the items.
  void GetItem(int32_t Index, std::string& Text) const;
  // Every item followed by a line break.
  std::string GetText() const;
  int32_t IndexOf(const std::string& Text) const;
  // One item per line of Lines (CR, LF or CR LF), all in Color, without
  // pictures or data.
  void SetText(std::string_view Lines);
  void SetColorAll(uint16_t Colour);
  int32_t SelectedIndex() const;
  void SetTopIndex(int32_t N);
  void ScrollToTop();
  void ScrollToEnd();
  void ShowFrom(int32_t N);
  // Moves the highlight by program (lists that keep their hover).
  void SelectIndex(int32_t N);
  // An empty name keeps the old picture.
  void SetMarkPicture(const std::string& Name);
  // The largest byte count up to N that does not cut a double-byte character.
  static int32_t FitBytes(std::string_view Text, int32_t N);
  // Screen rectangle of visible row R as the highlight fills it.
  TRect RowRect(int32_t R, bool Large) const;

  // ---- fields, in declaration order
  int32_t LastIndex = -1;
  int32_t HoverRow = -1;
  int32_t TopIndex = 0;
  TIndexEvent OnSelect, OnRightClickItem, OnDblClickItem, OnClickItem, OnHoverItem;
  TNotifyEvent OnScroll;
  int32_t VisibleRows = 0;
  int32_t MinRowHeight = 20;
  int32_t RowHeight = 20;
  TQo_ScrollButton* ScrollBar = nullptr;
  int32_t DragIndex = -1;
  uint8_t DragPictures = 0;
  std::vector<std::string> Items;
  TColor AltColour = 0xF0CAA6;
  TColor HighlightColour = 0xF0CAA6;
  std::vector<TColor> Colours;
  uint8_t Outlined = 1;
  uint8_t FrameOnHover = 1;
  uint8_t KeepHover = 0;
  int32_t Chosen = -1;
  uint8_t ShowChosen = 0;
  uint8_t ToggleChosen = 0;
  int32_t RowGap = 0;
  int32_t TextOffsetX = 0;
  std::vector<int32_t> Pictures;  // picture index per item, -1 for none
  std::vector<std::string> ItemData;
  int32_t TextOffsetY = 0;
  int32_t PictureOffsetY = 0;
  uint8_t HalfHover = 0;
  uint8_t HalfChosen = 0;
  uint8_t HoverHighlight = 1;
  uint8_t ShowPictures = 1;
  int32_t MarkPicture = -1;
  uint8_t FrameAlways = 0;
  // Set by the large-print dialogue boxes for their choice list: rows of 24
  // pixels in 24-pixel text with a shadow, a wider frame.
  uint8_t LargeStyle = 0;

 protected:
  // The hover fill of a row: the mark picture tiled, else the highlight colour.
  void FillRow(const TRect& Row, bool Half);
  bool Hovered() const;  // the device's hovered object

 protected:
  // The hovered row of a row under the pointer that shows no line: none, or
  // the last line's row while the hover is kept. A list that draws its
  // lines elsewhere than from the top decides this itself.
  virtual int32_t HoverRowPastLines(int32_t Row) const;

 private:
  bool ItemShown(int32_t Index) const;  // an item with a text
  void BarFollows();
  void Append(const std::string& Text, TColor Colour, const std::string& PictureName, const std::string& Data);
  void UpdateBarTotal();
  void UpdateHover(TQo_HInputDevice& Device);
  bool FireItem(const TIndexEvent& Event);
};

}  // namespace widgets
