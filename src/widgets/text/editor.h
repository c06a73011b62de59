#pragma once
// The one-line text field: account and password fields, amounts, names,
// search boxes and the chat line. The text is Big5 bytes; the caret and every
// edit move over whole characters, and a window of the text scrolls inside the
// field when the text is longer than the field.
#include <cstdint>
#include <string>

#include "widgets/windows/panel.h"

namespace widgets {

// Typed text arrives a byte at a time: adds one to the character being
// composed (a GB2312 pair under a simplified locale becomes Big5) and answers
// whether the character is now whole.
bool ComposeTypedByte(uint8_t Ch, uint8_t& LeadPending, std::string& Composed);

class TQo_Editor : public TQo_panel {
 public:
  explicit TQo_Editor(TQo_GrBasic* AParent = nullptr);

  void SetPicture(const std::string& PicName, int32_t AX, int32_t AY, int32_t AW, int32_t AH, uint8_t AUseSrc,
                  int32_t ASrcX, int32_t ASrcY, int32_t ASrcW, int32_t ASrcH) override;
  void Paint() override;
  void FramePass(TQo_HInputDevice& Device) override;
  // A field without a skin of its own is its rectangle while it takes typing,
  // so that a press on it gives it the keyboard; a skinned field and a
  // read-only label are hit as a panel is.
  bool HitTest(int32_t PX, int32_t PY) override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void KeyDown(uint16_t& Key, uint8_t Shift) override;
  void KeyUp(uint16_t& Key, uint8_t Shift) override;
  // One typed byte; a lead byte waits for its trail byte.
  void InputChar(uint16_t Code) override;
  bool IsEditor() const override { return true; }

  void SetAlignment(uint8_t A);
  void SetFontSize(uint8_t S);
  // The caret goes to the end, as the End key puts it.
  void SetText(const std::string& S);
  void Clear();
  // Both only lay the field out again; the value is not used.
  void Realign(int32_t Value);
  void RealignText(int32_t Value);
  // N > 0 switches the limit on, 0 off; a negative N is only stored.
  void SetMaxLength(int32_t N);
  void SetInputKind(uint8_t K) { InputKind = K; }
  // Caption, text area, visible columns and caret from the field's rectangle.
  void Relayout();

  // ---- byte tests; N counts bytes from 1
  bool IsCharStart(int32_t N) const;
  bool IsCharEnd(int32_t N) const;
  // Size of the character just before / just after byte position P.
  int32_t PrevCharSize(int32_t P) const;
  int32_t NextCharSize(int32_t P) const;

  // ---- the caret column after the caret has left the visible window
  int32_t ScrollBackColumn() const;
  int32_t ScrollForwardColumn() const;
  int32_t EndColumn() const;
  int32_t HomeColumn() const;

  // The bytes shown and where they start (parent coordinates), as drawn.
  struct TTextWindow {
    std::string Bytes;
    int32_t X = 0;
  };
  TTextWindow VisibleWindow() const;
  // The caret's X in parent coordinates.
  int32_t CaretX() const;

  // ---- fields, in declaration order
  uint32_t BlinkTime = 0;  // FrameTime of the last blink change
  uint8_t CaretShown = 0;
  uint8_t Alignment = 0;  // 0 left, 2 right
  uint8_t FontSize = 0;
  std::string Text;
  std::string MaskText;
  int32_t TextLen = 0;
  int32_t TextX = 0;  // left edge (left alignment) or right edge (right) of the text area
  int32_t TextY = 0;
  int32_t MaxLength = 0;
  uint8_t MaxLengthOn = 0;
  int32_t VisibleChars = 0;
  uint8_t LeadPending = 0;
  std::string Composed;
  uint8_t InputKind = 0;  // 0 any, 1 digits, 2 letters and digits, 3 those or double-byte
  int32_t CaretPicture = -1;
  TNotifyEvent OnEnter, OnTab, OnChange, OnPageUp, OnPageDown;
  uint8_t Password = 0;
  int32_t CharWidth = 8;
  int32_t CharHeight = 15;
  uint8_t PasteDone = 0;
  uint8_t AllowPaste = 0;
  int32_t Caret = 0;     // bytes before the caret
  int32_t CaretCol = 0;  // bytes between the first visible byte and the caret
  uint8_t InsertMode = 1;
  uint8_t ReadOnly = 0;
  uint8_t TextEffect = 0;
  // Set by the chat input bars: emoticon codes move and delete as one unit
  // and are drawn as blanks, for the bar to cover with their pictures.
  uint8_t ChatEditor = 0;

 private:
  uint8_t ByteAt(int32_t N) const;     // 1-based; 0 outside the text
  bool IsEmoticonAt(int32_t N) const;  // bytes N and N + 1 form a code
  // Caret and TextLen back inside the text, whatever an owner wrote.
  void KeepCaretInText();
  void Paste();
  bool Accepts(uint8_t Ch);
  void Store(const std::string& Piece);
  void DrawText(int32_t X, int32_t Y, TColor Colour, TColor Second, const std::string& S) const;
};

// TQo_Editor that ignores the right button.
class TEditor : public TQo_Editor {
 public:
  explicit TEditor(TQo_GrBasic* AParent = nullptr) : TQo_Editor(AParent) {}
  void RightMouseUp(uint8_t, int32_t, int32_t) override {}
};

// An editor on AParent at (AX, AY), AW x AH, writing in AColor: the set-up
// every window's field starts from. The caller sets the rest and lays it out.
TQo_Editor* PlainEditor(TQo_GrBasic* AParent, int32_t AX, int32_t AY, int32_t AW, int32_t AH, TColor AColor);

}  // namespace widgets
