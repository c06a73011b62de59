/*
 * Keeps the vehicles standing in the scene in numbered slots, the ridden ones on their riders, and
 * the wrecks of broken ones. The player's actions here check the rules and send a request; the
 * received messages then fill or clear a slot, mount or free a rider, and set the bag item's
 * state: 0 in the bag, 1 on the map, 2 ridden. Boarding moves a vehicle from its slot to the
 * rider, so PlacedCount has to follow the slots. The handlers reach the manager through one global
 * pointer, and messages are dropped while it is null. The two draw methods run the placing flights
 * and the wrecks, and the wreck drawing also sends the recall request.
 */
#include "player/traffic/traffic_manage.h"

#include <cmath>
#include <functional>
#include <span>
#include <string>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/vehicles.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "media/effects/light.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/partners/partner_messages.h"
#include "net/messages/partners/vehicle_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/partners/pet_status_form.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/items_role_window.h"
#include "widgets/boxes/notice_box.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace player {
namespace {

namespace ItemOff = gamedb::ItemOffset;

// A walk-grid cell of the program's world, in the grid's own numbering; 0
// (open) without a world.
uint8_t WalkCellAt(int32_t i, int32_t j) {
  const world::TWorld* map = world::CurrentWorld();
  return map ? map->WalkCellAt(i, j) : 0;
}

KP_TTrafficManage* g_manager = nullptr;

// The first is compared with the class byte of an item record, the second with the class of a
// vehicle kind; they belong to two different numberings.
constexpr uint8_t kVehicleClass = 39, kWaterClass = 2;
constexpr uint8_t kRiding = 2, kTrafficManageLeader = 1;
constexpr int32_t kWreckShownMs = 70;  // the whole picture, one frame of the light
// Item 48016 leaves the wreck picture of 48010, and a figure without a picture of its own falls
// back to 48005.
constexpr uint16_t kSharedFigureItem = 48016, kSharedFigure = 48010, kFallbackFigure = 48005;

std::span<const uint8_t> ItemRecord(uint16_t id) { return actors::SpriteWorld().ItemRecord(id); }
// A record too short for the offset reads as 0, so such an item has class 0 and does not count as
// a vehicle.
uint8_t ItemByte(uint16_t id, std::size_t at) {
  const std::span<const uint8_t> r = ItemRecord(id);
  return at < r.size() ? r[at] : 0;
}
// The low byte comes first: bytes 0x34 0x12 give 0x1234. Both bytes must lie inside the record,
// otherwise the result is 0.
uint16_t ItemWord(uint16_t id, std::size_t at) {
  const std::span<const uint8_t> r = ItemRecord(id);
  return at + 2 <= r.size() ? static_cast<uint16_t>(r[at] | r[at + 1] << 8) : 0;
}
bool IsVehicleItem(uint16_t id) { return id != 0 && ItemByte(id, ItemOff::Class) == kVehicleClass; }

using widgets::Notice;

TPlayer* TrafficManageLocal() {
  actors::THumManage* m = actors::HumManage();
  return m ? &LocalPlayerOf(*m) : nullptr;
}
// Without the tables the kind is 0, which none of the scene-kind refusals below match.
uint8_t SceneKind(uint16_t scene) {
  const gamedb::TGameTables* t = actors::SpriteWorld().Tables();
  return t ? t->SceneData.FlagByte23Of(scene) : 0;
}
// Subtracting this from a map position gives the screen position. Without a map it is 0,0, and map
// positions then pass unchanged.
TPoint ViewOrigin() {
  const actors::THumManage* m = actors::HumManage();
  const world::TMap* map = m ? m->Map() : nullptr;
  return map ? TPoint{map->ViewX, map->ViewY} : TPoint{};
}
// Compares the objects themselves, not their ids; with no actor manager nobody is local.
bool IsLocal(const actors::THuman& h) {
  const TPlayer* me = TrafficManageLocal();
  return me && &h == me;
}
// Ceil(1.3 ^ level) x 1800: the wear at which a vehicle item is broken.
int32_t WearLimit(uint16_t itemId) {
  // The power is rounded up before the multiplication, so limits are whole multiples of 1800:
  // level 0 gives 1800, levels 1 and 2 both give 3600, level 3 (2.197, rounded up to 3) gives
  // 5400.
  return static_cast<int32_t>(std::ceil(std::pow(1.3, ItemByte(itemId, ItemOff::Level)))) * 1800;
}
// Bag slots count from 1, so 0 can stand for no slot. Slots taken from a message or a player field
// go through this before they index the bag.
bool InBag(int32_t slot) { return slot >= 1 && slot <= kBagSlots; }
// The mark uses the same numbers as the bag item's VehicleState. Whoever changes that state here
// calls this as well, or the role window shows the old one.
void SetMark(int32_t slot, uint8_t mark) {
  base::Service<seams::RoleWindow>().SetVehicleMark(static_cast<uint8_t>(slot), mark);
}

// A water vehicle is thrown only with water (2) or hot-spring water (8) in
// the 13 x 13 cells around the player's cell numbers (which the grid counts
// one less than where he stands).
bool WaterNear(TPlayer& p) {
  // A cell is 20 map units: MapX 410 gives CellX 20, and columns 14 to 26 are searched. The new
  // cell numbers stay in the player after the call.
  p.CellX = p.MapX / 20;
  p.CellY = p.MapY / 20;
  for (int32_t y = p.CellY - 6; y <= p.CellY + 6; ++y)
    for (int32_t x = p.CellX - 6; x <= p.CellX + 6; ++x) {
      const uint8_t v = WalkCellAt(x, y);
      if (v == 2 || v == 8) return true;
    }
  return false;
}

// One rule: a notice and the test that triggers it. The tests capture the caller's locals by
// reference, so a rule list must not outlive the function that builds it.
struct TRefusal {
  const char* Text;
  std::function<bool()> Refuses;
};

// The first refusal that applies shows its notice; false then.
bool Passes(std::span<const TRefusal> rules, int32_t ms) {
  // The order of the list is the order of precedence. Tests after the first refusal are not run,
  // so their side effects, such as refreshing the player's cell, do not happen either.
  for (const TRefusal& r : rules)
    if (r.Refuses()) {
      Notice(r.Text, ms);
      return false;
    }
  return true;
}

}  // namespace

