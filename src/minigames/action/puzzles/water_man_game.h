#pragma once
// Pipe water (game 25, TSportWaterMan): an 8 x 8 board whose top-right cell
// takes water from above; the water must leave the bottom-left cell to the
// left. A click lays the next of five queued pieces in an empty cell. The
// exit reached wins; 30 seconds gone, a first piece with no upper opening or
// a board on which no route can be laid any more lose.
#include <array>
#include <cstdint>

#include "base/types.h"
#include "minigames/sport_manage.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace minigames::waterman {

inline constexpr uint8_t kGameId = 25;
inline constexpr int32_t kSide = 8;
inline constexpr int32_t kQueue = 5;
inline constexpr int32_t kNextSlot = 4;
inline constexpr int32_t kPieceTypes = 11;
inline constexpr int32_t kSeconds = 30;

// Openings of a piece (bit 8 up, 4 right, 2 down, 1 left); 0 for no piece.
enum TOpening : uint8_t { kLeft = 1, kDown = 2, kRight = 4, kUp = 8 };
uint8_t OpeningsOf(int32_t type);

using TBoard = std::array<std::array<int32_t, kSide>, kSide>;  // [row][column] piece types
using TMarks = std::array<std::array<uint8_t, kSide>, kSide>;

enum class TFlow : uint8_t {
  kDry,      // the source cell is empty
  kBlocked,  // the source cell's piece has no upper opening
  kOpen,     // the water runs but not out
  kExit,     // the water leaves the bottom-left cell to the left
};
// The water from above into cell (0, 7), depth first, each opening but the
// one it came through in the order up, right, down, left; the cells it
// reaches are marked.
TFlow RunWater(const TBoard& board, TMarks& reached);
// Whether a route can still be laid: empty cells count as four-way pieces.
bool RoutePossible(const TBoard& board);

enum TState : int32_t { kWaiting = 0, kRunning = 1, kLost = 2, kWon = 3 };

class TSportWaterMan : public TSportGame {
 public:
  TSportWaterMan();
  ~TSportWaterMan() override;

  void Update() override { Step(); }
  void Draw() override { Paint(); }
  void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) override { PlacePiece(button, shift, x, y); }
  void MouseMove(uint8_t shift, int32_t x, int32_t y) override { PointerMoved(shift, x, y); }
  void StartPlay() override;
  void Leave() override { Finish(); }

  void Step();
  void Paint();
  void PlacePiece(uint8_t button, uint8_t shift, int32_t x, int32_t y);
  void PointerMoved(uint8_t shift, int32_t x, int32_t y);
  void Finish();

  // The cell holding the screen point, {-1, -1} for none (row, column).
  TPoint CellAt(int32_t x, int32_t y) const;
  TRect CellRect(int32_t row, int32_t column) const;
  TRect SlotRect(int32_t slot) const;

  TRect BoardRect;
  TBoard Board{};
  TMarks Wet{};
  std::array<int32_t, kQueue> Queue{};
  int32_t TimeLeft = kSeconds;
  uint32_t EndStamp = 0, ClockStart = 0;
  bool CountdownStarted = false;
  int32_t PointerX = 0, PointerY = 0;
  int32_t State = kWaiting;
  // The result went out: nothing more is reported.
  bool Reported = false;

 private:
  bool WindowShown() const;
  void HideWindows();
  void Countdown();
  void RefreshQueue();
  int32_t PiecePicture(int32_t type, bool flowing) const;

  struct TPictures {
    int32_t Board = -1, Ground = -1, Chosen = -1;
    std::array<int32_t, kPieceTypes + 1> Pieces{}, Flowing{};  // by type 1..11
  } pics_;
};

// TWaterManForm: the board's frame, centred with the board's size, with the
// exit button in its bottom-right corner. The game runs while it is shown.
class TWaterManForm : public widgets::TQo_Form {
 public:
  TWaterManForm();
  ~TWaterManForm() override;
  // Gives the game up: 0 goes out at once, the windows hide.
  void ExitClicked();
  widgets::TQo_FixedButton* ExitButton = nullptr;
};

TWaterManForm* WaterManForm();

void Register(TSportManage& manager);

}  // namespace minigames::waterman
