// The server's word on the house's utensils: group 62 whole, and the house
// state and zone kind of group 65.
#include <algorithm>
#include <string>

#include "actors/hum_manage.h"
#include "actors/messages/message_persons.h"
#include "actors/scene/scene_list.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/text_cut.h"
#include "chat/chat_calls.h"
#include "crafting/crafting_entry.h"
#include "gamedb/items/item_table.h"
#include "housing/furniture/furniture_arrange.h"
#include "housing/housing_owner.h"
#include "housing/inns/bed_partner.h"
#include "housing/music/music_center.h"
#include "housing/stalls/capsule_forms.h"
#include "housing/utensils/case_forms.h"
#include "housing/utensils/utensil_manage.h"
#include "housing/utensils/vehicle_case_forms.h"
#include "items/windows/garage_form.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/sound_system.h"
#include "net/field_codec.h"
#include "net/messages/items/bag_messages.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/text/editor.h"

namespace housing {
namespace {

// Applies the server's messages to the client's picture of the house. The furniture grid keeps
// records by utensil id, Utensils keeps the shown pieces by slot, and SlotOfId leads from the
// first to the second. RevUtensilReply picks a handler by sub number; field offsets count from the
// start of the body, with the first field at 2. Capsules, case goods, cupboard goods and bed
// partners lie in numbered tables of their own, and a piece's Cells hold indexes into them, with 0
// for an empty cell. HouseContents clears the house and builds its pieces anew, and the later
// messages change what it left.
constexpr int32_t kUtensilMessagesSlots = 130;
constexpr uint16_t kHourglassA = 39074, kHourglassB = 39097;
// Thirty days of 1440 minutes, the same term the rent line in RentNotice names to the player.
constexpr int32_t kRentMinutes = 43200;

// Cuts one furniture record out of a body. The length is checked first because FromBytes is handed
// a bare pointer with a fixed size and would read past the end of a short body.
RecFurniture RecordAt(const net::BodyReader& body, size_t at) {
  if (body.Size() < at + RecFurniture::kSize)
    throw RangeFault("furniture record at " + std::to_string(at) + " of a " + std::to_string(body.Size()) +
                     "-byte body");
  const std::string_view bytes = body.Rest(at);
  return RecFurniture::FromBytes({reinterpret_cast<const uint8_t*>(bytes.data()), RecFurniture::kSize});
}

using widgets::Notice;

// A speaker of 0 makes the line the system's own; a player's id makes it his.
void SystemLine(uint32_t speaker, const std::string& big5) {
  chat::AddTalkLine(static_cast<int32_t>(speaker), big5, 0, 255);
}

// The making-information window counts the utensils beside the one it makes
// at: a piece added or removed refreshes it.
constexpr int32_t kWarehouseCells = 50;
// One cell byte, two bytes of item id, one count byte, then 23 bytes of attributes.
// WarehouseEntry's 62/10 body has attributes of the same length, from 5 up to its notify byte at
// 28.
constexpr size_t kWarehouseEntry = 27;

// A server utensil id; a range fault before anything is written.
int32_t CheckedId(uint32_t id, const char* what) {
  // Ids run from 1 to 130. 0 stands for no utensil, so it is refused along with anything above the
  // range, and callers may index arrays with the result.
  if (id < 1 || id > kUtensilMessagesSlots) throw RangeFault(std::string(what) + " utensil id " + std::to_string(id));
  return static_cast<int32_t>(id);
}

}  // namespace

// Turns minutes used into time left. With 100 minutes used, 43100 are left: 43100 / 1440 gives 29
// days, (43100 / 60) % 24 gives 22 hours and 43100 % 60 gives 20 minutes. With 42000 used, 1200
// are left, and the day part is dropped, leaving 20 hours 0 minutes. The subtraction is done in
// signed 64 bits so that it cannot wrap as an unsigned one would.
std::string RentTimeLine(const std::string& name, uint32_t minutesUsed) {
  const int64_t r = kRentMinutes - int64_t{minutesUsed};
  std::string line = base::Big5Text("租用傢俱:") + name + base::Big5Text(",剩餘使用時間");
  if (r / 1440 > 0) line += std::to_string(r / 1440) + base::Big5Text("天");
  line += std::to_string((r / 60) % 24) + base::Big5Text("時") + std::to_string(r % 60) + base::Big5Text("分");
  return line;
}

// Reads the sub number and either handles the message here or hands it to a method for that sub.
// The grid and the item table are fetched once and may both be null, so the cases that use them
// test first. Subs with no case are ignored without a fault.
void TUtensilManage::RevUtensilReply(const net::BodyReader& body) {
  TWY_FurnitureMng* grid = owner_.Furniture();
  const gamedb::TFItem* items = owner_.Items();
  switch (body.Sub()) {
    case 1: {
      const uint16_t id = body.U16(2);
      const RecFurniture record = RecordAt(body, 4);
      // An item the table doesn't know is dropped before it takes a slot; index 0 means not found.
      if (!items || items->IndexOf(record.ItemId()) == 0) return;
      // Slot 0 says that no piece was added, so there is nothing to offset.
      if (const int32_t slot = AddUtensil(record, id, 0)) ApplyStackOffset(slot);
      return crafting::RefreshMakingInformation();
    }
    case 2:
      RemoveUtensil(body.U16(2));
      return crafting::RefreshMakingInformation();
    case 3: {
      const int32_t id = CheckedId(body.U16(2), "move of");
      // Three 4-byte coordinates from 4 to 15 and the turned byte at 16 make 17 bytes. Checking
      // them together keeps a short body from changing part of the record.
      if (body.Size() < 17) throw RangeFault("move body of " + std::to_string(body.Size()) + " bytes");
      if (!grid) return;
      // The change is made on a copy of the present record, so whatever the message doesn't carry,
      // the item id for one, stays as it was.
      RecFurniture record = *grid->Record(id);
      record.SetCell({body.I32(4), body.I32(8), body.I32(12)});
      record.SetTurned(body.U8(16));
      ReplaceUtensil(id, record);
      RelinkGoods(static_cast<uint16_t>(id));
      // The slot is looked up after ReplaceUtensil, so the offset goes to the piece as it now
      // stands in the list.
      if (const int32_t slot = IndexOfUtensil(id)) ApplyStackOffset(slot);
      return;
    }
    case 4:
      return HouseContents(body);
    case 5: {
      const int32_t id = CheckedId(body.U16(2), "attached");
      const uint16_t item = body.U16(4);
      const uint16_t carrier = body.U16(6);
      if (!grid) return;
      // An attached piece has no cell of its own: its record gets just the item id and cell 0,0,0,
      // and AttachChild then ties it to its carrier. The record goes into the grid before the tie
      // is made.
      RecFurniture record;
      record.SetItemId(item);
      record.SetCell({0, 0, 0});
      grid->AddFurniture(id, record, true);
      grid->AttachChild(id, carrier);
      return crafting::RefreshMakingInformation();
    }
    case 7:
      return WarehouseContents(body);
    case 10:
    case 11:
      return WarehouseEntry(body);
    case 12:
    case 13:
      return WarehouseTaken(body);
    case 50:
      if (items::TWy_GarageForm* garage = items::CurrentGarageWindow()) garage->Show();
      return;
    case 52:
      return SentToTent(body);
    case 55:
      return PlatformItem(body);
    case 14:
    case 15: {
      const uint16_t item = body.U16(2);
      // The room byte may be left out: a body of four bytes ends after the item id and means room
      // 0.
      const uint8_t room = body.Size() > 4 ? body.U8(4) : 0;
      if (body.Sub() == 14)
        SetFloorItem(item, room);
      else
        SetWallItem(item, room);
      return;
    }
    case 16:
      return StoredFlag(body);
    case 17:
      return MoveWithContents(body);
    case 25: {
      static constexpr const char* kTexts[] = {"此種傢俱販售物品數量已達上限",
                                               "轉蛋機裡面沒有轉蛋了",
                                               "賣家變更金額，取消使用",
                                               "轉蛋機暫停販售中",
                                               "您櫥櫃的空間已用完，無法再放入物品",
                                               "您床舖的空間已用完，無法再放入夥伴",
                                               "您的車庫空間已滿，無法再放入物品！"};
      const uint8_t code = body.U8(2);
      // Codes 1 to 7 pick texts 0 to 6, so code 3 shows kTexts[2]. Any other code shows nothing.
      if (code >= 1 && code <= 7) Notice(kTexts[code - 1], 2000);
      return;
    }
    case 49: {
      const uint8_t id = body.U8(2);
      const RecFurniture* record = grid ? grid->Record(id) : nullptr;
      // Without a grid, a record or an item table the name is empty, and the notice is shown with
      // the rest of its text alone. The item name has to be taken from the record while the grid
      // still has it.
      const std::string name = record && items ? items->NameOf(record->ItemId()) : std::string();
      Notice(name + base::Big5Text("因損壞而消失了！"), 3000);
      return;
    }
    case 41:
      return CupboardPut(body);
    case 42:
      return CupboardTaken(body);
    case 43:
      return BedPut(body);
    case 44:
      return BedLeft(body);
    case 45:
      DoorPlates.erase(body.U32(2));
      return;
    case 46:
      return DoorPlateTexts(body);
    case 53: {
      const uint8_t kind = body.U8(2);
      // Cleared ahead of the checks below, so that an answer which changes nothing still ends the
      // wait for it.
      HourglassFlag = 0;  // answered
      if (kind == 2) return EffectBits(body);
      if (kind != 1 || body.Size() < 5 || !grid) return;
      const uint8_t id = body.U8(3);
      const RecFurniture* record = grid->Record(id);
      // A use count is written just to the two hourglass items; an id that names another piece
      // leaves its record untouched.
      if (!record || (record->ItemId() != kHourglassA && record->ItemId() != kHourglassB)) return;
      RecFurniture changed = *record;
      changed.SetUseCount(body.U8(4));
      grid->Records[id] = changed;
      return;
    }
    case 56:
      return RentNotice(body);
    case 21:
      return GoodOffered(body);
    case 22:
      return GoodTaken(body);
    case 24:
      return GoodSold(body);
    case 31:
      return CapsuleLoaded(body);
    case 32:
      return CapsulePrice(body);
    case 33:
      return CapsuleTaken(body);
    case 34:
      // Changes the sale flag of a piece that is shown; for one without a slot the message has no
      // effect.
      if (TGdUtensil* u = ShownUtensil(body.U16(2))) u->OnSale = body.U8(4);
      return;
    case 47:
      return CasePut(body);
    case 48:
      return CaseTaken(body);
    case 51:
      return OpenCarCase(body);
    case 54:
      return OpenPlatform(body);
    case 57:
      return RevIceBoxReply(owner_, body);
    case 58:
      return RevStallCaseReply(owner_, body);
    case 59:
      return RevMusicCentre(owner_, body);
    default:
      return;  // the stores and windows of the house answer elsewhere
  }
}

// The entries start at 2 and the container id follows the last of them, which is why 4 bytes, two
// before and two after, are taken off before dividing. A body of 58 bytes holds (58 - 4) / 27 = 2
// entries, at 2 and 29, with the container id at 56. Bodies under 4 bytes fault, since the
// unsigned subtraction would wrap to a huge count.
void TUtensilManage::WarehouseContents(const net::BodyReader& body) {
  items::TWy_GarageForm* garage = items::CurrentGarageWindow();
  if (body.Size() < 4) throw RangeFault("warehouse contents of " + std::to_string(body.Size()) + " bytes");
  const size_t count = (body.Size() - 4) / kWarehouseEntry;
  for (size_t n = 0; n < count; ++n) {
    const size_t at = 2 + n * kWarehouseEntry;
    // The notify argument is 0 here: a whole warehouse being filled is not announced piece by
    // piece.
    if (garage)
      garage->AddItem(body.U16(at + 1), body.U8(at + 3), 0, body.U8(at), net::ItemAttributes::Decode(body, at + 4));
  }
  const uint16_t container = body.U16(2 + count * kWarehouseEntry);
  if (garage) garage->ContainerId = container;
}

// Adds one entry to the warehouse window. The two subs carry the same 23 bytes of attributes, but
// 62/10 has them in one run and gives no cell, while 62/11 puts a cell byte in their midst.
void TUtensilManage::WarehouseEntry(const net::BodyReader& body) {
  const uint16_t item = body.U16(2);
  const uint8_t count = body.U8(4);
  if (body.Sub() == 10) {
    const net::ItemAttributes attributes = net::ItemAttributes::Decode(body, 5);
    const uint8_t notify = body.U8(28);
    if (items::TWy_GarageForm* garage = items::CurrentGarageWindow())
      garage->AddItem(item, count, notify, 0, attributes);
    return;
  }
  // 62/11 carries the cell among the attributes.
  net::ItemAttributes a;
  // Decode cannot be used here: the cell at 14 pushes the attributes after it one byte on, and the
  // notify byte with them, from 28 to 29. The reads have to keep these offsets.
  a.Wear = body.U8(5);
  a.ExtByteA = body.U8(6);
  a.ExtByteB = body.U8(7);
  a.ExtInt = body.I32(8);
  a.ExtWordA = body.U16(12);
  const uint8_t cell = body.U8(14);
  a.ExtWordB = body.U16(15);
  a.ExpireTime = body.Double(17);
  a.PlusLevel = body.U8(25);
  a.ExtByteC = body.U8(26);
  a.ExtWordC = body.U16(27);
  const uint8_t notify = body.U8(29);
  // Cell 0 passes, being the value 62/10 hands to AddItem when it has no cell to give. Cells above
  // 50 fault before the window sees them.
  if (cell > kWarehouseCells) throw RangeFault("warehouse cell " + std::to_string(cell));
  if (items::TWy_GarageForm* garage = items::CurrentGarageWindow()) garage->AddItem(item, count, notify, cell, a);
}

// Takes a count out of the warehouse. 62/12 names a slot in two bytes with the count at 4; 62/13
// names a cell in one byte with the count at 3. Both must lie in 1 to 50, and this is checked even
// when there is no window to change.
void TUtensilManage::WarehouseTaken(const net::BodyReader& body) {
  const bool bySlot = body.Sub() == 12;
  const int32_t place = bySlot ? body.U16(2) : body.U8(2);
  const uint8_t count = body.U8(bySlot ? 4 : 3);
  if (place < 1 || place > kWarehouseCells)
    throw RangeFault(std::string(bySlot ? "warehouse slot " : "warehouse cell ") + std::to_string(place));
  items::TWy_GarageForm* garage = items::CurrentGarageWindow();
  if (!garage) return;
  // A cell of a larger item takes from the item's own cell.
  const uint8_t owner = bySlot ? 0 : garage->Grid.Cell(place).Owner;
  garage->TakeAt(owner != 0 ? owner : place, count);
}

// Tells the player that a piece went to the tent, then records it under its id. The notice comes
// first, so it appears even when there is no grid or the record is left alone.
void TUtensilManage::SentToTent(const net::BodyReader& body) {
  const int32_t id = CheckedId(body.U16(2), "sent to the tent:");
  const uint8_t stored = body.U8(4);
  const uint16_t item = body.U16(5);
  const uint8_t entry = body.U8(7);
  const gamedb::TFItem* items = owner_.Items();
  Notice((items ? items->NameOf(item) : std::string()) + " " + base::Big5Text("已送至帳棚傢俱提領區"), 1200);
  TWY_FurnitureMng* grid = owner_.Furniture();
  if (!grid) return;
  RecFurniture& record = grid->Records[static_cast<size_t>(id)];
  // An empty record is filled just when the entry byte is 1. A record in use skips this test and
  // meets the next one instead.
  if (record.ItemId() == 0 && entry != 1) return;
  // A placed piece's record is taken over only while the owner's stored list
  // (and so its button) is empty.
  if (record.ItemId() != 0 && OwnerHasStoredFurniture()) return;
  // Starts from a blank record so that no cell, zone or turn of the former piece is left in it.
  record = RecFurniture();
  record.SetItemId(item);
  record.SetStored(stored);
}

// Looks through the records for a piece with an item id and stored value 1. For a visitor the
// answer is false whatever the records hold, so this test never holds back SentToTent in another
// player's house.
bool TUtensilManage::OwnerHasStoredFurniture() const {
  const TWY_FurnitureMng* grid = owner_.Furniture();
  if (!grid || !IsOwner()) return false;
  for (int32_t n = 1; n <= kMaxFurniture; ++n)
    if (const RecFurniture& r = grid->Records[static_cast<size_t>(n)]; r.ItemId() != 0 && r.Stored() == 1) return true;
  return false;
}

// Puts an item on the display platform or takes it off. The platform is updated for whoever
// receives the message; the notice and the closing of the window are for the player who did it.
void TUtensilManage::PlatformItem(const net::BodyReader& body) {
  const uint32_t placer = body.U32(2);
  const uint32_t shown = body.U32(6);
  const uint16_t utensilId = body.U16(10);
  TExhibitFurItem& platform = Exhibit();
  // Must be set before PlacePlatformItem, which looks up the picture by this id.
  platform.ItemId = body.U16(12);
  PlacePlatformItem(utensilId, platform);
  const player::TPlayer* me = owner_.Player();
  if (!me || placer != static_cast<uint32_t>(me->Id)) return;
  // The lower 16 bits hold the slot: 0x00010005 gives 5. A slot of 0 means the item was taken
  // down, and picks the second notice.
  platform.ShownSlot = static_cast<uint16_t>(shown & 0xFFFF);
  Notice(platform.ShownSlot != 0 ? "已在展示平台放置物品" : "已在展示平台取下物品", 2000);
  if (TUseApronForm* apron = UseApronForm()) apron->Hide();
}

// Goes from machine to cell to record: the cell holds an index into CapsuleSlots, and 0 there
// means empty. Null comes back for an unknown machine, a cell outside 1 to 10, an index out of
// range or a record without an item. The pointer leads into the member array, so its contents
// change when the slot is reused or HouseContents clears it.
const TUtensilManage::TCapsuleSlot* TUtensilManage::CapsuleAt(uint16_t utensilId, int32_t cell) const {
  const TGdUtensil* u = Utensil(IndexOfUtensil(utensilId));
  if (!u || cell < 1 || cell > 10) return nullptr;
  const uint8_t index = u->Cells[static_cast<size_t>(cell)];
  if (index < 1 || index > kCapsuleSlots || CapsuleSlots[index].ItemId == 0) return nullptr;
  return &CapsuleSlots[index];
}

void TUtensilManage::CapsuleLoaded(const net::BodyReader& body) {
  if (!owner_.OnHouseFloor()) return;
  const uint32_t owner = body.U32(2);
  const uint16_t id = body.U16(6), item = body.U16(9);
  const uint8_t cell = body.U8(8), count = body.U8(11), index = body.U8(12);
  // A message for a house other than the one now shown is dropped, as is one with an empty id,
  // item or count or a cell outside 1 to 10.
  if (owner != HouseOwnerId || id == 0 || cell < 1 || cell > 10 || item == 0 || count == 0) return;
  if (index > kCapsuleSlots) throw RangeFault("capsule record " + std::to_string(index));
  const gamedb::TFItem* items = owner_.Items();
  // Two or more of an item are accepted only if the item table says it can be placed; a single one
  // needs no such check.
  if (count >= 2 && (!items || !items->CanBePlaced(item))) return;
  CapsuleSlots[index] = {id, cell, item, count, 0};
  // The record is kept even when the machine has no slot here; the cell can be pointed at it only
  // on a shown piece.
  if (TGdUtensil* u = ShownUtensil(id)) u->Cells[cell] = index;
}

// Sets the machine's price and brings open windows into line, if they belong to this same machine.
// The seller's window just shows the new figure. The buyer's is closed with a notice, so that he
// doesn't go on buying at a price that has changed.
void TUtensilManage::CapsulePrice(const net::BodyReader& body) {
  const uint16_t id = body.U16(2);
  const int32_t price = body.I32(4);
  TGdUtensil* u = ShownUtensil(id);
  if (!u) return;
  u->Price = price;
  if (TVX_SellEggMachineForm* sell = SellEggMachineForm(); sell && sell->Visible && sell->UtensilId == id)
    sell->PriceEditor->SetText(std::to_string(price));
  if (TVX_BuyEggMachineForm* buy = BuyEggMachineForm(); buy && buy->Visible && buy->UtensilId == id) {
    buy->PriceEditor->SetText(std::to_string(price));
    Notice("此轉蛋機暫停使用中", 2000);
    buy->Hide();
  }
}

// Follows, on the owner's side, what leaves a machine. The price decides how: above 0 one capsule
// goes at a time, otherwise the whole record goes at once.
void TUtensilManage::CapsuleTaken(const net::BodyReader& body) {
  if (!IsOwner()) return;
  const uint16_t id = body.U16(2);
  const uint8_t cell = body.U8(4);
  TGdUtensil* u = ShownUtensil(id);
  if (!u || cell < 1 || cell > 10) return;
  const uint8_t index = u->Cells[cell];
  if (index < 1 || index > kCapsuleSlots) return;
  TCapsuleSlot& slot = CapsuleSlots[index];
  // With a price set and 3 in the slot, the count drops to 2 and the cell stays filled. With 1 in
  // it the count reaches 0, and the record and cell are cleared below.
  if (u->Price > 0 && slot.Count > 0) --slot.Count;
  if (u->Price > 0 && slot.Count > 0) return;
  slot = {};
  u->Cells[cell] = 0;
}

// Stores an item put into a car case or onto a display platform; the two share the CaseItems
// table. Range and length are checked before the record is touched.
void TUtensilManage::CasePut(const net::BodyReader& body) {
  const uint16_t id = body.U16(2);
  const uint8_t cell = body.U8(4), index = body.U8(5);
  constexpr size_t kBlockAt = 6, kBlock = 50;
  if (cell > kCaseRecords || index > kCaseRecords)
    throw RangeFault("case cell " + std::to_string(cell) + " or record " + std::to_string(index));
  if (body.Size() < kBlockAt + kBlock) throw RangeFault("case item of " + std::to_string(body.Size()) + " bytes");
  TGdUtensil* u = ShownUtensil(id);
  // A shown piece of any other kind ends the matter here. A piece that isn't shown goes on: its
  // record is kept, though no cell is linked to it.
  if (u && u->ItemId != kCarCaseItem && u->ItemId != kDisplayPlatform) return;
  TCupboardRecord& r = CaseItems[index];
  r.UtensilId = id;
  r.Cell = cell;
  for (size_t i = 0; i < kBlock; ++i) r.Item[i] = body.U8(kBlockAt + i);
  if (!u) return;
  u->Cells[cell] = index;
  // Both windows are vehicle case forms, so after the cast one call fills the slot in either.
  TVehicleCaseForm* window = u->ItemId == kCarCaseItem ? static_cast<TVehicleCaseForm*>(UseCarCaseForm())
                                                       : static_cast<TVehicleCaseForm*>(UseApronForm());
  if (window) window->FillSlot(cell, r.Item);
}

// Undoes CasePut for a car case that is shown: record, cell and window slot are emptied together,
// so that none of them still points to the item.
void TUtensilManage::CaseTaken(const net::BodyReader& body) {
  const uint16_t id = body.U16(2);
  const uint8_t cell = body.U8(4), index = body.U8(5);
  if (cell > kCaseRecords || index > kCaseRecords)
    throw RangeFault("case cell " + std::to_string(cell) + " or record " + std::to_string(index));
  TGdUtensil* u = ShownUtensil(id);
  if (!u || u->ItemId != kCarCaseItem) return;
  CaseItems[index] = {};
  u->Cells[cell] = 0;
  if (TUseCarCaseForm* window = UseCarCaseForm()) window->EmptySlot(cell);
}

void TUtensilManage::OpenCarCase(const net::BodyReader& body) {
  TUseCarCaseForm* window = UseCarCaseForm();
  if (!window) return;
  // Set before Show, so that the window opens with the restriction already in force. UseUtensil
  // has by then told the window which utensil it serves.
  window->Restricted = body.U8(2);
  window->Show();
}

// Opens the platform window if the house shows a car case to go with it, and otherwise says that
// one is needed.
void TUtensilManage::OpenPlatform(const net::BodyReader& body) {
  TUseApronForm* window = UseApronForm();
  const uint8_t restricted = body.U8(2);
  if (!window) return;
  window->Restricted = restricted;
  // Reset on every opening; a 1 left from an earlier one would hide the notice after the car case
  // is gone.
  window->CaseFound = 0;
  for (const TGdUtensil& u : Utensils)
    if (u.ItemId == kCarCaseItem) {
      window->Show();
      window->CaseFound = 1;
    }
  if (window->CaseFound == 0) Notice("展示平台需搭配車庫使用", 2000);
}

// Prepares the picture of the item on the platform: its index, its size and a 32 by 32 source
// square from the top left corner. It returns false, with the platform unchanged, for a utensil id
// outside 1 to 130.
bool TUtensilManage::PlacePlatformItem(int32_t utensilId, TExhibitFurItem& platform) {
  if (utensilId < 1 || utensilId > kUtensilMessagesSlots) return false;
  const gamedb::TFItem* items = owner_.Items();
  media::TQo_CachePicDB* pictures = Pictures();
  // A picture index of 0 or more can come about only when the picture store was there, which is
  // what lets the two lines below use the pointer without a test of their own. Otherwise the index
  // is -1 and the size 0.
  platform.PicIndex = items && pictures ? items->IconOf(static_cast<uint16_t>(platform.ItemId), *pictures) : -1;
  platform.W = platform.PicIndex >= 0 ? pictures->GetPicWidth(platform.PicIndex) : 0;
  platform.H = platform.PicIndex >= 0 ? pictures->GetPicHeight(platform.PicIndex) : 0;
  platform.SrcW = platform.SrcH = 32;
  platform.SrcX = platform.SrcY = 0;
  platform.UseSrc = 1;
  return true;
}

// Gives the shown piece for an id, or null when it has no slot. The pointer leads into Utensils,
// so it shouldn't be kept past a removal or a move, after which the slot may hold something else.
TGdUtensil* TUtensilManage::ShownUtensil(uint16_t utensilId) {
  const int32_t slot = IndexOfUtensil(utensilId);
  return slot != 0 ? &Utensils[static_cast<size_t>(slot)] : nullptr;
}

// Uses find, since indexing the map would add an empty plate for each id that is asked about.
std::string TUtensilManage::DoorPlateOf(uint32_t id) const {
  const auto it = DoorPlates.find(id);
  return it == DoorPlates.end() ? std::string() : it->second;
}

// The item's level is the number of partners the bed holds. 0 means that the item is no bed, and
// callers use it as that test.
uint8_t TUtensilManage::BedPlaces(uint16_t itemId) const {
  const gamedb::TFItem* items = owner_.Items();
  return items && itemId != 0 ? items->LevelIfType108(itemId) : 0;
}

// Works for cupboards as BedPlaces does for beds: the level is the capacity, and 0 marks an item
// that isn't a cupboard.
uint8_t TUtensilManage::CupboardSize(uint16_t itemId) const {
  const gamedb::TFItem* items = owner_.Items();
  return items && itemId != 0 ? items->LevelIfType109(itemId) : 0;
}

const TUtensilManage::TBedRecord* TUtensilManage::BedRecordAt(uint16_t utensilId, int32_t cell) const {
  const TGdUtensil* u = Utensil(IndexOfUtensil(utensilId));
  if (!u || cell < 1 || cell > BedPlaces(static_cast<uint16_t>(u->ItemId))) return nullptr;
  const uint8_t index = u->Cells[static_cast<size_t>(cell)];
  if (index < 1 || index > kBedRecords) return nullptr;
  const TBedRecord& r = BedPartners[index];
  // The record has to name this same bed. An index left in a cell whose record was cleared or
  // given to another bed thus yields null and not someone else's partner.
  return r.NpcId() != 0 && r.UtensilId == utensilId ? &r : nullptr;
}

// Puts a 50-byte item into a cupboard. Length and range are checked before anything is stored.
void TUtensilManage::CupboardPut(const net::BodyReader& body) {
  const uint16_t id = body.U16(2);
  const uint8_t cell = body.U8(4), index = body.U8(5);
  constexpr size_t kBlockAt = 6, kBlock = 50;
  if (body.Size() < kBlockAt + kBlock) throw RangeFault("cupboard item of " + std::to_string(body.Size()) + " bytes");
  if (index > kCupboardRecords || cell > 10) throw RangeFault("cupboard record " + std::to_string(index));
  TGdUtensil* u = ShownUtensil(id);
  // A cell already filled keeps its item and the message is ignored; so is one for a shown piece
  // that isn't a cupboard.
  if (u && (CupboardSize(static_cast<uint16_t>(u->ItemId)) == 0 || u->Cells[cell] != 0)) return;
  TCupboardRecord& r = CupboardItems[index];
  r.UtensilId = id;
  r.Cell = cell;
  for (size_t i = 0; i < kBlock; ++i) r.Item[i] = body.U8(kBlockAt + i);
  // For a cupboard that isn't shown the record is stored but no cell is linked and no change is
  // announced.
  if (!u) return;
  u->Cells[cell] = index;
  if (OnCupboardChanged) OnCupboardChanged(id, cell);
}

// Clears the record and, if the cupboard is shown, its cell. The change is announced in both
// cases, after the clearing, so a listener that reads the cell finds it empty.
void TUtensilManage::CupboardTaken(const net::BodyReader& body) {
  const uint16_t id = body.U16(2);
  const uint8_t cell = body.U8(4), index = body.U8(5);
  if (index > kCupboardRecords || cell > 10) throw RangeFault("cupboard record " + std::to_string(index));
  TGdUtensil* u = ShownUtensil(id);
  if (u && CupboardSize(static_cast<uint16_t>(u->ItemId)) == 0) return;
  CupboardItems[index] = {};
  if (u) u->Cells[cell] = 0;
  if (OnCupboardChanged) OnCupboardChanged(id, cell);
}

// Lays a partner in a bed. A bed that isn't shown ends it at once, before the range checks,
// because the highest cell depends on that bed's own item.
void TUtensilManage::BedPut(const net::BodyReader& body) {
  const uint16_t id = body.U16(2);
  const uint8_t cell = body.U8(4), index = body.U8(5);
  constexpr size_t kBlockAt = 6, kBlock = 786;
  TGdUtensil* u = ShownUtensil(id);
  if (!u) return;
  const uint8_t places = BedPlaces(static_cast<uint16_t>(u->ItemId));
  if (places == 0 || cell < 1 || cell > places || index < 1 || index > kBedRecords)
    throw RangeFault("bed cell " + std::to_string(cell) + " or record " + std::to_string(index));
  if (u->Cells[cell] != 0) return;
  // Checked before the first write, so that a short body leaves neither half a partner in the
  // record nor a filled cell.
  if (body.Size() < kBlockAt + kBlock) throw RangeFault("bed partner of " + std::to_string(body.Size()) + " bytes");
  TBedRecord& r = BedPartners[index];
  r.UtensilId = id;
  r.Cell = cell;
  for (size_t i = 0; i < kBlock; ++i) r.Partner[i] = body.U8(kBlockAt + i);
  u->Cells[cell] = index;
  if (OnBedChanged) OnBedChanged();
}

// Takes a partner out of a bed and into the player's row given by the message. Nothing is changed
// until the cell, the record and the row, 1 to 10, have passed their checks.
void TUtensilManage::BedLeft(const net::BodyReader& body) {
  const uint16_t id = body.U16(2);
  const uint8_t cell = body.U8(4), index = body.U8(5), row = body.U8(6);
  TGdUtensil* u = ShownUtensil(id);
  if (!u) return;
  const uint8_t places = BedPlaces(static_cast<uint16_t>(u->ItemId));
  if (places == 0 || cell < 1 || cell > places || index < 1 || index > kBedRecords)
    throw RangeFault("bed cell " + std::to_string(cell) + " or record " + std::to_string(index));
  if (u->Cells[cell] == 0 || BedPartners[index].NpcId() == 0) return;
  if (row < 1 || row > 10) throw RangeFault("bed partner into row " + std::to_string(row));
  // A copy, since the table entry is wiped on the next line and TakeBedPartner still needs the
  // partner. By the time that call and the listener run, the bed is already empty.
  const TBedRecord left = BedPartners[index];
  BedPartners[index] = {};
  u->Cells[cell] = 0;
  TakeBedPartner(owner_, left, row);
  if (OnBedChanged) OnBedChanged();
}

// Reads a run of door plates, each a 4-byte id, a length byte and the text. An entry at 2 with a
// text of 6 bytes puts the next one at 2 + 5 + 6 = 13. The loop ends when fewer than 5 bytes are
// left, or after 1000 entries.
void TUtensilManage::DoorPlateTexts(const net::BodyReader& body) {
  constexpr size_t kEntries = 1000, kPlateBytes = 14;
  size_t pos = 2;
  for (size_t n = 0; n < kEntries && pos + 5 <= body.Size(); ++n) {
    const uint32_t id = body.U32(pos);
    const size_t length = body.U8(pos + 4);
    if (!actors::HumManage() || !actors::PersonOf(*actors::HumManage(), id)) return;
    // A length that runs past the body is cut to what is left. The subtraction cannot wrap, as the
    // loop condition has made sure of pos + 5 bytes.
    const std::string text = body.Text(pos + 5, std::min(length, body.Size() - pos - 5));
    DoorPlates[id] = base::CutForWire(text, static_cast<int>(kPlateBytes));
    pos += 5 + length;
  }
}

void TUtensilManage::EffectBits(const net::BodyReader& body) {
  player::TPlayer* me = owner_.Player();
  if (!me) return;
  // A body that ends after the kind byte counts as 0 and turns the hourglass off.
  me->HourglassSlots = body.Size() > 3 ? body.U8(3) : 0;
  // The timed-effect strip shows the hourglass while any of its bits is set.
  me->HourglassOn = me->HourglassSlots != 0;
  // The mark is dropped before the call below, so that the call works out the bits again and
  // doesn't answer from the old ones.
  me->FurnitureBitsCached = false;
  crafting::HomeFurnitureBits();
}

// Rebuilds the house from one message. The old goods, pieces and pillars are cleared first, then
// the zones are set, the pieces added, the stacks counted and the offsets worked out. The order
// matters: each step reads what the one before it left.
void TUtensilManage::HouseContents(const net::BodyReader& body) {
  TWY_FurnitureMng* grid = owner_.Furniture();
  ClearGoods();
  CapsuleSlots.fill({});
  owner_.Jobs.GiveUpCount = 0;
  ClearAll();
  if (grid) grid->ClearAll();
  if (OnPillarsCleared) OnPillarsCleared();
  ClearActorUtensils();
  // Pairs of zone and kind: zones 0 and 1 start as kind 1, zone 5 as 6 and zone 6 as 7.
  // RevHouseZone may give a zone another rectangle later.
  for (auto [zone, kind] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{5, 6}, std::pair{6, 7}}) {
    owner_.SetZoneKind(zone, static_cast<uint8_t>(kind));
    if (grid) grid->SetZoneRect(FurnitureZoneRect(kind), zone);
  }
  HouseOwnerId = body.U32(2);
  // After the 4-byte owner id come entries of 59 bytes, a 2-byte utensil id and then the record. A
  // body of 124 bytes has (124 - 6) / 59 = 2 of them, at 6 and 65. The size test keeps the
  // unsigned subtraction from wrapping.
  const size_t count = body.Size() >= 6 ? (body.Size() - 6) / 59 : 0;
  for (size_t k = 0; k < count; ++k) {
    const size_t at = 6 + 59 * k;
    const RecFurniture record = RecordAt(body, at + 2);
    const int32_t slot = AddUtensil(record, body.U16(at), 0);
    if (slot != 0 && record.AttachedTo() == 0)
      for (size_t c = 1; c <= 5; ++c) Utensils[static_cast<size_t>(slot)].Cells[c] = 0;
  }
  if (grid) {
    const gamedb::TFItem* items = owner_.Items();
    // A second pass, because a piece can come in the list ahead of the one it stands on; the piece
    // below is sure to be found only when all have been added.
    for (int32_t s = 1; s <= kUtensilMessagesSlots; ++s) {
      const TGdUtensil& u = Utensils[static_cast<size_t>(s)];
      if (u.ItemId == 0 || !(grid->ItemOf(static_cast<uint16_t>(u.ItemId)).PlaceFlags & 2)) continue;
      const RecFurniture* record = grid->Record(u.UtensilId);
      if (!record) continue;
      // The grid answers with a utensil id while the loop counts slots, so the id goes through
      // SlotOfId before the two are compared.
      const uint8_t below = grid->FurnitureAtPoint({record->X(), record->Y(), 1}, record->Zone());
      // A piece standing on the floor is its own occupant there: it carries
      // nothing, so only the piece below another takes the count.
      if (below >= 1 && below <= kUtensilMessagesSlots && SlotOfId[below] != 0 && SlotOfId[below] != s)
        Utensils[SlotOfId[below]].StackCount = 1;
    }
    (void)items;
  }
  RefreshAllOffsets();
  if (owner_.HomeZone() == 5) SetupCabinFloor(owner_);
}

