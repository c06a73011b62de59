// The event manager's share of a scene change: what goes before the new map
// is loaded, and the place's name or title once the server reports the scene
// ready.
#include <array>

#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "events/event_manage.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "items/windows/garage_form.h"
#include "media/effects/effect_objects.h"
#include "media/effects/frame_lights.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/crafting.h"
#include "seams/housing_leisure.h"
#include "seams/housing_utensils.h"
#include "seams/missions.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace events {

namespace {

// A completion digit of these marks asks the server to settle them (24/5)
// before the player leaves.
constexpr std::array<uint16_t, 5> kLeavingMarks = {76, 77, 78, 339, 340};
constexpr uint8_t kMarksSettled = 5;
// Scene numbers up to here name no map: the change hides windows and stops.
constexpr uint16_t kLastNoScene = 9999;
constexpr int32_t kPlaceNoticeMs = 3000;
constexpr int32_t kRegionEffectValue = 50;
// The place title rises this far when it would cover the player.
constexpr int32_t kTitleLift = 200;
// Region kinds between which no title shows (from 3 into 2).
constexpr uint8_t kQuietFromKind = 3, kQuietIntoKind = 2;

constexpr uint16_t kFreeHomeMap = 10000, kGroup61001Map = 10500;
constexpr int32_t kCellPixels = 20;
constexpr uint8_t kSceneChangeStand = 8;

std::string SceneChangeB(const char* utf8) { return base::Big5Text(utf8); }

TPoint OriginOf(const world::TWorld* w) {
  const world::TMap* map = w ? w->Map() : nullptr;
  return map ? TPoint{map->OffsetX, map->OffsetY} : TPoint{};
}

}  // namespace

uint16_t TEventManage::MapOfScene(uint16_t scene, uint8_t homeMode) {
  if (gamedb::IsHomeScene(scene)) {
    if (gamedb::IsPlayerModeFree(homeMode)) return kFreeHomeMap;
    if (const uint16_t special = gamedb::SpecialSceneOfType(homeMode); special != 0) return special;
  }
  if (const uint16_t dungeon = base::Service<seams::Missions>().DungeonIdOfScene(scene); dungeon != 0) return dungeon;
  if (gamedb::IsScene61001Group(scene)) return kGroup61001Map;
  return scene;
}

void TEventManage::LoadNewScene() {
  if (!LeaveScene()) return;
  player::TPlayer* me = player::LocalPlayer();
  const uint8_t homeMode = me ? me->RoomByte : 0;
  if (me) me->SceneNo = PendingScene;
  // The map, its view on the arrival point.
  world::TWorld* w = world::CurrentWorld();
  // The old map's pictures go first: a ground object of the new map takes
  // the new map's tint, and the pictures of the maps passed do not pile up.
  if (w) {
    w->FreeMapPictures();
    w->LoadMap(world::SceneMapPath(MapOfScene(PendingScene, homeMode)));
  }
  const TPoint origin = OriginOf(w);
  const int32_t x = origin.X + PendingX, y = origin.Y + PendingY;
  if (w) w->CenterView(x, y);
  if (me) {
    me->MapX = me->TargetX = x;
    me->MapY = me->TargetY = y;
    me->CellX = me->GoalCellX = x / kCellPixels;
    me->CellY = me->GoalCellY = y / kCellPixels;
    me->InitSpeed();
    me->PathLen = me->PathPos = 0;
    me->StopAutoPlay();
    me->ClickTarget = 0;
    // A walk-to order's point belongs to the scene left; a guided route gives
    // the next scene's own.
    me->AutoWalk = false;
  }
  // The player keeps no zone number: the last door is the only one.
  LastDoor = 0;
  base::Service<seams::HousingLeisure>().ClearCabinsAndTowns();
  widgets::TalkBoxes().HideTalkBox();
  if (gamedb::IsHomeScene(PendingScene) && gamedb::IsPlayerModeFree(homeMode))
    base::Service<seams::HousingUtensils>().RebuildEmptyUtensilLists();
  ClearScene();
  EnterScene();
  if (me) {
    const TPoint view = world::CurrentViewOrigin();
    me->ScreenX = me->MapX - view.X;
    me->ScreenY = me->MapY - view.Y;
    me->SetAction(kSceneChangeStand);
    me->Standing = 1;
    me->PlaceWithPartners(x, y);
    me->Digging = 0;
  }
  if (net::ControlFields* control = base::Service<seams::MainForm>().Control())
    control->SceneChangeTick = platform::GetClock().TickCount();
}

