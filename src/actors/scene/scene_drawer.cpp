// The scene passes' draw operations. Players show their plain figure until
// the players' own scene draw exists.
#include "actors/hum_manage.h"
#include "actors/persons/map_npc.h"
#include "actors/scene/scene_list.h"
#include "base/service.h"
#include "media/pictures/database/picture_database.h"
#include "seams/guild.h"
#include "seams/housing_leisure.h"
#include "seams/items.h"
#include "seams/items_objects.h"
#include "seams/player_partners.h"
#include "seams/player_vehicles.h"
#include "world/map_object.h"

namespace actors {

void TSceneDrawer::DrawLocalPlayer(THuman& player) { player.DrawInScene(); }
// The slot is not used here. Another player goes through UpdateOverlay, whereas the local player
// goes through DrawInScene, so a change to one does not reach the other.
void TSceneDrawer::DrawPlayer(int32_t, THuman& player) { player.UpdateOverlay(); }
void TSceneDrawer::DrawEventNpc(int32_t, THuman& npc) {
  // A map NPC's own frame update keeps its timed states and draws it (as
  // its figure or its item on the ground) with its sign.
  if (auto* mapNpc = dynamic_cast<TMapNpc*>(&npc)) {
    mapNpc->FrameUpdate();
    return;
  }
  npc.Draw(1, 1, 0, 255);
}
void TSceneDrawer::DrawPartner(int32_t ref) { base::Service<seams::PlayerPartners>().DrawPartner(ref); }
void TSceneDrawer::DrawPartnerInfo(int32_t row) { base::Service<seams::PlayerPartners>().DrawPartnerInfo(row); }

// A missing manager or map makes this a no-op, but the index itself is not checked: callers keep
// it within 1 to ObjectCount.
void TSceneDrawer::PaintGroundObject(int32_t index) {
  if (world::TMap* map = Manager ? Manager->Map() : nullptr) map->Object(index).Paint();
}

// Entries count from 1 and index the vector directly, so a vector of 5 elements allows entries 1
// to 4. The entry only names a row and column; the map draws the structure found there.
void TSceneDrawer::DrawStructure(int32_t entry) {
  world::TMap* map = Manager ? Manager->Map() : nullptr;
  if (!map || entry < 1 || entry >= static_cast<int32_t>(map->Structures.size())) return;
  const world::TStructureEntry& e = map->Structures[static_cast<size_t>(entry)];
  map->DrawStructure(e.Row, e.Column);
}

void TSceneDrawer::DrawVehicle(int32_t slot) { base::Service<seams::PlayerVehicles>().DrawVehicle(slot); }
void TSceneDrawer::DrawCabin(int32_t slot) { base::Service<seams::HousingLeisure>().DrawCabin(slot); }
void TSceneDrawer::DrawGroundItem(int32_t slot) { base::Service<seams::Items>().GroundItemFrame(slot); }
void TSceneDrawer::DrawEmotion(THuman& person) { person.DrawEmotion(); }

void TSceneDrawer::DrawInfo(THuman& person) { person.DrawInfo(0, 0, 0); }

void TSceneDrawer::DrawStallSign(THuman& player) { base::Service<seams::ItemObjects>().DrawStallSign(player.Id); }
void TSceneDrawer::DrawBubble(THuman& player) { player.DrawBubble(); }
void TSceneDrawer::DrawEmblem(THuman& player) { player.DrawEmblem(); }
void TSceneDrawer::DrawCabinLabel(int32_t slot) { base::Service<seams::HousingLeisure>().DrawCabinLabel(slot); }

// Needs both the picture base and the map, and draws nothing if either is absent. The map's view
// origin is handed over with the drawing surface because the emblem's code gets no other link to
// the map here.
void TSceneDrawer::DrawCastleEmblem(uint16_t scene) {
  media::TQo_CachePicDB* pictures = Manager ? Manager->Pictures() : nullptr;
  const world::TMap* map = Manager ? Manager->Map() : nullptr;
  if (pictures && map)
    base::Service<seams::Guild>().DrawCastleEmblem(scene, pictures->DXDraw, {map->ViewX, map->ViewY});
}

}  // namespace actors
