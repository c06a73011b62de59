// THumManage.DrawScene: the world scene over the map background, in the
// order of the draw list, then the layers that cover it.
#include <cmath>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "actors/sprites/figure_cache.h"
#include "base/service.h"
#include "gamedb/rules/rule_predicates.h"
#include "media/effects/effect_manage.h"
#include "media/effects/effect_objects.h"
#include "media/pictures/database/picture_database.h"
#include "seams/events.h"
#include "seams/housing_leisure.h"
#include "seams/items.h"
#include "seams/minigames.h"
#include "seams/player_partners.h"
#include "seams/player_scene.h"
#include "seams/player_values.h"
#include "seams/player_vehicles.h"
#include "world/map_object.h"

namespace actors {
namespace {

constexpr uint16_t kEventNpcsOnlyScene = 10136;
constexpr uint16_t kOpenCabinId = 36003, kOwnCabinId = 36002;
constexpr uint8_t kSkyLevel = 20;
constexpr int32_t kSkyHeight = 200, kTiltedLowest = 1000, kTiltedLift = 20, kTiltedUpdateBelow = 100;
constexpr int32_t kHalfScreenHeight = 300;
constexpr uint8_t kNoGroundObjectsEffect = 3;

// Both ends count as inside. The test stops other players' entries and, through HidesPartners,
// partner entries; the local player's own entry does not ask it.
bool HidesPlayers(uint16_t scene) { return scene >= 10011 && scene <= 10020; }
bool HidesPartners(uint16_t scene) { return HidesPlayers(scene) || gamedb::IsScene10079Or10095(scene); }

// The tilted-water view: the local player swims in scene 58002 or 60016.
bool TiltedWater(uint16_t scene, const THuman& local) {
  return gamedb::IsListedSceneUsable(scene, true, false) && local.IsSwimming();
}

}  // namespace

// The per-call state of DrawScene.
struct THumManage::TSceneCall {
  uint16_t Scene = 0;
  // Set as soon as the local player's list entry is reached, even if that entry then draws
  // nothing, so the fallback after the list walk does not draw him a second time.
  bool LocalDone = false;
  bool GroundObjects = true;  // the scene's effects do not hide them
  bool Tilted = false;
  // A home scene whose house mode names a special room: only the players of
  // the local player's room show.
  bool OtherRoomsHidden = false;
  uint8_t Room = 0;
  // While OtherRoomsHidden is false this is false for everybody, so Room needs a meaningful value
  // only in a home scene.
  bool InOtherSpecialRoom(const THuman& p) const { return OtherRoomsHidden && p.RoomByte != Room; }
  // The timed effects mark spots a person reacts to stepping on.
  bool GroundSpots = false;
};

// True when the member sits in seat 2 to 4 of a vehicle whose leader confirms it through his own
// seat table. TeamState 2 is read as member and 1 as leader. The local player is the fallback when
// no slot holds the leader, which is why LeaderId is compared again: a member with LeaderId 500 is
// not taken for a passenger of a local player with Id 700.
bool THumManage::SeatedInLeadersVehicle(const THuman& member) const {
  if (member.TeamState != 2 || member.Seat < 2 || member.Seat > 4) return false;
  const THuman* leader = Player(FindPlayerSlot(member.LeaderId));
  if (!leader) leader = local_.get();
  return leader && leader->VehicleState == 2 && leader->TeamState == 1 && member.LeaderId == leader->Id &&
         leader->TeamSeatIds[member.Seat] == member.Id;
}

// The leader is sought among the other players only, and just his VehicleState is tested. With no
// leader in the slots this is false, and the local player is drawn as if on his own.
bool THumManage::LocalSeatedInLeadersVehicle() {
  const THuman& local = LocalPlayer();
  if (local.TeamState != 2 || local.Seat < 2 || local.Seat > 4) return false;
  const THuman* leader = Player(FindPlayerSlot(local.LeaderId));
  return leader && leader->VehicleState == 2;
}

// The lower call paints layers below 3 and the upper call those above 3. Layer 3 is left out of
// both because such objects overlap with people and are painted from the draw list by
// DrawListEntry.
void THumManage::PaintGroundObjects(bool upper) {
  world::TMap* map = Map();
  if (!map) return;
  for (int32_t k = 1; k <= map->ObjectCount; ++k) {
    const uint8_t layer = map->Object(k).Layer;
    if (upper ? layer > 3 : layer < 3) drawer_->PaintGroundObject(k);
  }
}

// Three routes share the opening steps: a house room, the city scenes and the ordinary draw list.
// The first two replace the list and all layers after it, and end in DrawSceneLights. The list
// route paints strictly from the bottom up, so moving a call changes what covers what.
void THumManage::DrawScene() {
  TSceneCall call;
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  seams::PlayerScene& playerScene = base::Service<seams::PlayerScene>();
  seams::MiniGames& games = base::Service<seams::MiniGames>();
  if (values.SceneHidden() || games.MiniGameRunning() || games.ConundrumShown() ||
      base::Service<seams::Events>().StarSkyShown())
    return;
  call.Scene = values.Scene();
  // Read once for the whole frame; it switches off the lower, the layer 3 and the upper objects
  // together.
  call.GroundObjects = !SpriteWorld().SceneHasEffect(kNoGroundObjectsEffect, call.Scene);
  call.Tilted = TiltedWater(call.Scene, LocalPlayer());
  if (gamedb::IsHomeScene(call.Scene)) {
    // The house mode serves as the local player's room number, which InOtherSpecialRoom later
    // compares with each player's RoomByte.
    call.Room = values.HouseMode();
    call.OtherRoomsHidden = gamedb::SpecialSceneOfType(call.Room) != 0;
  }
  if (call.GroundObjects) PaintGroundObjects(false);
  seams::PlayerVehicles& vehicles = base::Service<seams::PlayerVehicles>();
  vehicles.ExpireVehicleLights();
  DrawMapNpcs();
  vehicles.DrawVehicleLights();
  if (gamedb::IsHomeScene(call.Scene) && gamedb::IsPlayerModeFree(values.HouseMode())) {
    DrawHouseRoom();
    return DrawSceneLights();
  }
  if (gamedb::IsScene61001Group(call.Scene)) {
    BuildCityList();
    DrawCityScene();
    return DrawSceneLights();
  }

  {
    // The pass object lives until the end of this block, so it spans the quiet players and the
    // list walk and is gone before the castle emblem and the covering layers.
    const TFigureWorldPass people;
    if (call.Scene != kEventNpcsOnlyScene) {
      const media::TZK_EffectManage* effects = media::EffectObjects().TimedEffects;
      // Must be known before the quiet players are stepped, since StepQuietPlayer uses it to skip
      // reactions that could do nothing.
      call.GroundSpots = effects && effects->ZoneCount > 0;
      for (const TQuietPlayer& quiet : quiet_) StepQuietPlayer(quiet.Slot, call);
    }
    for (int32_t i = 1; i <= DrawCount; ++i) {
      const RecSceneDrawItem& item = DrawItems[i];
      if (call.Scene == kEventNpcsOnlyScene && item.Kind != kDrawEventNpc) continue;
      DrawListEntry(item, call);
    }
  }
  drawer_->DrawCastleEmblem(call.Scene);
  if (call.Scene == kEventNpcsOnlyScene) return;
  // Covers a list without an entry for the local player. This route draws him without a reaction
  // step or an emotion.
  if (!call.LocalDone && ShowActors) drawer_->DrawLocalPlayer(LocalPlayer());
  // The lights take their layers among the rest: the NPC's light under the
  // upper objects and the riders, the icon and the fireworks under the
  // countdown, the notice and the own cabin.
  DrawNpcEffect();
  // Upper objects come after the whole list so that they cover people on the ground, and before
  // DrawFlyingRiders so that riders stay above them.
  if (call.GroundObjects) PaintGroundObjects(true);
  if (call.Tilted) DrawSky();
  DrawFlyingRiders();
  DrawStaff();
  DrawGuestWarIcon();
  DrawFireworks();
  DrawPartnerJoinLight();
  playerScene.DrawNewYearCountdown();
  playerScene.DrawCornerNotice();
  playerScene.DrawPrayerEffect();
  // Cabins with the own cabin id wait for this second walk, so they lie over every layer above;
  // those with the open cabin id were already drawn in depth order by DrawListEntry.
  if (ShowActors && !gamedb::IsScene10079Or10095(call.Scene)) {
    for (int32_t i = 1; i <= DrawCount; ++i) {
      const RecSceneDrawItem& item = DrawItems[i];
      if (item.Kind != kDrawCabin || item.Ref < 1 || item.Ref > 300) continue;
      const std::optional<seams::HousingLeisure::CabinPlace> cabin =
          base::Service<seams::HousingLeisure>().Cabin(item.Ref);
      if (cabin && cabin->Id == kOwnCabinId) drawer_->DrawCabin(item.Ref);
    }
  }
}

void THumManage::DrawSceneLights() {
  DrawNpcEffect();
  DrawPartnerJoinLight();
  DrawGuestWarIcon();
  DrawFireworks();
}

// Each case tests its entry again before drawing, against the current counts, places and flags, so
// an entry whose target is gone or hidden is passed over without effect.
void THumManage::DrawListEntry(const RecSceneDrawItem& item, TSceneCall& call) {
  world::TMap* map = Map();
  switch (item.Kind) {
    case kDrawLocalPlayer:
      if (ShowActors) DrawLocalEntry(call);
      break;
    case kDrawPlayer:
      if (THuman* p = ScenePlayerEntry(item.Ref, call)) {
        // The reaction is stepped before the draw so that its result shows in this frame, and the
        // emotion comes last to lie over the figure.
        StepReaction(item.Ref);
        drawer_->DrawPlayer(item.Ref, *p);
        drawer_->DrawEmotion(*p);
      }
      break;
    case kDrawEventNpc: {
      THuman* npc = EventNpc(item.Ref);
      if (ShowActors && npc && base::Service<seams::Events>().NpcCount() > 0) DrawEventNpcEntry(item.Ref, *npc, call);
      break;
    }
    case kDrawPartner:
      if (!ShowActors || HidesPartners(call.Scene) || item.Ref < 1) break;
      // Refs 1 to 10 are the local player's own partners. Higher ones are another player's slot
      // plus 10, so Ref 13 is the partner of the player in slot 3. In both cases a partner is left
      // out while his owner's VehicleState is 2.
      if (item.Ref <= 10) {
        seams::PlayerPartners& partners = base::Service<seams::PlayerPartners>();
        const std::optional<seams::PlayerPartners::PartnerPlace> partner = partners.Partner(item.Ref);
        if (partners.PartnerCount() > 0 && partner && partner->Shown && LocalPlayer().VehicleState != 2)
          drawer_->DrawPartner(item.Ref);
      } else if (const THuman* owner = Player(item.Ref - 10);
                 owner && owner->VehicleState != 2 && !call.InOtherSpecialRoom(*owner)) {
        const std::optional<seams::PlayerPartners::PartnerPlace> partner =
            base::Service<seams::PlayerPartners>().ShownPartnerOf(item.Ref - 10);
        if (partner && partner->NpcId != 0) drawer_->DrawPartner(item.Ref);
      }
      break;
    case kDrawGroundObject:
      // The layer is checked again because the other layers are painted by PaintGroundObjects and
      // would otherwise appear twice.
      if (call.GroundObjects && map && item.Ref >= 1 && item.Ref <= map->ObjectCount &&
          map->Object(item.Ref).Layer == 3)
        drawer_->PaintGroundObject(item.Ref);
      break;
    case kDrawStructure:
      if (map && item.Ref >= 1 && item.Ref <= map->StructureCount) drawer_->DrawStructure(item.Ref);
      break;
    case kDrawVehicle:
      if (ShowActors && !gamedb::IsScene10079Or10095(call.Scene) && item.Ref >= 1 && item.Ref <= 50 &&
          base::Service<seams::PlayerVehicles>().PlacedVehicleCount() > 0 &&
          base::Service<seams::PlayerVehicles>().PlacedVehicleY(item.Ref))
        drawer_->DrawVehicle(item.Ref);
      break;
    case kDrawCabin:
      if (ShowActors && !gamedb::IsScene10079Or10095(call.Scene) && item.Ref >= 1 && item.Ref <= 300) {
        const std::optional<seams::HousingLeisure::CabinPlace> cabin =
            base::Service<seams::HousingLeisure>().Cabin(item.Ref);
        if (cabin && cabin->Id == kOpenCabinId) drawer_->DrawCabin(item.Ref);
      }
      break;
    case kDrawGroundItem:
      if (ShowActors && item.Ref >= 1 && item.Ref <= 255 && base::Service<seams::Items>().GroundItemDepthY(item.Ref))
        drawer_->DrawGroundItem(item.Ref);
      break;
    default:
      break;  // utensils and pillars belong to the house room
  }
}

// The player of a player entry, when the scene pass draws him.
THuman* THumManage::ScenePlayerEntry(int32_t slot, const TSceneCall& call) {
  // Gives the player only if this pass should draw him, and null for an empty slot, a scene
  // without players, or someone with a pass or vehicle of his own. It is more than a query: it may
  // also set his ride pose, so call it once per entry.
  THuman* p = Player(slot);
  if (!ShowActors || HidesPlayers(call.Scene) || !p || highSlot_ <= 0) return nullptr;
  if (IsStaffId(p->Id) || SeatedInLeadersVehicle(*p) || RidesFlyingVehicle(*p)) return nullptr;
  // The ride pose is taken also by a player that the room test leaves out.
  if (p->VehicleState == 2 && p->Standing) p->SetRidePose();
  return call.InOtherSpecialRoom(*p) ? nullptr : p;
}

// A quiet player's entry: his reaction to the ground steps; his overlay only
// clears a deep-water mark out of view, and he shows no emotion.
void THumManage::StepQuietPlayer(int32_t slot, const TSceneCall& call) {
  THuman* p = ScenePlayerEntry(slot, call);
  if (!p) return;
  // With no reaction running and no spot marked the reaction does nothing.
  if (p->SpotState != 0 || call.GroundSpots) StepReaction(slot);
  if (p->DeepWater != 0) drawer_->DrawPlayer(slot, *p);
}

void THumManage::DrawLocalEntry(TSceneCall& call) {
  THuman& local = LocalPlayer();
  // Marked before the early return on purpose: otherwise DrawScene's fallback would draw a
  // passenger or flying rider on the ground after all.
  call.LocalDone = true;
  // Staff, passengers and flying riders are drawn by the later passes.
  if (IsStaffId(local.Id) || LocalSeatedInLeadersVehicle() || RidesFlyingVehicle(local)) return;
  if (local.VehicleState == 2 && local.Standing) local.SetRidePose();
  // Slot 0 stands for the local player; the other players use their slot number from 1 up.
  StepReaction(0);
  drawer_->DrawLocalPlayer(local);
  drawer_->DrawEmotion(local);
}

// In the tilted view the NPC's screen position is replaced by its perspective point for one draw
// and then put back. No emotion is drawn there.
void THumManage::DrawEventNpcEntry(int32_t slot, THuman& npc, const TSceneCall& call) {
  if (!call.Tilted) {
    drawer_->DrawEventNpc(slot, npc);
    drawer_->DrawEmotion(npc);
    return;
  }
  const int32_t keptX = npc.ScreenX, keptY = npc.ScreenY;
  // Leaves before anything on the NPC is changed, so this exit has nothing to restore.
  if (keptY < 0 || keptY > kTiltedLowest) return;
  const TPoint tilted = gamedb::PerspectivePoint({keptX, keptY});
  npc.ScreenX = tilted.X;
  npc.ScreenY = tilted.Y;
  // The scale grows with the untilted row. Row 0 gives 299, and 299 / 29 * 100 / 29 rounds to 36;
  // row 300 gives 599 and a scale of 71; row 1000 gives 1299 and 154.
  const double rows = static_cast<double>(keptY) / kHalfScreenHeight * 300 + 299;
  npc.DrawScale = static_cast<int32_t>(std::nearbyint(std::nearbyint(rows) / 29 * 100 / 29));
  npc.ScreenY -= kTiltedLift;
  // Tested after the lift: an NPC at 100 or higher up the screen is skipped. For a map NPC the
  // skipped call is also its frame update.
  if (npc.ScreenY > kTiltedUpdateBelow) drawer_->DrawEventNpc(slot, npc);
  npc.ScreenX = keptX;
  npc.ScreenY = keptY;
}

void THumManage::DrawSky() {
  media::TQo_CachePicDB* pictures = Pictures();
  // Without the picture base or the picture itself the sky is left out and the scene stays as
  // painted.
  const int32_t sky = pictures ? pictures->GetPicIndex("Sky_2") : -1;
  if (sky < 0) return;
  const int32_t width = SpriteWorld().MainSurface().Width;
  // A strip 200 pixels high along the top edge, as wide as the main surface, or 800 if the surface
  // reports no width.
  pictures->DrawRectAdditive(sky, 0, 0, kSkyLevel, TRect{0, 0, width > 0 ? width : 800, kSkyHeight});
}

// Draws the riders that the list entries passed over. Walking the same list again keeps their
// depth order among themselves. Team members are left out here by TeamState 2.
void THumManage::DrawFlyingRiders() {
  for (int32_t i = 1; i <= DrawCount; ++i) {
    const RecSceneDrawItem& item = DrawItems[i];
    if (item.Kind == kDrawLocalPlayer) {
      THuman& local = LocalPlayer();
      if (RidesFlyingVehicle(local) && local.TeamState != 2) drawer_->DrawLocalPlayer(local);
    } else if (item.Kind == kDrawPlayer) {
      THuman* p = Player(item.Ref);
      if (p && RidesFlyingVehicle(*p) && p->TeamState != 2) drawer_->DrawPlayer(item.Ref, *p);
    }
  }
}

// Goes by slot number and not by the draw list, so staff overlap in slot order and lie above the
// upper objects and the riders.
void THumManage::DrawStaff() {
  THuman& local = LocalPlayer();
  if (IsStaffId(local.Id)) drawer_->DrawLocalPlayer(local);
  for (int32_t slot = 1; slot <= highSlot_; ++slot)
    if (THuman* p = slots_[slot].get(); p && IsStaffId(p->Id)) drawer_->DrawPlayer(slot, *p);
}

}  // namespace actors
