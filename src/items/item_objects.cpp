/*
 * Owns the drag item, the stall signs, the equip engine and the items shown by map NPCs, and runs
 * their steps in the frame. Constructing TItemObjects publishes its drag item and table through
 * item_state and itself through CurrentItemObjects; the destructor withdraws them. The input
 * device is asked for again at each pass, so a device replaced later is picked up. The device
 * function is called untested and must not be empty.
 */
#include "items/item_objects.h"

#include "actors/hum_manage.h"
#include "gamedb/table_files/table_format.h"
#include "items/equipment/equip_answers.h"
#include "items/item_catalog.h"
#include "items/item_fields.h"
#include "items/item_state.h"
#include "items/slots/item_image.h"
#include "player/base_player.h"
#include "widgets/widget_state.h"

namespace items {
namespace {

TItemObjects* current_ = nullptr;
constexpr uint8_t kWallPieceBit = 4;  // placement byte bit 2

}  // namespace

TItemObjects* CurrentItemObjects() { return current_; }

TItemObjects::TItemObjects(std::function<widgets::TQo_HInputDevice&()> device, const gamedb::TFItem* table)
    : device_(std::move(device)), table_(table) {
  SetDragItem(&drag_);
  SetItemTable(table);
  current_ = this;
}

TItemObjects::~TItemObjects() {
  // Each global is cleared only if it still points to this object's own part, so a successor
  // installed earlier keeps its entries.
  if (current_ == this) current_ = nullptr;
  if (DragItem() == &drag_) SetDragItem(nullptr);
  if (ItemTable() == table_) SetItemTable(nullptr);
}

void TItemObjects::DragItemPass() {
  widgets::TQo_HInputDevice& device = device_();
  drag_.SetDevice(&device);
  drag_.FramePass(device);
}

void TItemObjects::HouseDragPass() {
  drag_.SetDevice(&device_());
  // Reset before the early return, so the mark of an earlier wall piece does not stay on the next
  // dragged item.
  drag_.IsWallItem = 0;
  const bool sourceHere = dynamic_cast<TQo_ItemImage*>(drag_.Source) ||
                          (drag_.Source && drag_.Source->GroundKind() == widgets::TGroundKind::GroundUtensil);
  if (!drag_.Visible || !sourceHere) return;
  if ((ItemByte(static_cast<uint16_t>(drag_.ItemId), gamedb::ItemOffset::GradeMode) & kWallPieceBit) != 0) {
    drag_.IsWallItem = 1;
    // Runs before the snap below, which then works on the drag item as the pillar pass left it.
    drag_.TrackWallPillars();
  }
  drag_.SnapToHouseCell();
}

void TItemObjects::ShowNpcItem(int32_t slot, uint16_t itemId, int32_t x, int32_t y) {
  if (slot < 0 || slot > kNpcItemSlots) return;
  auto object = std::make_unique<TGdItemNpc>(actors::kPlayerSlots + slot);
  // The object enters its slot only after Setup succeeds; on failure it is freed here and the slot
  // keeps what it held.
  if (!object->Setup(TItemCatalog(table_, widgets::PictureDatabase()), itemId, x, y)) return;
  npcItems_[static_cast<size_t>(slot)] = std::move(object);
}

TGdItemNpc* TItemObjects::NpcItem(int32_t slot) const {
  return slot >= 0 && slot <= kNpcItemSlots ? npcItems_[static_cast<size_t>(slot)].get() : nullptr;
}

void TItemObjects::DrawNpcItem(int32_t slot) {
  if (TGdItemNpc* object = NpcItem(slot)) object->FramePass(device_());
}

void TItemObjects::ClearNpcItems() {
  for (std::unique_ptr<TGdItemNpc>& object : npcItems_) object.reset();
}

void TItemObjects::DrawStallSign(int32_t keeperId) {
  actors::THumManage* people = actors::HumManage();
  if (!people || !signs_.Find(keeperId)) return;
  actors::THuman* person =
      people->LocalPlayer().Id == keeperId ? &people->LocalPlayer() : people->Player(people->FindPlayerSlot(keeperId));
  if (auto* keeper = dynamic_cast<player::TBasePlayer*>(person)) signs_.Draw(*keeper, device_());
}

// The set owns the objects and the returned reference is borrowed from it. The table is kept by
// address, so it must outlive them.
TItemObjects& InstallItemObjectSeams(base::ServiceSet& set, net::TFConnect& connect, const gamedb::TFItem& table,
                                     std::function<widgets::TQo_HInputDevice&()> device) {
  TItemObjects& objects = set.Own<seams::ItemObjects>(std::make_unique<TItemObjects>(std::move(device), &table));
  RegisterStallSignMessages(connect, objects.Signs());
  RegisterEquipAnswers(connect);
  return objects;
}

}  // namespace items