// Stores a piece away or changes its stored value. An empty record, or one that already has this
// value, is left alone, so a repeated message doesn't lower PlacedCount twice.
void TUtensilManage::StoredFlag(const net::BodyReader& body) {
  TWY_FurnitureMng* grid = owner_.Furniture();
  const int32_t id = CheckedId(body.U16(2), "stored");
  const uint8_t stored = body.U8(4);
  if (!grid) return;
  const RecFurniture* record = grid->Record(id);
  if (!record || record->ItemId() == 0 || record->Stored() == stored) return;
  RecFurniture changed = *record;
  // Must come before the cell is zeroed: the footprint is worked out from the old place. A piece
  // already stored takes up no floor and is skipped.
  if (record->Stored() == 0) grid->MarkFootprint(*record, 0, owner_.HomeZone());
  changed.SetCell({0, 0, 0});
  changed.SetStored(stored);
  grid->Records[static_cast<size_t>(id)] = changed;
  // A stored piece gives up its slot. Reset comes first and the slot's own number is written back
  // after it, since the number belongs to the place in the array and not to the piece.
  if (const int32_t slot = SlotOfId[static_cast<size_t>(id)]) {
    SlotOfId[static_cast<size_t>(id)] = 0;
    Utensils[static_cast<size_t>(slot)].Reset();
    Utensils[static_cast<size_t>(slot)].Slot = slot;
    if (PlacedCount > 0) --PlacedCount;
  }
}

