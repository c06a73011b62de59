/*
 * Edits and draws wrapped text of several lines. Text holds it all, with returns between
 * paragraphs, and Lines is derived from it by WrapText, so an edit changes Text at AbsoluteOffset
 * and wraps again. The caret is a row counted from TopLine plus a byte column, and CaretLine is a
 * copy of its line which the stepping code reads, so TakeCaretLine must follow a change of row.
 * TopLine is shared with the scroll bar: BarFollows hands it out after keys and scrolling, and
 * FramePass takes it back from the bar at the end of a pass.
 */
#include "widgets/text/memo.h"

#include <algorithm>
#include <limits>

#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "platform/devices/clipboard.h"
#include "platform/devices/input.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/input_device.h"
#include "widgets/text/editor.h"
#include "widgets/text/emoticon_codes.h"
#include "widgets/widget_state.h"

namespace widgets {
namespace {

constexpr char kCR = 13;
constexpr uint16_t kLetterV = 86, kLowerV = 118, kInsertKey = 0x2D;
constexpr uint32_t kMemoBlinkInterval = 300;
constexpr int32_t kEmoticonPaints = 7;

int32_t MemoClamp32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
int32_t Len(const std::string& s) { return static_cast<int32_t>(s.size()); }
int32_t Len(const std::vector<std::string>& v) { return static_cast<int32_t>(v.size()); }
bool Lead(char c) { return static_cast<uint8_t>(c) >= 0x80; }

// ---- byte tests on a line; N counts bytes from 1
bool IsCharStart(const std::string& s, int32_t N) {
  if (N < 2 || Len(s) < 2 || N > Len(s)) return true;
  int32_t pos = 1;
  while (pos < N) pos += Lead(s[static_cast<size_t>(pos) - 1]) ? 2 : 1;
  return pos == N;
}
bool IsCharEnd(const std::string& s, int32_t N) {
  // The place before the first byte is a boundary: an insertion at column 0 is not pushed on by
  // one.
  if (N == 0) return true;
  if (N < 1 || N > Len(s)) return false;
  int32_t pos = 1;
  while (pos < N) pos += Lead(s[static_cast<size_t>(pos) - 1]) ? 2 : 1;
  return pos > N || !Lead(s[static_cast<size_t>(N) - 1]);
}
int32_t PrevCharSize(const std::string& s, int32_t P) {
  if (P <= 0 || P > Len(s)) return 0;
  return IsCharStart(s, P) ? 1 : 2;
}
int32_t NextCharSize(const std::string& s, int32_t P) {
  if (P < 0 || P >= Len(s)) return 0;
  return IsCharEnd(s, P + 1) || P + 1 == Len(s) ? 1 : 2;
}
// Bytes N and N + 1 form one of the emoticon codes.
bool EmoticonAt(const std::string& s, int32_t N) {
  if (N < 1 || N + 1 > Len(s)) return false;
  const char a = s[static_cast<size_t>(N) - 1], b = s[static_cast<size_t>(N)];
  return std::any_of(EmoticonCodes.begin(), EmoticonCodes.end(),
                     [&](std::string_view code) { return code[0] == a && code[1] == b; });
}
// The longest run of whole characters within N bytes; a lead byte at the very
// end stands alone.
int32_t MemoFitBytes(const std::string& s, int32_t N) {
  // With A4 40 A4 41 and N 3 the second pair would end at 4, so the answer is 2. A pair and N 1
  // give 0, which WrapText avoids by never asking for fewer than 2.
  int32_t pos = 0;
  while (pos < N && pos < Len(s)) {
    const int32_t size = Lead(s[static_cast<size_t>(pos)]) && pos + 1 < Len(s) ? 2 : 1;
    if (pos + size > N) break;
    pos += size;
  }
  return pos;
}

}  // namespace

TQo_Memo::TQo_Memo(TQo_GrBasic* AParent) : TQo_Component(AParent) {
  SetFontSize(0);
  SetColor(0);
  Color2 = 0;
  media::TQo_CachePicDB* db = PictureDatabase();
  PicIndex = db ? db->GetPicIndex("inputCursor") : -1;
  CanBeDefault = 0;
  Name = "TQo_Memo";
  PressSound = 255;
}

// Has to come before SetBounds, which derives columns and rows from the cell size set here. An
// unknown size keeps the former cell.
void TQo_Memo::SetFontSize(uint8_t S) {
  FontSize = S;
  switch (S) {
    case 0:
      CharWidth = 8, LineHeight = 18;
      break;
    case 1:
      CharWidth = 10, LineHeight = 22;
      break;
    case 2:
      CharWidth = 12, LineHeight = 27;
      break;
    default:
      break;
  }
}

void TQo_Memo::SetBounds(int32_t AX, int32_t AY, int32_t AW, int32_t AH) {
  X = AX;
  Y = AY;
  W = AW;
  H = AH;
  // One character of width is held back: W 100 with 8-pixel characters gives 92 / 8 = 11. Text
  // wrapped earlier keeps its old breaks until the next WrapText.
  CharsPerLine = CharWidth > 0 ? MemoClamp32((int64_t{AW} - CharWidth) / CharWidth) : 0;
  WrapOn = CharsPerLine > 0 ? 1 : 0;
  VisibleLines = MemoClamp32(int64_t{AH} / (int64_t{LineHeight} + 2));
}

void TQo_Memo::SetScrollBar(TQo_ScrollButton* Bar) {
  ScrollBar = Bar;
  if (!Bar) return;
  Bar->SetRange(LineCount, VisibleLines);
  Bar->SetPosition(TopLine);
}

void TQo_Memo::BarFollows() {
  if (ScrollBar) ScrollBar->SetPosition(TopLine);
}

// ---- text

void TQo_Memo::AddLine(const std::string& S) {
  Text += S;
  Text += kCR;
  // Mode 0 starts over from the whole text, so the caret and the view go back to the top.
  WrapText(Text, 0);
  LineCount = Len(Lines);
}

void TQo_Memo::Clear(bool KeepScroll) {
  CaretLine.clear();
  Text.clear();
  if (!KeepScroll) {
    TopLine = 0;
    CaretRow = 0;
    CaretCol = 0;
  }
  ClearLines();
}

void TQo_Memo::ClearLines() {
  CaretLine.clear();
  CaretCol = 0;
  Lines.assign(1, std::string());
  LineCount = 1;
  if (ScrollBar) ScrollBar->SetTotal(0);
}

void TQo_Memo::SetCaretLine(const std::string& S) {
  CaretLine = S;
  CaretLineLen = Len(S);
  uint16_t end = platform::VK_END;
  KeyDown(end, 0);
}

bool TQo_Memo::IsFull(int32_t Adding) const {
  // A MaxLength of 1 means no limit. Otherwise bytes are counted without returns: at 9 of 10 there
  // is room for one byte, but 9 + 2 = 11 is over.
  if (MaxLength == 1) return false;
  int64_t sum = Adding;
  for (const std::string& line : Lines) sum += Len(line);
  return Adding > 0 ? sum > MaxLength : sum >= MaxLength;
}

std::string TQo_Memo::LineAt(int32_t Index) const {
  if (Index < 0 || Index >= Len(Lines) || Lines.empty()) return {};
  return Lines[static_cast<size_t>(Index)];
}

void TQo_Memo::TakeCaretLine() {
  CaretLine = LineAt(CaretIndex());
  CaretLineLen = Len(CaretLine);
}

int32_t TQo_Memo::AbsoluteOffset() const {
  int64_t pos = 0;
  const int32_t caret = std::min(CaretIndex(), Len(Lines));
  for (int32_t i = 0; i < caret; ++i) {
    pos += Len(Lines[static_cast<size_t>(i)]);
    // A line ended by a return is followed by it in Text, a wrapped line is not. For ab, return,
    // cd with the caret on the second line at column 1: 2, then 3 past the return, then 4.
    if (pos < Len(Text) && Text[static_cast<size_t>(pos)] == kCR) ++pos;
  }
  return MemoClamp32(std::min<int64_t>(pos + std::max(CaretCol, 0), Len(Text)));
}

void TQo_Memo::WrapText(const std::string& Source, int32_t Mode) {
  // Callers pass Text itself, which Clear empties below, so a copy is taken first.
  std::string S = Source;
  if (Mode == 0) {
    Clear(false);
    Text = S;
  }
  Lines.clear();
  const bool endsWithReturn = !S.empty() && S.back() == kCR;
  // Under two bytes a line could not hold a double-byte character: the text
  // breaks at its returns only.
  const int32_t C = CharsPerLine >= 2 ? CharsPerLine : std::numeric_limits<int32_t>::max();
  size_t at = 0;
  while (at < S.size()) {
    const std::string rest = S.substr(at, std::min<size_t>(S.size() - at, static_cast<size_t>(C) + 1));
    const size_t cr = rest.find(kCR);
    const int64_t P = cr == std::string::npos ? 0 : static_cast<int64_t>(cr) + 1;
    if (P > 0 && P <= C) {
      Lines.push_back(rest.substr(0, static_cast<size_t>(P - 1)));
      at += static_cast<size_t>(P);
    } else if (P > C || Len(rest) > C) {
      const int32_t cut = MemoFitBytes(rest, C);
      // C is at least 2 here, so cut is at least 1 and the loop always advances.
      Lines.push_back(rest.substr(0, static_cast<size_t>(cut)));
      at += static_cast<size_t>(cut);
      // The return behind a full line belongs to it: with 3 columns, abc, return, d gives abc and
      // d without an empty line between. AbsoluteOffset counts it the same way.
      if (at < S.size() && S[at] == kCR) ++at;
    } else {
      Lines.push_back(rest);
      at = S.size();
    }
  }
  if (Mode == 2) {
    // After Enter at the end of the text the caret needs the empty line behind the return; mode 0
    // does not add it.
    if (endsWithReturn) Lines.emplace_back();
    TakeCaretLine();
    // An edit that shortened the line never leaves the caret past its end.
    CaretCol = std::clamp(CaretCol, 0, CaretLineLen);
  } else {
    CaretLine = LineAt(0);
    CaretLineLen = Len(CaretLine);
  }
  LineCount = Len(Lines);
  if (ScrollBar) {
    ScrollBar->SetTotal(LineCount);
    TopLine = std::max(std::min(TopLine, LineCount - VisibleLines), 0);
    ScrollBar->SetPosition(TopLine);
  }
}

// ---- scrolling

void TQo_Memo::ScrollDown() {
  if (int64_t{TopLine} < int64_t{LineCount} - VisibleLines - 1) {
    ++TopLine;
    CaretRow = std::max(CaretRow - 1, 0);
    BarFollows();
  } else if (OnScrollEnd) {
    OnScrollEnd(*this);
  }
}

void TQo_Memo::ScrollUp() {
  if (TopLine <= 0) return;
  --TopLine;
  CaretRow = std::min(CaretRow + 1, VisibleLines);
  BarFollows();
}

void TQo_Memo::MouseWheelDown(uint8_t, TPoint, bool&) { ScrollDown(); }
void TQo_Memo::MouseWheelUp(uint8_t, TPoint, bool&) { ScrollUp(); }

// ---- keys

int32_t TQo_Memo::StepBack(int32_t P) const {
  int32_t B = PrevCharSize(CaretLine, P);
  // A pair before the last byte means its trail byte cannot begin a code. For :) with P 2 the code
  // starts at byte 1 and the step is 2.
  if (P >= 3 && PrevCharSize(CaretLine, P - 1) == 2) {
    B = 1;
  } else if (P >= 2 && EmoticonAt(CaretLine, P - 1)) {
    B = 2;
  }
  return B;
}

int32_t TQo_Memo::StepForward(int32_t P) const {
  int32_t B = NextCharSize(CaretLine, P);
  if (P + B < CaretLineLen && B != 2 && EmoticonAt(CaretLine, P + 1)) B = 2;
  return B;
}

// With 5 rows, row 4 becomes 5, is set back to 4, and TopLine grows instead. CaretLine is left
// stale for the caller to refresh.
void TQo_Memo::RowDown() {
  ++CaretRow;
  if (CaretRow >= VisibleLines) {
    CaretRow = std::max(VisibleLines - 1, 0);
    ++TopLine;
  }
}

void TQo_Memo::ToPreviousLineEnd() {
  if (CaretRow > 0) {
    --CaretRow;
  } else if (TopLine > 0) {
    --TopLine;
  } else {
    return;
  }
  TakeCaretLine();
  CaretCol = CaretLineLen;
}

void TQo_Memo::Backspace() {
  const int32_t A = AbsoluteOffset();
  if (A == 0) return;
  int32_t B = CaretLineLen > 1 ? StepBack(CaretCol) : PrevCharSize(CaretLine, CaretCol);
  // At column 0 the sizes above are 0. A return before the caret is erased and joins the lines; at
  // a wrapped break nothing is erased and the caret only goes to the line before.
  if (B == 0 && Text[static_cast<size_t>(A) - 1] == kCR) B = 1;
  B = std::min(B, A);
  Text.erase(static_cast<size_t>(A - B), static_cast<size_t>(B));
  if (CaretCol > 0) {
    CaretCol = std::max(CaretCol - B, 0);
  } else {
    // Done before wrapping, as the old length of the previous line is where the caret belongs:
    // joining ab and cd puts it at column 2 of abcd.
    ToPreviousLineEnd();
  }
  WrapText(Text, 2);
}

void TQo_Memo::Enter() {
  if (IsFull()) return;
  if (InsertMode) {
    int32_t A = AbsoluteOffset();
    // Inside a double-byte character the break goes after it.
    if (!IsCharEnd(CaretLine, CaretCol)) A = std::min(A + 1, Len(Text));
    Text.insert(static_cast<size_t>(A), 1, kCR);
    WrapText(Text, 2);
  }
  CaretCol = 0;
  RowDown();
  TakeCaretLine();
}

void TQo_Memo::DeleteForward() {
  if (Lines.empty()) return;
  // At the end of a line closed by a return the offset points at that return, so deleting there
  // joins the next line.
  const int32_t A = AbsoluteOffset();
  if (A >= Len(Text)) return;
  const int32_t B =
      Text[static_cast<size_t>(A)] != kCR && Lead(Text[static_cast<size_t>(A)]) && A + 1 < Len(Text) ? 2 : 1;
  Text.erase(static_cast<size_t>(A), static_cast<size_t>(B));
  WrapText(Text, 2);
}

void TQo_Memo::UpDown(bool Up) {
  if (Up) {
    if (--CaretRow < 0) {
      CaretRow = 0;
      TopLine = std::max(TopLine - 1, 0);
    }
  } else if (CaretIndex() < LineCount - 1) {
    if (++CaretRow > VisibleLines - 1) {
      CaretRow = std::max(VisibleLines - 1, 0);
      TopLine = std::min(TopLine + 1, std::max(LineCount - VisibleLines + 1, 0));
    }
  }
  TakeCaretLine();
  // The column carries over in bytes: column 3 on a line of two pairs would split the second, so
  // it becomes 4.
  CaretCol = std::min(CaretCol, CaretLineLen);
  // A line may end in a lone lead byte: the caret stays at its end.
  if (CaretCol < CaretLineLen && !IsCharEnd(CaretLine, CaretCol)) ++CaretCol;
}

void TQo_Memo::KeyMoves(uint16_t Key) {
  switch (Key) {
    case platform::VK_HOME:
      CaretCol = 0;
      break;
    case platform::VK_END:
      CaretCol = CaretLineLen;
      break;
    case platform::VK_LEFT: {
      int32_t B = PrevCharSize(CaretLine, CaretCol);
      if (CaretCol - B > 0) B = StepBack(CaretCol);
      if (B == 0) {
        if (CaretRow >= 1) {
          --CaretRow;
          TakeCaretLine();
          CaretCol = CaretLineLen;
        }
      } else {
        CaretCol = std::max(CaretCol - B, 0);
      }
      break;
    }
    case platform::VK_RIGHT: {
      const int32_t B = StepForward(CaretCol);
      if (B > 0) {
        CaretCol = std::min(CaretCol + B, CaretLineLen);
      } else if (CaretIndex() < LineCount - 1) {
        ++CaretRow;
        CaretCol = 0;
        TakeCaretLine();
      }
      break;
    }
    case platform::VK_UP:
      UpDown(true);
      break;
    case platform::VK_DOWN:
      UpDown(false);
      break;
    case kInsertKey:
      InsertMode = InsertMode ? 0 : 1;
      break;
    default:
      break;
  }
}

void TQo_Memo::KeyDown(uint16_t& Key, uint8_t Shift) {
  const bool editKey =
      Key == platform::VK_BACK || Key == platform::VK_DELETE || Key == platform::VK_SPACE || Key == platform::VK_RETURN;
  if (ReadOnly && editKey) return;
  if ((Shift & platform::kCtrlDown) && (Key == kLetterV || Key == kLowerV)) {
    // The clipboard is read and handed to a paste that does nothing.
    (void)platform::ClipboardText();
    return;
  }
  switch (Key) {
    case platform::VK_BACK:
      Backspace();
      break;
    case platform::VK_RETURN:
      Enter();
      break;
    case platform::VK_DELETE:
      DeleteForward();
      break;
    default:
      KeyMoves(Key);
      break;
  }
  // FramePass copies the bar's position into TopLine, so without this a scroll made by a key would
  // be undone at the end of the frame.
  BarFollows();
  if (OnKeyDown) OnKeyDown(Key);
}

void TQo_Memo::CharInput(uint16_t Code) {
  if (ReadOnly || Code > 0xFF) return;
  const auto Ch = static_cast<uint8_t>(Code);
  // A byte that cannot follow a lead byte drops the waiting lead, so a line
  // break never lands inside a character.
  if (LeadPending && Ch < 0x40) LeadPending = 0;
  if (!LeadPending && (Ch == 8 || Ch == 9 || Ch == 13 || Ch == 27)) return;
  if (IsFull()) return;
  if (InputKind == 1 && !LeadPending && (Ch < '0' || Ch > '9')) return;
  if (!ComposeTypedByte(Ch, LeadPending, Composed)) return;
  // The test above asked for one free byte only; a pair at 9 of 10 is refused here.
  if (IsFull(Len(Composed))) return;
  StoreComposed();
}

void TQo_Memo::StoreComposed() {
  // AbsoluteOffset adds CaretCol to the line's start, so a column past the line's end would place
  // the text in a later line.
  TakeCaretLine();
  CaretCol = std::clamp(CaretCol, 0, CaretLineLen);
  const int32_t L = Len(Composed);
  int32_t A = AbsoluteOffset();
  if (A >= Len(Text)) {
    Text += Composed;
  } else if (!InsertMode) {
    const int32_t R =
        Text[static_cast<size_t>(A)] != kCR && Lead(Text[static_cast<size_t>(A)]) && A + 1 < Len(Text) ? 2 : 1;
    Text.replace(static_cast<size_t>(A), static_cast<size_t>(R), Composed);
  } else {
    if (!IsCharEnd(CaretLine, CaretCol)) A = std::min(A + 1, Len(Text));
    Text.insert(static_cast<size_t>(A), Composed);
  }
  CaretCol += L;
  // With 10 columns and the caret at 9, a pair gives 11 and wraps whole, so the caret lands on the
  // next row at column 2. The row has to move before WrapText, which takes the caret's line from
  // it.
  if (WrapOn && CaretCol > CharsPerLine) {
    RowDown();
    CaretCol = L;
  }
  WrapText(Text, 2);
}

// ---- drawing

void TQo_Memo::Paint() {
  // The frame changes by number of paints, not by time; the two 16-pixel frames lie one above the
  // other in the picture.
  if (++EmoticonTick >= kEmoticonPaints) {
    EmoticonTick = 0;
    EmoticonFrame = EmoticonFrame ? 0 : 1;
  }
  const TRect emoticonRect{0, 16 * EmoticonFrame, 16, 16 * EmoticonFrame + 16};
  const TPoint s = GetScreenPos();
  media::TQo_CachePicDB* db = PictureDatabase();
  const bool stall = SkinName == "UtensilStallMemo";
  for (int32_t r = 0; r < VisibleLines && int64_t{TopLine} + r < LineCount; ++r) {
    const int64_t index = int64_t{TopLine} + r;
    if (index < 0 || index >= Len(Lines)) continue;
    std::string line = Lines[static_cast<size_t>(index)];
    const int32_t y = MemoClamp32(int64_t{s.Y} + (int64_t{LineHeight} + 2) * r);
    for (size_t i = 0; i < line.size();) {
      if (Lead(line[i])) {
        i += 2;
        continue;
      }
      const auto code = std::find_if(EmoticonCodes.begin(), EmoticonCodes.end(), [&](std::string_view c) {
        return i + 1 < line.size() && c[0] == line[i] && c[1] == line[i + 1];
      });
      if (code == EmoticonCodes.end()) {
        ++i;
        continue;
      }
      const int32_t number = static_cast<int32_t>(code - EmoticonCodes.begin()) + 1;
      if (db) {
        db->DrawClipped(db->GetPicIndex("icon_expre_" + std::to_string(number)),
                        MemoClamp32(int64_t{s.X} + 8 * static_cast<int64_t>(i)), y, emoticonRect, 1, 0);
      }
      line.replace(i, 2, "  ");
      i += 2;
    }
    if (line.empty()) continue;
    if (stall) {
      media::TextWriter.TextOut(s.X, y, 0, Color, 0, W, LineHeight, line, nullptr, 1, 1);
    } else {
      media::TextWriter.TextOut(s.X, y, TextEffect, Color, Color2, W, LineHeight, line, nullptr, 1, 0);
    }
  }
  if (!Focused) return;
  // Past the box the caret goes back behind the line's first character,
  // never inside it.
  if (int64_t{W} < int64_t{CaretCol} * CharWidth) CaretCol = NextCharSize(CaretLine, 0);
  const uint32_t now = FrameTime();
  if (now - BlinkTime > kMemoBlinkInterval) {
    BlinkTime = now;
    CaretShown = CaretShown ? 0 : 1;
  }
  // Caret keys still work in a read-only memo, but the caret is not drawn.
  if (!CaretShown || ReadOnly || !db) return;
  db->DrawClipped(PicIndex, MemoClamp32(int64_t{s.X} + int64_t{CaretCol} * CharWidth - 1),
                  MemoClamp32(int64_t{s.Y} + int64_t{CaretRow} * (LineHeight + 2)), {0, 0, 3, LineHeight}, 1, 0);
}

void TQo_Memo::FramePass(TQo_HInputDevice& Device) {
  if (!Visible) return;
  Paint();
  if (HitEnabled) {
    const TRect r = GetScreenRect();
    if (Device.MouseX >= r.Left && Device.MouseX < r.Right && Device.MouseY >= r.Top && Device.MouseY < r.Bottom)
      Device.FStopObject = this;
  }
  // Set after Paint, so a change of focus shows in the next frame.
  Focused = Device.FFocusedObject == this ? 1 : 0;
  // A bar moved by the user takes effect here, for the next Paint.
  if (ScrollBar && ScrollBar->Position != TopLine) TopLine = ScrollBar->Position;
}

}  // namespace widgets
