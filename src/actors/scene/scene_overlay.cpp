// THumManage.DrawOverheadInfo (also known as DrawLabels): names, stall signs
// and bubbles over the world scene, walked in the draw list's order so nearer
// labels cover farther ones; nothing while the player camps or fights.
#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "base/service.h"
#include "gamedb/rules/rule_predicates.h"
#include "seams/events.h"
#include "seams/hud_settings.h"
#include "seams/player_partners.h"
#include "seams/player_values.h"

namespace actors {
namespace {

constexpr uint16_t kSceneOverlayEventNpcsOnlyScene = 10136;

bool SceneOverlayHidesPlayers(uint16_t scene) { return scene >= 10011 && scene <= 10020; }

// The settings window's mode; without the window names show as in mode 1.
uint8_t ModeOr1(uint8_t mode) { return mode >= 1 && mode <= 5 ? mode : 1; }

}  // namespace

bool PlayerNameShown(uint8_t mode, const THuman& player, const THuman& local) {
  switch (ModeOr1(mode)) {
    case 1:
    case 2:
      return true;
    case 3:
      return player.UnderPointer != 0;
    case 4:
      return player.UnderPointer != 0 || (local.LeaderId != 0 && player.LeaderId == local.LeaderId);
    default:
      return player.UnderPointer != 0 || (player.Id != 0 && player.LeaderId == player.Id);
  }
}

bool PartnerNameShown(uint8_t mode, bool underPointer) { return ModeOr1(mode) <= 3 || underPointer; }

bool OtherPartnerNameShown(uint8_t mode, bool underPointer) {
  const uint8_t m = ModeOr1(mode);
  return m == 1 || ((m == 3 || m == 4) && underPointer);
}

// The per-call state of DrawOverheadInfo: the scene's answers every entry
// would ask again.
struct THumManage::TOverheadCall {
  uint16_t Scene = 0;
  bool OtherRoomsHidden = false;  // a home scene whose house mode names a special room
  uint8_t Room = 0;
  uint8_t PlayerNames = 0, PartnerNames = 0;  // the settings' name modes
  TQuietView Quiet;
};

void THumManage::DrawOverheadInfo() {
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  const uint16_t scene = values.Scene();
  // The camp light shows while the camping player's labels do not.
  DrawCampLight();
  seams::Events& events = base::Service<seams::Events>();
  // The star sky's views and the guide book cover the map: nothing over them.
  const uint8_t starView = SpriteWorld().StarMapMode();
  if (LabelsHidden(scene) || events.StarSkyShown() || (starView >= 2 && starView <= 4) || events.FirstBookShown())
    return;
  if (gamedb::IsHomeScene(scene) && gamedb::IsPlayerModeFree(values.HouseMode())) return DrawHouseLabels();
  if (gamedb::IsScene61001Group(scene)) return DrawCityLabels();
  if (!ShowActors || DrawCount == 0) return;
  TOverheadCall call;
  call.Scene = scene;
  if (gamedb::IsHomeScene(scene)) {
    call.Room = values.HouseMode();
    call.OtherRoomsHidden = gamedb::SpecialSceneOfType(call.Room) != 0;
  }
  seams::HudSettings& settings = base::Service<seams::HudSettings>();
  call.PlayerNames = settings.PlayerNameMode();
  call.PartnerNames = settings.PartnerNameMode();
  const TOverheadPass lines;
  call.Quiet = QuietViewOfPass();
  if (scene != kSceneOverlayEventNpcsOnlyScene)
    for (const TQuietPlayer& quiet : quiet_) KeepQuietInfo(quiet, call);
  for (int32_t i = 1; i <= DrawCount; ++i) {
    const RecSceneDrawItem& item = DrawItems[i];
    if (scene != kSceneOverlayEventNpcsOnlyScene || item.Kind == kDrawEventNpc) DrawInfoEntry(item, call);
  }
}

// The player of a player entry, when the pass draws his lines.
THuman* THumManage::InfoPlayerEntry(int32_t slot, const TOverheadCall& call) {
  THuman* p = Player(slot);
  if (!p || SceneOverlayHidesPlayers(call.Scene) || highSlot_ == 0) return nullptr;
  return call.OtherRoomsHidden && p->RoomByte != call.Room ? nullptr : p;
}

// A quiet player's entry: what his lines and his empty bubble would set. He
// is drawn in full when he has moved since the list, or the world over the
// scene has changed (a window opened over it, the screen resized).
void THumManage::KeepQuietInfo(const TQuietPlayer& quiet, const TOverheadCall& call) {
  THuman* p = InfoPlayerEntry(quiet.Slot, call);
  if (!p) return;
  const TQuietView& now = call.Quiet;
  if (!now.Possible || now.Width != quietView_.Width || now.Height != quietView_.Height ||
      TPoint{p->ScreenX, p->ScreenY} != quiet.At)
    return DrawInfoEntry({quiet.Slot, kDrawPlayer, 0}, call);
  p->KeepQuietOverhead(PlayerNameShown(call.PlayerNames, *p, LocalPlayer()));
}

void THumManage::DrawInfoEntry(const RecSceneDrawItem& item, const TOverheadCall& call) {
  const uint16_t scene = call.Scene;
  switch (item.Kind) {
    case kDrawLocalPlayer: {
      THuman& local = LocalPlayer();
      drawer_->DrawInfo(local);
      drawer_->DrawStallSign(local);
      drawer_->DrawBubble(local);
      break;
    }
    case kDrawPlayer: {
      THuman* p = InfoPlayerEntry(item.Ref, call);
      if (!p) break;
      if (PlayerNameShown(call.PlayerNames, *p, LocalPlayer())) drawer_->DrawInfo(*p);
      drawer_->DrawStallSign(*p);
      drawer_->DrawBubble(*p);
      break;
    }
    case kDrawEventNpc: {
      THuman* npc = EventNpc(item.Ref);
      if (!npc || base::Service<seams::Events>().NpcCount() <= 0) break;
      drawer_->DrawInfo(*npc);
      // A picked NPC's plate is drawn once more over the first.
      if (npc->UnderPointer) drawer_->DrawInfo(*npc);
      break;
    }
    case kDrawPartner: {
      if (SceneOverlayHidesPlayers(scene) || gamedb::IsScene10079Or10095(scene) || item.Ref < 1) break;
      seams::PlayerPartners& partners = base::Service<seams::PlayerPartners>();
      if (item.Ref > 10) {
        const THuman* owner = Player(item.Ref - 10);
        const std::optional<seams::PlayerPartners::PartnerPlace> partner =
            owner ? partners.ShownPartnerOf(item.Ref - 10) : std::nullopt;
        if (!partner || partner->NpcId == 0) break;
        if (call.OtherRoomsHidden && owner->RoomByte != call.Room) break;
        if (OtherPartnerNameShown(call.PartnerNames, partner->UnderPointer)) drawer_->DrawPartnerInfo(item.Ref);
        break;
      }
      const std::optional<seams::PlayerPartners::PartnerPlace> partner = partners.Partner(item.Ref);
      if (partners.PartnerCount() == 0 || !partner || !partner->Shown || partners.PartnerLabelsOff()) break;
      if (partner->Terrain == 2 && !LocalPlayer().IsSwimming()) break;
      if (PartnerNameShown(call.PartnerNames, partner->UnderPointer)) drawer_->DrawPartnerInfo(item.Ref);
      break;
    }
    case kDrawCabin:
      // The event flag that hides the persons' overhead texts hides the cabins' names too.
      if (!gamedb::IsScene10079Or10095(scene) && !LocalPlayer().EventFlag2 && item.Ref >= 1 && item.Ref <= 300)
        drawer_->DrawCabinLabel(item.Ref);
      break;
    default:
      break;
  }
}

}  // namespace actors
