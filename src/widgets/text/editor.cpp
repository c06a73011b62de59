/*
 * Edits and draws a one-line field held as a byte string, a caret counted in bytes (Caret) and
 * that caret's column inside the visible window (CaretCol). Typed bytes run from InputChar through
 * Accepts and ComposeTypedByte to Store, while KeyDown moves the caret and erases. The window's
 * start is not stored: VisibleWindow derives it from Caret and CaretCol, so changing one without
 * the other scrolls the text. Relayout works out the columns and pixel positions which the
 * scrolling helpers and Paint read, and has to run again after the rectangle, font or caption
 * changes.
 */
#include "widgets/text/editor.h"

#include <algorithm>
#include <limits>

#include "base/big5_gb.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "platform/devices/clipboard.h"
#include "platform/devices/input.h"
#include "widgets/input_device.h"
#include "widgets/text/emoticon_codes.h"
#include "widgets/widget_state.h"

namespace widgets {

// Bytes A4 40 take two calls: the first keeps A4, sets LeadPending and answers false, the second
// appends 40 and answers true. A byte below 0x80 with no lead waiting is whole at once.
bool ComposeTypedByte(uint8_t Ch, uint8_t& LeadPending, std::string& Composed) {
  if (LeadPending) {
    Composed += static_cast<char>(Ch);
    if (base::IsSimplifiedLocale()) Composed = base::GbToBig5(Composed);
    LeadPending = 0;
    return true;
  }
  Composed.assign(1, static_cast<char>(Ch));
  if (Ch < 0x80) return true;
  LeadPending = 1;
  return false;
}
namespace {

constexpr uint16_t kCtrlVKey = 86;
constexpr uint8_t kCtrlVChar = 0x16;
constexpr uint32_t kBlinkInterval = 300;

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsLetterOrDigit(uint8_t c) { return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void FireIfSet(const TNotifyEvent& Event) {
  if (Event) Event();
}

int32_t EditorClamp32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

TQo_Editor::TQo_Editor(TQo_GrBasic* AParent) : TQo_panel(AParent) {
  Alignment = 0;
  InputKind = 0;
  SetFontSize(0);
  Color = 0xFFFFFF;
  Color2 = 0;
  Color3 = 0;
  Name = "editor";
  PicIndex = -1;
  media::TQo_CachePicDB* db = PictureDatabase();
  CaretPicture = db ? db->GetPicIndex("inputCursor") : -1;
  TQo_panel::SetBorders(4, 4, 4, 4);
  CanBeDefault = 0;
  HoverHighlight = 0;
  PressSound = 255;
}

// ---- byte tests

uint8_t TQo_Editor::ByteAt(int32_t N) const {
  if (N < 1 || N > TextLen || static_cast<size_t>(N) > Text.size()) return 0;
  return static_cast<uint8_t>(Text[static_cast<size_t>(N) - 1]);
}

// A trail byte may have an ASCII value, so a byte alone does not tell its role and the scan walks
// whole characters from byte 1. In A4 40 41 it goes from 1 to 3, so 2 is no start and 3 is one.
bool TQo_Editor::IsCharStart(int32_t N) const {
  if (N < 2 || TextLen < 2 || N > TextLen) return true;
  int32_t pos = 1;
  while (pos < N) pos += ByteAt(pos) >= 0x80 ? 2 : 1;
  return pos == N;
}

bool TQo_Editor::IsCharEnd(int32_t N) const {
  if (N < 1 || N > TextLen) return false;
  int32_t pos = 1;
  while (pos < N) pos += ByteAt(pos) >= 0x80 ? 2 : 1;
  if (pos > N) return true;  // N is the trail byte of the character before
  return ByteAt(N) < 0x80;
}

int32_t TQo_Editor::PrevCharSize(int32_t P) const {
  if (P <= 0 || P > TextLen) return 0;
  return IsCharStart(P) ? 1 : 2;
}

int32_t TQo_Editor::NextCharSize(int32_t P) const {
  if (P < 0 || P >= TextLen) return 0;
  // A lead byte left dangling at the end is one byte, never two.
  return IsCharEnd(P + 1) || P + 1 == TextLen ? 1 : 2;
}

bool TQo_Editor::IsEmoticonAt(int32_t N) const {
  if (N < 1 || N + 1 > TextLen) return false;
  const char a = static_cast<char>(ByteAt(N)), b = static_cast<char>(ByteAt(N + 1));
  return std::any_of(EmoticonCodes.begin(), EmoticonCodes.end(),
                     [&](std::string_view code) { return code[0] == a && code[1] == b; });
}

// ---- scrolling helpers

int32_t TQo_Editor::ScrollBackColumn() const {
  const int32_t V = VisibleChars, C = Caret;
  if (Alignment == 0) {
    if (C <= 4) return C;
    return ByteAt(C - 1) >= 0x7F ? 2 : 1;
  }
  // Right-aligned, the window ends at byte C + V - column. Column 5 is used when that byte ends a
  // character, and column 4 takes in one byte more so that a pair is not cut.
  return IsCharEnd(C + V - 5) ? 5 : 4;
}

int32_t TQo_Editor::ScrollForwardColumn() const {
  const int32_t V = VisibleChars, C = Caret, T = TextLen;
  if (Alignment == 0) {
    const int64_t N = int64_t{T} - V + 6;
    int64_t pos = 1;
    while (pos < N && pos <= T) pos += ByteAt(static_cast<int32_t>(pos)) > 0x7E ? 2 : 1;
    // Past the text's end every position counts as one byte: the scan lands.
    if (pos < N) pos = N;
    return pos == N ? V - 3 : V - 4;
  }
  if (C >= T - 4) return V - T + C;
  return IsCharEnd(C + 4) ? V - 4 : V - 5;
}

// For a caret at the end of a left-aligned text. With 30 bytes and 20 columns the window would
// open at byte 11; when that is a trail byte, one column less opens it at 12.
int32_t TQo_Editor::EndColumn() const {
  return IsCharStart(TextLen - VisibleChars + 1) ? VisibleChars : VisibleChars - 1;
}

int32_t TQo_Editor::HomeColumn() const { return IsCharEnd(VisibleChars) ? 0 : 1; }

// ---- layout and setters

void TQo_Editor::Relayout() {
  // With W 100, no caption and 8-pixel characters captionW is 4, room 94, and 11 columns leave 6
  // over. The right edge then lies at X + 92, so 11 columns reach back to X + 4, where
  // left-aligned text starts.
  const int64_t captionW = static_cast<int64_t>(Caption.size()) * CharWidth + 4;
  const int64_t room = int64_t{W} - captionW - 2;
  const int32_t cw = CharWidth > 0 ? CharWidth : 1;
  VisibleChars = EditorClamp32(room / cw);
  const int32_t rest = EditorClamp32(room % cw + 2);
  // The caret is reset as well: to the start when left-aligned, to the end when right-aligned.
  // Another alignment value keeps the old TextX and caret.
  if (Alignment == 0) {
    TextX = EditorClamp32(int64_t{X} + captionW);
    Caret = 0;
    CaretCol = 0;
  } else if (Alignment == 2) {
    TextX = EditorClamp32(int64_t{X} + W - rest);
    Caret = TextLen;
    CaretCol = VisibleChars;
  }
  TextY = EditorClamp32(int64_t{Y} + (int64_t{H} - CharHeight) / 2);
  CaptionX = EditorClamp32(int64_t{X} + 2);
  CaptionY = TextY;
}

void TQo_Editor::SetPicture(const std::string& PicName, int32_t AX, int32_t AY, int32_t AW, int32_t AH, uint8_t AUseSrc,
                            int32_t ASrcX, int32_t ASrcY, int32_t ASrcW, int32_t ASrcH) {
  TQo_panel::SetPicture(PicName, AX, AY, AW, AH, AUseSrc, ASrcX, ASrcY, ASrcW, ASrcH);
  Relayout();
}

void TQo_Editor::SetAlignment(uint8_t A) {
  Alignment = A;
  Relayout();
}

// Only the cell size changes here; VisibleChars and the positions follow at the next Relayout. An
// unknown size keeps the former cell, and DrawText then draws nothing.
void TQo_Editor::SetFontSize(uint8_t S) {
  FontSize = S;
  switch (S) {
    case 0:
      CharWidth = 8, CharHeight = 15;
      break;
    case 1:
      CharWidth = 10, CharHeight = 19;
      break;
    case 2:
      CharWidth = 12, CharHeight = 24;
      break;
    default:
      break;
  }
}

void TQo_Editor::SetText(const std::string& S) {
  Text = S;
  TextLen = EditorClamp32(static_cast<int64_t>(Text.size()));
  // The End key sets Caret and CaretCol together, and OnChange does not fire. KeyDown returns at
  // once for a read-only field, so there both keep their old values.
  uint16_t key = platform::VK_END;
  KeyDown(key, 0);
}

void TQo_Editor::Clear() {
  Text.clear();
  TextLen = 0;
  Relayout();
}

void TQo_Editor::Realign(int32_t) { Relayout(); }
void TQo_Editor::RealignText(int32_t) { Relayout(); }

void TQo_Editor::SetMaxLength(int32_t N) {
  MaxLength = N;
  if (N > 0) MaxLengthOn = 1;
  if (N == 0) MaxLengthOn = 0;
}

// ---- keys

void TQo_Editor::KeepCaretInText() {
  // KeyDown and Store use Caret as an index into Text; one past the size would make erase or
  // insert throw.
  TextLen = EditorClamp32(static_cast<int64_t>(Text.size()));
  Caret = std::clamp(Caret, 0, TextLen);
}

void TQo_Editor::KeyDown(uint16_t& Key, uint8_t Shift) {
  if (ReadOnly) return;
  PasteDone = 0;
  KeepCaretInText();
  const int32_t V = VisibleChars;
  const bool left = Alignment == 0;
  int32_t& C = Caret;
  switch (Key) {
    case kCtrlVKey:
      if (Shift != platform::kCtrlDown) return;
      if (AllowPaste) Paste();
      // Set after Paste, because InputChar refuses bytes while it is set. It then drops the typed
      // characters that follow until the next key press clears it.
      PasteDone = 1;
      return;
    case platform::VK_BACK: {
      if (TextLen < 1) return;
      int32_t B = PrevCharSize(C);
      if (B == 0) return;
      if (ChatEditor && TextLen > 1) {
        // In A4 7C 54 the trail byte 7C and the letter T look like the code "|T". Byte C - 1
        // closing a pair rules that out, so only the T is erased.
        if (C >= 3 && PrevCharSize(C - 1) == 2) {
          B = 1;
        } else if (C >= 2 && IsEmoticonAt(C - 1)) {
          B = 2;
        }
      }
      Text.erase(static_cast<size_t>(C - B), static_cast<size_t>(B));
      TextLen -= B;
      C -= B;
      // C and TextLen are already reduced, as ScrollBackColumn reads them. Left-aligned, column 0
      // with text before it means that the erased character lay outside the window. Right-aligned,
      // the column stays: the window's end falls by B with the text, so what follows the caret
      // does not move.
      if (left) {
        CaretCol = CaretCol > 0 ? CaretCol - B : ScrollBackColumn();
      } else if (CaretCol < B) {
        CaretCol = ScrollBackColumn();
      }
      return;
    }
    case platform::VK_DELETE: {
      if (TextLen < 1) return;
      const int32_t B = NextCharSize(C);
      if (B == 0) return;
      Text.erase(static_cast<size_t>(C), static_cast<size_t>(B));
      TextLen -= B;
      if (left) {
        if (CaretCol + B > V) CaretCol = ScrollForwardColumn();
      } else {
        // The text after the caret has lost B bytes, so the column grows by B to keep the window's
        // end on the same character.
        CaretCol = CaretCol < V ? CaretCol + B : ScrollForwardColumn();
      }
      return;
    }
    case platform::VK_LEFT: {
      int32_t B = PrevCharSize(C);
      if (C - B >= 1 && ChatEditor) {
        if (C >= 3 && PrevCharSize(C - 1) == 2) {
          B = 1;
        } else if (IsEmoticonAt(C - 1)) {
          B = 2;
        }
      }
      if (B == 0) return;
      C -= B;
      if (left) {
        CaretCol = CaretCol > 0 ? CaretCol - B : ScrollBackColumn();
      } else {
        CaretCol = CaretCol < B ? ScrollBackColumn() : CaretCol - B;
      }
      return;
    }
    case platform::VK_RIGHT: {
      int32_t B = NextCharSize(C);
      if (C + B < TextLen && ChatEditor && B != 2 && C <= TextLen - 2 && IsEmoticonAt(C + 1)) B = 2;
      if (B == 0) return;
      C += B;
      if (left) {
        CaretCol = CaretCol + B > V ? ScrollForwardColumn() : CaretCol + B;
      } else {
        CaretCol = CaretCol < V ? CaretCol + B : ScrollForwardColumn();
      }
      return;
    }
    case platform::VK_HOME:
      C = 0;
      if (left) {
        CaretCol = 0;
      } else {
        CaretCol = V < TextLen ? HomeColumn() : V - TextLen;
      }
      return;
    case platform::VK_END:
      C = TextLen;
      if (left) {
        CaretCol = V > TextLen ? TextLen : EndColumn();
      } else {
        CaretCol = V;
      }
      return;
    case 45:  // Insert
      InsertMode = InsertMode ? 0 : 1;
      return;
    case platform::VK_RETURN:
      FireIfSet(OnEnter);
      return;
    case platform::VK_PRIOR:
      FireIfSet(OnPageUp);
      return;
    case platform::VK_NEXT:
      FireIfSet(OnPageDown);
      return;
    case platform::VK_ESCAPE:
      Clear();
      return;
    default:
      return;
  }
}

void TQo_Editor::KeyUp(uint16_t& Key, uint8_t) {
  if (Key == platform::VK_TAB && EventsLive() && OnTab) OnTab();
}

void TQo_Editor::Paste() {
  const std::string pasted = platform::ClipboardText();
  if (Password) platform::ClearClipboard();
  // Each byte passes the same filters, composition and length limit as typing, so OnChange fires
  // once for each character stored.
  for (char c : pasted) InputChar(static_cast<uint8_t>(c));
}

// ---- typed characters

// Steps 1 to 6 of a typed byte: false when it is dropped before composition.
bool TQo_Editor::Accepts(uint8_t Ch) {
  // Backspace, Tab, Return and Escape act as keys and must not be stored as text.
  if (!LeadPending && (Ch == 8 || Ch == 9 || Ch == 13 || Ch == 27)) return false;
  if (InputKind == 1) {
    if (!IsDigit(Ch)) return false;
    if (Name == "editor" && Text == "0") {
      Text.clear();
      TextLen = 0;
      Caret = 0;
      if (Alignment == 0) CaretCol = 0;
    }
  }
  // Kind 2 refuses high bytes here, so no pair is ever begun. Kind 3 allows pairs and has to wait
  // until InputChar has the whole character.
  if (InputKind == 2 && !IsLetterOrDigit(Ch)) return false;
  if (Name == "CreateRoleName" && Ch == ' ') return false;
  return true;
}

void TQo_Editor::InputChar(uint16_t Code) {
  if (Code > 0xFF) return;
  uint8_t Ch = static_cast<uint8_t>(Code);
  if (ReadOnly || PasteDone) return;
  // KeyDown erases without telling the owner; the change is reported when the Backspace character
  // comes in, before Accepts drops it.
  if (Ch == 8) FireIfSet(OnChange);
  if (!Accepts(Ch)) return;
  if (Name == "IDField" && Ch >= 'a' && Ch <= 'z') Ch = static_cast<uint8_t>(Ch - 'a' + 'A');
  if (!ComposeTypedByte(Ch, LeadPending, Composed)) return;
  if (InputKind == 3 && Composed.size() == 1 && !IsLetterOrDigit(static_cast<uint8_t>(Composed[0]))) return;
  if (Composed.size() == 1 && static_cast<uint8_t>(Composed[0]) == kCtrlVChar) return;
  Store(Composed);
}

// Insert or overwrite at the caret, within MaxLength; OnChange when stored.
void TQo_Editor::Store(const std::string& Piece) {
  KeepCaretInText();
  const int32_t L = static_cast<int32_t>(Piece.size());
  const int32_t V = VisibleChars;
  const bool left = Alignment == 0;
  int32_t& C = Caret;
  if (InsertMode || C == TextLen) {
    if (MaxLengthOn && int64_t{TextLen} + L > MaxLength) return;
    Text.insert(static_cast<size_t>(C), Piece);
    C += L;
    TextLen += L;
    if (left) {
      CaretCol = CaretCol + L > V ? ScrollForwardColumn() : CaretCol + L;
    } else if (CaretCol < L) {
      CaretCol = ScrollBackColumn();
    }
  } else {
    int32_t R = 1;
    if (IsCharEnd(C + 1)) {
      // Overwriting a single byte adds L - 1: in a full field a letter may replace a letter, but a
      // pair may not.
      if (MaxLengthOn && int64_t{TextLen} + L - 1 > MaxLength) return;
    } else {
      R = std::min(2, TextLen - C);  // a dangling lead byte is one byte
    }
    Text.replace(static_cast<size_t>(C), static_cast<size_t>(R), Piece);
    TextLen += L - R;
    C += L;
    if (left) {
      CaretCol = CaretCol + L > V ? ScrollForwardColumn() : CaretCol + L;
    } else if (CaretCol + R < L) {
      CaretCol = ScrollBackColumn();
    } else if (CaretCol + R > V) {
      CaretCol = ScrollForwardColumn();
    } else {
      // Right-aligned, R bytes have left the text after the caret, so the column grows by R, not
      // L.
      CaretCol += R;
    }
  }
  FireIfSet(OnChange);
}

// ---- drawing

TQo_Editor::TTextWindow TQo_Editor::VisibleWindow() const {
  const int64_t V = VisibleChars;
  int64_t first = 0, last = 0;
  if (Alignment == 0) {
    // Caret 30 at column 20 opens the window at byte 11. If its last byte is a lead byte, the
    // window stops one short and no half character is drawn.
    first = int64_t{Caret} - CaretCol + 1;
    last = IsCharEnd(EditorClamp32(first + V - 1)) ? first + V - 1 : first + V - 2;
  } else {
    last = int64_t{Caret} + V - CaretCol;
    first = IsCharStart(EditorClamp32(last - V + 1)) ? last - V + 1 : last - V + 2;
  }
  // A start before the text reads from its first byte with the same count.
  const int64_t count = last - first + 1;
  const int64_t start = std::max<int64_t>(first, 1);
  TTextWindow w;
  if (count > 0 && start <= TextLen) {
    // substr stops at the end of the text, so a right-aligned text shorter than the field comes
    // back whole and X is set back by its real width.
    w.Bytes = Text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(std::min<int64_t>(count, TextLen)));
  }
  const int64_t shown = static_cast<int64_t>(w.Bytes.size());
  w.X = Alignment == 0 ? TextX : EditorClamp32(int64_t{TextX} - shown * CharWidth);
  return w;
}

int32_t TQo_Editor::CaretX() const {
  if (Alignment == 0) return EditorClamp32(int64_t{TextX} + int64_t{CaretCol} * CharWidth);
  return EditorClamp32(int64_t{TextX} - (int64_t{VisibleChars} - CaretCol) * CharWidth);
}

void TQo_Editor::DrawText(int32_t AX, int32_t AY, TColor Colour, TColor Second, const std::string& S) const {
  const TPoint o = GetParentOrigin();
  const int32_t x = EditorClamp32(int64_t{o.X} + AX), y = EditorClamp32(int64_t{o.Y} + AY);
  switch (FontSize) {
    case 0:
      media::TextWriter.TextOut(x, y, TextEffect, Colour, Second, W, CharHeight, S, nullptr, 1, 0);
      break;
    case 1:
      media::TextWriter.TextOutMedium(x, y, TextEffect, Colour, Second, W, CharHeight, S, nullptr, 1);
      break;
    case 2:
      media::TextWriter.TextOutLarge(x, y, TextEffect, Colour, Second, W, CharHeight, S, nullptr, 1);
      break;
    default:
      break;
  }
}

void TQo_Editor::Paint() {
  TTextWindow window = VisibleWindow();
  if (Password) {
    // The mask is windowed like the text, so a long password stays inside the field.
    MaskText.assign(window.Bytes.size(), '*');
    TQo_panel::Paint();
    if (!MaskText.empty()) DrawText(window.X, TextY, Color, Color2, MaskText);
  } else {
    if (ChatEditor) {
      for (size_t i = 0; i + 1 < window.Bytes.size();) {
        // Stepping over pairs keeps a trail byte from being taken for the first half of a code.
        if (static_cast<uint8_t>(window.Bytes[i]) >= 0x80) {
          i += 2;
          continue;
        }
        const bool code = std::any_of(EmoticonCodes.begin(), EmoticonCodes.end(), [&](std::string_view c) {
          return c[0] == window.Bytes[i] && c[1] == window.Bytes[i + 1];
        });
        // Two blanks for two bytes keep the text behind the code and the caret in place.
        if (code) window.Bytes.replace(i, 2, "  ");
        i += code ? 2 : 1;
      }
    }
    TQo_panel::Paint();
    if (!Caption.empty()) DrawText(CaptionX, CaptionY, Color3, 0, Caption);
    if (!window.Bytes.empty()) DrawText(window.X, TextY, Color, Color2, window.Bytes);
  }
  if (!Focused || ReadOnly) return;
  const uint32_t now = FrameTime();
  // The unsigned difference stays right when the clock wraps.
  if (now - BlinkTime > kBlinkInterval) {
    BlinkTime = now;
    CaretShown = CaretShown ? 0 : 1;
  }
  media::TQo_CachePicDB* db = PictureDatabase();
  if (!CaretShown || !db) return;
  const TPoint o = GetParentOrigin();
  db->DrawClipped(CaretPicture, EditorClamp32(int64_t{o.X} + CaretX() - 1), EditorClamp32(int64_t{o.Y} + TextY),
                  {0, 0, 7, CharHeight}, 1, 0);
}

void TQo_Editor::FramePass(TQo_HInputDevice& Device) {
  if (!Visible) return;
  HitAndFocus(Device, false, !IsBlockedByModal() && !ReadOnly);
  Paint();
  GuardedChildPasses(Device);
}

bool TQo_Editor::HitTest(int32_t PX, int32_t PY) {
  // A read-only field is a label that leaves the press to what lies behind,
  // unless its window answers a click on it (a name renamed on a click).
  const bool label = ReadOnly && !OnClick && !OnClickTag;
  if (PicIndex != -1 || label) return TQo_panel::HitTest(PX, PY);
  return TQo_GrBasic::HitTest(PX, PY);
}

void TQo_Editor::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  TQo_Component::MouseDown(Shift, AX, AY);
  // Restarting the blink shows the caret at once for a full interval after a click.
  BlinkTime = FrameTime();
  CaretShown = 1;
}

TQo_Editor* PlainEditor(TQo_GrBasic* AParent, int32_t AX, int32_t AY, int32_t AW, int32_t AH, TColor AColor) {
  auto* editor = new TQo_Editor(AParent);
  editor->SetPos(AX, AY);
  editor->SetSize(AW, AH);
  // Color2 and Color3 keep the 0 of the constructor.
  editor->Color = AColor;
  return editor;
}

}  // namespace widgets
