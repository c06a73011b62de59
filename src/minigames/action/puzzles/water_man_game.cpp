/*
 * Runs a pipe-laying puzzle: pieces from a queue go into empty cells until water entering at the
 * top right corner leaves at the bottom left. PlacePiece changes Board; Step runs the water over
 * it, settles win or loss and tops up the queue; Paint shows the wet cells. The count-in is
 * advanced from Paint, so an unpainted game stays in kWaiting. Once the game is decided, Finish
 * waits, reports and hides the window, sharing Reported with the form's exit button so that one
 * result goes out.
 */
#include "minigames/action/puzzles/water_man_game.h"

#include <cstdio>
#include <string>

#include "base/big5_text.h"
#include "base/semantics.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/action/action_common.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/framework/sport_clock.h"
#include "platform/system/random.h"

namespace minigames::waterman {

namespace {

TWaterManForm* theForm = nullptr;

constexpr int32_t kCell = 44, kPitch = 45, kSlot = 41;
constexpr uint32_t kReportWait = 3000;

// Openings by piece type 1..11.
constexpr std::array<uint8_t, kPieceTypes + 1> kOpenings{0, 15, 7, 11, 13, 14, 3, 9, 12, 6, 10, 5};

struct TDirection {
  uint8_t Opening, Opposite;
  int32_t DRow, DColumn;
};
// Searched in this order.
constexpr TDirection kDirections[] = {
    {kUp, kDown, -1, 0}, {kRight, kLeft, 0, 1}, {kDown, kUp, 1, 0}, {kLeft, kRight, 0, -1}};

constexpr int32_t kSourceRow = 0, kSourceColumn = kSide - 1, kExitRow = kSide - 1, kExitColumn = 0;

// Depth first from a cell the water entered through `from`; true when some
// branch leaves the board at the exit.
bool Spread(const TBoard& board, TMarks& reached, int32_t row, int32_t column, uint8_t from) {
  // Marking on entry ends loops, as a marked cell is not entered again. A branch that finds the
  // exit does not stop the others, so the marks cover all cells the water gets to, which Paint
  // needs.
  reached[row][column] = 1;
  const uint8_t openings = OpeningsOf(board[row][column]);
  bool out = false;
  for (const TDirection& d : kDirections) {
    if (!(openings & d.Opening) || d.Opening == from) continue;
    if (row == kExitRow && column == kExitColumn && d.Opening == kLeft) {
      out = true;
      continue;
    }
    const int32_t r = row + d.DRow, c = column + d.DColumn;
    // An opening at the board's edge away from the exit is a dead end, not a leak that loses the
    // game.
    if (r < 0 || r >= kSide || c < 0 || c >= kSide) continue;
    // Both sides must open: a piece open to the right needs a neighbour open to the left.
    if (board[r][c] == 0 || !(OpeningsOf(board[r][c]) & d.Opposite) || reached[r][c]) continue;
    if (Spread(board, reached, r, c, d.Opposite)) out = true;
  }
  return out;
}

std::string PieceName(const char* prefix, int32_t type) {
  char digits[8];
  // Picture names count from 00: with the prefix WaterMan, type 1 gives WaterMan00 and type 11
  // gives WaterMan10.
  std::snprintf(digits, sizeof digits, "%02d", type - 1);
  return prefix + std::string(digits);
}

void HideStartWindow() {
  if (KP_GameStartForm* start = GameStartForm()) start->Hide();
}

}  // namespace

uint8_t OpeningsOf(int32_t type) { return type >= 1 && type <= kPieceTypes ? kOpenings[type] : 0; }

// The water enters the source cell from above, so the piece there must open upwards. An empty
// source cell is kDry, which Step lets pass; a piece closed at the top is kBlocked, which loses a
// running game.
TFlow RunWater(const TBoard& board, TMarks& reached) {
  reached = {};
  const int32_t source = board[kSourceRow][kSourceColumn];
  if (source == 0) return TFlow::kDry;
  if (!(OpeningsOf(source) & kUp)) return TFlow::kBlocked;
  return Spread(board, reached, kSourceRow, kSourceColumn, kUp) ? TFlow::kExit : TFlow::kOpen;
}

bool RoutePossible(const TBoard& board) {
  TBoard scratch = board;
  // Type 1 has the mask 15, which contains the bits of the other types, so filling the gaps with
  // it gives the water its best chance. If that fails, no later piece can help, since PlacePiece
  // does not replace a laid one.
  for (auto& row : scratch)
    for (int32_t& type : row)
      if (type == 0) type = 1;
  TMarks visited{};
  return RunWater(scratch, visited) == TFlow::kExit;
}

TWaterManForm::TWaterManForm() {
  Name = "TWaterManForm";
  const int32_t board = action::PictureFromPicFolder("WaterManBackGround2");
  const int32_t w = PictureWidth(board), h = PictureHeight(board);
  action::PictureFromPicFolder("WaterManBackGround");
  widgets::SetUpCentredForm(*this, {.Picture = "WaterManBackGround", .W = w, .H = h});
  const int32_t exit = GamePicture("MiniGame_Exit_Btn");
  const int32_t bw = PictureWidth(exit), bh = PictureHeight(exit) / 3;
  ExitButton = widgets::PictureButton(this, "MiniGame_Exit_Btn", w - bw, h - bh, bw, bh);
  ExitButton->SetHint(base::Big5Text("離開"));
  ExitButton->OnClick = [this] { ExitClicked(); };
  theForm = this;
}

TWaterManForm::~TWaterManForm() {
  if (theForm == this) theForm = nullptr;
}

TWaterManForm* WaterManForm() { return theForm; }

void TWaterManForm::ExitClicked() {
  TSportManage* manager = SportManage();
  auto* game = manager ? dynamic_cast<TSportWaterMan*>(manager->Game(kGameId)) : nullptr;
  PauseFrame();
  media::StopMusic();
  if (game && !game->Reported) {
    // Set before the report, so that neither a second press nor Finish reports again.
    game->Reported = true;
    manager->ReportResult(0);
  }
  HideStartWindow();
  Hide();
}

TSportWaterMan::TSportWaterMan() {
  pics_.Board = action::PictureFromPicFolder("WaterManBackGround2");
  pics_.Ground = action::PictureFromPicFolder("WaterManGround");
  pics_.Chosen = action::PictureFromPicFolder("WaterManChose");
  for (int32_t t = 1; t <= kPieceTypes; ++t) {
    pics_.Pieces[t] = action::PictureFromPicFolder(PieceName("WaterMan", t));
    pics_.Flowing[t] = action::PictureFromPicFolder(PieceName("WaterFlowMan", t));
  }
  const int32_t w = PictureWidth(pics_.Board), h = PictureHeight(pics_.Board);
  // Centred on 800 x 600: a board 500 wide would start at x 150.
  const int32_t left = (800 - w) / 2, top = (600 - h) / 2;
  BoardRect = {left, top, left + w, top + h};
  PauseFrame();
  media::StopMusic();
}

TSportWaterMan::~TSportWaterMan() {
  HideExitButton();
  if (theForm) theForm->Hide();
}

void TSportWaterMan::StartPlay() {
  if (theForm) theForm->Show();
}

bool TSportWaterMan::WindowShown() const { return theForm && theForm->Visible; }

TRect TSportWaterMan::CellRect(int32_t row, int32_t column) const {
  const int32_t x = BoardRect.Left + 60 + kPitch * column, y = BoardRect.Top + 72 + kPitch * row;
  return {x, y, x + kCell, y + kCell};
}

TRect TSportWaterMan::SlotRect(int32_t slot) const {
  const int32_t x = BoardRect.Left + 463;
  const int32_t y = BoardRect.Top + (slot == kNextSlot ? 393 : 165 + 51 * slot);
  return {x, y, x + kSlot, y + kSlot};
}

// The result holds the row in X and the column in Y. Cells are 44 wide at a pitch of 45, so the
// one-pixel line between them belongs to none: counted from the board's left edge, column 0 covers
// 60 to 103, 104 misses and 105 starts column 1.
TPoint TSportWaterMan::CellAt(int32_t x, int32_t y) const {
  for (int32_t row = 0; row < kSide; ++row)
    for (int32_t column = 0; column < kSide; ++column) {
      const TRect r = CellRect(row, column);
      if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return {row, column};
    }
  return {-1, -1};
}

void TSportWaterMan::PointerMoved(uint8_t /*shift*/, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
}

void TSportWaterMan::PlacePiece(uint8_t /*button*/, uint8_t /*shift*/, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  if (State == kWaiting || EndStamp != 0) return;
  const TPoint cell = CellAt(x, y);
  if (cell.X < 0) return;
  int32_t& type = Board[cell.X][cell.Y];
  if (type != 0) {
    media::PlaySoundEffect("sound\\seb0133.wav");
    return;
  }
  media::PlaySoundEffect("sound\\seb0141.wav");
  type = Queue[kNextSlot];
  // Runs downwards so that a piece is copied on before its slot is overwritten; slot 0 then takes
  // the new piece.
  for (int32_t k = kNextSlot; k >= 1; --k) Queue[k] = Queue[k - 1];
  Queue[0] = 1 + platform::Random(kPieceTypes);
}

// Zero marks an empty slot. Step calls this during the count-in too, so filling does not wait for
// play to open.
void TSportWaterMan::RefreshQueue() {
  for (int32_t& type : Queue)
    if (type == 0) type = 1 + platform::Random(kPieceTypes);
}

void TSportWaterMan::Step() {
  if (!WindowShown() || Reported) return;
  if (State == kLost || State == kWon) Finish();
  // Finish may have hidden the window and set Reported, so the test is made again.
  if (!WindowShown() || Reported) return;
  if (State != kWaiting) {
    if (TimeLeft <= 0) {
      if (State != kWon) State = kLost;
    } else if (State == kRunning) {
      // 2600 ms since ClockStart round to 3 and leave kSeconds - 3. The loss at zero is set in the
      // next step, so a route found in this one still wins.
      TimeLeft = kSeconds - static_cast<int32_t>(base::Round((NowTick() - ClockStart) / 1000.0));
    }
    // A decided game stays decided: a piece laid after the loss does not turn it.
    switch (RunWater(Board, Wet)) {
      case TFlow::kBlocked:
        if (State == kRunning) State = kLost;
        break;
      case TFlow::kExit:
        if (State == kRunning) State = kWon;
        break;
      default:
        break;
    }
    // Ends the game as soon as the laid pieces shut the water off from the exit, without waiting
    // for the clock.
    if (!RoutePossible(Board) && State == kRunning) State = kLost;
  }
  RefreshQueue();
}

int32_t TSportWaterMan::PiecePicture(int32_t type, bool flowing) const {
  if (type < 1 || type > kPieceTypes) return pics_.Ground;
  return flowing ? pics_.Flowing[type] : pics_.Pieces[type];
}

void TSportWaterMan::Paint() {
  if (!WindowShown() || Reported) return;
  DrawPicture(pics_.Board, BoardRect.Left, BoardRect.Top);
  const TPoint pointed = CellAt(PointerX, PointerY);
  for (int32_t row = 0; row < kSide; ++row)
    for (int32_t column = 0; column < kSide; ++column) {
      const TRect r = CellRect(row, column);
      DrawPicture(pics_.Ground, r.Left, r.Top);
      const int32_t type = Board[row][column];
      if (type != 0) DrawPicture(PiecePicture(type, Wet[row][column] != 0), r.Left, r.Top);
      if (pointed.X == row && pointed.Y == column) DrawPicture(pics_.Chosen, r.Left - 4, r.Top - 4);
    }
  // The flow is drawn once; the next step runs the water anew.
  Wet = {};
  for (int32_t k = 0; k < kQueue; ++k) {
    const TRect r = SlotRect(k);
    DrawPicture(PiecePicture(Queue[k], false), r.Left, r.Top);
  }
  DrawGameNumber(BoardRect.Right - 10, BoardRect.Top + 100, State == kWaiting ? kSeconds : TimeLeft, "Num_White5_1", 4);
  if (State == kWaiting) Countdown();
  if (State == kWon) DrawGameWord(400, 200, "You  Win");
  if (State == kLost) DrawGameWord(400, 200, "You Lose");
}

void TSportWaterMan::Countdown() {
  if (StepCountIn(ClockStart, CountdownStarted)) State = kRunning;
}

void TSportWaterMan::Finish() {
  if (Reported) return;
  // A game still in the count-in is given up with result 0: through the exit button's path when
  // the form exists, else with the report made here.
  if (State == kWaiting) {
    if (theForm)
      theForm->ExitClicked();
    else if (TSportManage* manager = SportManage()) {
      Reported = true;
      manager->ReportResult(0);
      HideStartWindow();
    }
    return;
  }
  // The first call stamps the end and plays the sound; later steps come back until three seconds
  // have passed. A set EndStamp also stops PlacePiece.
  if (EndStamp == 0) {
    EndStamp = Stamp();
    media::StopMusic();
    media::PlaySoundEffect(State == kWon ? "sound\\wav0153.wav" : "sound\\wav1606.wav");
  }
  if (!Passed(EndStamp, kReportWait)) return;
  media::StopSoundEffects();
  Reported = true;
  if (TSportManage* manager = SportManage()) manager->ReportResult(State == kWon ? 1 : 0);
  HideStartWindow();
  if (theForm) theForm->Hide();
}

void Register(TSportManage& manager) {
  manager.SetMaker(kGameId, [](const net::MiniGameStart&) -> std::unique_ptr<TSportGame> {
    return std::make_unique<TSportWaterMan>();
  });
}

}  // namespace minigames::waterman
