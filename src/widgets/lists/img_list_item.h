#pragma once
// A selectable list whose every row also carries a row record of up to five
// pictures and five texts, each placed and aligned inside the row by its own
// offsets, with a number badge, a check mark on marked rows and, in two modes,
// a highlight on selected rows. The row record is shared with the tree list.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/lists/select_text.h"

namespace widgets {

struct TImgListPicCell {
  int32_t Picture = -1;
  int32_t PicWidth = 0, PicHeight = 0;
  int32_t AreaWidth = 0, AreaHeight = 0;
  int32_t OffsetX = 0, OffsetY = 0;
  uint8_t HAlign = 0;  // 2 right, 3 centre, else left
  uint8_t VAlign = 0;  // 2 bottom, 3 middle, else top
  uint8_t Count = 0;
  uint8_t ShowCount = 0;
  uint8_t Visible = 1;
  TRect SourceRect{0, 0, 0, 0};  // all 0: the whole picture, unscaled
  TRect DestRect{0, 0, 0, 0};    // relative to the aligned place
};

struct TImgListTextCell {
  std::string Text;  // Big5, at most 66 bytes
  int32_t OffsetX = 0, OffsetY = 0;
  int32_t Width = 0, Height = 0;
  uint8_t HAlign = 0;
  uint8_t VAlign = 0;
  uint8_t Visible = 1;
  TColor Colour = 0;  // the tree list's text colour
  uint8_t Effect = 0;
};

// Cells 1..5 are drawn; cell 0 is never used.
struct TImgListRow {
  std::array<TImgListPicCell, 6> PicCells;
  std::array<TImgListTextCell, 6> TextCells;
  uint8_t Shown = 1;
  uint8_t Marked = 0;
};

bool InitListRow(TImgListRow& Row);

// How a row's cells are written: the list's way, or the tree's.
struct TRowStyle {
  TColor TextColour = 0;     // the list's colour
  bool CellColours = false;  // the tree: each cell's own colour, effect 0
  TColor BadgeColour = 0;
  int32_t BadgeWrap = 0;
  int32_t CheckPicture = -1;  // drawn on the pictures of a marked row
  bool TreeMiddle = false;    // the tree centres only texts narrower than their area
};
// Draws the five picture and text cells of Row from the origin (X0, Y0).
void DrawImgListRow(const TImgListRow& Row, int32_t X0, int32_t Y0, const TRowStyle& Style);

class TWy_ImgListItem : public TQo_SelectText {
 public:
  explicit TWy_ImgListItem(TQo_GrBasic* AParent = nullptr);

  void Paint() override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  void DeleteLine(int32_t Index) override;
  void InsertLine(const std::string& Text, int32_t Index, const std::string& PictureName = "",
                  const std::string& Data = "") override;
  void Clear() override;
  // Every item gets its row and flag, whichever way it is added.
  void AddLine(const std::string& Text, const std::string& PictureName = "", const std::string& Data = "") override;
  void AddColoredLine(const std::string& Text, uint16_t Colour, const std::string& PictureName = "",
                      const std::string& Data = "") override;
  // An empty text adds no item and no row.
  virtual void AddRow(const std::string& Text, const std::string& PictureName, const std::string& Data);

  // False, and nothing changes, for an index outside the items.
  bool SetRow(const TImgListRow& Row, int32_t Index);
  void SetMode(uint8_t AMode);
  TPoint RowOrigin(int32_t Index) const;

  // ---- fields, in declaration order
  std::vector<TImgListRow> Rows;
  std::vector<uint8_t> Selected;
  uint8_t Mode = 0;  // 0 plain, 1 a release toggles the selection, 2 selection shown only
  int32_t CheckPicture = -1;

 private:
  void RowsFollow(int32_t Before);
};

}  // namespace widgets
