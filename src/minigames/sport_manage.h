#pragma once
// The mini-game manager (TSportManage): which game runs, which game objects
// exist, and the group-57 and arcade answers handed to them. The game classes
// themselves join through SetMaker as they are built; a move or an answer for
// a game whose object does not exist is dropped with one log line.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "net/field_codec.h"
#include "net/messages/minigame_messages.h"

namespace net {
class TFConnect;
}

namespace minigames {

inline constexpr uint8_t kGameCount = 29;

// A game object as the manager and the dispatcher see it (TBaseSport and the
// plain game classes alike).
class TSportGame {
 public:
  virtual ~TSportGame() = default;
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
  TSportManage() = default;
  TSportManage(const TSportManage&) = delete;
  TSportManage& operator=(const TSportManage&) = delete;
  ~TSportManage() { EndGame(); }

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

 private:
  std::array<GameMaker, kGameCount + 1> makers_{};
  std::array<std::unique_ptr<TSportGame>, kGameCount + 1> games_{};
  std::array<std::unique_ptr<TSportGame>, 2> sideGames_{};
};

// The handlers of group 57 (start, end, the ban notice, the moves) and of the
// arcade answers (group 71).
void RegisterMiniGameHandlers(net::TFConnect& connect, TSportManage& manager);

}  // namespace minigames
