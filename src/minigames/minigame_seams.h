#pragma once
// The mini-games owner: the manager and the table games' records, one set for
// the process, and their answers to the rest of the program.
#include <cstdint>

#include "base/service.h"
#include "minigames/board_game.h"
#include "minigames/dice_tables.h"
#include "minigames/lotto.h"
#include "minigames/sport_manage.h"
#include "platform/devices/input.h"
#include "seams/minigames.h"

namespace net {
class TFConnect;
}

namespace media {
class TFrameSteps;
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
  // The manager's state byte: a game in progress keeps the person menus
  // and picks shut.
  uint8_t MiniGameMode() override { return Manager.GameId != 0 ? 1 : 0; }
  void EndMiniGame() override { Manager.EndGame(); }
  bool ConundrumShown() override;
  void SetGamePoints(int32_t points);

  // ---- the arcade machines: the choice bytes a play request carries, by game id
  uint8_t PlayChoice(uint8_t game);
  // The boxing and dig-hole games' second byte; the claw machine's gripped
  // doll (also known as DollTarget).
  uint8_t PlayChoice2(uint8_t game);
};

// The services made last and still alive (the program makes one), for the
// folders above; nullptr while there are none.
TMiniGameServices* MiniGameServices();

// ---- the main form's input handed to the running game, routed by its id
// The quiz contest exists and its window is shown.
bool ConundrumShown();
// The watermelon game's window is shown.
bool WatermelonShown();
// A betting table (dice, three dice, lotto) holds the screen.
bool TableGameShown();
void MiniGameMouseDown(platform::MouseButton button, uint8_t shift, int32_t x, int32_t y);
void MiniGameMouseUp(platform::MouseButton button, uint8_t shift, int32_t x, int32_t y);
void MiniGameMouseMove(uint8_t shift, int32_t x, int32_t y);
void MiniGameClick();
void MiniGameDblClick();
void MiniGameKeyDown(uint16_t key);  // TSportManage.KeyDown
// ---- the frame's passes: logic before the scene, drawing after it, the
// overlay before the windows
void MiniGameUpdate();
void MiniGameDraw();
void MiniGameOverlay();
// The quiz contest's click at (X, Y).
void ConundrumClick(int32_t x, int32_t y);

// Registers the handlers of groups 57 to 61 and 71 and installs the seam.
TMiniGameServices& InstallMiniGamesSeams(base::ServiceSet& seams, net::TFConnect& connect, TablePeople people);

// The frame steps and answers this folder does.
void AddMiniGamesFrameSteps(media::TFrameSteps& steps);

}  // namespace minigames
