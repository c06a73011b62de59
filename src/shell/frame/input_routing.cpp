#include "shell/frame/input_routing.h"

#include <exception>
#include <utility>

#include "actors/hum_manage.h"
#include "actors/walks/walk_command.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "city/city_manage.h"
#include "community/community_calls.h"
#include "events/event_entry.h"
#include "fight/fight_calls.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/screen/window_state.h"
#include "housing/housing_access.h"
#include "hud/main_screen/main_panels.h"
#include "items/item_entries.h"
#include "media/frame/frame_loop.h"
#include "minigames/minigame_seams.h"
#include "navigation/navigation_seams.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/looks/robot_style_form.h"
#include "player/player.h"
#include "player/traffic/traffic_manage.h"
#include "seams/housing.h"
#include "seams/housing_utensils.h"
#include "seams/shell.h"
#include "shell/frame/main_form.h"
#include "shell/web/web_page_form.h"
#include "shops/shop_calls.h"
#include "tools/tools_seams.h"
#include "trade/trade_seams.h"
#include "widgets/boxes/message_panel.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_base.h"

namespace shell {

namespace {

using platform::MouseButton;

constexpr uint8_t kGetOffMount = 5;  // MsgPartner
constexpr uint8_t kTeamFollower = 2;
constexpr uint8_t kDriving = 2;
constexpr uint8_t kInputRoutingWatching = 4;
constexpr uint8_t kArmedItemMode = 20;
constexpr uint8_t kChatNameMenu = 4;  // TPlayerRBForm.SetMenuKind
constexpr uint16_t kPianoSeatScene = 10136;
constexpr int32_t kArrowStep = 80;
constexpr uint32_t kArrowWalkMs = 400;
constexpr uint16_t kF8 = platform::VK_F1 + 7;

// The local player; input arriving before there is one moves nobody.
player::TPlayer* Me() { return player::LocalPlayer(); }
// The mech style window holds its input lock while its effect plays.
bool RobotStyleLocked() {
  const player::TQK_RobotStyle* form = player::RobotStyleForm();
  return form && form->EffectPlaying;
}
// The person manager's selection fields and clicks; without a manager
// nobody is selected and nothing forbids a walk.
actors::THumManage* Persons() { return actors::HumManage(); }
bool PersonSelected() { return Persons() && Persons()->PersonSelected; }
bool PersonTargeted() { return Persons() && Persons()->PersonTargeted; }
bool WalkAllowed() { return !Persons() || Persons()->WalkAllowed; }
bool CityWalk() { return Persons() && Persons()->CityWalk; }
void SelectUnderPointer() {
  if (actors::THumManage* persons = Persons()) persons->ClickHovered();
}
bool MiniGameRunning() {
  minigames::TMiniGameServices* games = minigames::MiniGameServices();
  return games && games->MiniGameRunning();
}
// The fight's field stands.
bool FightField() { return fight::FightFieldExists(); }
seams::Housing& HousingSeam() { return housing::HousingServices(); }
seams::HousingLeisure& LeisureSeam() { return housing::LeisureServices(); }

bool IsCutSceneState(uint8_t state) { return state == 1 || state == 3 || state == 4; }
bool IsArrow(uint16_t key) { return key >= platform::VK_LEFT && key <= platform::VK_DOWN; }
// A field hidden with its window takes no typing: what is typed then goes to
// the field it belongs in, not into a window the player cannot see.
bool IsTextField(const widgets::TQo_GrBasic* widget) {
  return widget && (widget->IsEditor() || widget->IsMemo()) && widget->EventsLive();
}
using widgets::Notice;
uint32_t Now() { return platform::GetClock().TickCount(); }

// The running mini-game takes these keys even though the form takes no others then.
bool IsMiniGameKey(uint16_t key) { return IsArrow(key) || key == 'Q' || key == platform::VK_SPACE; }

}  // namespace

bool TInputRouting::Gated() const { return !form_.WindowsLoaded || form_.DelayedAction != 0; }
bool TInputRouting::InGame() const { return form_.Ctrl().InWorld != 0; }
bool TInputRouting::Fighting() const { return Me() && Me()->FightState != 0; }
bool TInputRouting::HouseFurnitureScene() const {
  return Me() && gamedb::IsHomeScene(Me()->SceneNo) && gamedb::IsPlayerModeFree(Me()->RoomByte);
}
bool TInputRouting::CityScene() const { return gamedb::IsScene61001Group(player::LocalPlayerScene()); }
bool TInputRouting::InGameBlocked() const {
  return InGame() && (events::StarDisplayActive() || minigames::ConundrumShown());
}

void TInputRouting::Route(const platform::InputEvent& input) { widgets::DispatchInput(input, *this); }

// ---- the wheel and the pointer

void TInputRouting::FormMouseWheel(bool up, uint8_t shift, int32_t x, int32_t y) {
  form_.Input.LastInputTick = Now();
  if (Gated() || InGameBlocked()) return;
  bool handled = false;
  if (up) form_.InputDevice().MouseWheelUp(shift, {x, y}, handled);
  if (!up) form_.InputDevice().MouseWheelDown(shift, {x, y}, handled);
  if (!(shift & platform::kCtrlDown)) return;
  if (up) form_.Transitions().GrowEffectRect();
  if (!up) form_.Transitions().ShrinkEffectRect();
}

void TInputRouting::DXDraw1MouseMove(uint8_t shift, int32_t x, int32_t y) {
  if (Gated()) return;
  form_.MouseInfo().X = x, form_.MouseInfo().Y = y;
  form_.MouseInfo().Walk.X = x, form_.MouseInfo().Walk.Y = y;
  const bool game = InGame();
  if (!game) form_.BrowserButtonState = CheckBrowser(x, y) ? 1 : 0;
  const bool house = game && HouseFurnitureScene();
  if (house && !Fighting() && shift == platform::kLeftDown) {
    const uint8_t mode = HousingSeam().PillarMode();
    if (mode != 0 && mode != 3) HousingSeam().SetPillarMode(3);
  }
  form_.InputDevice().MouseMove(shift, x, y);
  minigames::MiniGameMouseMove(shift, x, y);
  const TPoint view = form_.World().ViewOrigin();
  if (house) HousingSeam().PreviewDraggedFurniture(x + view.X, y + view.Y);
  if (game && CityScene()) city::PreviewBuildingAt(x + view.X, y + view.Y);
  if (house) navigation::WaymarkMouseMove(shift, x, y);
  if (game && Fighting() && FightField()) fight::BattleBarFollow(x, y);
}

// ---- the press

void TInputRouting::CancelPendingSkill() {
  if (!FightField() && fight::SkillUsePending()) fight::CancelPendingSkill();
}

void TInputRouting::DXDraw1MouseDown(MouseButton button, uint8_t shift, int32_t x, int32_t y) {
  if (form_.DelayedAction != 0) return;
  form_.Input.LastInputTick = Now();
  // The press's shift is the mouse's however the press goes on: the windows
  // that hold the world back (the point store among them) read it when their
  // rows are clicked.
  form_.MouseInfo().ShiftState = shift;
  widgets::TQo_HInputDevice& device = form_.InputDevice();
  const bool game = InGame();
  if (game && events::StarDisplayActive()) {
    device.MouseDown(button, shift, x, y);
    return;
  }
  if (game && (shops::MallOrCartShown() || LeisureSeam().MaidBusy() || gamedb::IsAnyBlockingWindowOpen())) {
    form_.MouseInfo().Walk.ShiftState = shift;
    device.MouseDown(button, shift, x, y);
    return;
  }
  if (game && RobotStyleLocked()) return;
  // A name in the chat output: the whisper target or the player menu, never a walk.
  chat::SetNameClicked(false);
  bool nameClicked = false;
  const uint32_t nameId = game ? chat::NameHitId() : 0;
  if (nameId != 0 && !chat::SymbolPanelShown()) {
    nameClicked = true;
    chat::SetNameClicked(true);
    if (button == MouseButton::Right && nameId != player::LocalPlayerId()) {
      community::OpenPlayerMenu(nameId, kChatNameMenu, TPoint{x, y}, false);
    } else if (button != MouseButton::Right) {
      chat::SetWhisperTarget(nameId);
      community::HidePlayerMenu();
    }
  }
  if (nameClicked) return;
  if (game && button == MouseButton::Left) chat::PressSymbol(x, y);
  if (game && minigames::ConundrumShown()) {
    device.MouseDown(button, shift, x, y);
    return;
  }
  if (FightField()) fight::BlinkJudgePanel();
  widgets::TMouseInfo& mouse = form_.MouseInfo();
  mouse.X = x, mouse.Y = y, mouse.ButtonHeld = 1;
  mouse.PressTime = platform::GetClock().Now();
  if (game) form_.AskForStoryChoice(x, y);
  if (form_.Ctrl().RecvHold != 0) {
    CancelPendingSkill();
    return;
  }
  if (!form_.WindowsLoaded) return;
  if (IsCutSceneState(form_.Ctrl().SceneState)) {
    CancelPendingSkill();
    device.MouseDown(button, shift, x, y);
    return;
  }
  if (WorldPress(button, shift, x, y)) return;
  WorldClick(button, shift, x, y);
}

// Steps 13 to 21: riding, the vehicle, the tent, the widgets, the story, the
// house and city editors, turning. True when the event ends.
bool TInputRouting::WorldPress(MouseButton button, uint8_t shift, int32_t x, int32_t y) {
  widgets::TQo_HInputDevice& device = form_.InputDevice();
  player::TPlayer* me = Me();
  if (!me) return false;
  const bool right = button == MouseButton::Right;
  // A press a widget took here is not handed to the widgets a second time below.
  bool taken = false;
  if (right && me->Riding != 0 && !Fighting()) {
    taken = device.MouseDown(button, shift, x, y);
    if (!taken) net::FConnect().SendMsg(net::MsgPartner, kGetOffMount, 0);
  }
  if (!taken && right && me->VehicleState == kDriving && me->TeamState != kTeamFollower && !Fighting()) {
    taken = device.MouseDown(button, shift, x, y);
    if (!taken) {
      const uint8_t cell = form_.World().GridAt(me->MapX, me->MapY);
      CancelPendingSkill();
      if (cell != 0 && cell != 8) {
        Notice("此地無法取消交通工具", 2000);
        return true;
      }
      if (player::KP_TTrafficManage* vehicles = player::TrafficManage()) vehicles->PutDownRidden();
    }
  }
  if (!taken && right && LeisureSeam().TakeBackSelectedTent()) return true;
  form_.MouseInfo().Walk.X = x, form_.MouseInfo().Walk.Y = y, form_.MouseInfo().Walk.ShiftState = shift;
  if (taken || device.MouseDown(button, shift, x, y)) {
    CancelPendingSkill();
    return true;
  }
  if (me->PhotoBookOpen || events::ClickStoryObject(button, x, y)) return true;
  const bool game = InGame();
  if (game && !Fighting() && HouseFurnitureScene() && HousingSeam().PillarMode() != 0) {
    if (button == MouseButton::Left) HousingSeam().SetPillarMode(1);
    if (right && !HousingSeam().IsHousePillar(device.FStopObject)) HousingSeam().SetPillarMode(0);
    return true;
  }
  if (game && !Fighting() && CityScene() && StructurePress(button, shift, x, y)) return true;
  if (!Fighting() && events::StoryChoicesShown()) {
    events::ClickStoryScene(x, y);
    return true;
  }
  if (!Fighting() && right) {
    const TTurn turn = TurnInsteadOfWalking(x, y);
    if (turn == TTurn::Turned) {
      ResetPointer();
      CancelPendingSkill();
    }
    return turn != TTurn::None;
  }
  return false;
}

// The city builder by its placing mode; true when the event ends.
bool TInputRouting::StructurePress(MouseButton button, uint8_t shift, int32_t x, int32_t y) {
  const uint8_t mode = city::PlacingMode();
  const bool left = button == MouseButton::Left, right = button == MouseButton::Right;
  if (mode == 0) {
    if (left && city::SelectClick(shift, x, y)) return true;
    if (right && city::CancelWorkClick(x, y)) return true;
  } else if (mode <= 6) {
    if (right) city::CancelPlacing();
    if (!left) return true;
    switch (mode) {
      case 1:
        city::PlaceClick(shift, x, y);
        break;
      case 2:
        city::DeleteClick();
        break;
      case 3:
        city::MoveClick3();
        break;
      case 4:
        city::DeleteClick4();
        break;
      case 5:
        city::MoveClick5();
        break;
      default:
        city::UseOnBuildingClick();
        break;
    }
    return true;
  }
  // Nothing took the click in mode 0, or the mode is unknown: the second mode decides.
  const uint8_t second = city::SecondMode();
  if (second != 5 && second != 6) return false;
  if (right) city::CancelPlacing();
  if (left) second == 5 ? city::MoveClick5() : city::MoveClick3();
  return true;
}

// A right click turns a posing, working or vending player instead of walking.
TInputRouting::TTurn TInputRouting::TurnInsteadOfWalking(int32_t x, int32_t y) {
  player::TPlayer* me = Me();
  if (!me) return TTurn::None;
  if (me->PoseOn != 0) {
    // The furniture in use (a placed utensil's id, its item decides), not a seat's copy.
    const uint16_t utensil = me->WorkUtensilNo;
    if (utensil != 0 && housing::UtensilServices().UtensilAreaOf(utensil).ItemId != 39116) return TTurn::Ended;
    if (me->Fishing != 0) {
      // Only towards water near the player.
      const TPoint view = form_.World().ViewOrigin();
      const int32_t dx = (x + view.X) / 20 - me->MapX / 20 + 1, dy = (y + view.Y) / 20 - me->MapY / 20 + 1;
      const bool water = form_.World().GridAt(x + view.X, y + view.Y) == 2;
      if (water && ((dx >= -6 && dx <= 6) || (dy >= -6 && dy <= 6))) me->TurnPoseTo(x, y);
      return TTurn::Turned;
    }
    me->TurnPoseTo(x, y);
    return TTurn::Turned;
  }
  if ((me->ProductionCount == 0 && me->UtensilJobState) || (me->Fishing == 0 && me->StallOpen())) {
    me->TurnPoseTo(x, y);
    return TTurn::Turned;
  }
  return TTurn::None;
}

// Step 22: the world click proper.
void TInputRouting::WorldClick(MouseButton button, uint8_t shift, int32_t x, int32_t y) {
  player::TPlayer* me = Me();
  const bool game = InGame(), fighting = Fighting(), right = button == MouseButton::Right;
  const bool follower = me && me->TeamState == kTeamFollower;
  const uint8_t pointerMode = form_.Input.PointerMode;
  const uint16_t npcTarget = me ? me->ClickTarget : 0;
  if (game && HouseFurnitureScene() && !MiniGameRunning()) navigation::WaymarkClickAt(x, y);
  const bool selectMode =
      pointerMode == 5 || pointerMode == 9 || pointerMode == 10 || pointerMode == 15 || pointerMode == 19;
  bool selected = false;
  if (housing::UtensilServices().HouseOwnerId() != 0 && !fighting && (!follower || selectMode)) {
    selected = button == MouseButton::Left;
    if (selected) SelectUnderPointer();
    // The persons have no right-click selection kinds: a right click
    // selects nobody and goes on.
  }
  if (community::PlayerMenuShown()) community::HidePlayerMenu();
  if (me && !fighting && button == MouseButton::Left && pointerMode == kArmedItemMode) {
    const TPoint view = form_.World().ViewOrigin();
    me->UsePendingItem({x + view.X, y + view.Y});
  }
  if (events::PlayerInfoPanelShown()) return;
  if (!game && CheckBrowser(x, y)) form_.BrowserButtonState = 2;
  if (form_.Ctrl().Disconnected || form_.Transitions().TransitionKind != 0) return;
  const uint8_t fightState = me ? me->FightState : 0;
  if (fighting && fightState != kInputRoutingWatching) {
    if (button == MouseButton::Left) fight::FightLeftClick();
    if (right && FightField()) {
      fight::FightRightClick();
      form_.BattleArrow.Shown = false;
    }
  }
  if (fightState == kInputRoutingWatching) {
    form_.BattleArrow.Shown = false;
    if (fight::SiegeFightEx()) fight::SpectatorClick();
  }
  if (MiniGameRunning()) {
    minigames::MiniGameMouseDown(button, shift, x, y);
    return;
  }
  if (events::ScriptRunning()) {
    events::TalkToClickedNpc();
    return;
  }
  // A reply awaited (the event manager's, or a making request's) or the
  // partner order menu open holds the map, not a game or a script.
  if (events::WaitingForReply()) return;
  if (me && me->MakingReplyPending) return;
  if (community::PartnerOrderMenuOpen()) return;
  if (game && me && me->ProductionCount == 0 && housing::UtensilServices().PlayerJobRunning() &&
      !ClickWalkBlocked(false)) {
    housing::UtensilServices().AskWalkPausesJob();
    return;
  }
  // Elsewhere the left click acts on the person under the pointer, then walks.
  if (game && button == MouseButton::Left && !fighting && !selected) SelectUnderPointer();
  if (WalkClick(button, me && me->ClickTarget != 0 && me->ClickTarget != npcTarget)) return;
  // The scene's own right click: the person menu for the figure under the
  // pointer, or the question to board a standing vehicle.
  if (game && right && !fighting && Persons()) Persons()->RightClick();
  if (!follower && !PersonSelected() && !fighting) events::ClickMapObject(x, y);
  widgets::TfMouse& walk = form_.MouseInfo().Walk;
  walk.ButtonHeld = 1;
  walk.PressTime = platform::GetClock().Now();
  form_.Input.HoldCursorShown = false;
  form_.Input.WalkPressTime = walk.PressTime;
  ResetPointer();
}

// What keeps a click from walking (and from asking about the job).
bool TInputRouting::ClickWalkBlocked(bool rightButton) const {
  const player::TPlayer* me = Me();
  return !InGame() || !me || me->TeamState == kTeamFollower || Fighting() || (PersonTargeted() && !rightButton) ||
         trade::VendorBuyMenuShown() || form_.Input.PointerMode != 0 || !WalkAllowed() || me->AutoPlay.On ||
         me->ItemUseLocked || MiniGameRunning() || form_.StoryBoxShown();
}

// The walking click; true when the event ends there.
bool TInputRouting::WalkClick(MouseButton button, bool npcChosen) {
  if (ClickWalkBlocked(button == MouseButton::Right)) return false;
  player::TPlayer& me = *Me();
  if (me.MoveLock) return false;
  if (me.SeatedOrReading || me.SceneNo == kPianoSeatScene) return true;
  community::HidePlayerMenu();
  me.EndGuidedWalk();
  if (!npcChosen) me.ClickTarget = 0;
  if (CityScene() && !CityWalk()) return true;
  const TPoint view = form_.World().ViewOrigin();
  TInputFields& in = form_.Input;
  in.ClickArrowShown = true;
  in.ClickTargetX = form_.InputDevice().MouseX + view.X;
  in.ClickTargetY = form_.InputDevice().MouseY + view.Y;
  if (actors::THumManage* people = actors::HumManage()) actors::WalkCommand(people->LocalPlayer());
  in.ArrowFrame = 1;
  CancelPendingSkill();
  return false;
}

void TInputRouting::ResetPointer() {
  form_.SetupMouse(0);
  widgets::TMouseInfo& mouse = form_.MouseInfo();
  // A fight's pointer (target lock, move) outlives the press.
  if (!mouse.UseAlt && !mouse.InFight && !PersonSelected()) mouse.SetCursor(0);
}

// ---- the release, click and double click

void TInputRouting::DXDraw1MouseUp(MouseButton button, uint8_t shift, int32_t x, int32_t y) {
  if (Gated()) return;
  const bool game = InGame();
  if (!game && CheckBrowser(x, y)) {
    if (TForm2* web = WebPageForm()) form_.Input.BrowserModal ? web->ShowModal() : web->Show();
  }
  if (game) shops::MallRelease();
  if (game && minigames::ConundrumShown()) minigames::ConundrumClick(x, y);
  if (!events::TakeSwallowedRelease()) form_.InputDevice().MouseUp(button, shift, x, y);
  form_.MouseInfo().ButtonHeld = 0, form_.MouseInfo().Walk.ButtonHeld = 0;
  // A left release's click follows it, and the click's handlers (a Ctrl+click
  // on a list row) read the buttons of the press: the release's shift, which
  // no longer holds the left button, is stored once the click has run.
  if (button == MouseButton::Left) {
    clickPending_ = true;
    releaseShift_ = shift;
  } else {
    StoreReleaseShift(shift);
  }
  if (game && !Fighting() && HouseFurnitureScene() && HousingSeam().PillarMode() != 0) {
    if (button == MouseButton::Left) HousingSeam().PillarRelease(shift, x, y);
    if (button == MouseButton::Right && !HousingSeam().IsHousePillar(form_.InputDevice().FStopObject))
      HousingSeam().SetPillarMode(0);
    return;
  }
  if (button == MouseButton::Right && fight::SkillUsePending()) {
    fight::ClearPendingSkill();
    return;
  }
  if (events::StarDisplayActive()) {
    events::StarSystemRelease(button == MouseButton::Right);
    return;
  }
  minigames::MiniGameMouseUp(button, shift, x, y);
  if (button == MouseButton::Left) community::EmotionRelease();
  if (trade::RefreshArmedTradeSlots()) return;
  if (game && button == MouseButton::Left) chat::ReleaseSymbol(x, y);
}

void TInputRouting::DXDraw1Click() {
  if (!Gated() && !(InGame() && events::StarDisplayActive())) {
    form_.InputDevice().Click();
    minigames::MiniGameClick();
  }
  if (std::exchange(clickPending_, false)) StoreReleaseShift(releaseShift_);
}

void TInputRouting::StoreReleaseShift(uint8_t shift) {
  form_.MouseInfo().ShiftState = shift;
  form_.MouseInfo().Walk.ShiftState = shift;
}

void TInputRouting::DXDraw1DblClick() {
  if (Gated() || (InGame() && events::StarDisplayActive())) return;
  if (!form_.InputDevice().FStopObject) {
    if (Fighting()) {
      fight::FieldDoubleClick();
    } else {
      if (actors::THumManage* persons = Persons()) persons->PickPointed();
    }
  }
  if (!events::TakeSwallowedRelease()) form_.InputDevice().DblClick();
  minigames::MiniGameDblClick();
}

// ---- keys

void TInputRouting::FormKeyDown(uint16_t key, uint8_t shift) {
  if (form_.DelayedAction != 0) return;
  form_.Input.LastInputTick = Now();
  const bool game = InGame();
  if (game && MiniGameRunning()) {
    if (IsMiniGameKey(key)) minigames::MiniGameKeyDown(key);
    return;
  }
  if (game && events::StarDisplayActive()) return;
  const uint8_t mods = shift & (platform::kShiftDown | platform::kAltDown | platform::kCtrlDown);
  // An open server question cannot be put away with Esc.
  if (key == platform::VK_ESCAPE && hud::QuestionHoldsEsc()) return;
  if (key == platform::VK_ESCAPE && !Fighting() && !minigames::ConundrumShown() && !minigames::WatermelonShown())
    form_.CloseTopWindow();
  if (mods == platform::kCtrlDown && key == kF8) tools::PlayTestScript();
  if (mods == 0 && key == platform::VK_F12 && game) form_.ToggleDebugPanel();
  if (game) CommunityKeys(mods, key);
  if (key == platform::VK_DELETE && form_.Windows().InputDevice && form_.Windows().ChatInputDevice &&
      !IsTextField(form_.InputDevice().FFocusedObject)) {
    chat::ClearNameHits();
    return;
  }
  form_.Input.KeyConsumed = HandleHotKey(key, shift);
  if (form_.Input.KeyConsumed) return;
  if (key == 'P' && (shift & platform::kAltDown)) form_.GetPicAndSave2();
  if (IsCutSceneState(form_.Ctrl().SceneState)) return;
  if (key == platform::VK_ESCAPE && Me() && Me()->StoryLock && events::StoryQuestionShown()) return;
  if (game && LeisureSeam().PianoShown() && key < 256) {
    try {
      LeisureSeam().PianoKeyDown(key);
    } catch (const std::exception&) {
    }
  }
  KeyToDevices(key, shift);
  ArrowKeys(key, true);
}

// The side window's device takes keys while it is shown and the pointer is
// over no widget of the main surface.
void TInputRouting::KeyToDevices(uint16_t key, uint8_t shift) {
  widgets::TQo_HInputDevice* side = form_.Windows().ChatInputDevice.get();
  if (side && base::Service<seams::MainForm>().SideFormVisible() && !form_.InputDevice().FStopObject) {
    side->KeyDown(key, shift);
    return;
  }
  form_.InputDevice().KeyDown(key, shift);
}

// The fight view's, the strategic map's or the city map's scrolling.
void TInputRouting::ArrowKeys(uint16_t key, bool down) {
  if (!InGame()) return;
  const bool strategic = city::StrategicMapShown();
  if (Fighting() && !strategic) fight::FightViewKey(key, down);
  if (strategic) down ? city::StrategicArrowKeyDown(key) : city::StrategicArrowKeyUp(key);
  if (CityScene() && !Fighting() && !strategic) {
    down ? form_.World().KeyDown(key) : form_.World().KeyUp(key);
  }
}

void TInputRouting::FormKeyUp(uint16_t key, uint8_t shift) {
  if (form_.DelayedAction != 0) return;
  const bool game = InGame();
  if (game && (events::StarDisplayActive() || MiniGameRunning() || minigames::ConundrumShown())) return;
  form_.InputDevice().KeyUp(key, shift);
  if (game && LeisureSeam().PianoShown()) LeisureSeam().PianoKeyUp();
  ArrowKeys(key, false);
}

// Alt+1..5 put a stored phrase in the input bar; Ctrl+1..8 perform a slot
// and keep it filled.
void TInputRouting::CommunityKeys(uint8_t mods, uint16_t key) {
  if (mods == platform::kAltDown && key >= '1' && key <= '5') community::PutPhraseInInputBar(key - '0');
  if (mods == platform::kCtrlDown && key >= '1' && key <= '8') community::PerformEmotionKey(key - '0');
}

bool TInputRouting::HandleHotKey(uint16_t key, uint8_t shift) {
  if (!InGame()) return false;
  if (!(shift & platform::kAltDown) && key >= platform::VK_F1 && key <= platform::VK_F1 + 7)
    hud::FireHotKey(key - platform::VK_F1 + 1);
  const uint8_t state = Me() ? Me()->FightState : 0;
  if (state != 0 && state != 4 && state != 12 && chat::IsFightHotKey(key, shift)) return true;
  if (!(shift & platform::kCtrlDown)) return false;
  switch (key) {
    case 'A':
      hud::ToggleStatusWindow();
      return true;
    case 'F':
      community::ToggleFriendList();
      return true;
    case 'E':
      if ((shift & (platform::kAltDown | platform::kShiftDown)) == 0) community::ToggleEmotionWindow();
      return true;
    case 'G':
      shops::ToggleMoneyMenu();
      return true;
    case 'I':
      items::ToggleRoleWindow();
      return true;
    case 'M':
      if (items::CarriesTaskRecord()) {
        events::ToggleTaskView();
      } else {
        Notice("你沒有任務事件記錄，無法執行這個動作", 1200);
      }
      return true;
    case 'S':
      fight::ToggleSkillWindow();
      return true;
    case 'T':
      community::ToggleTeamWindow();
      return true;
    default:
      return false;
  }
}

// ---- characters

void TInputRouting::WMChar(const std::string& character) {
  if (!form_.Windows().InputDevice || character.empty()) return;
  if (form_.Input.KeyConsumed) {
    form_.Input.KeyConsumed = false;
    return;
  }
  widgets::TQo_HInputDevice& device = form_.InputDevice();
  // A box that took the focus on its show: a modal one keeps the keys; past
  // any other the typing goes on in the field it took the focus from.
  if (auto* box = dynamic_cast<widgets::TQo_ShortMsgPanel*>(device.FFocusedObject); box && box->Visible) {
    if (form_.UIHandler().ModalPanel == box) return;
    if (widgets::TQo_GrBasic* field = box->LiveFocus(); IsTextField(field)) device.FFocusedObject = field;
  }
  if (!IsTextField(device.FFocusedObject) && InGame()) FocusTextField();
  if (InGame() && LeisureSeam().PianoShown()) device.FFocusedObject = LeisureSeam().PianoWidget();
  widgets::TQo_HInputDevice* side = form_.Windows().ChatInputDevice.get();
  widgets::TQo_HInputDevice& target = side && base::Service<seams::MainForm>().SideFormVisible() &&
                                              device.FFocusedObject && device.FFocusedObject == chat::NewerInputEditor()
                                          ? *side
                                          : device;
  for (char byte : character) target.CharInput(static_cast<uint8_t>(byte));
}

// A character typed with no text field focused goes to the field it belongs in.
void TInputRouting::FocusTextField() {
  widgets::TQo_HInputDevice& device = form_.InputDevice();
  auto focus = [&device](widgets::TQo_GrBasic* field) {
    device.SetFocus(field);
    field->SetActive(true);
  };
  if (widgets::TQo_GrBasic* letter = community::ShownLetterMemo()) {
    focus(letter);
  } else if (widgets::TQo_GrBasic* input = chat::ChatInputEditor()) {
    focus(input);
  } else if (widgets::TQo_GrBasic* newer = chat::NewerInputEditor()) {
    community::HidePlayerMenu();
    focus(newer);
    if (widgets::TQo_HInputDevice* side = form_.Windows().ChatInputDevice.get()) side->SetFocus(newer);
  }
  if (widgets::TQo_GrBasic* notice = chat::NoticeMemo()) focus(notice);
}

// ---- the arrow-key walk

void TInputRouting::KeyboardWalk() {
  const platform::InputState& keys = form_.Loop().Input();
  if (!InGame()) return;
  player::TPlayer* me = Me();
  if (!me || me->TeamState == kTeamFollower || Fighting() || PersonTargeted() || me->MoveLock ||
      trade::VendorBuyMenuShown() || form_.Input.PointerMode != 0 || !WalkAllowed() || me->StallOpen() ||
      me->AutoPlay.On || me->ItemUseLocked || MiniGameRunning() || events::StarDisplayActive() ||
      shops::MallOrCartShown() || LeisureSeam().MaidBusy() || city::StrategicMapShown() || RobotStyleLocked() ||
      minigames::ConundrumShown() || IsTextField(form_.InputDevice().FFocusedObject) || CityScene())
    return;
  const bool left = keys.IsKeyDown(platform::VK_LEFT), rightKey = keys.IsKeyDown(platform::VK_RIGHT);
  const bool up = keys.IsKeyDown(platform::VK_UP), down = keys.IsKeyDown(platform::VK_DOWN);
  const bool any = left || rightKey || up || down;
  if (!any) return;  // the rest runs for a held arrow only
  me->EndGuidedWalk();
  me->ClickTarget = 0;
  uint32_t& stamp = form_.Ctrl().StartTick;
  if (Now() - stamp < kArrowWalkMs) return;
  stamp = Now();
  const uint8_t sceneClass = form_.Tables().SceneData.FlagByte23Of(me->SceneNo);
  if ((sceneClass == 8 || sceneClass == 14) && me->VehicleState != kDriving) return;
  const TPoint at{me->MapX, me->MapY};
  int32_t tx = at.X, ty = at.Y;
  if (left) tx -= kArrowStep;
  if (rightKey) tx += kArrowStep;
  if (up) ty -= kArrowStep;
  if (down) ty += kArrowStep;
  if (housing::UtensilServices().HouseOwnerId() == static_cast<uint32_t>(me->Id) && me->ProductionCount == 0 &&
      housing::UtensilServices().PlayerJobRunning()) {
    housing::UtensilServices().AskWalkPausesJob();
    me->TargetX = at.X, me->TargetY = at.Y;
    return;
  }
  me->TargetX = tx, me->TargetY = ty;
  me->WalkByKeys();
}

}  // namespace shell
