// The scene's roles become map NPCs; doors and mines move to map pixels and
// the doors light.
#include <algorithm>
#include <string>

#include "actors/hum_manage.h"
#include "actors/persons/map_npc.h"
#include "base/service.h"
#include "events/event_manage.h"
#include "gamedb/rules/rule_predicates.h"
#include "items/item_objects.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "world/doors.h"
#include "world/world_objects.h"

namespace events {

namespace {

constexpr uint16_t kSpotlitNpc = 38010;  // keeps its state while the 20/33 flag is set
constexpr uint16_t kFixedLookNpc = 38021;
constexpr uint16_t kPlayerDouble = 19314;  // looks like the local player
constexpr uint8_t kStandAction = 8;
constexpr uint8_t kAreaFacing = 4;
constexpr int kKindTenMax = 100;

// Without a world or a map the origin is (0, 0), so positions then keep their scene-relative
// values.
TPoint MapOrigin() {
  const world::TWorld* w = world::CurrentWorld();
  const world::TMap* map = w ? w->Map() : nullptr;
  return map ? TPoint{map->OffsetX, map->OffsetY} : TPoint{};
}

}  // namespace

// Builds the NPC of role slot i, which must hold a role; PlaceScene checks that first. False means
// the role's NPC id has no table data, and PlaceScene then stops placing roles.
bool TEventManage::PlaceRole(int i) {
  actors::THumManage* people = context_.People ? context_.People() : nullptr;
  TRole& role = *Tables.Roles[static_cast<size_t>(i)];
  role.BlockWidth = 7;
  role.BlockHeight = 7;
  auto npc =
      std::make_unique<actors::TMapNpc>(actors::kMapNpcSlotBase + i, context_.Pictures ? context_.Pictures() : nullptr);
  actors::TMapNpc& n = *npc;
  // MapNpcs owns the NPC from here. The move hands over only the pointer, so the reference n stays
  // good, and people is given a plain pointer to the same object.
  MapNpcs[static_cast<size_t>(i)] = std::move(npc);
  if (people) people->SetEventNpc(i, &n);
  n.SetNpcData(role.Id);
  if (n.NpcData == 0) {
    // Left standing in its slot, withdrawn: nothing draws or triggers it.
    platform::LogWarning("event role " + std::to_string(i) + ": NPC " + std::to_string(role.Id) +
                         " is not in the NPC table; the roles after it are not placed");
    n.Id = role.Id;
    n.TimedState = 2;
    return false;
  }
  n.InitSpeed();
  const TPoint origin = MapOrigin();
  const TPoint view = world::CurrentViewOrigin();
  // Role positions count from the scene's origin, screen positions from the view. With home X 300,
  // map offset 40 and view X 100, MapX is 340 and ScreenX 240. The target equals the position, so
  // the NPC starts with nowhere to go.
  n.MapX = n.TargetX = role.HomeX + origin.X;
  n.MapY = n.TargetY = role.HomeY + origin.Y;
  n.ScreenX = n.MapX - view.X;
  n.ScreenY = n.MapY - view.Y;
  n.SignNumber = role.Extra;
  n.GroundItemLook = role.ItemShown;
  n.GroundItemId = static_cast<int16_t>(role.ItemId);
  if (role.ItemShown != 0)
    if (items::TItemObjects* objects = items::CurrentItemObjects())
      objects->ShowNpcItem(i, role.ItemId, n.MapX, n.MapY);
  n.ActionRow = role.HasArea() ? kAreaFacing : role.Facing;
  n.SetAction(kStandAction);
  // Move kind 4 below counts this up point by point, so it has to start at 0.
  n.PathLen = 0;
  n.Speed = gamedb::ScaleByEighths(role.Speed, actors::kDefaultSpeed);
  n.MoveMode = role.MoveKind;
  n.PatrolKind = role.Mode;
  // Clamped before the cast, since a 16-bit cast alone would wrap: 70000 would become 4464 instead
  // of 65535.
  n.WaypointWait = static_cast<uint16_t>(std::clamp(role.FirstPointValue, 0, 65535));
  n.NoWaitA = static_cast<uint16_t>(role.AreaHalfWidth);
  n.NoWaitB = static_cast<uint16_t>(role.AreaHalfHeight);
  const player::TPlayer* me = player::LocalPlayer();
  const bool spotlitHeld = role.Id == kSpotlitNpc && me && me->SpotlightFlag != 0;
  // StateA outranks StateB when both are set. For the spotlit NPC neither is applied while the
  // player's flag is set.
  if (!spotlitHeld) {
    if (role.StateA)
      n.TimedState = 2;
    else if (role.StateB)
      n.TimedState = 1;
  }
  if (role.Id == kFixedLookNpc) {
    n.SecondLookNo = 5;
    n.ExtraLookNo = 172;
  }
  if (role.Id == kPlayerDouble) {
    if (actors::THuman* me = context_.Player ? context_.Player() : nullptr) {
      n.LookPattern = me->LookPattern;
      n.BodyKind = me->BodyKind;
      n.LookNo = me->LookNo;
    }
  }
  switch (role.MoveKind) {
    case 1:
      // A role withdrawn by StateA (TimedState 2) marks no cell, so this must come after the state
      // is chosen.
      if (n.TimedState != 2) n.MarkCell();
      n.StartOnRandomFrame();
      break;
    case 3:
      // For this move kind the first two path entries describe a rectangle. Entry 0 is its corner
      // and moves with the map origin; entry 1 is its width and height and does not. A negative
      // size becomes 0, because the unsigned cast would turn it into a huge one.
      n.AreaLeft = role.Path[0].X + origin.X;
      n.AreaTop = role.Path[0].Y + origin.Y;
      n.AreaWidth = static_cast<uint32_t>(std::max(role.Path[1].X, 0));
      n.AreaHeight = static_cast<uint32_t>(std::max(role.Path[1].Y, 0));
      n.StartWandering();
      break;
    case 4: {
      n.PathTag.fill(0);
      // Entry 0 is placed apart from the counted points, which run from 1 and carry a tag each. At
      // most 30 are taken, so a PointCount of 40 ends with PathLen 30.
      n.Path[0] = {role.Path[0].X + origin.X, role.Path[0].Y + origin.Y};
      const int points = std::min<int>(role.PointCount, 30);
      for (int k = 1; k <= points; ++k) {
        n.Path[static_cast<size_t>(k)] = {role.Path[static_cast<size_t>(k)].X + origin.X,
                                          role.Path[static_cast<size_t>(k)].Y + origin.Y};
        n.PathTag[static_cast<size_t>(k)] = role.PointValue[static_cast<size_t>(k)];
        ++n.PathLen;
      }
      break;
    }
    default:
      break;
  }
  if (people && n.NpcKind == 10) {
    // Role numbers of NPC kind 10 fill this layer from entry 1, and 0 marks a free entry, which is
    // why PlaceScene zeroes it before placing roles. When the first 100 entries are taken, the
    // role is still placed but gets no entry.
    auto& layer = people->MapNpcLayer;
    const auto end = std::find(layer.begin() + 1, layer.end(), 0);
    if (end != layer.end() && end - (layer.begin() + 1) < kKindTenMax) *end = static_cast<uint8_t>(i);
  }
  return true;
}

// Needs the new map loaded and the tables freshly filled: it adds the map origin to doors and
// mines in place, so a second run over the same tables would shift them twice.
void TEventManage::PlaceScene() {
  actors::THumManage* people = context_.People ? context_.People() : nullptr;
  if (people) people->MapNpcLayer.fill(0);
  MapNpcs[0] =
      std::make_unique<actors::TMapNpc>(actors::kMapNpcSlotBase, context_.Pictures ? context_.Pictures() : nullptr);
  FollowNpc = 0;
  // An unknown NPC ends the roles; the doors and mines still move to map
  // pixels, as the triggers and the mini-map need.
  for (int i = 1; i <= std::min(Tables.RoleCount, kRoleSlots); ++i)
    if (Tables.Roles[static_cast<size_t>(i)] && !PlaceRole(i)) break;
  const TPoint origin = MapOrigin();
  world::TWorld* w = world::CurrentWorld();
  world::TNB_Door* lights = w ? w->Doors() : nullptr;
  // Cleared even when no door of this scene is lit, so the lights of the scene before do not stay.
  if (lights) lights->Clear();
  for (int i = 1; i <= std::min<int>(Tables.DoorCount, kDoorSlots); ++i) {
    TDoor* door = Tables.Doors[static_cast<size_t>(i)].get();
    if (!door) continue;
    door->Left += origin.X;
    door->Top += origin.Y;
    // Tested after the door has moved, so an unlit door still ends up in map pixels.
    if ((door->LightX == 0 && door->LightY == 0) || door->LightKind == 0 || !lights) continue;
    const bool big = door->LightKind == 1;
    const char* picture = big ? "DoorLight" : "SmallDoorLight";
    // The strip comes from the archives the first time a scene lights a door.
    if (media::TQo_CachePicDB* pictures = context_.Pictures ? context_.Pictures() : nullptr;
        pictures && pictures->GetPicIndex(picture) < 0)
      media::LoadPicture(*pictures, picture, 0, 0, 1);
    // The light's own position is shifted only for this call; the door record keeps LightX and
    // LightY relative to the scene.
    lights->AddLight(picture, door->LightX + origin.X, door->LightY + origin.Y, 24, 300, big ? 13 : 4);
  }
  for (int i = 1; i <= std::min<int>(Tables.MineCount, kMineSlots); ++i) {
    if (TMine* mine = Tables.Mines[static_cast<size_t>(i)].get()) {
      mine->Left += origin.X;
      mine->Top += origin.Y;
    }
  }
}

}  // namespace events
