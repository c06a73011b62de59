#pragma once
// The mini-games owner: the manager and the table games' records, one set for
// the process, and their answers to the rest of the program.
#include <array>
#include <cstdint>
#include <string>

#include "base/service.h"
#include "minigames/board_game.h"
#include "minigames/dice_tables.h"
#include "minigames/lotto.h"
#include "minigames/sport_manage.h"
#include "platform/input.h"
#include "seams/minigames.h"

namespace net {
class TFConnect;
}

namespace minigames {

class TMiniGameServices : public seams::MiniGames {
 public:
  explicit TMiniGameServices(TablePeople people);
  ~TMiniGameServices() override;

  TSportManage Manager;
  TBiDaXiaoState Dice;        // group 58
  TShiBaDoState ThreeDice;    // group 59
  TZMChessState Board;        // group 60
  TLottoState Lotto;          // 61/1..3
  TLottoDrawState LottoDraw;  // 61/7..9

  bool MiniGameRunning() override { return Manager.GameId != 0; }
  int32_t MiniGameId() override { return Manager.GameId; }
  void EndMiniGame() override { Manager.EndGame(); }
  void SetGamePoints(int32_t points) override;
  uint8_t ResultByte() override { return Manager.ResultCode; }

  uint8_t DiceBetSide() override { return Dice.Side; }
  uint32_t DiceStake() override { return static_cast<uint32_t>(Dice.Stake); }
  uint32_t ThreeDiceStake() override { return static_cast<uint32_t>(ThreeDice.Stake); }
  std::string BoardMoveText() override { return Board.ActionText; }
  std::array<uint8_t, 5> LottoNumbers() override { return Lotto.Pick; }

  uint8_t PlayChoice(uint8_t game) override;
  uint8_t PlayChoice2(uint8_t game) override;
};

// The services made last and still alive (the program makes one), for the
// folders above; nullptr while there are none.
TMiniGameServices* MiniGameServices();

// ---- the main form's input handed to the running game: empty until the
// game windows that take it are built
// The quiz contest exists and its window is shown.
bool ConundrumShown();
// The watermelon game's window is shown.
bool WatermelonShown();
void MiniGameMouseDown(platform::MouseButton button, uint8_t shift, int32_t x, int32_t y);
void MiniGameMouseUp(platform::MouseButton button, uint8_t shift, int32_t x, int32_t y);
void MiniGameMouseMove(uint8_t shift, int32_t x, int32_t y);
void MiniGameClick();
void MiniGameDblClick();
void MiniGameKeyDown(uint16_t key);  // TSportManage.KeyDown
// The quiz contest's click at (X, Y).
void ConundrumClick(int32_t x, int32_t y);

// Registers the handlers of groups 57 to 61 and 71 and installs the seam.
TMiniGameServices& InstallMiniGamesSeams(base::ServiceSet& seams, net::TFConnect& connect, TablePeople people);

}  // namespace minigames
