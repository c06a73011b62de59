/*
 * Wraps each message into rows of at most CharsPerRow bytes and draws them as plain coloured text.
 * AddMessage records the message in Messages and MessageInfo, then cuts it into rows that AddRow
 * puts into Items, Colours and RowTags, three vectors that must stay equally long. SetBounds
 * derives CharsPerRow from the width and, when it changes, replays the recorded messages through
 * AddMessage.
 */
#include "widgets/lists/select_text_plus.h"

#include "media/text/text_writer.h"
#include "widgets/buttons/scroll_button.h"

namespace widgets {

namespace {
constexpr char kSelectTextPlusCR = 13;
const std::string kIndent = "    ";
}  // namespace

TQo_SelectTextPlus::TQo_SelectTextPlus(TQo_GrBasic* AParent) : TQo_SelectText(AParent) { Name = "TQo_SelectTextPlus"; }

// Empty text adds no row and leaves Count unchanged; AddMessage relies on this when it takes Rows
// from the change in Count.
void TQo_SelectTextPlus::AddRow(const std::string& Text, uint16_t Colour, int32_t Tag) {
  if (Text.empty()) return;
  Items.push_back(Text);
  Colours.push_back(Colour);
  RowTags.push_back(Tag);
  if (ScrollBar) ScrollBar->SetTotal(Count());
}

void TQo_SelectTextPlus::AddMessage(const std::string& Text, uint16_t Colour, int32_t Tag, bool Indent) {
  if (Text.empty()) return;
  // Recorded before the width check, so a message that arrives while the list is too narrow still
  // gets rows once SetBounds widens it.
  Messages.push_back(Text);
  MessageInfo.push_back({0, Colour, Tag});
  if (Messages.size() > kHistory) {
    Messages.erase(Messages.begin());
    MessageInfo.erase(MessageInfo.begin());
  }
  // Under two bytes a row could not take a double-byte character: no rows.
  if (CharsPerRow < 2) return;
  const int32_t before = Count();
  const auto C = static_cast<size_t>(CharsPerRow);
  std::string rest = Text;
  while (!rest.empty()) {
    const size_t cr = rest.find(kSelectTextPlusCR);
    const size_t P = cr == std::string::npos ? 0 : cr + 1;
    std::string row;
    if (P > 0 && P <= C) {
      row = rest.substr(0, P - 1);
      rest.erase(0, P);
    } else {
      // With CharsPerRow 10 and Indent, 25 single-byte characters without a CR give rows holding
      // 10, 6, 6 and 3 of them.
      const auto n = static_cast<size_t>(FitBytes(rest, CharsPerRow));
      row = rest.substr(0, n);
      rest.erase(0, n);
      // The indent leaves room for a double-byte character, or the rows
      // would take the indent alone for ever.
      if (Indent && !rest.empty() && C >= kIndent.size() + 2) rest.insert(0, kIndent);
    }
    AddRow(row, Colour, Tag);
  }
  MessageInfo.back().Rows = static_cast<uint16_t>(Count() - before);
}

void TQo_SelectTextPlus::SetBounds(int32_t AX, int32_t AY, int32_t AW, int32_t AH) {
  TQo_SelectText::SetBounds(AX, AY, AW, AH);
  if (AW / 8 != CharsPerRow) {
    CharsPerRow = AW / 8;
    if (!Messages.empty()) {
      // Copies are needed because ClearAll empties both vectors and AddMessage refills them. Rows
      // added straight through AddRow are not in the history and go with the rebuild.
      const std::vector<std::string> messages = Messages;
      const std::vector<TMessageInfo> info = MessageInfo;
      ClearAll();
      for (size_t i = 0; i < messages.size(); ++i) AddMessage(messages[i], info[i].Colour, info[i].Tag, true);
      ScrollToEnd();
    }
  }
  if (ScrollBar) ScrollBar->SetRange(Count(), VisibleRows);
}

void TQo_SelectTextPlus::DeleteLine(int32_t Index) {
  if (Index < 0 || Index >= Count()) return;
  const auto at = static_cast<size_t>(Index);
  Items.erase(Items.begin() + at);
  Colours.erase(Colours.begin() + at);
  RowTags.erase(RowTags.begin() + at);
  if (ScrollBar) ScrollBar->SetTotal(Count());
}

void TQo_SelectTextPlus::Clear() {
  Items.clear();
  Colours.clear();
  RowTags.clear();
  if (ScrollBar) ScrollBar->SetTotal(0);
}

void TQo_SelectTextPlus::ClearAll() {
  Clear();
  Messages.clear();
  MessageInfo.clear();
  if (ScrollBar) ScrollBar->Reset();
}

void TQo_SelectTextPlus::Paint() {
  const TPoint o = GetParentOrigin();
  const int32_t effect = Outlined ? 2 : 0;
  const auto draw = [&](int64_t i, int64_t y) {
    if (i < 0 || i >= Count() || Items[static_cast<size_t>(i)].empty()) return;
    media::TextWriter.TextOut(o.X + X + 2, static_cast<int32_t>(y), effect, Colours[static_cast<size_t>(i)], Color2, W,
                              MinRowHeight, Items[static_cast<size_t>(i)], nullptr, 1, 0);
  };
  if (Count() >= VisibleRows || TopAligned) {
    for (int32_t r = 0; r < VisibleRows; ++r) draw(int64_t{TopIndex} + r, int64_t{o.Y} + Y + int64_t{r} * RowHeight);
  } else {
    // A short list sits on the bottom edge: with H 100, RowHeight 20 and 3 rows, they start 40, 60
    // and 80 below the top.
    const int64_t top = int64_t{o.Y} + Y + H - int64_t{Count()} * RowHeight;
    for (int32_t r = 0; r < Count(); ++r) draw(int64_t{TopIndex} + r, top + int64_t{r} * RowHeight);
  }
  TQo_GrBasic::Paint();
}

// With PixelHitTest set nothing hits; otherwise just the leftmost 50 pixels count, whatever W is.
bool TQo_SelectTextPlus::HitTest(int32_t PX, int32_t PY) {
  if (PixelHitTest) return false;
  const TPoint s = GetScreenPos();
  return PX >= s.X && PX < s.X + 50 && PY >= s.Y && PY < s.Y + H;
}

}  // namespace widgets
