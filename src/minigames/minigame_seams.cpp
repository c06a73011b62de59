/*
 * Joins the mini-games to the main form, the frame and the network. Mouse and key input reaches
 * the manager only while a game id is set, whereas the frame passes go straight to the manager,
 * which looks for a running game itself. Server messages take another way: the handlers bound in
 * InstallMiniGamesSeams write into the records held by TMiniGameServices, and some then open a
 * table window. Those handlers keep references, so the services must live for as long as the
 * connection can call them.
 */
#include "minigames/minigame_seams.h"

#include <memory>

#include "minigames/action/action_games.h"
#include "minigames/arcade/arcade_common.h"
#include "minigames/table/conundrum_game.h"
#include "minigames/table/dice_windows.h"
#include "minigames/table/lotto_windows.h"
#include "minigames/table/table_games.h"
#include "minigames/table/water_melon_game.h"
#include "net/message_groups.h"
#include "net/protocol.h"

namespace minigames {

namespace {

// Binds a record's member function as the receiver of one group and sub-code. The lambda copies
// the member pointer but holds the record by reference.
template <class Record>
void Route(net::TFConnect& connect, uint8_t group, int sub, Record& record,
           void (Record::*handler)(const net::BodyReader&)) {
  connect.RegisterReceiver(group, sub, [&record, handler](const net::BodyReader& body) { (record.*handler)(body); });
}

// The services made last and still alive.
TMiniGameServices* minigameSeamsCurrent = nullptr;

}  // namespace

TMiniGameServices::TMiniGameServices(TablePeople people) : Board(std::move(people)) { minigameSeamsCurrent = this; }

TMiniGameServices::~TMiniGameServices() {
  // An older set destroyed after a newer one was made must not clear the newer one's pointer.
  if (minigameSeamsCurrent == this) minigameSeamsCurrent = nullptr;
}

TMiniGameServices* MiniGameServices() { return minigameSeamsCurrent; }

bool ConundrumShown() {
  const TConundrumGame* quiz = ConundrumGame();
  // The quiz object can exist while its window is hidden, so both are tested.
  return quiz && quiz->Visible;
}

bool WatermelonShown() {
  const TWaterMelonGame* melon = WaterMelonGame();
  return melon && melon->Visible;
}

namespace {

// The games number the buttons 0 left, 1 right, 2 middle.
uint8_t ButtonNumber(platform::MouseButton button) {
  switch (button) {
    case platform::MouseButton::Right:
      return 1;
    case platform::MouseButton::Middle:
      return 2;
    // Any other button value counts as left.
    default:
      return 0;
  }
}

TSportManage* MinigameSeamsRunning() {
  TMiniGameServices* games = MiniGameServices();
  // A set id does not prove that an object exists: StartGame keeps the id even when it has nothing
  // to start. The manager therefore still checks for the object on each call.
  return games && games->Manager.GameId != 0 ? &games->Manager : nullptr;
}

}  // namespace

void MiniGameMouseDown(platform::MouseButton button, uint8_t shift, int32_t x, int32_t y) {
  if (TSportManage* m = MinigameSeamsRunning()) m->MouseDown(ButtonNumber(button), shift, x, y);
}
void MiniGameMouseUp(platform::MouseButton button, uint8_t shift, int32_t x, int32_t y) {
  if (TSportManage* m = MinigameSeamsRunning()) m->MouseUp(ButtonNumber(button), shift, x, y);
}
void MiniGameMouseMove(uint8_t shift, int32_t x, int32_t y) {
  if (TSportManage* m = MinigameSeamsRunning()) m->MouseMove(shift, x, y);
}
void MiniGameClick() {
  // The manager passes clicks and double clicks on for game 1 only.
  if (TSportManage* m = MinigameSeamsRunning()) m->Click();
}
void MiniGameDblClick() {
  if (TSportManage* m = MinigameSeamsRunning()) m->DblClick();
}
void MiniGameKeyDown(uint16_t key) {
  // The manager hands keys to the object of game 2, whichever id is current.
  if (TSportManage* m = MinigameSeamsRunning()) m->KeyDown(key);
}
void MiniGameUpdate() {
  if (TMiniGameServices* games = MiniGameServices()) games->Manager.Update();
}
void MiniGameDraw() {
  if (TMiniGameServices* games = MiniGameServices()) games->Manager.Draw();
}
void MiniGameOverlay() {
  if (TMiniGameServices* games = MiniGameServices()) games->Manager.DrawOverlay();
}
void ConundrumClick(int32_t x, int32_t y) {
  // The quiz is a side game without a game id of its own, so its window is the test here instead
  // of MinigameSeamsRunning.
  if (TConundrumGame* quiz = ConundrumGame(); quiz && quiz->Visible) quiz->AnswerClick(x, y);
}

// The namespace has to be written out: a bare ConundrumShown() would find this member first and
// call itself without end.
bool TMiniGameServices::ConundrumShown() { return minigames::ConundrumShown(); }

void TMiniGameServices::SetGamePoints(int32_t points) {
  // With no game current the id is 0, a slot StartGame never fills, so the points are dropped.
  if (TSportGame* game = Manager.Game(Manager.GameId)) game->SetGamePoints(points);
}

uint8_t TMiniGameServices::PlayChoice(uint8_t game) {
  TSportGame* object = Manager.Game(game);
  // A game without an object answers 0.
  return object ? object->PlayChoice() : 0;
}

uint8_t TMiniGameServices::PlayChoice2(uint8_t game) {
  TSportGame* object = Manager.Game(game);
  return object ? object->PlayChoice2() : 0;
}

TMiniGameServices& InstallMiniGamesSeams(base::ServiceSet& seams, net::TFConnect& connect, TablePeople people) {
  // The service set takes ownership first; the reference is then what the handlers below capture
  // and what the caller gets back.
  TMiniGameServices& games = seams.Own<seams::MiniGames>(std::make_unique<TMiniGameServices>(std::move(people)));
  RegisterMiniGameHandlers(connect, games.Manager);
  RegisterActionGames(games.Manager);
  RegisterServerGames(games.Manager);
  arcade::RegisterArcadeMachines(games.Manager);
  // Each table comes up with the first body of its group the server sends
  // while it is closed: the dice of the big-or-small table, the phase of the
  // three-dice table, the lotto's pool and its drawn numbers.
  connect.RegisterReceiver(net::MsgDiceBigSmall, 1, [&games](const net::BodyReader& body) {
    // The record is filled before the window opens, so the table comes up with the new dice.
    // Without a window the result is still kept.
    games.Dice.RevDiceResult(body);
    if (TWY_BackGround* table = DiceTable()) table->Open();
  });
  connect.RegisterReceiver(net::MsgThreeDice, 1, [&games](const net::BodyReader& body) {
    games.ThreeDice.RevPhase(body);
    if (TShiBaDoMain* table = ThreeDiceTable()) table->Open();
  });
  Route(connect, net::MsgThreeDice, 2, games.ThreeDice, &TShiBaDoState::RevThrow);
  Route(connect, net::MsgThreeDice, 3, games.ThreeDice, &TShiBaDoState::RevResult);
  Route(connect, net::MsgBoardGame, 1, games.Board, &TZMChessState::RevMyEvent);
  Route(connect, net::MsgBoardGame, 2, games.Board, &TZMChessState::RevOtherEvent);
  Route(connect, net::MsgBoardGame, 3, games.Board, &TZMChessState::RevTable);
  Route(connect, net::MsgBoardGame, 4, games.Board, &TZMChessState::RevSignUp);
  // The template argument is needed because RevTicket belongs to the base: deduction would get
  // TLottoState from the record and TLottoTickets from the handler, and fail.
  Route<TLottoTickets>(connect, net::MsgLotto, 1, games.Lotto, &TLottoTickets::RevTicket);
  connect.RegisterReceiver(net::MsgLotto, 2, [&games](const net::BodyReader& body) {
    games.Lotto.RevPool(body);
    if (TLottoMain* table = LottoTable()) table->Open();
  });
  Route<TLottoState>(connect, net::MsgLotto, 3, games.Lotto, &TLottoState::RevBetResult);
  // Sub-code 7 has the same layout as 1 but fills the draw side's list, so the two lists never
  // mix.
  Route<TLottoTickets>(connect, net::MsgLotto, 7, games.LottoDraw, &TLottoTickets::RevTicket);
  Route<TLottoDrawState>(connect, net::MsgLotto, 8, games.LottoDraw, &TLottoDrawState::RevPrize);
  connect.RegisterReceiver(net::MsgLotto, 9, [&games](const net::BodyReader& body) {
    // This stores the numbers and also starts the ball show, before the machine's window opens.
    games.LottoDraw.RevDrawnNumbers(body);
    if (TLottoMachineMain* machine = LottoMachine()) machine->Open();
  });
  return games;
}

}  // namespace minigames
