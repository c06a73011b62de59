#pragma once
// List boxes for rows taller than a text line: every row has an icon and the
// list its own row height, a half-transparent hover bar and a chosen row; the
// second kind adds a second text column, the third a third column and a small
// figure of a person drawn from a look record in every row.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/lists/select_text.h"

namespace widgets {

class TVH_ImgListBox : public TQo_SelectText {
 public:
  explicit TVH_ImgListBox(TQo_GrBasic* AParent = nullptr);

  virtual void AddIconLine(const std::string& Text, const std::string& PictureName);
  virtual void InsertIconLine(const std::string& Text, const std::string& PictureName, int32_t Index);

  void Paint() override;
  void FramePass(TQo_HInputDevice& Device) override;
  void MouseWheelDown(uint8_t Shift, TPoint MousePos, bool& Handled) override;
  void MouseWheelUp(uint8_t Shift, TPoint MousePos, bool& Handled) override;
  void SetBounds(int32_t AX, int32_t AY, int32_t AW, int32_t AH) override;
  void DeleteLine(int32_t Index) override;
  void Clear() override;

  void SetChosen(int32_t N);
  void ClearChosen();
  void SetIconLayout(uint8_t APulseMax, uint8_t APulseStep, uint8_t APulse);
  // The rows that fit follow the height, whether it is set before or after
  // the bounds.
  void SetIconRowHeight(uint8_t N);
  uint8_t IconRowHeight() const { return iconRowHeight_; }

  struct TIconRecord {
    int32_t Picture = -1;
    int32_t OffsetX = 0, OffsetY = 0;
    int32_t TextX = 0, RowHeight = 0;
  };

  // ---- fields, in declaration order
  uint8_t PulseMax = 0, PulseStep = 0, Pulse = 0;  // stored, not drawn
  int32_t ChosenRow = -1;
  uint8_t WheelEnabled = 1;
  int32_t ChosenIndex = -1;
  uint8_t TextVAlign = 2;  // 1 top, 2 centre, 3 bottom
  uint8_t Hovered = 0;
  uint8_t TextX = 0;
  uint8_t HideIcons = 0;
  std::vector<TIconRecord> Icons;
  TColor ChosenColour = 0xC10101;  // RGB 1, 1, 193

 protected:
  // The text's offset inside a row for a vertical alignment.
  int32_t TextOffset(uint8_t Align) const;
  // The row's rectangle as the chosen and hover fills cover it.
  TRect FillRect(int32_t Row) const;
  bool RowHasText(int32_t Index) const;

 private:
  uint8_t iconRowHeight_ = 20;
};

class TVH_BiImgList : public TVH_ImgListBox {
 public:
  explicit TVH_BiImgList(TQo_GrBasic* AParent = nullptr);
  void Paint() override;

  std::vector<std::string> SecondTexts;  // filled by the owner
  int16_t SecondX = 0;
  int16_t SecondWidthAdjust = 0;
  TColor SecondColour = 0;  // 0: the list's colour
  uint8_t SecondVAlign = 1;
};

// A look record: body kind (3 or 4), look number, look codes A and B (32-bit
// little-endian).
using TLookRecord = std::array<uint8_t, 10>;

class TVH_RoleImgList : public TVH_BiImgList {
 public:
  explicit TVH_RoleImgList(TQo_GrBasic* AParent = nullptr);
  void Paint() override;
  // The chosen row follows the rows: cleared with its own, one up for a row
  // above it.
  void DeleteLine(int32_t Index) override;
  void Clear() override;

  void AddRole(const std::string& Text, const std::string& PictureName, const TLookRecord& Look);

  std::vector<std::string> ThirdTexts;  // filled by the owner
  int16_t ThirdX = 0;
  int16_t ThirdWidthAdjust = 0;
  TColor ThirdColour = 0;  // 0: the list's colour
  std::vector<TLookRecord> Looks;
  int32_t PreviewW = 52, PreviewH = 60;
};

}  // namespace widgets
