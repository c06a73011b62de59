#pragma once
// The multi-line text box of mail bodies, notes and long notices, read-only or
// editable. The whole text is one Big5 string whose paragraphs end with a
// carriage return; it is wrapped into display lines of at most CharsPerLine
// bytes without cutting a double-byte character, shown through a window of
// lines, and edited with a caret given as a row of the window and a byte column
// of its line.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "widgets/component.h"

namespace widgets {

class TQo_ScrollButton;

using TKeyEvent = std::function<void(uint16_t Key)>;
using TSenderEvent = std::function<void(TQo_GrBasic& Sender)>;

class TQo_Memo : public TQo_Component {
 public:
  explicit TQo_Memo(TQo_GrBasic* AParent = nullptr);

  void Paint() override;
  void FramePass(TQo_HInputDevice& Device) override;
  void MouseWheelDown(uint8_t Shift, TPoint MousePos, bool& Handled) override;
  void MouseWheelUp(uint8_t Shift, TPoint MousePos, bool& Handled) override;
  void KeyDown(uint16_t& Key, uint8_t Shift) override;
  void CharInput(uint16_t Code) override;
  bool IsMemo() const override { return true; }

  void SetFontSize(uint8_t S);
  void SetBounds(int32_t AX, int32_t AY, int32_t AW, int32_t AH);
  void SetScrollBar(TQo_ScrollButton* Bar);
  // Appends a paragraph and wraps the whole text again; the view returns to
  // the top.
  void AddLine(const std::string& S);
  void Clear(bool KeepScroll);
  void ClearLines();
  // CaretLine and the caret at its end; the text is not changed.
  void SetCaretLine(const std::string& S);
  // MaxLength 1 means no limit. Adding counts bytes about to be stored, so a
  // double-byte character never passes the limit by one.
  bool IsFull(int32_t Adding = 0) const;
  void ScrollDown();
  void ScrollUp();
  // Mode 0 replaces the text and returns to the top; mode 2 re-wraps after an
  // edit and keeps the view.
  void WrapText(const std::string& S, int32_t Mode);
  // The caret's byte offset in Text.
  int32_t AbsoluteOffset() const;

  // ---- fields, in declaration order
  uint32_t BlinkTime = 0;  // FrameTime of the last caret blink change
  uint8_t CaretShown = 0;
  uint8_t InsertMode = 1;
  uint8_t FontSize = 0;
  std::string CaretLine;
  int32_t CaretLineLen = 0;
  int32_t MaxLength = 1;
  int32_t LineCount = 1;
  int32_t CaretCol = 0;
  int32_t CaretRow = 0;
  int32_t VisibleLines = 0;
  int32_t CharsPerLine = 0;
  uint8_t WrapOn = 0;
  uint8_t LeadPending = 0;
  std::string Composed;
  uint8_t InputKind = 0;  // 1 digits only
  TKeyEvent OnKeyDown;
  TSenderEvent OnScrollEnd;
  int32_t CharWidth = 8;
  int32_t LineHeight = 18;
  TQo_ScrollButton* ScrollBar = nullptr;
  std::vector<std::string> Lines{std::string()};
  uint8_t ReadOnly = 0;
  uint8_t HitEnabled = 1;
  int32_t TopLine = 0;
  std::string Text;
  uint8_t TextEffect = 2;
  int32_t EmoticonTick = 0, EmoticonFrame = 0;
  std::string SkinName = "NormalMemo";

 private:
  std::string LineAt(int32_t Index) const;
  int32_t CaretIndex() const { return TopLine + CaretRow; }
  void TakeCaretLine();
  // The caret one row down; past the last visible row the window scrolls.
  void RowDown();
  // The caret to the end of the previous display line.
  void ToPreviousLineEnd();
  void KeyMoves(uint16_t Key);
  void Backspace();
  void Enter();
  void DeleteForward();
  void UpDown(bool Up);
  void BarFollows();
  void StoreComposed();
  // Bytes the editing keys move over before / after byte position P of
  // CaretLine, with the emoticon rule.
  int32_t StepBack(int32_t P) const;
  int32_t StepForward(int32_t P) const;
};

}  // namespace widgets
