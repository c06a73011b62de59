#include "shell/road/scene_change.h"

#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "actors/sprite_world.h"
#include "base/fault.h"
#include "base/text_cut.h"
#include "events/event_entry.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "housing/housing_access.h"
#include "hud/main_screen/main_panels.h"
#include "items/items.h"
#include "media/effects/effect_objects.h"
#include "navigation/navigation_seams.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/scene/move_messages.h"
#include "net/messages/scene/scene_change_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/base_player.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/traffic/traffic_manage.h"
#include "seams/housing.h"
#include "seams/shell.h"
#include "shell/road/road_form.h"
#include "shell/road/scene_presence.h"
#include "widgets/boxes/notice_box.h"
#include "world/world_objects.h"

namespace shell {

namespace {

using net::BodyReader;
using net::Control;
using net::SceneChange;

constexpr std::size_t kValuesStart = 13;
constexpr int kLastSceneValue = 6;
constexpr uint32_t kCampOfHouseMode5 = 36003;
constexpr int kLastHouseMode = 255;
constexpr int kSceneNameBytes = 20;
// Scene numbers up to here name no map.
constexpr uint16_t kLastNoScene = 9999;
// Any non-zero value holds the queue; a scene change uses 1.
constexpr uint8_t kSceneChangeHold = 1;

player::TPlayer& Me() { return player::LocalPlayerOf(*actors::HumManage()); }

uint8_t CheckedHouseMode(uint16_t mode) {
  if (mode > kLastHouseMode) throw RangeFault("house display mode " + std::to_string(mode));
  return static_cast<uint8_t>(mode);
}

// A scene whose map the ground pack lacks cannot be shown: the role would
// stand on nothing and the server be told he arrived. Numbers that name no
// map at all keep their own path.
bool SceneMapMissing(const SceneChange& change) {
  const world::TWorld* w = world::CurrentWorld();
  if (change.Scene <= kLastNoScene || !w) return false;
  const uint8_t mode = gamedb::IsHomeScene(change.Scene) ? CheckedHouseMode(change.HouseMode) : 0;
  return w->MapMissing(world::SceneMapPath(events::MapOfScene(change.Scene, mode)));
}

void StartLocalEffects() {
  player::TPlayer& me = Me();
  const gamedb::TGameTables* tables = actors::Tables();
  const int fuel = tables ? tables->Item.FuelIndexOf(me.VehicleItemId) : 0;
  if (fuel != navigation::TeleporterFuelKind() && me.WarpHidden) {
    me.BeginWarpEffect();
    navigation::SetTeleporterUsed();
  }
  if (me.TeleportPending) me.BeginTeleportEffect(true);
}

void StoreSceneValues(const BodyReader& body, const SceneChange& change) {
  if (body.Size() <= kValuesStart) return;
  events::ClearSceneValues();
  for (const SceneChange::SceneValue& pair : change.Values) {
    if (pair.Index > kLastSceneValue) throw RangeFault("scene value index " + std::to_string(pair.Index));
    events::SetSceneValue(pair.Index, pair.Value);
  }
  if (change.Truncated) throw RangeFault("scene value pair without its index");
}

void MoveOtherPlayer(const SceneChange& change) {
  actors::THumManage& people = *actors::HumManage();
  actors::TWHumManage& cache = *actors::WHumManage();
  const auto id = static_cast<int32_t>(change.Id);
  cache.SetScene(id, change.Scene);
  if (change.Scene == Me().SceneNo) {
    actors::ShowCachedPlayer(people, cache, id);
  } else if (const int32_t slot = people.FindPlayerSlot(id)) {
    people.RemovePlayer(slot);
  }
  const int32_t slot = people.FindPlayerSlot(id);
  if (slot <= 0) return;
  actors::CopyCachedLook(people, cache, id, slot);
  actors::THuman* other = people.Player(slot);
  if (other) {
    other->SetPosition(change.X, change.Y);
    other->InitSpeed();
    player::PlaceInTableWithPartners(*other, change.X, change.Y);
  }
  if (gamedb::IsHomeScene(change.Scene)) {
    const uint8_t mode = CheckedHouseMode(change.HouseMode);
    if (other) other->RoomByte = mode;
  }
  if (other) ApplyStaffLook(*other);
}

std::string PendingSceneName(uint16_t pendingScene) {
  const gamedb::TGameTables* tables = actors::Tables();
  return tables ? base::CutForWire(tables->SceneData.NameOf(pendingScene), kSceneNameBytes) : std::string();
}

// The team of the old scene is forgotten with its players: the team block
// would name persons the new scene does not hold.
void ForgetLocalTeam() {
  player::TPlayer& me = Me();
  me.TeamState = 0;
  me.LeaderId = 0;
  me.TeamMembers = {};
  me.TeamMemberCount = 0;
}

void ClearOldScene() {
  actors::HumManage()->ClearPlayers();
  if (items::TItems* items = items::CurrentItems()) items->Ground.ClearAll();
  if (player::KP_TTrafficManage* traffic = player::TrafficManage()) traffic->Reset();
  ForgetLocalTeam();
  media::ClearDrops();
}

}  // namespace

void TSceneChange::Register(net::TFConnect& connect) {
  connect_ = &connect;
  connect.RegisterReceiver(net::MsgSceneChange, [this](const BodyReader& body) { Rev(body); });
}

void TSceneChange::Rev(const BodyReader& body) {
  // A cut body would read as id 0, the local player's id before login, and
  // start a change nothing completes: refused before any state changes.
  if (body.Size() < kValuesStart) throw RangeFault("scene change of " + std::to_string(body.Size()) + " bytes");
  const SceneChange change = SceneChange::Decode(body);
  const bool mine = change.Id == static_cast<uint32_t>(Me().Id);
  if (mine && SceneMapMissing(change)) {
    platform::LogWarning("scene change to scene " + std::to_string(change.Scene) + " refused: no map for it");
    widgets::Notice("無法進入該場景", 2000);
    return;
  }
  // The effects and the previous scene follow every change, whoever moves:
  // the flags the player's own teleport set wait for no particular body.
  StartLocalEffects();
  // The arrival's title compares the new scene with this one.
  Me().LastScene = Me().SceneNo;
  if (!mine) return MoveOtherPlayer(change);
  if (net::WalkMemory* memory = connect_->LastWalk.get()) memory->Forget();
  StartLocalChange(body, change);
}

void TSceneChange::StartLocalChange(const BodyReader& body, const SceneChange& change) {
  StoreSceneValues(body, change);
  uint8_t mode = 0;
  if (std::optional<uint32_t> camp = housing::LeisureServices().CampRecordId(); camp && *camp == kCampOfHouseMode5)
    mode = 5;
  if (gamedb::IsHomeScene(change.Scene)) mode = CheckedHouseMode(change.HouseMode);
  Me().RoomByte = mode;
  housing::HousingServices().PlaceFurnitureGrid(mode >= 2);
  Me().SceneNo = change.Scene;
  events::AskSceneChange(change.Scene, change.X, change.Y, mode);
  // Persons stay undrawn until the server's entered-world message.
  actors::HumManage()->ShowActors = 0;
  Control().RecvHold = kSceneChangeHold;
  Finish();
}

void TSceneChange::LoadPendingScene() {
  // The persons keep no object list to reset.
  const std::string name = PendingSceneName(events::PendingScene());
  events::SetPendingSceneName(name);
  events::ClearScriptMusic();
  actors::HumManage()->SceneName = name;
  // The map, the player on it and the scene's events are the event
  // manager's; a scene number that names no map hides the windows and loads
  // nothing.
  events::LoadNewScene();
  events::ReplaySceneMusic();
  events::ClearEventCheckSuspension();
  events::SetSceneChangePending(false);
  Control().RecvHold = 0;
}

void TSceneChange::UpdateSceneViews() {
  RoadForm& form = base::Service<RoadForm>();
  if (form.DrawingSuspended() && Control().SceneState == 2) {
    form.ClearDrawingSuspended();
    Control().SceneState = 0;
  }
  if (Me().Standing != 0) media::PrepareClouds();
  // The persons' manager takes the player's scene: the location line names
  // the scene only while the two agree. It keeps neither scene flags nor an
  // object list.
  if (actors::THumManage* people = actors::HumManage()) people->CurrentScene = Me().SceneNo;
  if (form.SmallMapChecked()) navigation::ShowSmallMap();
  // The windows bound to the scene close with it.
  using net::SceneWindow;
  for (SceneWindow window : {SceneWindow::Inter, SceneWindow::ArmyRecruit, SceneWindow::MoneyAccount,
                             SceneWindow::WareMenu, SceneWindow::ThingSale, SceneWindow::InnAsk, SceneWindow::InnFNpc})
    hud::HideIfShown(window);
  const bool ownHome =
      gamedb::IsHomeScene(events::PendingScene()) && housing::HousingServices().HomeOwnedByLocalPlayer();
  if (!ownHome) housing::GoodsServices().HideFurnitureButton();
  hud::HideIfShown(SceneWindow::RetainFur);
}

void TSceneChange::Finish() {
  if (!events::SceneChangePending()) {
    // Nothing will complete the change: its hold must not stop the receive
    // queue for good.
    if (net::ControlFields* control = base::Service<seams::MainForm>().Control();
        control && control->RecvHold == kSceneChangeHold)
      control->RecvHold = 0;
    return;
  }
  try {
    // A scene of no map loads nothing, but the old scene's persons, ground
    // items, vehicles and team are forgotten all the same.
    LoadPendingScene();
    ClearOldScene();
    connect_->SendMsg(net::MsgSceneChange, 1, 0);
    UpdateSceneViews();
  } catch (...) {
    // A scene that cannot be installed must not hold the receive queue for
    // good, nor be installed again by a later completion.
    Control().RecvHold = 0;
    events::SetSceneChangePending(false);
    throw;
  }
}

}  // namespace shell
