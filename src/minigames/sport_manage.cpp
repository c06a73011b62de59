#include "minigames/sport_manage.h"

#include <string>

#include "base/service.h"
#include "events/event_entry.h"
#include "missions/stage_form.h"
#include "net/messages/arcade_messages.h"
#include "net/messages/minigame_messages.h"
#include "net/messages/notice_lines.h"
#include "net/protocol.h"
#include "platform/log.h"
#include "widgets/pointer.h"

namespace minigames {

namespace {

void Dropped(uint8_t group, uint8_t sub, uint8_t kind) {
  platform::LogWarning("mini-game message " + std::to_string(group) + "/" + std::to_string(sub) + " kind " +
                       std::to_string(kind) + " dropped: its game object does not exist");
}

// The game a move sub-code of group 57 belongs to.
TSportGame* MoveTarget(const TSportManage& manager, uint8_t sub) {
  switch (sub) {
    case 8:
      return manager.Side(SideGame::Conundrum);
    case 9:
      return manager.Game(16);  // TPoke
    case 10:
      return manager.Side(SideGame::WaterMelon);
    case 11:
      return manager.Game(18);  // TGobang
    case 12:
      return manager.Game(27);  // TSport_DodgeMissile
    case 13:
      return manager.Game(28);  // TSportShootBird
    default:
      return nullptr;
  }
}

enum class ArcadeCall { None, Egg, Spin, Play, Prize, End, Notice };

ArcadeCall ArcadeCallOf(uint8_t game, uint8_t kind) {
  switch (game) {
    case net::kArcadeEgg:
      return kind == 1 || kind == 2 ? ArcadeCall::Egg : ArcadeCall::None;
    case net::kArcadeSlot:
    case net::kArcadeSlot2:
    case net::kArcadeSlot3:
      return kind == 1 || kind == 2 ? ArcadeCall::Spin : ArcadeCall::None;
    case net::kArcadeDoll:
      if (kind == 1 || kind == 2) return ArcadeCall::Play;
      return kind == 3 ? ArcadeCall::Prize : ArcadeCall::None;
    case net::kArcadeBoxing:
    case net::kArcadePoke:
    case net::kArcadeDigHole:
      if (kind == 1 || kind == 2) return ArcadeCall::Play;
      return kind == 3 || kind == 4 ? ArcadeCall::Prize : ArcadeCall::None;
    case net::kArcadeMario:
    case net::kArcadeMarioSec:
    case net::kArcadeMarioThird:
      switch (kind) {
        case 1:
        case 2:
          return ArcadeCall::Play;
        case 3:
          return ArcadeCall::Prize;
        case 4:
          return ArcadeCall::End;
        case 5:
          return ArcadeCall::Notice;
        default:
          return ArcadeCall::None;
      }
    default:
      return ArcadeCall::None;
  }
}

void RevArcade(const TSportManage& manager, const net::BodyReader& body) {
  const uint8_t game = body.Sub();
  const uint8_t kind = body.U8(2);
  const ArcadeCall call = ArcadeCallOf(game, kind);
  if (call == ArcadeCall::None) return;
  if (call == ArcadeCall::Notice) return net::ShowNotice(net::ArcadeNotice(game, kind));
  TSportGame* object = manager.Game(game);
  if (!object) return Dropped(net::MsgArcade, game, kind);
  switch (call) {
    case ArcadeCall::Egg: {
      const net::EggAnswer answer = net::EggAnswer::Decode(body);
      return object->RevEgg(answer.Kind, answer.Prize);
    }
    case ArcadeCall::Spin: {
      const net::SlotSpin spin = net::SlotSpin::Decode(body);
      return object->RevSpin(spin.Kind, spin.Prize, spin.Reels);
    }
    case ArcadeCall::Play:
      return object->RevPlay(body);
    case ArcadeCall::Prize:
      return object->RevPrize(body);
    case ArcadeCall::End:
      return object->RevEnd(body);
    default:
      return;
  }
}

}  // namespace

void TSportManage::SetMaker(uint8_t id, GameMaker maker) {
  if (id >= 1 && id <= kGameCount) makers_[id] = std::move(maker);
}

void TSportManage::SetSideGame(SideGame game, std::unique_ptr<TSportGame> object) {
  sideGames_[static_cast<std::size_t>(game)] = std::move(object);
}

TSportGame* TSportManage::Game(uint8_t id) const { return id <= kGameCount ? games_[id].get() : nullptr; }

TSportGame* TSportManage::Side(SideGame game) const { return sideGames_[static_cast<std::size_t>(game)].get(); }

void TSportManage::StartGame(const net::BodyReader& body) {
  const net::MiniGameStart start = net::MiniGameStart::Decode(body);
  // The game takes the screen: the stage windows over the world close.
  missions::HideStageFamily();
  LastStart = start;
  const uint8_t id = start.GameId;
  if (id >= 1 && id <= kGameCount && !games_[id]) {
    if (makers_[id])
      games_[id] = makers_[id](start);
    else
      platform::LogWarning("mini-game " + std::to_string(id) + " has no game object to start");
  }
  GameId = id;
}

void TSportManage::EndGame() {
  if (GameId == 0) return;
  if (GameId <= kGameCount) games_[GameId].reset();
  GameId = 0;
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(0);
}

void TSportManage::ReportResult(uint8_t result) {
  ResultCode = result;
  net::SendMiniGameByte(result);
  events::SetStepDone(true);
}

void RegisterMiniGameHandlers(net::TFConnect& connect, TSportManage& manager) {
  connect.RegisterReceiver(net::MsgMiniGame, 1, [&manager](const net::BodyReader& body) { manager.StartGame(body); });
  connect.RegisterReceiver(net::MsgMiniGame, 2, [&manager](const net::BodyReader&) { manager.EndGame(); });
  connect.RegisterReceiver(net::MsgMiniGame, 3, [](const net::BodyReader& body) {
    net::ShowNotice(net::MiniGameBanNotice(net::MiniGameByte::Decode(body).Value));
  });
  for (int sub = 8; sub <= 13; ++sub)
    connect.RegisterReceiver(net::MsgMiniGame, sub, [&manager](const net::BodyReader& body) {
      TSportGame* game = MoveTarget(manager, body.Sub());
      if (!game) return Dropped(net::MsgMiniGame, body.Sub(), body.Size() > 2 ? body.U8(2) : 0);
      game->RevMove(body);
    });
  for (int game : {6, 7, 8, 9, 10, 11, 12, 14, 16, 19, 20})
    connect.RegisterReceiver(net::MsgArcade, game,
                             [&manager](const net::BodyReader& body) { RevArcade(manager, body); });
}

}  // namespace minigames
