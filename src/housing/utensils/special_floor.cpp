/*
 * Keeps two slots for items lying on a house's special floor, the local player's and another's,
 * and picks one by whose house he is in. Messages fill and empty the slots through RevItem and
 * Taken. FramePass draws the item and sets Hover, which DrawHint and MouseUp rely on, so it has to
 * run before them in a frame. A click does no more than ask the server; the item stays shown until
 * a message clears it.
 */
#include "housing/utensils/special_floor.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "base/big5_text.h"
#include "events/event_entry.h"
#include "gamedb/items/item_table.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/rules/staff_rights.h"
#include "housing/housing_owner.h"
#include "items/bag/item_grid.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/protocol.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/input_device.h"

namespace housing {
namespace {

// Indexed by kind - 1, then spot - 1, in map coordinates; FramePass subtracts the view origin.
constexpr TPoint kSpots[2][3] = {{{622, 575}, {702, 605}, {542, 615}}, {{422, 595}, {502, 635}, {372, 635}}};
constexpr uint8_t kHoverLevel = 15;

using widgets::Notice;

// Zones 2 to 4 belong to floor kinds 1 to 3, the same offset of one that RevItem uses.
bool SpecialZone(uint8_t zone) { return zone >= 2 && zone <= 4; }

}  // namespace

// Kind 2 with spot 1 gives 422, 595. Values from a message can be passed unchecked, as those out
// of range give none.
std::optional<TPoint> SpecialFloorSpot(uint8_t kind, uint8_t spot) {
  if (kind < 1 || kind > 2 || spot < 1 || spot > 3) return std::nullopt;
  return kSpots[kind - 1][spot - 1];
}

TGdThingInSpecFloor::TGdThingInSpecFloor(THousing& house) : house_(house) { Name = "TGdThingInSpecFloor"; }

bool TGdThingInSpecFloor::InOwnHouse() const { return house_.Utensils.HouseOwnerId == house_.LocalId(); }

bool TGdThingInSpecFloor::Active() const {
  return !events::StarDisplayActive() && SpecialZone(house_.HomeZone()) && gamedb::IsHomeScene(house_.Scene());
}

// Sorts the item into a slot by its owner. Kinds above 2 set the shown flag but carry over neither
// item nor position.
void TGdThingInSpecFloor::RevItem(const net::BodyReader& body) {
  const net::FloorItem item = net::FloorItem::Decode(body);
  if (item.Kind == 0 || item.Spot == 0) return;
  const std::optional<TPoint> spot = SpecialFloorSpot(item.Kind, item.Spot);
  // The player's own item is taken in wherever he is, since it may be laid while he is out.
  if (item.OwnerId == house_.LocalId()) {
    OwnShown = 1;
    if (item.Kind <= 2) {
      OwnItem = item.ItemId;
      if (spot) OwnX = spot->X, OwnY = spot->Y;
    }
    return;
  }
  // Another's item counts just for the floor he is standing on: kind 1 needs zone 2, kind 2 zone
  // 3.
  if (house_.HomeZone() != item.Kind + 1) return;
  OtherShown = 1;
  if (item.Kind <= 2) {
    OtherItem = item.ItemId;
    if (spot) OtherX = spot->X, OtherY = spot->Y;
  }
}

// There is one slot for others, so any id but the local one empties it.
void TGdThingInSpecFloor::Taken(uint32_t playerId) {
  if (playerId == house_.LocalId())
    OwnShown = 0;
  else
    OtherShown = 0;
}

void TGdThingInSpecFloor::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Active()) return;
  const bool own = InOwnHouse();
  if ((own ? OwnShown : OtherShown) == 0) return;
  const int32_t x = own ? OwnX : OtherX, y = own ? OwnY : OtherY;
  const uint16_t item = own ? OwnItem : OtherItem;
  const TPoint view = house_.ViewOrigin();
  Hover = 0;
  const TPoint m = device.GetMousePos();
  // The size comes from the last draw, as the picture is looked up further down. Before the first
  // draw it is 0 and the hit area is a single point.
  if (m.X >= x - view.X && m.X <= x + PicW - view.X && m.Y >= y - view.Y && m.Y <= y + PicH - view.Y) {
    // Claims the pointer for this object in the device.
    device.FStopObject = this;
    Hover = 1;
  }
  Focused = device.FFocusedObject == this ? 1 : 0;
  media::TQo_CachePicDB* db = house_.Pictures();
  const gamedb::TFItem* items = house_.Items();
  const int32_t picture = db && items && item != 0 ? items->IconOf(item, *db) : -1;
  if (picture < 0) return;
  PicW = db->GetPicWidth(picture);
  PicH = db->GetPicHeight(picture);
  db->Draw(picture, x - view.X, y - view.Y, 1, 0);
  if (Hover) db->DrawAdditive(picture, x - view.X, y - view.Y, kHoverLevel);
}