// Null until SetTrafficManage is called, and again once the registered manager is destroyed;
// callers have to test it.
KP_TTrafficManage* TrafficManage() { return g_manager; }
void SetTrafficManage(KP_TTrafficManage* manager) { g_manager = manager; }

// The slots are filled at once because the searches dereference Slot(s) without a null test.
KP_TTrafficManage::KP_TTrafficManage(media::TQo_CachePicDB* pictures) : pictures_(pictures) { MakeSlots(); }

// The pictures given, else the actor manager's once they exist.
media::TQo_CachePicDB* KP_TTrafficManage::Pictures() const {
  if (pictures_) return pictures_;
  const actors::THumManage* m = actors::HumManage();
  return m ? m->Pictures() : nullptr;
}

KP_TTrafficManage::~KP_TTrafficManage() {
  // Clears the global pointer only if it still points here, so destroying an old manager leaves a
  // newly registered one in place.
  if (g_manager == this) g_manager = nullptr;
}

// Replaces all the tools with empty ones, their placing lights included. A pointer taken from Slot
// earlier is no longer valid after this.
void KP_TTrafficManage::MakeSlots() {
  for (int32_t s = 0; s <= kVehicleSlots; ++s)
    Vehicles[static_cast<std::size_t>(s)] = std::make_unique<KP_TTrafficTool>(0);
}

// Null outside 1..kVehicleSlots. Entry 0 exists in the array but is not handed out, since the
// searches return 0 for not found.
KP_TTrafficTool* KP_TTrafficManage::Slot(int32_t slot) const {
  return slot >= 1 && slot <= kVehicleSlots ? Vehicles[static_cast<std::size_t>(slot)].get() : nullptr;
}

// Counts a vehicle only while it is Placed, unlike FindVehicle, which compares just the owner and
// the item.
bool KP_TTrafficManage::HasVehicle(uint32_t ownerId, uint16_t itemId) const {
  for (int32_t s = 1; s <= kVehicleSlots; ++s) {
    const KP_TTrafficTool& v = *Slot(s);
    if (v.Placed && static_cast<uint32_t>(v.VehicleOwnerId) == ownerId && v.Id == itemId) return true;
  }
  return false;
}

int32_t KP_TTrafficManage::FindVehicle(uint32_t ownerId, uint16_t itemId) const {
  // A cleared slot holds owner 0 and item 0, so a search for owner 0 could match an empty slot; it
  // is turned away first.
  if (ownerId < 1 || ownerId > kLastOwnerId) return 0;
  for (int32_t s = 1; s <= kVehicleSlots; ++s) {
    const KP_TTrafficTool& v = *Slot(s);
    if (v.Id == itemId && static_cast<uint32_t>(v.VehicleOwnerId) == ownerId) return s;
  }
  return 0;
}