// Moves a piece that may also change zone, or brings a stored one back. The piece is removed and
// added again, so its links to its goods have to be made afresh.
void TUtensilManage::MoveWithContents(const net::BodyReader& body) {
  TWY_FurnitureMng* grid = owner_.Furniture();
  const int32_t id = CheckedId(body.U16(2), "moved");
  // One byte more than the 62/3 move: the zone at 17.
  if (body.Size() < 18) throw RangeFault("move body of " + std::to_string(body.Size()) + " bytes");
  if (!grid) return;
  // Copied before RemoveUtensil, as the record is needed again for AddUtensil.
  RecFurniture record = *grid->Record(id);
  record.SetCell({body.I32(4), body.I32(8), body.I32(12)});
  record.SetTurned(body.U8(16));
  record.SetZone(body.U8(17));
  record.SetStored(0);
  RemoveUtensil(id);
  const int32_t slot = AddUtensil(record, id, 0);
  if (slot == 0) return;
  for (size_t c = 1; c <= 5; ++c) Utensils[static_cast<size_t>(slot)].Cells[c] = 0;
  // The goods come back to their cells; the cupboard's with its window.
  RelinkGoods(static_cast<uint16_t>(id));
  ApplyStackOffset(slot);
}

// Turns the rent messages into talk lines and short notices, by the kind byte at 2. Item names are
// cut to a length that suits each line.
void TUtensilManage::RentNotice(const net::BodyReader& body) {
  const gamedb::TFItem* items = owner_.Items();
  auto name = [&](uint16_t id, size_t chars) {
    return base::CutForDisplay(items ? items->NameOf(id) : std::string(), static_cast<int>(chars));
  };
  switch (body.U8(2)) {
    case 1:
      media::PlaySoundEffect("sound\\wav0152.wav");
      // The rent is the system's word; where it went is told as the player's.
      SystemLine(0, base::Big5Text("已租用") + name(body.U16(3), 20) + base::Big5Text(", 有效時間30天"));
      SystemLine(owner_.LocalId(), base::Big5Text("傢俱已存放至帳棚提領區中"));
      return;
    case 2:
      SystemLine(0, base::Big5Text("系統回收已到期租用傢俱:") + name(body.U16(3), 255));
      return;
    case 3:
      return Notice("可存放家具的空間不足", 2000);
    case 4:
      return Notice("該類型道具使用中", 2000);
    case 5: {
      const uint8_t kind = body.U8(3);
      // The kind stands for one of three rented items, so kind 2 is 39108. The minutes at 4 are
      // those already used, which is what RentTimeLine expects.
      const uint16_t item = kind == 1 ? 39107 : kind == 2 ? 39108 : kind == 3 ? 39127 : 0;
      SystemLine(0, RentTimeLine(name(item, 23), body.U32(4)));
      return;
    }
    default:
      return;
  }
}

