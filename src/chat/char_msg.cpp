/*
 * Holds chat messages, cuts them into rows that fit the list's width, and paints the rows with
 * emoticons and a small figure of the speaker. AddMessage stores the whole message in Messages and
 * its rows in parallel vectors, where one index reads text, kind, speaker and message number. When
 * SetBounds changes the characters per row, the rows are thrown away and built again from
 * Messages. Mouse handlers turn the hovered row into a line through LineAtRow, which must agree
 * with RowTopOf, used by the paint and the popup.
 */
#include "chat/char_msg.h"

#include <algorithm>
#include <array>
#include <bit>

#include "actors/dress/look_pattern.h"
#include "actors/figures/window_figures.h"
#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "actors/persons/human.h"
#include "base/service.h"
#include "chat/cross_server_names.h"
#include "gamedb/rules/rule_predicates.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/community.h"
#include "seams/shell.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/text/emoticon_codes.h"
#include "widgets/widget_state.h"

namespace chat {
namespace {

constexpr int32_t kRowHeight = 20;
constexpr int32_t kCellWidth = 8;
constexpr int32_t kNameColumn = 80;
const std::string kIndent = "    ";

bool Lead(char c) { return static_cast<uint8_t>(c) >= 0x80; }

// The codes that start with each byte, one bit per code: the paint tries
// only those instead of all thirty at every byte.
constexpr std::array<uint32_t, 256> kCodesByFirstByte = [] {
  std::array<uint32_t, 256> table{};
  // Code n sets bit n in the entry of its first byte, so codes sharing a first byte share one
  // entry and a byte that starts none has 0.
  for (size_t n = 0; n < widgets::EmoticonCodes.size(); ++n)
    table[static_cast<uint8_t>(widgets::EmoticonCodes[n][0])] |= uint32_t{1} << n;
  return table;
}();
// The masks have 32 bits, so a longer code table would need a wider type here and in the loops
// that walk the bits.
static_assert(widgets::EmoticonCodes.size() <= 32);

}  // namespace

TQo_CharMsg::TQo_CharMsg(widgets::TQo_GrBasic* AParent)
    : widgets::TQo_SelectText(AParent), SpeakerFigure(std::make_unique<actors::THuman>(-2)) {
  RowHeight = kRowHeight;
  KindColours.fill(0xFFFFFF);
}

TQo_CharMsg::~TQo_CharMsg() = default;

// Returns how many bytes of Text fit into Max without splitting a double-byte character, where a
// byte of 0x80 or more leads a pair. For one plain letter followed by a pair, Max 3 gives 3, but
// Max 2 gives 1, because the pair would end at 3.
int32_t TQo_CharMsg::FitBytes(std::string_view Text, int32_t Max) {
  const auto length = static_cast<int32_t>(Text.size());
  if (Max >= length) return length;
  if (Max <= 0) return 0;
  int32_t at = 0;
  bool wide = false;
  while (at < Max) {
    wide = Lead(Text[static_cast<size_t>(at)]);
    at += wide ? 2 : 1;
  }
  if (!wide) return Max;
  return at == Max ? Max : Max - 1;
}

// Each vector gets exactly one entry per row, including those not used for chat; leaving one out
// would shift every later row against its speaker or message number.
void TQo_CharMsg::AddDisplayLine(const std::string& Text, uint8_t ColourKind, int32_t MessageNo, int32_t SpeakerId) {
  // An empty line (a carriage return first) still takes its row.
  Items.push_back(Text);
  Colours.push_back(Color);
  Pictures.push_back(-1);
  ItemData.emplace_back();
  LineKinds.push_back(ColourKind);
  LineSpeakers.push_back(SpeakerId);
  LineMessageNos.push_back(MessageNo);
  if (ScrollBar) ScrollBar->SetTotal(Count());
}

// Returns the number of rows added, 0 when the text is empty or the word list refuses it. With 10
// characters a row and Indent set, "Ann:hello world" becomes "Ann:hello " and "    world", and the
// result is 2.
int32_t TQo_CharMsg::AddMessage(const std::string& Text, uint8_t ColourKind, bool Indent, int32_t SpeakerId,
                                bool NoHistory) {
  if (Text.empty()) return 0;
  const size_t colon = Text.find(':');
  const std::string_view body =
      colon == std::string::npos ? std::string_view(Text) : std::string_view(Text).substr(colon + 1);
  // The word list sees only what follows the first colon, so a speaker's name is not tested. Lines
  // with speaker 0 skip the test unless FiltersSystemText is set.
  if ((SpeakerId != 0 || FiltersSystemText) && !base::Service<seams::MainForm>().PassesWordList(body)) return 0;
  // The player's chat log keeps what was received, not what a rewrap adds again.
  if (!NoHistory)
    if (player::TPlayer* me = player::LocalPlayer()) me->AddChatLine(Text);
  // KindColours is read with this kind, and its last index is 11.
  ColourKind = std::min<uint8_t>(ColourKind, 11);
  Messages.push_back({ColourKind, SpeakerId, Text});
  if (static_cast<int32_t>(Messages.size()) > MaxMessages_)
    Messages.erase(Messages.begin(), Messages.end() - MaxMessages_);
  // At least 2, so a double-byte character fits into a row.
  const int32_t width = std::max(CharsPerLine, 2);
  std::string rest = Text;
  int32_t added = 0;
  bool indented = false;
  while (!rest.empty()) {
    const size_t cr = rest.find('\r');
    // p is the number of bytes up to and including the carriage return, or 0 when there is none.
    // Rows are then dropped from the top before the new one goes in.
    const int32_t p = cr == std::string::npos ? 0 : static_cast<int32_t>(cr) + 1;
    while (Count() >= MaxMessages_ - 1 && Count() > 0) DeleteLine(0);
    std::string line;
    // The carriage return comes within this row: it ends the row, is itself removed, and the text
    // after it starts without an indent.
    if (p > 0 && p <= width) {
      line = rest.substr(0, cr);
      rest.erase(0, cr + 1);
      indented = false;
    } else {
      int32_t n = std::max(FitBytes(rest, width), 1);
      // A list too narrow for the indent and a double-byte character still
      // takes one character a line, so the cutting always ends.
      const size_t indent = kIndent.size();
      // With 3 characters a row, the rest "    ab" would give three blanks and never shrink, as
      // the indent is put back each time. Here n becomes 5, the row is "    a" and "b" remains.
      if (indented && n <= static_cast<int32_t>(indent) && rest.size() > indent)
        n = static_cast<int32_t>(indent) + (Lead(rest[indent]) && rest.size() > indent + 1 ? 2 : 1);
      line = rest.substr(0, static_cast<size_t>(n));
      rest.erase(0, static_cast<size_t>(n));
      indented = Indent && (p > 0 || !rest.empty());
      if (indented) rest.insert(0, kIndent);
    }
    // NextMessageNo is read for each row, not once before the loop, because DeleteLine may have
    // lowered it to make room.
    AddDisplayLine(line, ColourKind, NextMessageNo, SpeakerId);
    ++added;
  }
  // Raised only after the last row, so all rows of a message share one number, which is how
  // GetMessageText finds them.
  ++NextMessageNo;
  return added;
}

void TQo_CharMsg::DeleteLine(int32_t Index) {
  if (Index < 0 || Index >= Count()) return;
  // Read before anything is erased. When row 0 goes and row 1 belongs to another message, message
  // 0 is gone and all numbers move down: 0,1,1,2 becomes 0,0,1. NextMessageNo drops with them, so
  // a message still being added keeps one number for its rows.
  const bool renumber = Count() > 1 && LineMessageNos[1] != 0;
  const auto at = static_cast<size_t>(Index);
  widgets::TQo_SelectText::DeleteLine(Index);
  LineKinds.erase(LineKinds.begin() + static_cast<std::ptrdiff_t>(at));
  LineSpeakers.erase(LineSpeakers.begin() + static_cast<std::ptrdiff_t>(at));
  LineMessageNos.erase(LineMessageNos.begin() + static_cast<std::ptrdiff_t>(at));
  if (renumber) {
    for (int32_t& n : LineMessageNos) --n;
    --NextMessageNo;
  }
  if (ScrollBar) ScrollBar->SetTotal(Count());
}

// Empties the rows only. Messages and NextMessageNo stay, so a later change of width brings the
// kept messages back; ClearAll drops them too.
void TQo_CharMsg::Clear() {
  widgets::TQo_SelectText::Clear();
  LineKinds.clear();
  LineSpeakers.clear();
  LineMessageNos.clear();
}

void TQo_CharMsg::ClearAll() {
  Clear();
  Messages.clear();
  NextMessageNo = 0;
  if (ScrollBar) ScrollBar->Reset();
}

// Puts a message together again from any one of its rows, without the name. The rows "Ann:abcd"
// and "    efgh" give "abcdefgh"; blanks at the ends of each row are trimmed, which removes the
// indent.
std::string TQo_CharMsg::GetMessageText(int32_t LineIndex) const {
  if (LineIndex < 0 || LineIndex >= Count()) return {};
  const int32_t m = LineMessageNos[static_cast<size_t>(LineIndex)];
  auto trim = [](std::string s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
  };
  std::string result;
  bool first = true;
  for (size_t i = 0; i < LineMessageNos.size(); ++i) {
    if (LineMessageNos[i] != m) continue;
    std::string piece = Items[i];
    // Only the message's head carries the prefix and the name: a colon in
    // the words themselves stays.
    const size_t colon = piece.find(':');
    // The head row may already have been deleted from the top of the list. The first row left then
    // starts with the indent, and a colon in it belongs to the words.
    if (first && colon != std::string::npos && piece.compare(0, kIndent.size(), kIndent) != 0)
      piece.erase(0, colon + 1);
    first = false;
    result = trim(result) + trim(piece);
  }
  return result;
}

void TQo_CharMsg::SetKindColour(uint8_t Kind, TColor Colour) {
  if (Kind <= 11) KindColours[Kind] = Colour;
}

void TQo_CharMsg::SetBounds(int32_t AX, int32_t AY, int32_t AW, int32_t AH) {
  widgets::TQo_SelectText::SetBounds(AX, AY, AW, AH);
  // Only a change in whole characters rewraps: going from 400 to 407 pixels leaves 50 a row.
  if (AW / kCellWidth != CharsPerLine) {
    CharsPerLine = AW / kCellWidth;
    if (!Messages.empty()) {
      // A copy is needed, because ClearAll empties Messages and AddMessage fills it again. The
      // last argument keeps the messages from entering the player's chat log a second time.
      const std::vector<Tqo_MsgData> kept = Messages;
      ClearAll();
      for (const Tqo_MsgData& m : kept) AddMessage(m.Text, m.ColourKind, true, m.SpeakerId, true);
    }
  }
  if (ScrollBar) ScrollBar->SetRange(Count(), VisibleRows);
  ScrollToEnd();
}

int32_t TQo_CharMsg::LineAtRow(int32_t Row) const {
  if (Row < 0 || Row >= VisibleRows) return -1;
  const int32_t line = BottomAligned() ? Row - (VisibleRows - Count()) : TopIndex + Row;
  return line >= 0 && line < Count() ? line : -1;
}

int32_t TQo_CharMsg::HoverRowPastLines(int32_t Row) const {
  return BottomAligned() ? Row : widgets::TQo_SelectText::HoverRowPastLines(Row);
}

int32_t TQo_CharMsg::RowTopOf(int32_t Line) const {
  const int32_t y = GetParentOrigin().Y + Y;
  return BottomAligned() ? y + H - kRowHeight * Count() + kRowHeight * Line : y + kRowHeight * (Line - TopIndex);
}

bool TQo_CharMsg::HitTest(int32_t PX, int32_t PY) {
  if (ClickThrough) return false;
  const TPoint o = GetParentOrigin();
  // Only the leftmost 80 pixels, where a row begins, count as the list; a pointer over the rest of
  // a row does not hit it.
  return PX >= o.X + X && PX < o.X + X + kNameColumn && PY >= o.Y + Y && PY < o.Y + Y + H;
}

void TQo_CharMsg::DblClick() {
  const int32_t line = LineAtRow(HoverRow);
  if (IsBlockedByModal() || line < 0 || !OnDblClickItem) return;
  OnDblClickItem(line);
}

void TQo_CharMsg::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_GrBasic::MouseUp(Shift, AX, AY);
  if (ClosesPlayerMenu) base::Service<seams::Community>().HidePlayerMenu();
}