// A slot is free when it is neither placed nor owned; RemoveVehicle resets both, which makes the
// slot usable again.
int32_t KP_TTrafficManage::FreeSlot() const {
  for (int32_t s = 1; s <= kVehicleSlots; ++s)
    if (!Slot(s)->Placed && Slot(s)->VehicleOwnerId == 0) return s;
  return 0;
}

// Prefers an unused entry, then takes the first whose light has ended, cutting short that wreck's
// resting time. The result is 0 while all of them still play their light.
int32_t KP_TTrafficManage::FreeWreckSlot() const {
  for (int32_t s = 1; s <= kWreckSlots; ++s)
    if (!Wrecks[static_cast<std::size_t>(s)].InUse) return s;
  for (int32_t s = 1; s <= kWreckSlots; ++s)
    if (!Wrecks[static_cast<std::size_t>(s)].LightRunning) return s;
  return 0;
}

// The caller picks the slot: PlaceFromMessage passes a free one, RevPlacedVehicles the one named
// in the list. False, with nothing changed, for a slot out of range or a full scene.
bool KP_TTrafficManage::PlaceVehicle(int32_t slot, uint32_t ownerId, bool withEffect, uint8_t bagSlot, int32_t x,
                                     int32_t y, uint16_t itemId) {
  KP_TTrafficTool* v = Slot(slot);
  if (v == nullptr || PlacedCount > kVehicleSlots - 1) return false;
  ++PlacedCount;
  v->ManagerSlot = static_cast<uint8_t>(slot);
  v->Placed = true;
  v->SetVehicle(static_cast<int32_t>(ownerId), itemId);
  // On the map the key comes from the slot number; a ridden vehicle takes its rider's SlotCode
  // instead, as Board does.
  v->SlotCode = kFirstVehicleKey + slot;
  v->PlacedX = x;
  v->PlacedY = y;
  v->VehicleState = 1;
  v->BagSlot = bagSlot;
  TPlayer* me = TrafficManageLocal();
  media::TQo_CachePicDB* db = Pictures();
  // The flight is shown just for the local player's own vehicle, as it starts from his place on
  // the screen. The vehicle is placed even when no light can be made.
  if (withEffect && me && static_cast<uint32_t>(me->Id) == ownerId && db) {
    if (!v->PlacingLight) v->PlacingLight = std::make_unique<media::TLight>(*db);
    const TPoint view = ViewOrigin();
    media::TLightSettings s;
    s.Interval = 70;
    s.FirstFrame = s.LastFrame = 1;
    s.Loop = 1;  // until it reaches the vehicle
    s.Mode = 3;
    s.X = me->ScreenX;
    s.Y = me->ScreenY;
    // The light moves in screen coordinates: a vehicle at x 1000 with the view at 640 gives a
    // target of 360.
    s.TargetX = x - view.X;
    s.TargetY = y - view.Y;
    s.Speed = 0.24;
    v->PlacingLight->Start(std::to_string(ItemWord(itemId, ItemOff::Picture)), s);
  }
  return true;
}

void KP_TTrafficManage::RemoveVehicle(uint32_t ownerId, uint16_t itemId) {
  const int32_t slot = FindVehicle(ownerId, itemId);
  // Nothing found means nothing to count down, so a repeated removal is harmless to PlacedCount,
  // and the count cannot drop below 0.
  if (slot == 0 || PlacedCount == 0) return;
  KP_TTrafficTool& v = *Slot(slot);
  // PlacingLight is left alone: the drawing skips a slot that is not Placed, and a later placing
  // with the effect starts the same light again.
  v.ManagerSlot = 0;
  v.Placed = false;
  v.Id = 0;
  v.VehicleOwnerId = 0;
  v.SlotCode = 0;
  v.PlacedX = v.PlacedY = 0;
  v.VehicleState = 0;
  v.BagSlot = 0;
  --PlacedCount;
}

