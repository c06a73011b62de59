#pragma once
// The mini-game manager (TSportManage): which game runs, which game objects
// exist, and the group-57 and arcade answers handed to them. The game classes
// themselves join through SetMaker as they are built; a move or an answer for
// a game whose object does not exist is dropped with one log line.
//
// A new game: a TSportGame in its own namespace under minigames/<kind>/,
// overriding only the steps and input it takes (and LayoutKind or
// PresentedName where the start window needs them); its Register calls
// SetMaker(id, ...) from RegisterActionGames or a sibling registry; the demo
// server's DemoMiniGameStart learns the id; a window of its own joins through
// shell::SetLaterMaker and is hidden by the game's destructor.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/field_codec.h"
#include "net/messages/minigames/minigame_messages.h"

namespace net {
class TFConnect;
}

namespace minigames {

inline constexpr uint8_t kGameCount = 29;

// A game object as the manager and the dispatcher see it (TBaseSport and the
// plain game classes alike). A game overrides the steps and the input it
// takes; an event it does not override is not passed on.
class TSportGame {
 public:
  virtual ~TSportGame() = default;
  // ---- the frame passes: logic before the scene, drawing after it, the
  // overlay before the windows
  virtual void Update() {}
  virtual void Draw() {}
  virtual void DrawOverlay() {}
  // ---- the main form's input (Button 0 left, 1 right, 2 middle)
  virtual void MouseDown(uint8_t /*button*/, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void MouseUp(uint8_t /*button*/, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void MouseMove(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void Click() {}
  virtual void DblClick() {}
  virtual void KeyDown(uint16_t /*key*/) {}
  // ---- the start window's buttons and the exit button
  virtual void StartPlay() {}
  virtual void Leave() {}
  // The start window's layout variant (the whack-a-mole kind, the dream set).
  virtual uint8_t LayoutKind() const { return 0; }
  // The name the start window writes (the lucky game's NPC).
  virtual std::string PresentedName() const { return {}; }
  // 57/8..13: the game switches on the step byte at offset 2 itself.
  virtual void RevMove(const net::BodyReader& /*body*/) {}
  // Arcade answers with the whole body.
  virtual void RevPlay(const net::BodyReader& /*body*/) {}
  virtual void RevPrize(const net::BodyReader& /*body*/) {}
  virtual void RevEnd(const net::BodyReader& /*body*/) {}
  // TTrunEggGame.RevPlay(kind, prize).
  virtual void RevEgg(uint8_t /*kind*/, uint8_t /*prize*/) {}
  // The slot machines' RevSpin(kind, prize, reels).
  virtual void RevSpin(uint8_t /*kind*/, uint8_t /*prize*/, const std::array<uint8_t, 3>& /*reels*/) {}
  // The arcade machines keep the account's points and their play choices.
  virtual void SetGamePoints(int32_t /*points*/) {}
  virtual uint8_t PlayChoice() { return 0; }
  virtual uint8_t PlayChoice2() { return 0; }
};

// Makes a game's object from the start values of its 57/1.
using GameMaker = std::function<std::unique_ptr<TSportGame>(const net::MiniGameStart& start)>;

// The two games of group 57 that have no id of the manager's own.
enum class SideGame : uint8_t { Conundrum, WaterMelon };

class TSportManage {
 public:
  TSportManage();
  TSportManage(const TSportManage&) = delete;
  TSportManage& operator=(const TSportManage&) = delete;
  ~TSportManage();

  uint8_t GameId = 0;      // 1..29 of the running game, 0 none
  uint8_t ResultCode = 0;  // sent by ReportResult
  // The start values of the last 57/1.
  net::MiniGameStart LastStart;

  void SetMaker(uint8_t id, GameMaker maker);
  void SetSideGame(SideGame game, std::unique_ptr<TSportGame> object);
  // The game's object (its global), nullptr while it does not exist.
  TSportGame* Game(uint8_t id) const;
  TSportGame* Side(SideGame game) const;

  // 57/1 (the body from the group byte on).
  void StartGame(const net::BodyReader& body);
  // 57/2, the fight start and the destructor; nothing while no game runs.
  void EndGame();
  // The result goes to the server; the game stays until 57/2.
  void ReportResult(uint8_t result);

  // ---- the frame passes and the input, routed to the running game
  void Update();
  void Draw();
  void DrawOverlay();
  void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y);
  void MouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y);
  void MouseMove(uint8_t shift, int32_t x, int32_t y);
  // Only game 1 takes clicks.
  void Click();
  void DblClick();
  // Game 2 takes keys whenever its object exists.
  void KeyDown(uint16_t key);

  // The main screen a game takes and gives back; the betting tables take it
  // the same way while one of them is up.
  void HideMainScreen();
  void RestoreMainScreen(uint8_t id);

 private:
  std::array<GameMaker, kGameCount + 1> makers_{};
  std::array<std::unique_ptr<TSportGame>, kGameCount + 1> games_{};
  std::array<std::unique_ptr<TSportGame>, 2> sideGames_{};

  TSportGame* Running() const { return Game(GameId); }
  // After a game the mall started: the result again, the mall shown, the
  // points asked for.
  void RevisitMall();
};

// The manager made last and still alive (the program makes one); the game
// windows reach their game through it.
TSportManage* SportManage();

// The handlers of group 57 (start, end, the ban notice, the moves) and of the
// arcade answers (group 71).
void RegisterMiniGameHandlers(net::TFConnect& connect, TSportManage& manager);

}  // namespace minigames