void TQo_CharMsg::RightMouseUp(uint8_t, int32_t, int32_t) {
  // The open player menu is closed before OnLinePopup runs; in the other order a menu opened by
  // the handler would be closed again.
  if (ClosesPlayerMenu) base::Service<seams::Community>().HidePlayerMenu();
  const int32_t line = LineAtRow(HoverRow);
  if (IsBlockedByModal() || line < 0 || !OnLinePopup) return;
  OnLinePopup(line, GetParentOrigin().X + X + 50, RowTopOf(line));
}

// Fills Figure from the first source that knows the speaker: the local player, the people around,
// the world's player records, then, on a cross-server login, a friend's or member's kept look.
// Returns false with Figure untouched when none does or the id is 0.
bool TQo_CharMsg::LoadSpeakerLook(int32_t SpeakerId, actors::THuman& Figure) {
  if (SpeakerId == 0) return false;
  const auto take = [&](uint8_t body, uint8_t look, uint8_t second, const actors::TLookPattern& pattern) {
    Figure.BodyKind = body;
    Figure.LookNo = look;
    Figure.SecondLookNo = second;
    Figure.LookPattern = pattern;
  };
  const actors::THuman* person = nullptr;
  if (player::TPlayer* me = player::LocalPlayer(); me && me->Id == SpeakerId) person = me;
  if (!person)
    if (actors::THumManage* people = actors::HumManage())
      if (const int32_t slot = people->FindPlayerSlot(SpeakerId); slot != 0) person = people->Player(slot);
  if (person) {
    take(person->BodyKind, static_cast<uint8_t>(person->LookNo), person->SecondLookNo, person->LookPattern);
  } else if (const actors::TWorldPlayer* record =
                 actors::WHumManage() ? actors::WHumManage()->FindPlayer(SpeakerId) : nullptr) {
    // The whole kept pattern: its last byte is the record's too.
    take(record->BodyKind, record->LookNo, record->SecondLookNo, record->LookPattern);
  } else if (const std::optional<TKeptLook> kept =
                 CrossServerLogin() ? FriendOrMemberLook(static_cast<uint32_t>(SpeakerId)) : std::nullopt) {
    actors::TLookPattern pattern;
    pattern.fill(4);
    actors::SeparatePatt(pattern, static_cast<int32_t>(kept->LookCode1), 1, 255);
    // The kept look has a single look number, so it serves as both the first and the second.
    take(kept->BodyKind, kept->Look, kept->Look, pattern);
  } else {
    return false;
  }
  Figure.Id = SpeakerId;
  return true;
}

