#include "minigames/sport_manage.h"

#include <string>

#include "base/service.h"
#include "events/event_entry.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/framework/sport_clock.h"
#include "missions/mission_calls.h"
#include "net/messages/minigames/arcade_messages.h"
#include "net/messages/minigames/minigame_messages.h"
#include "net/messages/notice_lines.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/navigation.h"
#include "seams/shell.h"
#include "shops/shop_calls.h"
#include "widgets/pointer/pointer.h"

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

// The main-screen windows a game hides, each by its own hide and show.
constexpr std::string_view kMainScreen[] = {"TQo_InputBar",   "TWY_MainBtnForm",       "TWY_FuncBtnForm",
                                            "TQo_MainStatus", "TTimeEffectStatusForm", "TQo_HotKeyForm",
                                            "TTalkMsgForm"};
// Set visible again directly after every game but 1 and 3 (no activation, so
// the function buttons show even where their own show refuses).
constexpr std::string_view kSetVisible[] = {"TQo_InputBar",   "TWY_MainBtnForm", "TWY_FuncBtnForm",
                                            "TQo_MainStatus", "TQo_HotKeyForm",  "TTalkMsgForm"};

TSportManage* currentManager = nullptr;

seams::MainForm& Shell() { return base::Service<seams::MainForm>(); }

// Which shared windows the end hides, per game: the exit window, the start
// window. A game's own window goes with its object (its destructor hides
// it), so it goes after these, not before.
struct EndHides {
  bool Explain = false, Start = false;
};
EndHides EndHidesOf(uint8_t id) {
  switch (id) {
    case 3:
      return {true, false};
    case 2:
    case 4:
    case 5:
    case 23:
    case 26:
    case 27:
      return {false, true};
    case 20:
      return {true, false};
    case 24:
      return {};
    default:
      return {true, true};
  }
}

}  // namespace

TSportManage::TSportManage() { currentManager = this; }

TSportManage::~TSportManage() {
  EndGame();
  if (currentManager == this) currentManager = nullptr;
}

TSportManage* SportManage() { return currentManager; }

void TSportManage::HideMainScreen() {
  for (std::string_view name : kMainScreen) Shell().HideWindow(name);
  missions::HideStageFamily();
  Shell().HideWindow("TPF_MenuForm");
  if (Shell().MemoryMode() != 2) base::Service<seams::Navigation>().HideGameMiniMaps();
  base::Service<seams::Navigation>().HideMapFrame();
}

void TSportManage::RestoreMainScreen(uint8_t id) {
  for (std::string_view name : kMainScreen) Shell().ShowWindow(name);
  if (player::LocalPlayer()) {
    // The mini-maps by their scene, not by what the start hid: the frame
    // hides both every frame, so the start never finds them shown.
    if (Shell().MemoryMode() != 2) base::Service<seams::Navigation>().ShowGameMiniMaps();
    base::Service<seams::Navigation>().ShowWorldMapFrame();
  }
  if (id != 1 && id != 3)
    for (std::string_view name : kSetVisible) Shell().SetWindowVisible(name, true);
  const EndHides hides = EndHidesOf(id);
  if (hides.Explain)
    if (KP_GameExplain* explain = GameExplain()) explain->SetVisible(0);
  if (hides.Start)
    if (KP_GameStartForm* start = GameStartForm()) start->SetVisible(0);
}

void TSportManage::SetMaker(uint8_t id, GameMaker maker) {
  if (id >= 1 && id <= kGameCount) makers_[id] = std::move(maker);
}

void TSportManage::SetSideGame(SideGame game, std::unique_ptr<TSportGame> object) {
  sideGames_[static_cast<std::size_t>(game)] = std::move(object);
}

TSportGame* TSportManage::Game(uint8_t id) const { return id <= kGameCount ? games_[id].get() : nullptr; }

TSportGame* TSportManage::Side(SideGame game) const { return sideGames_[static_cast<std::size_t>(game)].get(); }

void TSportManage::StartGame(const net::BodyReader& body) {
  // Read first: a cut body leaves the main screen as it was.
  const net::MiniGameStart start = net::MiniGameStart::Decode(body);
  LastStart = start;
  const uint8_t id = start.GameId;
  if (id < 1 || id > kGameCount) {
    // Nothing to hide for: the screen would stay cleared with no game to end it.
    platform::LogWarning("mini-game start for id " + std::to_string(id) + ": no such game");
    GameId = id;
    return;
  }
  GameId = id;
  if (!games_[id] && !makers_[id]) {
    platform::LogWarning("mini-game " + std::to_string(id) + " has no game object to start");
    return;
  }
  KP_GameStartForm* window = GameStartForm();
  if (window) window->Show();
  HideMainScreen();
  // A game whose object lives is only made current again.
  if (games_[id]) return;
  games_[id] = makers_[id](start);
  if (window) window->ShowForGame(id, games_[id].get());
}

void TSportManage::EndGame() {
  if (GameId == 0) return;
  const uint8_t id = GameId;
  if (id <= kGameCount) {
    RestoreMainScreen(id);
    // Only the current game goes: one a later start left behind keeps its
    // state until a start makes it current again and its own end frees it.
    games_[id].reset();
  }
  RevisitMall();
  PauseFrame();
  events::PlaySceneMusic();
  GameId = 0;
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(0);
}

void TSportManage::RevisitMall() {
  if (!shops::MallStartedGame()) return;
  // The result once more for the mall's machine; showing the mall clears
  // its flag, and the balance comes back for it.
  net::SendMiniGameByte(ResultCode);
  shops::ShowMallAfterGame();
}

void TSportManage::Update() {
  if (TSportGame* game = Running()) {
    if (player::TPlayer* me = player::LocalPlayer()) me->TickCountdown();
    game->Update();
  }
}

void TSportManage::Draw() {
  if (TSportGame* game = Running()) {
    game->Draw();
    if (player::TPlayer* me = player::LocalPlayer()) me->DrawCountdown();
  }
}

void TSportManage::DrawOverlay() {
  if (TSportGame* game = Running()) game->DrawOverlay();
}

void TSportManage::MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  if (TSportGame* game = Running()) game->MouseDown(button, shift, x, y);
}

void TSportManage::MouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  if (TSportGame* game = Running()) game->MouseUp(button, shift, x, y);
}

void TSportManage::MouseMove(uint8_t shift, int32_t x, int32_t y) {
  if (TSportGame* game = Running()) game->MouseMove(shift, x, y);
}

void TSportManage::Click() {
  if (GameId == 1)
    if (TSportGame* game = Running()) game->Click();
}

void TSportManage::DblClick() {
  if (GameId == 1)
    if (TSportGame* game = Running()) game->DblClick();
}

void TSportManage::KeyDown(uint16_t key) {
  if (TSportGame* game = Game(2)) game->KeyDown(key);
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