// Keeps the state whether or not the player is told, because AskGate chooses its question by it: 0
// is open to visitors, 1 is closed.
void TUtensilManage::RevHouseOpenState(const net::BodyReader& body) {
  const uint8_t state = body.U8(2);
  const uint8_t notify = body.U8(3);
  HouseOpenState = state;
  if (notify != 1) return;
  if (state == 0) Notice("更新住宅狀態為#R#B開放參觀/#R/#B", 1500);
  if (state == 1) Notice("更新住宅狀態為#R#B禁止進入/#R/#B", 1500);
}

// Gives a zone the rectangle of its new kind. The background changes just when the player's own
// floor is that zone.
void TUtensilManage::RevHouseZone(const net::BodyReader& body) {
  const uint8_t kind = body.U8(2);
  const uint8_t zone = body.U8(3);
  if (!owner_.OnHouseFloor()) return;
  if (TWY_FurnitureMng* grid = owner_.Furniture()) grid->SetZoneRect(FurnitureZoneRect(kind), zone);
  if (owner_.HomeZone() != zone) return;
  static constexpr int32_t kBackgrounds[] = {10005, 10004, 10000, 10191, 10193, 10196, 10003};
  if (kind < 1 || kind > 7) return;
  // Kinds 1 to 7 pick entries 0 to 6, so kind 4 switches to background 10191.
  if (actors::THumManage* people = actors::HumManage()) people->SceneDrawer().SwitchBackground(kBackgrounds[kind - 1]);
}

}  // namespace housing
