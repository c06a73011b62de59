// The person menu opened by a right click, the layer of Npc.Dat kind-10 map
// NPCs and the row a ridden partner shows (THumManage.RightClick,
// OpenPersonMenu, DrawMapNpcs, RidingAction).
#include <algorithm>
#include <cmath>
#include <exception>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "base/service.h"
#include "gamedb/rules/rule_predicates.h"
#include "net/message_groups.h"
#include "net/messages/partners/partner_messages.h"
#include "net/protocol.h"
#include "seams/community.h"
#include "seams/events.h"
#include "seams/minigames.h"
#include "seams/player_partners.h"
#include "seams/player_values.h"
#include "seams/player_vehicles.h"
#include "seams/shell.h"
#include "widgets/pointer/pointer.h"

namespace actors {
namespace {

// Message code sent with a held vehicle item's slot and id once a clicked vehicle has been
// selected.
constexpr uint8_t kRideRequest = 10;
constexpr uint8_t kMenuPlayer = 1, kMenuFightingPlayer = 2, kMenuPartner = 3, kMenuNpc = 5;
// Limits for the tilted view: only screen rows from -300 to 1000 are scaled and considered for
// drawing, and a lifted NPC is raised by 36.
constexpr int32_t kTiltedTop = -300, kSceneMenuTiltedLowest = 1000, kTiltedLiftedRow = -36;

// A record too short to hold byte 93 answers 0, which DrawMapNpcs treats as an NPC without lift.
uint8_t NpcByte93(int32_t npcId) {
  const std::span<const uint8_t> record = SpriteWorld().NpcRecord(npcId);
  return record.size() > 93 ? record[93] : 0;
}

// A pick keeps the primary pointer kind and ends the alternate one.
void EndAlternateCursor() {
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(-1);
}

}  // namespace

// A missing or short record counts as not kind 10, so such an NPC stays pickable.
bool IsKind10Npc(int32_t npcId) {
  const std::span<const uint8_t> record = SpriteWorld().NpcRecord(npcId);
  return record.size() > 11 && record[11] == 10;
}

// Drops the pick on the local player, the other players, the event NPCs, the partners and the
// vehicles, so that at most the next click's target is marked.
void THumManage::ClearPicked() {
  LocalPlayer().Picked = 0;
  for (int32_t slot = 1; slot <= highSlot_; ++slot)
    if (THuman* p = slots_[slot].get()) p->Picked = 0;
  // The reported count is capped at the slot number, since it bounds the index into eventNpcs_;
  // entries are numbered from 1.
  const int32_t npcs = std::min(base::Service<seams::Events>().NpcCount(), kEventNpcSlots);
  for (int32_t k = 1; k <= npcs; ++k)
    if (eventNpcs_[k]) eventNpcs_[k]->Picked = 0;
  base::Service<seams::PlayerPartners>().ClearPartnerAndVehiclePicks();
}

// The old picks go before the hover is tested, so a click on empty ground still clears them.
// Nothing changes before the role has entered.
void THumManage::RightClick() {
  if (!base::Service<seams::MainForm>().RoleEntered()) return;
  SetPointed(-1);
  ClearPicked();
  if (!hovered_.Valid || base::Service<seams::MiniGames>().MiniGameMode() == 1) return;
  const int32_t code = hovered_.Code;
  // Must come before the switch: OpenPersonMenu chooses its menu from pointed_, not from the
  // person handed to it.
  SetPointed(code);
  switch (hovered_.Kind) {
    case kDrawPlayer:
      if (THuman* p = Player(hovered_.Index)) OpenPersonMenu(*p);
      break;
    case kDrawEventNpc: {
      // Codes 1501 to 1600 stand for event NPCs 1 to 100, so 1501 gives NPC 1; another code finds
      // nobody.
      THuman* npc = code >= 1501 && code <= 1600 ? EventNpc(code - 1500) : nullptr;
      if (!npc) break;
      // A kind-10 NPC holding its pose cannot be picked.
      if (IsKind10Npc(npc->Id) && npc->PosePhase == 1) {
        hovered_.Valid = 0;
        break;
      }
      OpenPersonMenu(*npc);
      break;
    }
    case kDrawPartner:
      // Codes 3450 to 3459 become partner rows 1 to 10.
      if (code >= 3450 && code <= 3459) OpenPartnerMenu(code - 3449);
      break;
    case kDrawVehicle: {
      // Codes 3400 to 3449 become vehicles 1 to 50. This case tests PersonMenuAllowed itself
      // because it opens no menu that would do so.
      if (code < 3400 || code > 3449 || !PersonMenuAllowed()) break;
      seams::PlayerVehicles& vehicles = base::Service<seams::PlayerVehicles>();
      vehicles.MarkVehiclePicked(code - 3399);
      EndAlternateCursor();
      // The held item is read only after the selection succeeded; when it fails the vehicle stays
      // marked but no request is sent.
      if (vehicles.SelectVehicleForRide(code - 3399)) {
        const seams::PlayerVehicles::VehicleItem held = vehicles.HeldVehicleItem();
        net::SendVehicleItem(kRideRequest, held.BagSlot, held.ItemId);
      }
      break;
    }
    default:
      break;
  }
}

bool THumManage::PersonMenuAllowed() const {
  seams::MiniGames& games = base::Service<seams::MiniGames>();
  return !games.MiniGameRunning() && !games.ConundrumShown();
}

// Marks the person and ends the alternate cursor before choosing a menu. An event NPC in a fight
// leaves kind at 0, so it ends up picked with no menu, while a fighting player still gets a menu
// of his own kind.
void THumManage::OpenPersonMenu(THuman& person) {
  if (!PersonMenuAllowed()) return;
  person.Picked = 1;
  EndAlternateCursor();
  uint8_t kind = 0;
  if (pointed_.Kind == kDrawPlayer) kind = person.FightState != 0 ? kMenuFightingPlayer : kMenuPlayer;
  if (pointed_.Kind == kDrawEventNpc && person.FightState == 0) kind = kMenuNpc;
  if (kind != 0)
    base::Service<seams::Community>().OpenPersonMenu(static_cast<uint32_t>(person.Id), kind,
                                                     SpriteWorld().MainPointer());
}

// As with persons, the pick comes first and the menu second: a partner who is fighting, or whose
// owner is not the local player, is marked without a menu.
void THumManage::OpenPartnerMenu(int32_t row) {
  if (!PersonMenuAllowed()) return;
  seams::PlayerPartners& partners = base::Service<seams::PlayerPartners>();
  partners.MarkPartnerPicked(row);
  EndAlternateCursor();
  const std::optional<seams::PlayerPartners::MenuPerson> partner = partners.PartnerMenuPerson(row);
  if (!partner || partner->FightState != 0 || partner->OwnerId != static_cast<uint32_t>(LocalPlayer().Id)) return;
  base::Service<seams::Community>().OpenPersonMenu(partner->Id, kMenuPartner, SpriteWorld().MainPointer());
}

void THumManage::DrawMapNpcs() {
  // An exception ends this layer for the current pass instead of reaching the caller.
  try {
    // The layer list starts at index 1 and ends at the first zero or at the last slot, so n is the
    // number of leading entries in use.
    int32_t n = 0;
    while (n < kEventNpcSlots && MapNpcLayer[n + 1] != 0) ++n;
    // Equal map y keep their list order, as the bubble sort of the layer does.
    std::stable_sort(MapNpcLayer.begin() + 1, MapNpcLayer.begin() + 1 + n, [this](uint8_t a, uint8_t b) {
      // An empty slot sorts as map y 0; the draw loop skips it later.
      const THuman* pa = eventNpcs_[a];
      const THuman* pb = eventNpcs_[b];
      return (pa ? pa->MapY : 0) < (pb ? pb->MapY : 0);
    });
    const uint16_t scene = base::Service<seams::PlayerValues>().Scene();
    const bool tilted = gamedb::IsListedSceneUsable(scene, true, false) && LocalPlayer().IsSwimming();
    // The lift lives outside the loop on purpose of order: an NPC whose byte 93 is neither 0 nor 1
    // takes over the lift of the NPC drawn before it, so the sort above decides what it inherits.
    int32_t dy = 0;
    for (int32_t i = 1; i <= n; ++i) {
      THuman* npc = eventNpcs_[MapNpcLayer[i]];
      if (!npc) continue;
      if (!tilted) {
        drawer_->DrawEventNpc(MapNpcLayer[i], *npc);
        drawer_->DrawEmotion(*npc);
        continue;
      }
      const uint8_t plate = NpcByte93(npc->Id);
      if (plate == 0) dy = 0;
      if (plate == 1) {
        npc->DrawMode = 2;
        dy = kTiltedLiftedRow;
      }
      // The projected position is needed only for this draw. The flat one is put back at the end
      // of the step, or the next pass would project an already projected point.
      const int32_t keptX = npc->ScreenX, keptY = npc->ScreenY;
      const TPoint tiltedAt = gamedb::PerspectivePoint({keptX, keptY});
      npc->ScreenX = tiltedAt.X;
      npc->ScreenY = tiltedAt.Y;
      if (npc->ScreenY >= kTiltedTop && npc->ScreenY <= kSceneMenuTiltedLowest) {
        // The depth runs over the whole view's height here.
        const double viewH = base::Service<seams::MainForm>().ScreenHeight();
        // With a view 600 high and y 300, rows is 300 / 600 * 300 + 299 = 449, and the scale is
        // 449 / 29 * 100 / 29, rounded to 53. At y 600 it is 71, so figures grow towards the
        // bottom.
        const double rows = std::nearbyint(static_cast<double>(npc->ScreenY) / viewH * 300 + 299);
        npc->DrawScale = static_cast<int32_t>(std::nearbyint(rows / 29 * 100 / 29));
        npc->ScreenY += dy;
        // Since dy is on both sides, the lift does not affect the test: the projected y before the
        // lift must exceed 120. With y 130 and dy -36 the test is 94 > 84, and the NPC is drawn.
        if (npc->ScreenY > dy + 120) drawer_->DrawEventNpc(MapNpcLayer[i], *npc);
      }
      npc->ScreenX = keptX;
      npc->ScreenY = keptY;
    }
  } catch (const std::exception&) {
  }
}

// Gives the row a ridden partner takes from its rider. A rider who cannot be found gives 0, and
// one who is not standing leaves the choice to FacedAction.
uint8_t THumManage::RidingAction(const THuman& rider) {
  const THuman* p = rider.Id == LocalPlayer().Id ? local_.get() : Player(FindPlayerSlot(rider.Id));
  if (!p) return 0;
  if (!p->Standing) return p->FacedAction(0);
  // Rows 18 to 25 and rows 46 to 53 both fold onto 8 to 15, so 20 and 48 each give 10. A standing
  // rider in another row gives 0.
  if (p->ActionRow >= 18 && p->ActionRow <= 25) return static_cast<uint8_t>(p->ActionRow - 10);
  if (p->ActionRow >= 46 && p->ActionRow <= 53) return static_cast<uint8_t>(p->ActionRow - 38);
  return 0;
}

}  // namespace actors