void KP_TTrafficManage::Board(uint32_t ownerId, uint16_t itemId, uint8_t bagSlot) {
  if (!IsVehicleItem(itemId)) return;
  actors::THuman* owner = PlayerInView(static_cast<int32_t>(ownerId));
  if (owner == nullptr) return;
  // The vehicle is obtained from the rider, not from a slot, so boarding also works for one that
  // was not standing on the map.
  KP_TTrafficTool& vehicle = GiveVehicle(*owner, Pictures());
  vehicle.VehicleState = kRiding;
  owner->VehicleState = kRiding;
  vehicle.SetVehicle(static_cast<int32_t>(ownerId), itemId);
  vehicle.BoardRider(*owner);
  owner->VehicleItemId = itemId;
  vehicle.SlotCode = owner->SlotCode;
  if (IsLocal(*owner)) {
    TPlayer& me = *TrafficManageLocal();
    // The whole bag is walked because at most one item may be marked ridden. If slot 3 was ridden
    // and slot 7 is boarded, 7 becomes 2 and 3 goes back to 0; an item standing on the map keeps
    // its 1.
    for (int32_t n = 1; n <= kBagSlots; ++n) {
      actors::TThing& t = me.Bag[static_cast<std::size_t>(n)];
      if (!IsVehicleItem(t.ItemId)) continue;
      if (n == bagSlot) {
        t.VehicleState = kRiding;
        SetMark(n, kRiding);
        me.RiddenBagSlot = bagSlot;
        me.VehicleWalk = false;
        media::TQo_CachePicDB* db = Pictures();
        const int32_t picture = db ? db->GetPicIndex(std::to_string(ItemWord(itemId, ItemOff::Picture))) : -1;
        base::Service<seams::Hud>().SetVehiclePicture(picture);
      } else if (t.VehicleState == kRiding) {
        t.VehicleState = 0;
        SetMark(n, 0);
      }
    }
  }
  // The vehicle has left the map for its rider, so its slot is given back; if no slot holds it,
  // this changes nothing.
  RemoveVehicle(ownerId, itemId);
}

// Empties the slots and forgets a request still waiting for its answer. The wrecks are not touched
// here; RevPlacedVehicles clears them.
void KP_TTrafficManage::Reset() {
  MakeSlots();
  PlacedCount = SelectedSlot = 0;
  if (TPlayer* me = TrafficManageLocal()) {
    me->VehicleItemSlot = 0;
    me->VehicleItemRequested = 0;
  }
}

void KP_TTrafficManage::UseVehicleItem(int32_t bagSlot) {
  TPlayer* me = TrafficManageLocal();
  if (me == nullptr || !InBag(bagSlot)) return;
  TPlayer& p = *me;
  // A reference, so the second rule list sees the item's state as it is after PutOffRiddenPartner.
  const actors::TThing& thing = p.Bag[static_cast<std::size_t>(bagSlot)];
  const uint16_t id = thing.ItemId;
  if (!IsVehicleItem(id)) return;
  const uint16_t scene = p.SceneNo;
  // These are tested while the partner is still ridden, so a refusal here leaves the player
  // mounted. Wear equal to the limit already refuses: a level 0 item is broken at 1800.
  const TRefusal before[] = {
      {"此場景不可使用交通工具",
       [&] {
         const uint8_t k = SceneKind(scene);
         return k == 8 || k == 9 || k == 11 || k == 14;
       }},
      {"住宅場景內不得使用交通工具", [&] { return gamedb::IsHomeScene(scene); }},
      {"此地禁止使用交通工具", [&] { return scene == 10079 || scene == 10095; }},
      {"離水面過遠，無法丟出",
       [&] { return base::VehicleKindClass(base::ItemToVehicleKind(id)) == kWaterClass && !WaterNear(p); }},
      {"此交通工具已損壞", [&] { return thing.ExtInt >= WearLimit(id); }},
  };
  if (!Passes(before, 2000)) return;
  PutOffRiddenPartner();
  const uint32_t own = static_cast<uint32_t>(p.Id);
  // One player can have a given item number out once, ridden or placed, even with two in the bag:
  // slots are found by owner and item, and two alike could not be told apart.
  const TRefusal after[] = {
      {"此交通工具已使用", [&] { return id == p.VehicleItemId || thing.VehicleState != 0; }},
      {"此場景已放滿", [&] { return PlacedCount >= kVehicleSlots; }},
      {"玩家已放相同交通工具", [&] { return HasVehicle(own, id); }},
      // Also refused in a siege scene, but the castle manager's siege test holds
      // in no scene (it is not its castle-scene test): only 12065 is left.
      {"此地禁止使用交通工具", [&] { return scene == 12065; }},
  };
  if (!Passes(after, 2000)) return;
  p.VehicleItemSlot = static_cast<uint8_t>(bagSlot);
  p.VehicleItemRequested = id;
  // Code 9 asks to put a bag item on the map, code 8 in PutDownRidden to put down the ridden one.
  // The item's state changes when the answer is received.
  net::SendVehicleItem(9, p.VehicleItemSlot, p.VehicleItemRequested);
}