void TGdThingInSpecFloor::DrawHint() {
  // FramePass can leave early and keep an old Hover, so the conditions are tested again here.
  if (!Active() || Hover == 0) return;
  const bool own = InOwnHouse();
  if ((own ? OwnShown : OtherShown) == 0) return;
  const gamedb::TFItem* items = house_.Items();
  widgets::TQo_HInputDevice* device = house_.Device();
  if (!items || !device) return;
  const std::string name = items->NameOf(own ? OwnItem : OtherItem);
  const TPoint m = device->GetMousePos();
  // The width allows 8 pixels for each byte of the name, so 10 bytes get 80.
  media::TextWriter.TextOut(m.X + 15, m.Y - 15, 2, 0xFFFF, 0, static_cast<int32_t>(name.size()) * 8, 12, name, nullptr,
                            0, 0);
}

// Checks run from the most general refusal to the distance, and the first that fails ends the
// click. The owner and bag refusals give a notice, while a wrong zone, a missing hover or a game
// master account end it silently.
void TGdThingInSpecFloor::MouseUp(uint8_t shift, int32_t x, int32_t y) {
  widgets::TQo_GrBasic::MouseUp(shift, x, y);
  if (!InOwnHouse()) return Notice("非屋主不能撿", 1500);
  const items::TWY_ItemGrid* bag = house_.Bag();
  if (!bag || bag->FindFreeCell(OwnItem) == 0) return Notice("物品欄位已滿", 1500);
  const uint8_t staff = gamedb::StaffKindOf(static_cast<int32_t>(house_.LocalId()));
  if (!SpecialZone(house_.HomeZone()) || Hover == 0 || OwnShown == 0 ||
      (staff >= gamedb::kStaffGmFirst && staff <= gamedb::kStaffGmLast))
    return;
  const TPoint me = house_.LocalPoint();
  // Each axis is tested by itself, so the reach is a square: 170 off on both still passes, 171 on
  // one does not.
  if (std::abs(me.X - OwnX) > kSpecialFloorReach || std::abs(me.Y - OwnY) > kSpecialFloorReach)
    return Notice("距離太遠", 1500);
  // The light takes the spot's map point and starts it where the view shows it.
  events::ShowTreasureLight(OwnX, OwnY, 1, OwnItem);
  Hover = 0;
  // OwnShown stays set here; message 2 or 4 clears it.
  net::FConnect().SendMsg(net::MsgSpecialFloor, 1, 0);
}

TGdThingInSpecFloor* SpecialFloorItem() {
  THousing* house = Housing();
  return house ? house->SpecialFloor.get() : nullptr;
}

// Does nothing when one exists, so its slots survive a repeated call.
void CreateSpecialFloorItem(THousing& house) {
  if (!house.SpecialFloor) house.SpecialFloor = std::make_unique<TGdThingInSpecFloor>(house);
}

// The handlers hold the house by reference, so it must outlive the connection's receivers. They
// look for the floor object when a message arrives, which allows registering before it is created.
void RegisterSpecialFloorMessages(net::TFConnect& connect, THousing& house) {
  connect.RegisterReceiver(net::MsgSpecialFloor, 1, [&house](const net::BodyReader& body) {
    if (house.SpecialFloor) house.SpecialFloor->RevItem(body);
  });
  connect.RegisterReceiver(net::MsgSpecialFloor, 2, [&house](const net::BodyReader& body) {
    if (house.SpecialFloor) house.SpecialFloor->Taken(net::FloorTaker::Decode(body).Id);
  });
  connect.RegisterReceiver(net::MsgSpecialFloor, 4, [&house](const net::BodyReader&) {
    if (house.SpecialFloor) house.SpecialFloor->OwnShown = 0;
  });
}

}  // namespace housing