void TQo_CharMsg::DrawSpeakerFigure(int32_t LineIndex, int32_t RowTop) {
  if (LineIndex < 0 || LineIndex >= Count() || !SpeakerFigure) return;
  const auto at = static_cast<size_t>(LineIndex);
  const uint8_t kind = LineKinds[at];
  // Only kinds 1 to 7 get a figure, and below only body kinds 3 and 4; other rows stay plain text.
  if (kind < 1 || kind > 7) return;
  actors::THuman& figure = *SpeakerFigure;
  if (!LoadSpeakerLook(LineSpeakers[at], figure)) return;
  // A window preview shows the plain look: no transformation, no pose.
  figure.ShapeId = 0;
  figure.PosePhase = 0;
  if (gamedb::RoleKindOf(figure.BodyKind, static_cast<uint8_t>(figure.LookNo)) == 0) return;
  if (figure.BodyKind != 3 && figure.BodyKind != 4) return;
  figure.ScreenX = GetParentOrigin().X + X - 10;
  figure.ScreenY = RowTop + 10;
  figure.ActionRow = 4;
  figure.FrameNo = 1;
  // One figure object serves all rows, so a mark left by an earlier row must be cleared before
  // drawing. If it is set afterwards, the pointer is on this speaker.
  figure.UnderPointer = 0;
  actors::DrawHumanFigure(figure, 0, true);
  if (figure.UnderPointer) HoveredSpeakerId = figure.Id;
}