// Asks to board a placed vehicle the player clicked. The stall test stands apart from the list
// because its notice is shown for 1500 ms instead of 2000.
void KP_TTrafficManage::ClickVehicle(int32_t slot) {
  TPlayer* me = TrafficManageLocal();
  KP_TTrafficTool* v = Slot(slot);
  if (me == nullptr || v == nullptr) return;
  TPlayer& p = *me;
  if (p.ItemStallOpen || p.PartnerStallOpen || p.UtensilStallOpen) {
    Notice("擺攤中，不能乘坐交通工具", 1500);
    return;
  }
  const TRefusal checks[] = {
      // In the bath seat, and in the hot spring as well.
      {"洗澡中，無法使用交通工具", [&] { return p.Bathing != 0 || p.InHotSpring != 0; }},
      {"正在釣魚中，取消動作", [&] { return p.Fishing != 0; }},
      {"自動採集中，取消動作", [&] { return p.AutoGathering != 0; }},
      {"挖掘中，取消動作", [&] { return p.Digging != 0; }},
      {"此場景不可使用交通工具",
       [&] {
         // Kinds 3, 4, 9 and 11 admit just the items 48014 and 48008; kinds 8 and 14 refuse every
         // vehicle.
         const uint8_t k = SceneKind(p.SceneNo);
         if (k == 3 || k == 4 || k == 9 || k == 11) return v->Id != 48014 && v->Id != 48008;
         return k == 8 || k == 14;
       }},
      {"此地禁止使用交通工具",
       [&] {
         p.CellX = p.MapX / 20;
         p.CellY = p.MapY / 20;
         // The added 1 makes up for the cell numbers counting one less than where he stands: MapX
         // 410 gives CellX 20, and column 21 is read. Any value but 0 (open) refuses.
         return WalkCellAt(p.CellX + 1, p.CellY + 1) != 0;
       }},
      {"變身不可使用交通工具", [&] { return p.ShapeId != 0; }},
      {"距離太遠",
       [&] {
         // The bounds are exclusive and reach further on the side of smaller y: for a vehicle at
         // 500,600 the player must be within x 401..599 and y 451..699.
         return !(p.MapX > v->PlacedX - 100 && p.MapX < v->PlacedX + 100 && p.MapY > v->PlacedY - 150 &&
                  p.MapY < v->PlacedY + 100);
       }},
      {"已乘坐交通工具", [&] { return p.VehicleState == kRiding; }},
  };
  if (!Passes(checks, 2000)) return;
  if (!v->Placed) return;
  if (static_cast<uint32_t>(v->VehicleOwnerId) != static_cast<uint32_t>(p.Id)) {
    Notice("ID不符無法使用", 2000);
    return;
  }
  // The leader needs a seat too: with 3 members the vehicle must carry at least 4.
  if (p.TeamState == kTrafficManageLeader && p.TeamMemberCount + 1 > v->RiderCapacity) {
    Notice("乘載人數已達上限", 2000);
    return;
  }
  // Remembers the choice and sends the bag slot with the item number. Nobody is mounted yet; that
  // happens in RevBoard.
  SelectedSlot = static_cast<uint8_t>(slot);
  net::SendVehicleChoice(v->BagSlot, static_cast<uint32_t>(v->Id));
}

// Boards without a click, right after RevVehiclePlacedHere has placed the vehicle. It leaves out
// ClickVehicle's tests of scene, ground and distance and keeps those of the player's current
// activity.
void KP_TTrafficManage::BoardPlaced(int32_t slot) {
  TPlayer* me = TrafficManageLocal();
  if (me == nullptr) return;
  TPlayer& p = *me;
  const TRefusal checks[] = {
      {"正在釣魚中，取消動作", [&] { return p.Fishing != 0; }},
      {"自動採集中，取消動作", [&] { return p.AutoGathering != 0; }},
      {"挖掘中，取消動作", [&] { return p.Digging != 0; }},
  };
  if (!Passes(checks, 2000)) return;
  KP_TTrafficTool* v = Slot(slot);
  if (p.VehicleState == kRiding || v == nullptr || !v->Placed) return;
  if (static_cast<uint32_t>(v->VehicleOwnerId) != static_cast<uint32_t>(p.Id)) {
    Notice("ID不符無法使用", 2000);
    return;
  }
  SelectedSlot = static_cast<uint8_t>(slot);
  net::SendVehicleChoice(v->BagSlot, static_cast<uint32_t>(v->Id));
}

