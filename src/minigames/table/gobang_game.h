#pragma once
// Gomoku (game 18, TGobang) against another player through the server: a
// hall of sixteen tables with their two seats and stakes, the 16 x 16 board,
// the move clock and the result. The client refuses only what cannot be a
// move (not its turn, off the board, an occupied point) and stakes above the
// gold carried; the server judges the rest. The hall's window (TGobangForm)
// and its stake window (TAnteForm) live for the process; the game object,
// its cache of the hall's players and its seat figures for one game.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/persons/human.h"
#include "minigames/sport_manage.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace minigames::gobang {

inline constexpr uint8_t kGameId = 18;
inline constexpr int kTables = 16;
inline constexpr int kBoardSize = 16;
inline constexpr int kCachedPlayers = 1500;
// The stakes of the codes 0..4.
inline constexpr int32_t kStakes[5] = {0, 1000, 5000, 10000, 100000};
// The board's points on the screen: 24 pixels apart from (123, 110).
inline constexpr int32_t kBoardX = 123, kBoardY = 110, kPointStep = 24;

struct TGobangTable {
  uint32_t Seat1 = 0, Seat2 = 0;
  uint8_t InPlay = 0;
  uint8_t Waiting = 0;  // 1: this client waits for the opponent's move
  uint8_t OwnSide = 0;  // 1 seat 1, 2 seat 2, 0 not seated here
  int32_t StakeCode = 0;
};

class TGobang : public TSportGame {
 public:
  TGobang();
  ~TGobang() override;

  void Update() override {}
  void Draw() override;
  void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
  // Start: into the hall; Leave: out of it.
  void StartPlay() override;
  void Leave() override;
  void RevMove(const net::BodyReader& body) override { HandleMessage(body); }

  // 57/11 (the body from the group byte on).
  void HandleMessage(const net::BodyReader& body);
  void ReadPlayerList(const net::BodyReader& body);
  void ResetRound();
  void SendReady();
  int32_t FindHumanSlot(uint32_t id) const;
  actors::THuman* FindHuman(uint32_t id) const;
  TGobangTable& Table(int32_t n);
  actors::THuman& SeatFigure(int32_t table, int32_t seat);

  // Pictures.
  int32_t HallGrid = -1, BoardGrid = -1, White = -1, Black = -1, White2 = -1, Black2 = -1, InPlayMark = -1,
          TurnMark = -1, SecondBar = -1, TimerBar = -1, Money = -1;
  double ClockStart = 0;  // date-time of the last move, 0 stopped
  uint32_t GameOverTime = 0;
  int32_t BeepCounter = 0;
  std::array<std::array<uint8_t, kBoardSize + 1>, kBoardSize + 1> Board{};  // [i][j], 1..16
  uint8_t LastClicked = 0;
  uint8_t Playing = 0;
  // Slots 1..1500 take the hall's players; slot 0 what finds no slot.
  std::vector<std::unique_ptr<actors::THuman>> Cache;
  std::array<std::array<std::unique_ptr<actors::THuman>, kTables + 1>, 2> Seats;
  std::array<TGobangTable, kTables + 1> Tables{};
  uint8_t GameOver = 0;
  std::string ResultText;
  std::array<std::pair<int32_t, int32_t>, 6> WinLine{};  // 1..5: column, row
  uint8_t OpponentLeft = 0;

 private:
  void RevSeatTaken(const net::BodyReader& body);
  void RevSeatFreed(const net::BodyReader& body);
  void RevStart(const net::BodyReader& body);
  void RevBoard(const net::BodyReader& body);
  void DrawHall();
  void DrawBoard();
  void DrawClock();
  void BlinkWinLine(bool hide);
  void Dress(actors::THuman& figure, uint32_t id);
};

class TAnteForm;

class TGobangForm : public widgets::TQo_Form {
 public:
  TGobangForm();
  ~TGobangForm() override;
  // The stake window joins the same window manager.
  void SetHandler(widgets::TQo_UIHandler* handler) override;
  // The join buttons back after a refusal; the portraits and their names
  // while playing.
  void Paint() override;
  // The stake window shown, over the hall, while its flag is set; run from
  // the game's drawing, before the windows' pass that it reorders.
  void KeepStakeWindow();

  void TableClicked(int32_t table);
  void BackToHallClicked();
  void BackToHall();
  void LeaveGame();
  void SetupPortraits();
  void ShowJoinButtons(bool shown);

  widgets::TQo_FixedButton *BackButton = nullptr, *LeaveButton = nullptr;
  std::array<widgets::TQo_FixedButton*, kTables + 1> JoinButtons{};
  struct TTableLabels {
    widgets::TQo_Editor *Stake = nullptr, *Empty = nullptr, *Seat1 = nullptr, *Seat2 = nullptr;
  };
  std::array<TTableLabels, kTables + 1> Labels{};
  widgets::TQo_Editor *OwnName = nullptr, *OpponentName = nullptr;
  uint8_t OwnTable = 0, ChosenTable = 0, StakeWindowOpen = 0, JoinRefused = 0;
  uint32_t JoinRefusedTime = 0;
  std::unique_ptr<actors::THuman> OwnPortrait;
  actors::THuman* OpponentPortrait = nullptr;
  TAnteForm* Ante = nullptr;

 private:
  std::unique_ptr<TAnteForm> ownAnte_;
};

class TAnteForm : public widgets::TQo_Form {
 public:
  TAnteForm();
  ~TAnteForm() override;
  // The panel, then the gold carried.
  void Paint() override;
  void Confirm();
  void Close();
  void SetAmount(int code);
  void RefuseGold();

  widgets::TQo_FixedButton* CloseButton = nullptr;
  widgets::TQo_Editor* StakeField = nullptr;
  widgets::TQo_Button *OkButton = nullptr, *CancelButton = nullptr;
  std::array<widgets::TQo_Button*, 5> AmountButtons{};
  widgets::TQo_panel* MoneyIcon = nullptr;
};

// The game and its windows while they exist.
TGobang* Game();
TGobangForm* Hall();
TAnteForm* Ante();

void Register(TSportManage& manager);

}  // namespace minigames::gobang
