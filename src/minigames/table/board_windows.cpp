/*
 * Draws the board game's three windows from one shared table record and turns presses on them into
 * actions on that record. BoardTable fetches the record anew at each use. The board copies the
 * hand and the action states onto its buttons at every paint, so a change in the record shows at
 * the next paint without a call. A press goes the other way, through the button's OnClick to
 * SendAction. The result window keeps its mode, page number and totals in the record too, and the
 * waiting window reads only the number of joined players. The windows find each other through
 * file-level pointers set by their constructors, so a caller has to test for null.
 */
#include "minigames/table/board_windows.h"

#include <algorithm>
#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "media/effects/effect_objects.h"
#include "media/effects/number_sprites.h"
#include "media/text/text_writer.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/sport_clock.h"
#include "minigames/table/readme_windows.h"
#include "minigames/table/table_window.h"
#include "net/messages/minigames/table_game_messages.h"
#include "net/messages/trade/money_messages.h"
#include "net/protocol.h"
#include "seams/shell.h"

namespace minigames {

namespace {

// Not owners. A constructor enters its window here and the destructor clears the entry only if it
// still names that window, so destroying an old window after a new one was made leaves the new one
// reachable.
TWY_ZMChessBackGrd* board = nullptr;
TWY_ZMChessResult* result = nullptr;
TWY_ZMChessWait* waiting = nullptr;

constexpr int32_t kPieceSize = 62;
constexpr int32_t kFaceDownColumn = 7;
constexpr int32_t kDotMs = 500;

// A piece's square on the pieces picture: a column per kind, a row per
// colour; the face-down piece after the seven kinds.
TRect PieceRect(uint8_t piece) {
  // The tens digit is the colour and the ones digit the kind, both from 1. Piece 23 gives column
  // 2, row 1 and so {124, 62, 186, 124}; the face-down piece gives {434, 0, 496, 62}. A code such
  // as 0 would give negative squares, so callers ask IsPiece first.
  const int32_t column = piece == kFaceDown ? kFaceDownColumn : piece % 10 - 1;
  const int32_t row = piece == kFaceDown ? 0 : piece / 10 - 1;
  return {column * kPieceSize, row * kPieceSize, (column + 1) * kPieceSize, (row + 1) * kPieceSize};
}

bool IsPiece(uint8_t piece) {
  // Accepts 11..17, 21..27 and the face-down code. The test on the ones digit is what turns away
  // 10, 18 or 20.
  return piece == kFaceDown || (piece / 10 >= 1 && piece / 10 <= 2 && piece % 10 >= 1 && piece % 10 <= 7);
}

// Pictures named Prefix + 1..N at [1..N].
template <size_t N>
void NumberedPictures(std::array<int32_t, N>& pictures, const char* prefix) {
  // Entry 0 stays -1, so the array can be indexed directly by numbers that start at 1.
  pictures.fill(-1);
  for (size_t i = 1; i < N; ++i) pictures[i] = GamePicture(prefix + std::to_string(i));
}

}  // namespace

TZMChessState* BoardTable() {
  TMiniGameServices* games = TableServices();
  return games ? &games->Board : nullptr;
}

// ---- TWY_SGBtn

void TWY_SGBtn::Setup(const std::string& picture, int32_t x, int32_t y, int32_t w, int32_t h, const TRect& source) {
  // Draw skips a button whose picture is -1, so an empty name makes one that takes presses but
  // shows nothing.
  Picture = picture.empty() ? -1 : GamePicture(picture);
  X = x, Y = y, W = w, H = h;
  // Draw never moves this rectangle: a raised piece still takes its presses on its resting square.
  HitRect = {x, y, x + w, y + h};
  Source = source;
}

void TWY_SGBtn::Draw() const {
  if (!Visible || Picture < 0) return;
  // The rows lie below each other in the picture, each H high. With H = 90, row 2 moves a source
  // of 0..90 down to 90..180.
  int32_t row = 1, dx = 0, dy = 0;
  switch (Mode) {
    case kFixedRow:
      row = FixedRow;
      break;
    case kRaise:
      // A raised button keeps its first row and only shifts, so being disabled does not change its
      // look in this mode.
      if (Selected) dx = PressedX, dy = PressedY;
      break;
    default:
      // Highlight wins over the other two states; selected and disabled share row 2.
      row = Highlight ? 3 : Selected || !Enabled ? 2 : 1;
      break;
  }
  // A Clip without area counts as unset and Source is used.
  const bool clipped = Clip.Right > Clip.Left && Clip.Bottom > Clip.Top;
  TRect source = clipped ? Clip : Source;
  const int32_t down = (row - 1) * H;
  source.Top += down;
  source.Bottom += down;
  DrawPictureRect(Picture, X + dx, Y + dy, source);
}

bool TWY_SGBtn::Hit(int32_t px, int32_t py) const {
  // The right and bottom edges are outside, so neighbours never share a pixel: x = 284 belongs to
  // the second hand slot, not to the first, which covers 222..283.
  return Visible && px >= HitRect.Left && px < HitRect.Right && py >= HitRect.Top && py < HitRect.Bottom;
}

// ---- the board

TWY_ZMChessBackGrd::TWY_ZMChessBackGrd() {
  Name = "TWY_ZMChessBackGrd";
  Visible = 0;
  Draggable = 0;
  PiecePicture = GamePicture("ZMC_Piece");
  StatusPicture = GamePicture("ZMC_Status");
  NumberedPictures(CategoryPictures, "ZMC_Bingo");
  NumberedPictures(EffectPictures, "ZMC_Eff");
  for (int32_t i = 1; i <= kHandSlots; ++i) {
    TWY_SGBtn& hand = HandButtons[static_cast<size_t>(i)];
    // Slots 1..4 stand at 222, 284, 346 and 408. The fifth, at 501, is set off by a gap of 31
    // pixels, half a piece.
    hand.Setup("ZMC_Piece", 62 * i + 160 + (i == kHandSlots ? 31 : 0), 460, kPieceSize, kPieceSize,
               {0, 0, kPieceSize, kPieceSize});
    hand.Mode = TWY_SGBtn::kRaise;
    hand.PressedY = -15;
    // The selection is set before HandClicked, which learns the pressed slot from it. Exactly one
    // slot is selected afterwards, and it stays raised if HandClicked returns without sending.
    hand.OnClick = [this, i] {
      for (int32_t j = 1; j <= kHandSlots; ++j) HandButtons[static_cast<size_t>(j)].Selected = j == i;
      HandClicked();
    };
  }
  struct TActionLayout {
    const char* Picture;
    int32_t X, W;
  };
  constexpr TActionLayout kActions[] = {
      {"ZMC_Btn1", 255, 72}, {"ZMC_Btn2", 327, 68}, {"ZMC_Btn3", 395, 72}, {"ZMC_Btn4", 473, 78}};
  // The row starts at y = 370 and is 90 high, so it ends at 460 where the hand begins. The lambda
  // copies the action number, since the loop variable is gone when the press comes.
  for (uint8_t a = 1; a <= 4; ++a) {
    const TActionLayout& l = kActions[a - 1];
    TWY_SGBtn& action = ActionButtons[a];
    action.Setup(l.Picture, l.X, 370, l.W, 90, {0, 0, l.W, 90});
    action.Visible = 0;
    action.OnClick = [this, a] { ActionClicked(a); };
  }
  // This button is never set up or drawn. Its Visible flag serves as the switch that lets
  // HandClicked send action 5.
  ActionButtons[5].Visible = 0;
  HelpButton.Setup("btn_readme", 720, 100, 70, 25, {0, 0, 70, 25});
  HelpButton.OnClick = [] {
    if (TWY_Readme* help = BoardHelp()) help->Show();
  };
  // A figure in no table: slot code 0 would be the local player's own record.
  Figure = std::make_unique<actors::THuman>(-1);
  board = this;
}

TWY_ZMChessBackGrd::~TWY_ZMChessBackGrd() {
  if (board == this) board = nullptr;
}

// The buttons that can be pressed, in the order MouseUp tries them. Action 5 is left out because
// it has no picture, rectangle or OnClick; entry 0 of each array is unused.
std::vector<TWY_SGBtn*> TWY_ZMChessBackGrd::Buttons() {
  std::vector<TWY_SGBtn*> buttons{&HelpButton};
  for (size_t a = 1; a <= 4; ++a) buttons.push_back(&ActionButtons[a]);
  for (size_t i = 1; i <= kHandSlots; ++i) buttons.push_back(&HandButtons[i]);
  return buttons;
}

void TWY_ZMChessBackGrd::ResetButtons() {
  BoardPicture = -1;
  for (size_t i = 1; i <= kHandSlots; ++i) HandButtons[i].ShownPiece = 0, HandButtons[i].Selected = 0;
  for (size_t a = 1; a < ActionButtons.size(); ++a) ActionButtons[a].Visible = 0;
}

void TWY_ZMChessBackGrd::Show() {
  widgets::TQo_Form::Show();
  // ResetButtons sets BoardPicture to -1, so the grid has to be fetched after it.
  ResetButtons();
  BoardPicture = GameGrid("ZMChess");
  if (TWY_ZMChessResult* window = ZMChessResult()) window->ClearPages();
}

void TWY_ZMChessBackGrd::ShowAgain() {
  Hide();
  Show();
}

bool TWY_ZMChessBackGrd::HitTest(int32_t /*px*/, int32_t /*py*/) { return Visible != 0; }

void TWY_ZMChessBackGrd::MouseDown(uint8_t shift, int32_t ax, int32_t ay) { TQo_Component::MouseDown(shift, ax, ay); }

void TWY_ZMChessBackGrd::MouseUp(uint8_t shift, int32_t ax, int32_t ay) {
  TQo_Component::MouseUp(shift, ax, ay);
  // Buttons act on the release, and the first one hit ends the search. Hidden buttons fail Hit,
  // but Enabled is not looked at here: the click handlers check the action state themselves.
  for (TWY_SGBtn* button : Buttons())
    if (button->Hit(ax, ay) && button->OnClick) return button->OnClick();
}

void TWY_ZMChessBackGrd::FollowTable(const TZMChessState& table) {
  // Guards the index into Shown. Without a valid seat each slot gets 0, which Paint leaves
  // undrawn.
  const bool seated = table.Me.MySeat >= 1 && table.Me.MySeat <= kSeats;
  for (size_t i = 1; i <= kHandSlots; ++i) {
    // Seats count from 1 in Shown but the pieces within a seat from 0, so slot 1 reads entry 0.
    HandButtons[i].ShownPiece = seated ? table.Shown[static_cast<size_t>(table.Me.MySeat)][i - 1] : 0;
    HandButtons[i].Source = IsPiece(HandButtons[i].ShownPiece) ? PieceRect(HandButtons[i].ShownPiece) : TRect{};
  }
  for (size_t a = 1; a < ActionButtons.size(); ++a) {
    ActionButtons[a].Visible = table.ActionsShown ? 1 : 0;
    // State 2 blocks an action. ActionStates starts at 0, so action 5 is held in entry 4.
    ActionButtons[a].Enabled = table.Me.ActionStates[a - 1] != 2 ? 1 : 0;
  }
}

void TWY_ZMChessBackGrd::DrawSeats(const TZMChessState& table) const {
  // The seats clockwise from the bottom: names and money, the one whose turn it is yellow.
  constexpr TPoint kSeatAt[kSeats + 1] = {{}, {340, 540}, {650, 280}, {340, 30}, {40, 280}};
  for (uint8_t seat = 1; seat <= kSeats; ++seat) {
    // The player's own seat is drawn even when it is not marked as joined.
    if (table.Joined[seat] != 1 && seat != table.Me.MySeat) continue;
    const TColor colour = seat == table.CurrentSeat ? kYellow : kWhite;
    TableText(kSeatAt[seat].X, kSeatAt[seat].Y, table.SeatNames[seat], colour, 160);
    TableText(kSeatAt[seat].X, kSeatAt[seat].Y + 18, std::to_string(table.SeatMoney[seat]), colour, 160);
  }
  // DiscardCount is itself the index of the newest piece, as entry 0 is not counted: after three
  // discards Pile[3] is on top. An empty or out-of-range count gives 0, which is no piece, and
  // nothing is drawn.
  const uint8_t top =
      table.DiscardCount >= 1 && table.DiscardCount < table.Pile.size() ? table.Pile[table.DiscardCount] : 0;
  if (IsPiece(top)) DrawPictureRect(PiecePicture, 369, 260, PieceRect(top));
}

void TWY_ZMChessBackGrd::Paint() {
  widgets::TQo_Form::Paint();
  DrawGameGrid(BoardPicture, 0, 0);
  const TZMChessState* table = BoardTable();
  if (!table) return;
  // Has to run before the buttons are drawn, as they show only what it copied onto them.
  FollowTable(*table);
  DrawSeats(*table);
  for (size_t i = 1; i <= kHandSlots; ++i)
    if (HandButtons[i].ShownPiece != 0) HandButtons[i].Draw();
  for (size_t a = 1; a <= 4; ++a) ActionButtons[a].Draw();
  HelpButton.Draw();
}

void TWY_ZMChessBackGrd::ActionClicked(uint8_t action) {
  TZMChessState* table = BoardTable();
  if (!table || action < 1 || action > 4 || !ActionButtons[action].Visible) return;
  if (table->Me.ActionStates[action - 1u] == 2) return;
  table->SendAction(action);
}

// Sends the selected piece away as action 5, provided that action is shown and not blocked.
void TWY_ZMChessBackGrd::HandClicked() {
  TZMChessState* table = BoardTable();
  if (!table || !ActionButtons[5].Visible || table->Me.ActionStates[4] == 2) return;
  // After action 1 this piece cannot be given straight back. With a hand of 11, 13, 15, 21, 13,
  // slots 2 and 5 are refused and slots 1, 3 and 4 may go.
  const uint8_t fifth = table->Me.Hand[kHandSlots - 1];
  for (uint8_t i = 1; i <= kHandSlots; ++i) {
    if (!HandButtons[i].Selected) continue;
    // The piece just taken from the pile, and any like it, stays in the hand.
    if (table->Me.LastAction == 1 && (i == kHandSlots || table->Me.Hand[i - 1u] == fifth)) return;
    // Stored before SendAction, so that the record already holds the slot when the action is sent.
    table->Me.ChosenSlot = i;
  }
  table->SendAction(5);
  // The piece is on its way out: no slot stays raised for the hand the
  // answer sorts again.
  for (TWY_SGBtn& hand : HandButtons) hand.Selected = false;
}

// ---- the result pages

TWY_Line::TWY_Line(int32_t x, int32_t y, int32_t w, int32_t h) : X(x), Y(y), W(w), H(h) {
  // Half the width for the first column and a quarter for each of the others. A width of 290 gives
  // 144, 72 and 72; the 2 pixels lost to the division stay free at the right.
  const int32_t quarter = w / 4;
  Columns[0] = {x, y, 2 * quarter, h, 2, 1, {}, 1, TWY_Col::kText};
  Columns[1] = {x + 2 * quarter, y, quarter, h, 2, 1, {}, 1, TWY_Col::kText};
  Columns[2] = {x + 3 * quarter, y, quarter, h, 2, 3, {}, 1, TWY_Col::kText};
}

TWY_Page::TWY_Page(int32_t x, int32_t rowHeight, int32_t height, int32_t width, int32_t top)
    : X(x), Top(top), W(width), H(height), RowHeight(rowHeight) {
  // With top 20 and row height 24 the rows start at 20, 44 and so on to 236. The page height is
  // only stored; it does not limit the rows.
  for (int32_t row = 1; row <= kRows; ++row) Lines.emplace_back(x, top + (row - 1) * rowHeight, width, rowHeight);
}

bool TWY_Page::SetRow(int32_t row, const std::string& text1, const std::string& text2, const std::string& text3) {
  if (row < 1 || row > kRows) return false;
  std::array<TWY_Col, 3>& columns = Lines[static_cast<size_t>(row - 1)].Columns;
  const std::string* texts[] = {&text1, &text2, &text3};
  for (size_t c = 0; c < columns.size(); ++c) {
    columns[c].Text = *texts[c];
    // The row may have held a picture before; without the reset Draw would read the new text as a
    // picture number.
    columns[c].Kind = TWY_Col::kText;
  }
  return true;
}

bool TWY_Page::SetRow(int32_t row, const std::array<TResultCell, 3>& cells, const std::array<int32_t, 8>& pictures) {
  if (row < 1 || row > kRows) return false;
  std::array<TWY_Col, 3>& columns = Lines[static_cast<size_t>(row - 1)].Columns;
  for (size_t c = 0; c < columns.size(); ++c) {
    const TResultCell& cell = cells[c];
    const bool picture = cell.Picture >= 1 && cell.Picture < pictures.size();
    columns[c].Kind = picture ? TWY_Col::kPicture : TWY_Col::kText;
    // A picture cell carries its picture number as decimal text, which Draw turns back into a
    // number. A category outside 1..7 falls back to the cell's text.
    columns[c].Text = picture ? std::to_string(pictures[cell.Picture]) : cell.Text;
  }
  return true;
}

void TWY_Page::Clear() {
  for (TWY_Line& line : Lines)
    for (TWY_Col& column : line.Columns) column.Text.clear(), column.Kind = TWY_Col::kText;
}

TPoint TWY_Page::CellPlace(const TWY_Line& line, const TWY_Col& column, TPoint origin, TPoint window, int32_t w,
                           int32_t h) {
  int32_t x = origin.X + column.X, y = origin.Y + column.Y;
  // A right-aligned text 35 wide in a column at 236 of width 72 starts at 273. One 100 wide starts
  // at 208, left of its column. In a row 24 high, a centred text 15 high moves down 4.
  if (w < window.X) x += column.HAlign == 2 ? (column.W - w) / 2 : column.HAlign == 3 ? column.W - w : 0;
  if (h < window.Y) y += column.VAlign == 2 ? (line.H - h) / 2 : column.VAlign == 3 ? line.H - h : 0;
  return {x, y};
}

void TWY_Page::Draw(TPoint origin, TPoint window, TColor colour, TColor outline) const {
  for (const TWY_Line& line : Lines) {
    if (!line.Visible) continue;
    for (const TWY_Col& column : line.Columns) {
      if (!column.Visible || column.Text.empty() || column.Kind > TWY_Col::kText2 + 2) continue;
      // The width counts bytes, not characters, so a two-byte character takes 14 pixels.
      int32_t picture = -1, w = 7 * static_cast<int32_t>(column.Text.size()), h = 15;
      if (column.Kind == TWY_Col::kPicture) {
        picture = std::atoi(column.Text.c_str());
        w = PictureWidth(picture), h = PictureHeight(picture);
      }
      const auto [x, y] = CellPlace(line, column, origin, window, w, h);
      if (column.Kind == TWY_Col::kPicture) {
        DrawPicture(picture, x, y);
      } else {
        // Placed by 7 pixels a byte, drawn in the 16-pixel font: wide enough never to wrap.
        const int32_t wrap = 8 * static_cast<int32_t>(column.Text.size()) + 8;
        media::TextWriter.TextOut(x, y, colour != 0 ? 2 : 0, colour, outline, wrap, 16, column.Text, nullptr, 0, 0);
      }
    }
  }
}

// ---- the result window

TWY_ZMChessResult::TWY_ZMChessResult() : Summary(20, 24, kHeight - 60, kWidth - 40, 20) {
  Name = "TWY_ZMChessResult";
  widgets::SetUpCentredForm(
      *this, {.Picture = "panel21", .W = kWidth, .H = kHeight, .SrcW = 50, .SrcH = 50, .WholeRectangle = true});
  SetBorders(5, 5, 5, 5);
  // Both button sets share this bottom strip and overlap: Quit covers 55..125 and the left arrow
  // 109..136, Continue 205..275 and Settle 236..306. Paint therefore shows only one set at a time.
  const int32_t arrowY = kHeight - 40;
  LeftArrow = widgets::PictureButton(this, "Arrow_L2", kWidth / 2 - 56, arrowY, 27, 19);
  LeftArrow->OnClick = [this] { PrevPage(); };
  RightArrow = widgets::PictureButton(this, "Arrow_R2", kWidth / 2 + 31, arrowY, 27, 19);
  RightArrow->OnClick = [this] { NextPage(); };
  QuitButton = widgets::PictureButton(this, "btn_WantQuit", kWidth / 2 - 110, arrowY - 3, 70, 25);
  QuitButton->OnClick = [this] { Close(); };
  QuitButton->Visible = 0;
  ContinueButton = widgets::PictureButton(this, "btn_WantConti", kWidth / 2 + 40, arrowY - 3, 70, 25);
  ContinueButton->OnClick = [this] { Continue(); };
  ContinueButton->Visible = 0;
  SettleButton = widgets::PictureButton(this, "btn_GetBill", (kWidth / 4) * 3 - 10, arrowY - 3, 70, 25);
  SettleButton->OnClick = [this] { Settle(); };
  NumberedPictures(CategoryPictures, "ZMC_Bingo");
  result = this;
}

TWY_ZMChessResult::~TWY_ZMChessResult() {
  if (result == this) result = nullptr;
}

// 1 is browsing the round pages, 2 the summary after settling. Without a table it is 1.
uint8_t TWY_ZMChessResult::Mode() const {
  const TZMChessState* table = BoardTable();
  return table && !table->ResultBrowsing ? 2 : 1;
}

int32_t TWY_ZMChessResult::NewPage() {
  TZMChessState* table = BoardTable();
  return table ? table->NewPage() : 0;
}

// Empties both the window's own Summary page and the record's data. CurrentPage is left alone;
// Paint checks it against the page count, so an old number draws no page.
void TWY_ZMChessResult::ClearPages() {
  Summary.Clear();
  if (TZMChessState* table = BoardTable()) {
    table->ResultPages.clear();
    table->Summary.clear();
  }
}

// Pages count from 1, and with fewer than two there is nowhere to turn.
void TWY_ZMChessResult::PrevPage() {
  TZMChessState* table = BoardTable();
  if (table && table->ResultPages.size() >= 2 && table->CurrentPage > 1) --table->CurrentPage;
}

void TWY_ZMChessResult::NextPage() {
  TZMChessState* table = BoardTable();
  if (table && table->ResultPages.size() >= 2 && table->CurrentPage < static_cast<int>(table->ResultPages.size()))
    ++table->CurrentPage;
}

void TWY_ZMChessResult::SetMode(uint8_t mode) {
  if (TZMChessState* table = BoardTable()) table->ResultBrowsing = mode != 2;
}

void TWY_ZMChessResult::Hide() {
  widgets::TQo_Form::Hide();
  // The mode lives in the record and outlasts the window's showing, so it is put back to browsing
  // for the next time.
  SetMode(1);
}

void TWY_ZMChessResult::Close() {
  ClearPages();
  Hide();
}

// Like Close, but the server is told first and the record is marked with ContinueFlag.
void TWY_ZMChessResult::Continue() {
  net::FConnect().SendMsg(net::MsgBoardGame, 2, 0);
  ClearPages();
  Hide();
  if (TZMChessState* table = BoardTable()) table->ContinueFlag = 1;
}

void TWY_ZMChessResult::Settle() {
  SetMode(2);
  TZMChessState* table = BoardTable();
  if (!table) return;
  const int32_t mine = table->Me.MySeat;
  const int32_t total = mine >= 1 && mine <= kSeats ? table->Totals[static_cast<size_t>(mine)] : 0;
  // The money display follows the settlement as if the server had said it.
  if (total != 0) {
    // Sign and size travel apart: a total of 250 becomes kind 1 with 250, and -250 becomes kind 2
    // with 250. Negating as unsigned also keeps the lowest 32-bit value from overflowing.
    const uint32_t amount = total > 0 ? static_cast<uint32_t>(total) : 0u - static_cast<uint32_t>(total);
    net::FConnect().DispatchMsg(
        net::MoneyAmount{net::MsgMoney, static_cast<uint8_t>(total > 0 ? 1 : 2), static_cast<int32_t>(amount)}
            .Encode());
  }
  // Cleared for all seats, so settling again does not change the money a second time.
  table->Totals = {};
}

void TWY_ZMChessResult::Paint() {
  widgets::TQo_Form::Paint();
  // The buttons follow the mode at each paint, so SetMode need not touch them.
  const bool browsing = Mode() == 1;
  SettleButton->Visible = LeftArrow->Visible = RightArrow->Visible = browsing;
  ContinueButton->Visible = QuitButton->Visible = !browsing;
  const TZMChessState* table = BoardTable();
  if (!table) return;
  const TPoint at = GetScreenPos();
  if (browsing) {
    const int32_t y = at.Y + kHeight - 40;
    const int32_t middle = at.X + kWidth / 2;
    media::TextWriter.TextOut(middle - 4, y, 0, Color, Color2, 16, 16, "/", nullptr, 0, 0);
    const int32_t count = static_cast<int32_t>(table->ResultPages.size());
    if (media::TDrawNumber* numbers = media::EffectObjects().Numbers) {
      numbers->DrawNumberScaled(middle - 6, y, table->CurrentPage, 6, 100, true, true);
      numbers->DrawNumberScaled(middle + 6, y, count, 6, 100, false, true);
    }
    if (table->CurrentPage >= 1 && table->CurrentPage <= count) {
      // Built afresh from the record at each paint, so nothing of the previous page can remain.
      // CurrentPage 2 reads ResultPages[1].
      TWY_Page page(20, 24, kHeight - 40, kWidth - 40, 20);
      const TResultPage& rows = table->ResultPages[static_cast<size_t>(table->CurrentPage - 1)];
      for (int32_t row = 1; row <= TWY_Page::kRows; ++row)
        page.SetRow(row, rows[static_cast<size_t>(row - 1)], CategoryPictures);
      page.Draw(at, {W, H}, Color, Color2);
    }
    return;
  }
  // Summary is kept between paints, so rows past the end of the data are blanked; otherwise a
  // shorter summary would leave old rows standing.
  for (int32_t row = 1; row <= TWY_Page::kRows; ++row) {
    const size_t i = static_cast<size_t>(row - 1);
    if (i < table->Summary.size())
      Summary.SetRow(row, table->Summary[i][0], table->Summary[i][1], table->Summary[i][2]);
    else
      Summary.SetRow(row, "", "", "");
  }
  Summary.Draw(at, {W, H}, Color, Color2);
}

// ---- the waiting window

TWY_ZMChessWait::TWY_ZMChessWait() {
  Name = "TWY_ZMChessWait";
  const int32_t screenW = base::Service<seams::MainForm>().ScreenWidth();
  widgets::SetUpForm(*this,
                     {.Picture = "panel21", .W = kWidth, .H = kHeight, .SrcW = 50, .SrcH = 50, .WholeRectangle = true},
                     {(screenW - kWidth) / 2, 120});
  SetBorders(5, 5, 5, 5);
  QuitButton = widgets::PictureButton(this, "btn_QuitGame", (kWidth - 70) / 2, 40, 70, 25);
  // Runs the result window's Close, which drops the pages and hides that window; without a result
  // window it does nothing.
  QuitButton->OnClick = [] {
    if (TWY_ZMChessResult* window = ZMChessResult()) window->Close();
  };
  waiting = this;
}

TWY_ZMChessWait::~TWY_ZMChessWait() {
  if (waiting == this) waiting = nullptr;
}

void TWY_ZMChessWait::Show() {
  widgets::TQo_Form::Show();
  DotStamp = Stamp();
  Dots = 0;
}

// With four seats and one player joined it names 3 as missing. With nobody counted, or the table
// full, only the first part and the dots remain.
std::string TWY_ZMChessWait::WaitText() const {
  const TZMChessState* table = BoardTable();
  const int32_t joined = table ? table->JoinedCount : 0;
  std::string text = base::Big5Text("等待其他玩家");
  if (joined != 0 && joined < kSeats)
    text += base::Big5Text(" 尚缺") + std::to_string(kSeats - joined) + base::Big5Text("位");
  return text + std::string(Dots, '.');
}

void TWY_ZMChessWait::Paint() {
  widgets::TQo_Form::Paint();
  // The dots run 0, 1, 2, 3 and back to 0, at most one step a paint, so a long pause between
  // paints is not caught up.
  if (Passed(DotStamp, kDotMs)) {
    Dots = static_cast<uint8_t>((Dots + 1) % 4);
    DotStamp = Stamp();
  }
  const TZMChessState* table = BoardTable();
  const int32_t joined = table ? table->JoinedCount : 0;
  const std::string text = WaitText();
  // Measured without the dots, so the line does not shift as they come and go. Dots must not
  // change between WaitText and this cut. A bare text of 20 bytes gives 9 * 20 + 27 = 207, the 27
  // leaving room for three dots, and starts (250 - 207) / 2 = 21 pixels in.
  const std::string bare = text.substr(0, text.size() - Dots);
  const int32_t width = joined == 0 || joined >= kSeats ? 120 : 9 * static_cast<int32_t>(bare.size()) + 27;
  const TPoint at = GetScreenPos();
  media::TextWriter.TextOut(at.X + (kWidth - width) / 2, at.Y + 15, 0, kWhite, 0, width + 8 * 3, 16, text, nullptr, 0,
                            0);
}

// Null until the window has been made and again once it is destroyed.
TWY_ZMChessBackGrd* ZMChessBoard() { return board; }
TWY_ZMChessResult* ZMChessResult() { return result; }
TWY_ZMChessWait* ZMChessWait() { return waiting; }

}  // namespace minigames