void KP_TTrafficManage::PutDownRidden() {
  TPlayer* me = TrafficManageLocal();
  if (me == nullptr) return;
  TPlayer& p = *me;
  const uint8_t slot = p.RiddenBagSlot;
  // The slot is tested before it indexes the bag, and the item there must really be the ridden
  // one.
  if (!InBag(slot) || p.Bag[slot].VehicleState != kRiding) return;
  // A vehicle put down takes a slot in the scene, so the limits of UseVehicleItem on a full scene
  // and a second one alike apply here too.
  if (PlacedCount >= kVehicleSlots) {
    Notice("此場景已放滿", 2000);
    return;
  }
  if (HasVehicle(static_cast<uint32_t>(p.Id), p.VehicleItemId)) {
    Notice("玩家已放相同交通工具", 2000);
    return;
  }
  p.VehicleItemSlot = slot;
  p.VehicleItemRequested = p.VehicleItemId;
  net::SendVehicleItem(8, p.VehicleItemSlot, p.VehicleItemRequested);
}

// ---- received

void KP_TTrafficManage::RevBoard(const net::BodyReader& body) {
  const net::VehiclePlaced m = net::VehiclePlaced::Decode(body);
  // The message's Kind field carries the bag slot here, as it does in RevGetOff and
  // PlaceFromMessage.
  Board(m.OwnerId, m.VehicleId, m.Kind);
}

// A bag slot outside 1..50 still frees the rider's vehicle: only the bag
// item's state is skipped, so the player is never left half off.
void KP_TTrafficManage::RevGetOff(const net::BodyReader& body) {
  const net::RideNotice m = net::RideNotice::Decode(body);
  actors::THuman* h = PlayerInView(static_cast<int32_t>(m.HumanId));
  if (h == nullptr) return;
  // GetOff comes before FreeVehicle, while the rider still has the vehicle. The cast gives null
  // for no vehicle or one of another type, and the step is then skipped.
  if (auto* own = dynamic_cast<KP_TTrafficTool*>(h->Vehicle)) own->GetOff(*h);
  if (IsLocal(*h)) {
    TPlayer& me = *TrafficManageLocal();
    if (InBag(m.Kind)) {
      me.Bag[m.Kind].VehicleState = 0;
      SetMark(m.Kind, 0);
    } else {
      platform::LogWarning("15/11: bag slot " + std::to_string(m.Kind) + " outside 1..50; the vehicle is freed");
    }
  }
  FreeVehicle(*h);
}

// Shared by both placing messages. Kind is the bag slot, Value the item, Value2 and Value3 the map
// position. The slot is chosen here, and the caller may use it only when the result is true.
bool KP_TTrafficManage::PlaceFromMessage(const net::BodyReader& body, int32_t& slot) {
  const net::VehicleState m = net::VehicleState::Decode(body);
  slot = FreeSlot();
  if (slot == 0 || !InBag(m.Kind)) return false;
  if ((m.Id < 1 || m.Id > kLastOwnerId) && !IsVehicleItem(m.Value)) return false;
  if (!PlaceVehicle(slot, m.Id, true, m.Kind, static_cast<int32_t>(m.Value2), static_cast<int32_t>(m.Value3), m.Value))
    return false;
  TPlayer* me = TrafficManageLocal();
  if (me && static_cast<uint32_t>(me->Id) == m.Id) {
    me->Bag[m.Kind].VehicleState = 1;
    SetMark(m.Kind, 1);
  }
  return true;
}

void KP_TTrafficManage::RevVehiclePlaced(const net::BodyReader& body) {
  int32_t slot = 0;
  if (!PlaceFromMessage(body, slot)) return;
  TPlayer* me = TrafficManageLocal();
  // The vehicle appears for everybody who gets the message, but the role window is closed just for
  // its owner.
  if (me && static_cast<uint32_t>(me->Id) == body.U32(3)) base::Service<seams::RoleWindow>().HideRoleWindow();
}

void KP_TTrafficManage::RevVehiclePlacedHere(const net::BodyReader& body) {
  int32_t slot = 0;
  if (!PlaceFromMessage(body, slot)) return;
  TPlayer* me = TrafficManageLocal();
  if (me == nullptr || static_cast<uint32_t>(me->Id) != body.U32(3)) return;
  // The target is kept in cells and a position in map units, so cell 30 becomes 600. The target is
  // cleared once used, and the boarding request follows at once.
  me->SetPosition(me->VehicleTargetX * 20, me->VehicleTargetY * 20);
  me->VehicleTargetX = me->VehicleTargetY = 0;
  BoardPlaced(slot);
}

void KP_TTrafficManage::RevRecalled(const net::BodyReader& body) {
  const uint8_t bag = net::ByteBody::Decode(body).Value;
  TPlayer* me = TrafficManageLocal();
  if (me == nullptr || !InBag(bag)) return;
  me->Bag[bag].VehicleState = 0;
  SetMark(bag, 0);
  Notice("交通工具回收完畢", 2000);
  // The message names just the bag slot, so the item number is read from the bag, where the item
  // still lies; only its state was reset.
  RemoveVehicle(static_cast<uint32_t>(me->Id), me->Bag[bag].ItemId);
}