player::TPlayer* TEventManage::LocalPlayer() const {
  return dynamic_cast<player::TPlayer*>(context_.Player ? context_.Player() : nullptr);
}

bool TEventManage::LeaveScene() {
  if (const player::TPlayer* me = LocalPlayer()) {
    for (uint16_t mark : kLeavingMarks) {
      if (me->GetMarkDigit(mark) != 1) continue;
      net::FConnect().SendMsg(net::MsgMark, kMarksSettled, 0);
      break;
    }
  }
  if (actors::THumManage* people = context_.People ? context_.People() : nullptr) {
    people->PersonSelected = false;
    people->PersonTargeted = false;
  }
  if (items::TWy_GarageForm* warehouse = items::CurrentGarageWindow(); warehouse && warehouse->Visible)
    warehouse->Hide();
  base::Service<seams::Missions>().HideStageWindows();
  return PendingScene > kLastNoScene;
}

std::string TEventManage::HomePlaceText(const std::string& owner, uint8_t mode) {
  switch (mode) {
    case 2:
      return owner + SceneChangeB("的櫻花草地");
    case 3:
      return owner + SceneChangeB("的夏日海灘");
    case 4:
      return owner + SceneChangeB("的艙門");
    default:
      break;
  }
  std::string text = owner + SceneChangeB(mode > 1 ? "的家" : "房間");
  if (mode == 1) text += SceneChangeB("二樓");
  if (mode == 6) text += SceneChangeB("閣樓");
  if (mode == 0 || mode == 5) text += SceneChangeB("一樓");
  return text;
}

std::string TEventManage::HomeOwnerName() const {
  const uint32_t owner = base::Service<seams::HousingUtensils>().HouseOwnerId();
  const player::TPlayer* me = LocalPlayer();
  if (me && owner == static_cast<uint32_t>(me->Id)) return me->Name;
  if (std::optional<std::string> name = actors::CachedName(owner)) return *name;
  return SceneChangeB("某人");
}

void TEventManage::ShowArrival(uint16_t scene) {
  base::Service<seams::Crafting>().StopScreenEffect();
  const gamedb::TGameTables* tables = actors::Tables();
  if (!tables) return;
  const uint16_t id = scene == 0 ? PendingScene : scene;
  const std::optional<gamedb::TFSceneData::TArrivalTitles> titles = tables->SceneData.ArrivalTitlesOf(id);
  if (!titles) return;
  const player::TPlayer* me = LocalPlayer();
  media::TEffectLight* title = media::EffectObjects().SceneTitle;
  if (titles->Region == 0 && titles->Place == 0) {
    std::string text = scene == 0 ? PendingSceneName : tables->SceneData.NameOf(id);
    if (gamedb::IsHomeScene(id)) {
      text = HomePlaceText(HomeOwnerName(), me ? me->RoomByte : 0);
      if (actors::THumManage* people = context_.People ? context_.People() : nullptr) people->SceneName = text;
    }
    if (!text.empty()) widgets::NoticeBoxes().ShowText(text, kPlaceNoticeMs);
    // The scene light is the spotlight a scene keeps on one NPC.
    if (actors::THumManage* people = context_.People ? context_.People() : nullptr) people->NpcEffectOn = false;
    if (title) title->Reset();
    return;
  }
  const gamedb::TFSceneData::TArrivalTitles old =
      me ? tables->SceneData.ArrivalTitlesOf(static_cast<uint16_t>(me->LastScene))
               .value_or(gamedb::TFSceneData::TArrivalTitles{})
         : gamedb::TFSceneData::TArrivalTitles{};
  if (old.Region == titles->Region) return;
  if (titles->RegionKind == kQuietIntoKind && old.RegionKind == kQuietFromKind) return;
  if (titles->Place == 0) {
    base::Service<seams::Crafting>().PlayScreenEffect("T" + std::to_string(titles->Region), kRegionEffectValue);
    return;
  }
  if (!title) return;
  seams::MainForm& form = base::Service<seams::MainForm>();
  const int32_t middleX = form.ScreenWidth() / 2;
  int32_t y = form.ScreenHeight() / 2;
  if (me && me->ScreenX == middleX) y -= kTitleLift;
  title->Show("T" + std::to_string(titles->Place), middleX, y);
}

}  // namespace events