// Wrapping can cut an emoticon code after its first byte. If a code began with "xy", the rows
// "abcx" and "    yz" would become "abc" and "    xyz". The change is made in Items, so later
// paints find the code whole.
void TQo_CharMsg::RepairSplitCode(size_t Line) {
  if (Line + 1 >= Items.size() || Items[Line].empty()) return;
  std::string& here = Items[Line];
  std::string& next = Items[Line + 1];
  // Clearing the lowest set bit each round visits just the codes starting with this byte: a mask
  // of binary 1010 gives codes 1 and 3.
  for (uint32_t codes = kCodesByFirstByte[static_cast<uint8_t>(here.back())]; codes != 0; codes &= codes - 1) {
    const std::string_view code = widgets::EmoticonCodes[static_cast<size_t>(std::countr_zero(codes))];
    if (next.size() < 5 || next.compare(0, 4, kIndent) != 0 || next[4] != code[1]) continue;
    const char moved = here.back();
    here.pop_back();
    next = kIndent + moved + next.substr(4);
    return;
  }
}

void TQo_CharMsg::Paint() {
  // Every seventh paint switches between the two 16-pixel halves of the emoticon pictures, so
  // their speed follows the paint rate.
  if (++PaintCounter % 7 == 0) {
    PaintCounter = 0;
    EmoticonFrame ^= 1;
  }
  HoveredSpeakerId = 0;
  const TPoint o = GetParentOrigin();
  const int32_t left = o.X + X;
  const int32_t count = Count();
  const bool bottom = BottomAligned();
  const int32_t first = bottom ? 0 : TopIndex;
  // A bottom-aligned list draws all its lines and ignores TopIndex; otherwise only the visible
  // window is drawn.
  const int32_t last = bottom ? count : std::min(count, TopIndex + VisibleRows);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // Each emoticon's picture is looked up once a paint, when first drawn.
  constexpr int32_t kNotLooked = -2;
  std::array<int32_t, widgets::EmoticonCodes.size()> pictures;
  pictures.fill(kNotLooked);
  std::string shown;
  for (int32_t i = std::max(first, 0); i < last; ++i) {
    const auto at = static_cast<size_t>(i);
    const int32_t y = RowTopOf(i);
    const size_t colon = Items[at].find(':');
    // c is where the words begin. Without a colon, a bottom-aligned row that starts with a bracket
    // counts as prefix throughout and keeps its codes as text.
    const size_t c = colon == std::string::npos ? (bottom ? 999 : 0) : colon + 1;
    RepairSplitCode(at);
    const std::string& line = Items[at];
    // The row as drawn: the line with each emoticon code blanked where its
    // picture goes. A prefix in brackets before the colon keeps its codes.
    shown.assign(line);
    const bool bracketed = !line.empty() && line[0] == '(';
    for (size_t p = 0; p < line.size();) {
      const char b = line[p];
      // Both bytes of a pair are skipped, so a second byte that equals the start of a code is not
      // taken for one.
      if (Lead(b) && p + 1 < line.size()) {
        p += 2;
        continue;
      }
      uint32_t codes = kCodesByFirstByte[static_cast<uint8_t>(b)];
      if (p == 0 || (p < c && bracketed)) codes = 0;
      size_t step = 1;
      for (; codes != 0; codes &= codes - 1) {
        const auto n = static_cast<size_t>(std::countr_zero(codes));
        const std::string_view code = widgets::EmoticonCodes[n];
        if (line.compare(p, code.size(), code) != 0) continue;
        if (db) {
          int32_t& picture = pictures[n];
          // Codes count from 0 and picture names from 1, so code 0 uses icon_expre_1.
          if (picture == kNotLooked) picture = db->GetPicIndex("icon_expre_" + std::to_string(n + 1));
          if (picture >= 0)
            db->DrawClipped(picture, left + kCellWidth * static_cast<int32_t>(p), y - 2,
                            TRect{0, 16 * EmoticonFrame, 16, 16 * EmoticonFrame + 16}, 1, 0);
        }
        // As many blanks as the code had bytes, so the text behind it keeps its column: a code at
        // byte 10 has its picture at 80 pixels. The blanking also happens when no picture was
        // found.
        shown.replace(p, code.size(), code.size(), ' ');
        step = code.size();
        break;
      }
      p += step;
    }
    media::TextWriter.TextOut(left, y, Shadow ? 2 : 0, KindColours[std::min<uint8_t>(LineKinds[at], 11)], 0, W,
                              kRowHeight, shown, nullptr, 1, 0);
    if (!shown.empty() && shown[0] == '(') DrawSpeakerFigure(i, y);
  }
  widgets::TQo_GrBasic::Paint();
}

}  // namespace chat