void KP_TTrafficManage::RevVehicleRemoved(const net::BodyReader& body) {
  const net::VehicleRemoved m = net::VehicleRemoved::Decode(body);
  if (m.OwnerInRange()) RemoveVehicle(m.OwnerId, m.VehicleId);
}

void KP_TTrafficManage::RevPlacedVehicles(const net::BodyReader& body) {
  const net::PlacedVehicleList list = net::PlacedVehicleList::Decode(body);
  // Restarts at 0 because PlaceVehicle counts each listed vehicle again; keeping the old number
  // would reach the limit too early.
  PlacedCount = 0;
  for (const net::PlacedVehicleList::Record& r : list.Records) {
    if (r.Slot < 1 || r.Slot > kVehicleSlots) continue;
    PlaceVehicle(r.Slot, r.OwnerId, false, r.BagSlot, r.X, r.Y, r.ItemId);
  }
  for (int32_t s = 1; s <= kWreckSlots; ++s) {
    TWreck& w = Wrecks[static_cast<std::size_t>(s)];
    // The wrecks are dropped with the new list, and owner 0 keeps them from asking for a recall.
    // Their Light objects stay for reuse.
    w.InUse = w.LightRunning = false;
    w.PicIndex = -1;
    w.FigureId = 0;
    w.X = w.Y = 0;
    w.OwnerId = 0;
  }
}

// Mounts the listed riders in the same way as Board, without its bag, picture and slot steps.
// Riders out of view are passed over.
void KP_TTrafficManage::RevRiders(const net::BodyReader& body) {
  for (const net::RiderList::Record& r : net::RiderList::Decode(body).Records) {
    actors::THuman* h = PlayerInView(static_cast<int32_t>(r.PlayerId));
    if (h == nullptr) continue;
    KP_TTrafficTool& vehicle = GiveVehicle(*h, Pictures());
    vehicle.VehicleState = kRiding;
    h->VehicleState = kRiding;
    vehicle.SetVehicle(static_cast<int32_t>(r.PlayerId), r.ItemId);
    vehicle.BoardRider(*h);
    vehicle.SlotCode = h->SlotCode;
    h->VehicleItemId = r.ItemId;
  }
}

// The picture "<figure>_B": looked up, loaded from the archives, then from
// the "Pic\" folder; -1 when all three fail.
int32_t KP_TTrafficManage::WreckPicture(uint16_t figure) {
  media::TQo_CachePicDB* db = Pictures();
  if (db == nullptr) return -1;
  const std::string name = std::to_string(figure) + "_B";
  int32_t index = db->GetPicIndex(name);
  if (index >= 0) return index;
  // Neither load's result is used directly: the name is looked up again after it, and an index
  // below 0 leads to the next source.
  media::LoadPicture(*db, name, 0, 0, 0);
  index = db->GetPicIndex(name);
  if (index >= 0) return index;
  media::LoadPictureFile(*db, "Pic\\", name, 0, 0);
  return db->GetPicIndex(name);
}

void KP_TTrafficManage::RevVehicleBroken(const net::BodyReader& body) {
  const net::VehicleBroken m = net::VehicleBroken::Decode(body);
  actors::THuman* owner = PlayerInView(static_cast<int32_t>(m.OwnerId));
  if (owner == nullptr) return;
  const int32_t slot = FreeWreckSlot();
  if (slot == 0) return;
  TWreck& w = Wrecks[static_cast<std::size_t>(slot)];
  if (!w.Light && Pictures()) w.Light = std::make_unique<media::TLight>(*Pictures());
  uint16_t figure = m.ItemId == kSharedFigureItem ? kSharedFigure : m.ItemId;
  int32_t picture = WreckPicture(figure);
  if (picture < 0) {
    figure = kFallbackFigure;
    picture = WreckPicture(figure);
  }
  if (w.Light && picture >= 0) {
    // The whole picture for one 70 ms frame, then its bottom third stays.
    media::TLightSettings s;
    s.Interval = kWreckShownMs;
    s.FirstFrame = s.LastFrame = 1;
    s.Mode = 2;
    s.X = owner->ScreenX;
    s.Y = owner->ScreenY;
    s.Speed = 0.36;
    w.Light->StartByIndex(picture, s);
  }
  // Without a light or a picture the wreck is still kept; DrawWrecks then goes straight to the
  // resting stage, looks the picture up again and handles the recall.
  w.LightRunning = w.Light && picture >= 0;
  w.PicIndex = picture;
  w.FigureId = figure;
  // The light was started at a screen position, but the resting wreck needs the map position so
  // that it stays on its spot when the view moves.
  w.X = owner->MapX;
  w.Y = owner->MapY;
  w.InUse = true;
  w.StartTick = platform::GetClock().TickCount();
  w.OwnerId = m.OwnerId;
  if (IsLocal(*owner)) Notice("此交通工具已損壞", 2000);
}

void KP_TTrafficManage::DrawPlacingEffects() {
  for (int32_t s = 1; s <= kVehicleSlots; ++s) {
    KP_TTrafficTool& v = *Slot(s);
    // A light with Id 0 is skipped; DrawWrecks reads the same value as the end of a wreck's light.
    if (v.Placed && v.PlacingLight && v.PlacingLight->Id != 0) v.PlacingLight->TickAndDraw(true);
  }
}

void KP_TTrafficManage::DrawWrecks() {
  const uint32_t now = platform::GetClock().TickCount();
  media::TQo_CachePicDB* db = Pictures();
  for (int32_t s = 1; s <= kWreckSlots; ++s) {
    TWreck& w = Wrecks[static_cast<std::size_t>(s)];
    if (!w.InUse) continue;
    if (w.LightRunning && w.Light && w.Light->Id != 0) {
      w.Light->TickAndDraw(true);
      continue;
    }
    // From here on the wreck is at rest, and FreeWreckSlot may give its entry to a newer one.
    w.LightRunning = false;
    // StartTick was taken when the message came, so the time of the light counts as part of
    // kWreckKeptMs.
    if (now - w.StartTick >= kWreckKeptMs) {
      w.InUse = false;
      w.PicIndex = -1;
      w.FigureId = 0;
      w.X = w.Y = 0;
      continue;
    }
    // An index that is no longer valid is looked up again by name, without loading anything; if
    // that fails, the wreck is not drawn this time.
    if (db && w.FigureId != 0 && !db->ValidIndex(w.PicIndex))
      w.PicIndex = db->GetPicIndex(std::to_string(w.FigureId) + "_B");
    if (db && db->ValidIndex(w.PicIndex)) {
      const int32_t width = db->GetPicWidth(w.PicIndex), height = db->GetPicHeight(w.PicIndex);
      const TPoint view = ViewOrigin();
      // For a picture 90 high, rows 60 to 90 are drawn starting 30 above the wreck's map position,
      // so the lower edge lies on it; half the width is taken off to centre it.
      const TRect source{0, height * 2 / 3, width, height};
      db->DrawClipped(w.PicIndex, w.X - view.X - width / 2, w.Y - view.Y - height / 3, source, 1, 0);
    }
    // One recall per wreck, asked by whoever sees its owner.
    if (w.OwnerId != 0 && PlayerInView(static_cast<int32_t>(w.OwnerId))) {
      RecallOwnerId = w.OwnerId;
      net::SendVehicleRecall(static_cast<int32_t>(RecallOwnerId));
    }
    // Cleared even when the owner was out of view, so the recall is tried on the first resting
    // draw and not again.
    w.OwnerId = 0;
  }
}

void RegisterTrafficMessages(net::TFConnect& connect) {
  using M = KP_TTrafficManage;
  const auto route = [&connect](uint8_t group, uint8_t sub, void (M::*handler)(const net::BodyReader&)) {
    connect.RegisterReceiver(group, sub, [handler](const net::BodyReader& body) {
      // The manager is looked up when a message arrives, not at registration, so receivers may be
      // registered before it exists and need no change when it is replaced.
      if (KP_TTrafficManage* m = TrafficManage()) (m->*handler)(body);
    });
  };
  route(net::MsgPartner, 10, &M::RevBoard);
  route(net::MsgPartner, 11, &M::RevGetOff);
  route(net::MsgPartner, 12, &M::RevVehiclePlaced);
  route(net::MsgPartner, 13, &M::RevRecalled);
  route(net::MsgPartner, 15, &M::RevVehicleBroken);
  // Answers like 12 but also moves the local owner to his target and asks to board, so the two
  // numbers must not share a handler.
  route(net::MsgPartner, 18, &M::RevVehiclePlacedHere);
  route(net::MsgPartner, 22, &M::RevVehicleRemoved);
  route(net::MsgItem, 102, &M::RevPlacedVehicles);
  route(net::MsgItem, 115, &M::RevRiders);
}

}  // namespace player
