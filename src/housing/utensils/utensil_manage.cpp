/*
 * Keeps the table of furniture shown in the house and holds it in step with the furniture grid. A
 * piece has two numbers: the utensil id, which names its grid record, and the slot that shows it;
 * SlotOfId leads from the first to the second. AddUtensil writes the grid record and then fills a
 * slot, RemoveUtensil undoes both, and ReplaceUtensil runs the two in turn and carries the
 * contents over. ApplyStackOffset reads the grid to shift raised pieces, so the records must be
 * there first. Pictures are loaded into the owner's cache when first needed.
 */
#include "housing/utensils/utensil_manage.h"

#include <array>
#include <string>
#include <utility>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "housing/housing_owner.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "net/field_codec.h"
#include "widgets/boxes/notice_box.h"

namespace housing {
namespace {

namespace ItemOff = gamedb::ItemOffset;

// Slots and utensil ids both run 1..130, so the arrays have 131 entries and index 0 stands for
// "none". The ids and slots are kept in bytes in SlotOfId and the grid lookups, which a limit
// above 255 would break.
constexpr int32_t kUtensilManageSlots = 130;
constexpr uint16_t kBedCoverItem = 39025;

// IndexOf gives 0 for an id that is not in the table, so index 0 counts as unknown, as do id 0 and
// a missing table.
bool Known(const gamedb::TFItem* items, uint16_t id) { return items && id && items->IndexOf(id) != 0; }

using widgets::Notice;

// The downward shift of things standing on an item.
int32_t StandOffsetOf(uint16_t id) {
  switch (id) {
    case 38049:
    case 39018:
    case 39023:
    case 39089:
      return 15;
    case 39020:
    case 39085:
      return 20;
    case 39057:
    case 39084:
      return 10;
    case 39078:
      return 25;
    case 39081:
    case 39112:
      return 5;
    default:
      return 0;
  }
}

// The actors' list of utensils drawn among the people (39052, 39083).
void AddFloorUtensil(int32_t slot) {
  // The list holds slot numbers, not utensil ids, and 0 marks a free entry. The scan starts at 1,
  // and when no entry is free the slot is not listed and the count stays.
  actors::THumManage* people = actors::HumManage();
  if (!people) return;
  for (size_t k = 1; k < people->House.FloorUtensils.size(); ++k)
    if (people->House.FloorUtensils[k] == 0) {
      people->House.FloorUtensils[k] = static_cast<uint16_t>(slot);
      ++people->House.FloorUtensilCount;
      return;
    }
}
void RemoveFloorUtensil(int32_t slot) {
  actors::THumManage* people = actors::HumManage();
  if (!people) return;
  for (size_t k = 1; k < people->House.FloorUtensils.size(); ++k)
    if (people->House.FloorUtensils[k] == slot) {
      people->House.FloorUtensils[k] = 0;
      // The count is kept from going below zero should the list and the count ever disagree.
      if (people->House.FloorUtensilCount > 0) --people->House.FloorUtensilCount;
      return;
    }
}
}  // namespace

void ClearActorUtensils() {
  if (actors::THumManage* people = actors::HumManage()) {
    people->House.FloorUtensils.fill(0);
    people->House.FloorUtensilCount = 0;
  }
}

// Frees the slot, as ItemId 0 is what marks it free. Slot becomes 0 too, so the caller must write
// the slot number back. Manager and Cells are left alone: Manager is set once by the constructor,
// and AddUtensil empties the cells when a piece is placed.
void TGdUtensil::Reset() {
  ItemId = 0;
  Slot = 0;
  ScreenX = ScreenY = WorldX = WorldY = 0;
  UtensilId = 0;
  Working = 0;
  WorkKind = 0;
  WorkFrame = 0;
  FrameStart = FrameTime = 0;
  WorkPictures.fill(-1);
  Shown = 1;
  StackCount = 0;
  StackOffsetX = StackOffsetY = 0;
  Picture = -1;
  Width = Height = 0;
  TurnedPicture = false;
  Hovered = false;
  SecondPicture = -1;
  Price = 0;
  OnSale = 0;
}

TUtensilManage::TUtensilManage(THousing& owner) : owner_(owner) {
  for (int32_t s = 0; s <= kUtensilManageSlots; ++s) {
    Utensils[static_cast<size_t>(s)].Reset();
    // Entry 0 is no real slot and carries -1. ClearAll starts at 1 and so leaves this mark in
    // place.
    Utensils[static_cast<size_t>(s)].Slot = s == 0 ? -1 : s;
    Utensils[static_cast<size_t>(s)].Manager = this;
  }
  ClearAll();
  ClearPending();
  WallEdgeItems[0] = kPillarItem;
}

// Makes the tables on the first call and links each good to this manager and its own index. Code
// that just wants to empty the goods tests goods_ first, as a call here would create them.
TUtensilManage::TGoodsTables& TUtensilManage::Goods() {
  if (goods_) return *goods_;
  goods_ = std::make_unique<TGoodsTables>();
  for (auto table : {std::span<TStallInFurItem>(goods_->Stall), std::span<TStallInFurItem>(goods_->Vending),
                     std::span<TStallInFurItem>(goods_->Exhibit)})
    for (size_t i = 0; i < table.size(); ++i) {
      table[i].Manager = this;
      table[i].GoodsIndex = static_cast<int32_t>(i);
    }
  goods_->Platform.Manager = this;
  return *goods_;
}

bool TUtensilManage::IsOwner() const { return HouseOwnerId == owner_.LocalId(); }

const TGdUtensil* TUtensilManage::Utensil(int32_t slot) const {
  return slot >= 1 && slot <= kUtensilManageSlots ? &Utensils[static_cast<size_t>(slot)] : nullptr;
}

int32_t TUtensilManage::IndexOfUtensil(int32_t utensilId) const {
  if (utensilId <= 0 || utensilId > kUtensilManageSlots) return 0;
  // The slot must hold an item as well as the id: ChangeUtensilItem can set the item to 0 while
  // the id stays, and such a slot counts as free.
  for (int32_t s = 1; s <= kUtensilManageSlots; ++s) {
    const TGdUtensil& u = Utensils[static_cast<size_t>(s)];
    if (u.ItemId != 0 && u.UtensilId == utensilId) return s;
  }
  return 0;
}

int32_t TUtensilManage::FirstFreeSlot() const {
  for (int32_t s = 1; s <= kUtensilManageSlots; ++s)
    if (Utensils[static_cast<size_t>(s)].ItemId == 0) return s;
  return 0;
}

int32_t TUtensilManage::NthUtensilOfKind(uint16_t itemId, int32_t n) const {
  // The cupboards that come as a pair of items.
  static constexpr std::array<std::pair<uint16_t, uint16_t>, 8> kTwins{{{39146, 39147},
                                                                        {39149, 39260},
                                                                        {39150, 39261},
                                                                        {39155, 39265},
                                                                        {39162, 39272},
                                                                        {39165, 39275},
                                                                        {39169, 39280},
                                                                        {39170, 39281}}};
  // An item without a twin is its own twin, so the test below then matches that one item.
  uint16_t twin = itemId;
  for (const auto& [a, b] : kTwins)
    if (itemId == a || itemId == b) twin = itemId == a ? b : a;
  for (int32_t s = 1; s <= kUtensilManageSlots; ++s) {
    const TGdUtensil& u = Utensils[static_cast<size_t>(s)];
    // n counts from 1 in slot order and drops only on a match, as the item test comes first. With
    // 39146 in slot 3 and 39147 in slot 7, asking for 39146 with n = 2 gives the utensil id in
    // slot 7. An n of 0 or less never reaches 0 and ends in the 0 below.
    if (u.ItemId != 0 && (u.ItemId == itemId || u.ItemId == twin) && --n == 0) return u.UtensilId;
  }
  return 0;
}

int32_t TUtensilManage::NthPlacedSlot(int32_t n) const {
  // Returns a slot, where NthUtensilOfKind returns a utensil id. The count again starts at 1.
  for (int32_t s = 1; s <= kUtensilManageSlots; ++s)
    if (Utensils[static_cast<size_t>(s)].ItemId != 0 && --n == 0) return s;
  return 0;
}

// A utensil's picture is read from the archives the first time it is placed.
int32_t TUtensilManage::PictureOf(uint16_t pictureNumber) const {
  // Number 0 means the item has no picture, so nothing is looked up or loaded.
  return pictureNumber == 0 ? -1 : PictureNamed(std::to_string(pictureNumber));
}

int32_t TUtensilManage::PictureNamed(const std::string& name) const {
  media::TQo_CachePicDB* pictures = owner_.Pictures();
  if (!pictures) return -1;
  int32_t index = pictures->GetPicIndex(name);
  // A negative index means the cache lacks the name. After loading, the index is asked for again;
  // if it is still negative the caller gets that, and a later call tries the load once more.
  if (index < 0) {
    media::LoadPicture(*pictures, name, media::PictureKindBmp, 0, 1);
    index = pictures->GetPicIndex(name);
  }
  return index;
}

void TUtensilManage::SetPicture(TGdUtensil& u, uint16_t itemId, bool turned) {
  const gamedb::TFItem* items = owner_.Items();
  // An item has one picture number for each way it can stand: MakingWord1 plain, MakingWord2
  // turned.
  const uint16_t number = ItemWord(items, itemId, turned ? ItemOff::MakingWord2 : ItemOff::MakingWord1);
  u.TurnedPicture = turned;
  u.Picture = PictureOf(number);
  u.SecondPicture = -1;
  media::TQo_CachePicDB* pictures = owner_.Pictures();
  // The bed cover has a second picture, named after the first: number 512 would give "512_a".
  // Other items keep -1 here.
  if (itemId == kBedCoverItem && pictures && number) {
    const std::string second = std::to_string(number) + "_a";
    if (pictures->GetPicIndex(second) < 0) media::LoadPicture(*pictures, second, media::PictureKindBmp, 0, 1);
    u.SecondPicture = pictures->GetPicIndex(second);
  }
  u.Width = pictures && u.Picture >= 0 ? pictures->GetPicWidth(u.Picture) : 0;
  u.Height = pictures && u.Picture >= 0 ? pictures->GetPicHeight(u.Picture) : 0;
  // The widget's own picture fields repeat the values above and must change with them. Without a
  // picture the size is 0 by 0.
  u.PicIndex = u.Picture;
  u.W = u.SrcW = u.Width;
  u.H = u.SrcH = u.Height;
  u.UseSrc = 1;
}

// Records a piece in the grid and, if it stands free in the house, shows it in a slot. Slot 0 asks
// for the first free one. The result is the slot, and 0 means nothing is shown, which is not
// always a failure: a stored or attached piece is recorded in the grid and still gives 0.
int32_t TUtensilManage::AddUtensil(const RecFurniture& record, int32_t utensilId, int32_t slot) {
  if (utensilId < 1 || utensilId > kUtensilManageSlots) return 0;
  const bool loose = record.AttachedTo() == 0 && record.Stored() == 0;
  // The free slot is sought before the grid is touched, so a loose piece that finds the table full
  // leaves no record behind.
  if (loose && slot == 0) {
    slot = FirstFreeSlot();
    if (slot == 0) return 0;
  }
  const gamedb::TFItem* items = owner_.Items();
  if (!Known(items, record.ItemId())) return 0;
  TWY_FurnitureMng* grid = owner_.Furniture();
  if (!grid) return 0;
  grid->AddFurniture(utensilId, record, false);
  if (!loose) return 0;
  if (slot < 1 || slot > kUtensilManageSlots) return 0;
  TGdUtensil& u = Utensils[static_cast<size_t>(slot)];
  const TPoint at = grid->CellToScreen(record.Cell());
  u.ItemId = record.ItemId();
  u.Slot = slot;
  u.WorldX = at.X;
  u.WorldY = at.Y;
  u.UtensilId = static_cast<uint16_t>(utensilId);
  // Reset does not empty the cells, so those of the slot's last piece are cleared here.
  // ReplaceUtensil puts the old ones back afterwards.
  u.Cells.fill(0);
  SetPicture(u, record.ItemId(), record.Turned() == 1);
  SlotOfId[static_cast<size_t>(utensilId)] = static_cast<uint8_t>(slot);
  ++PlacedCount;
  // A piece with this flag at height 2 or more is marked 200, and the piece at height 1 under its
  // own cell counts it. Two such pieces over one utensil leave that utensil at 2. The test against
  // 200 keeps a count from running past the mark and leaves a marked piece uncounted.
  if ((ItemByte(items, record.ItemId(), ItemOff::GradeMode) & 2) && record.Z() >= 2) {
    u.StackCount = 200;
    const uint8_t below = grid->FurnitureAtPoint({record.X(), record.Y(), 1}, record.Zone());
    if (below >= 1 && below <= kUtensilManageSlots)
      if (const uint8_t s = SlotOfId[below]; s != 0 && Utensils[s].StackCount < 200) ++Utensils[s].StackCount;
  }
  if (items->IsId39052Or39083(record.ItemId())) AddFloorUtensil(slot);
  // A new display platform shows nothing until its own item is placed.
  if (record.ItemId() == kDisplayPlatform) {
    // Exhibit() makes the goods tables if they do not exist yet.
    Exhibit().ItemId = 0;
    Exhibit().ShownSlot = 0;
  }
  return slot;
}

const actors::THuman* TUtensilManage::HouseOwnerInView() const {
  if (IsOwner()) return owner_.LocalPlayer();
  actors::THumManage* people = actors::HumManage();
  const int32_t slot = people ? people->FindPlayerSlot(static_cast<int32_t>(HouseOwnerId)) : 0;
  // Slot 0 is the spare figure, nobody's.
  return slot != 0 ? people->Player(slot) : nullptr;
}

// Used before a piece is removed or moved, so the utensil cannot vanish from under its bather. Id
// 0 is never refused, since a bather's BathUtensil could be 0 as well.
bool TUtensilManage::BathingRefusal(int32_t utensilId) const {
  const actors::THuman* bather = HouseOwnerInView();
  return bather && bather->Bathing != 0 && utensilId != 0 && bather->BathUtensil == utensilId;
}

bool TUtensilManage::RemoveUtensil(int32_t utensilId) {
  if (BathingRefusal(utensilId)) {
    if (IsOwner()) Notice("使用中，取消動作", 2000);
    return false;
  }
  if (utensilId < 1 || utensilId > kUtensilManageSlots) return false;
  TWY_FurnitureMng* grid = owner_.Furniture();
  // The item id is copied before the grid drops the record, because the floor list test at the end
  // still needs it.
  const RecFurniture* record = grid ? grid->Record(utensilId) : nullptr;
  const uint16_t item = record ? record->ItemId() : 0;
  if (grid) grid->RemoveFurniture(utensilId);
  const int32_t slot = IndexOfUtensil(utensilId);
  // A stored or attached piece has no slot, so its grid record is gone by now although the result
  // is false.
  if (slot == 0) return false;
  SlotOfId[static_cast<size_t>(utensilId)] = 0;
  TGdUtensil& u = Utensils[static_cast<size_t>(slot)];
  u.Reset();
  u.Slot = slot;
  if (PlacedCount > 0) --PlacedCount;
  const gamedb::TFItem* items = owner_.Items();
  if (items && items->IsId39052Or39083(item)) RemoveFloorUtensil(slot);
  return true;
}

bool TUtensilManage::ReplaceUtensil(int32_t utensilId, const RecFurniture& record) {
  if (BathingRefusal(utensilId)) {
    if (IsOwner()) Notice("使用中，取消動作", 2000);
    return false;
  }
  // The bathing test above is needed here too, as the result of RemoveUtensil is not looked at
  // below.
  const int32_t slot = IndexOfUtensil(utensilId);
  if (slot == 0 || Utensils[static_cast<size_t>(slot)].ItemId == 0) return false;
  // What the piece holds goes with it: its content cells, and a capsule
  // machine's price and sale switch, which no answer to the move sends again.
  const TGdUtensil& before = Utensils[static_cast<size_t>(slot)];
  // These must be copies: before refers to the slot itself, where RemoveUtensil resets the price
  // and sale switch and AddUtensil clears the cells.
  const std::array<uint8_t, 11> cells = before.Cells;
  const auto price = before.Price;
  const auto onSale = before.OnSale;
  RemoveUtensil(utensilId);
  RecFurniture placed = record;
  // AddUtensil shows no stored piece, so the flag is cleared on a copy of the record. Passing the
  // old slot keeps the piece where other code may already refer to it.
  placed.SetStored(0);
  AddUtensil(placed, utensilId, slot);
  TGdUtensil& after = Utensils[static_cast<size_t>(slot)];
  after.Cells = cells;
  after.Price = price;
  after.OnSale = onSale;
  return true;
}

void TUtensilManage::ApplyStackOffset(int32_t slot) {
  if (slot < 1 || slot > kUtensilManageSlots) return;
  TGdUtensil& u = Utensils[static_cast<size_t>(slot)];
  TWY_FurnitureMng* grid = owner_.Furniture();
  const gamedb::TFItem* items = owner_.Items();
  if (u.ItemId == 0 || u.UtensilId == 0 || !grid) return;
  if (ItemByte(items, static_cast<uint16_t>(u.ItemId), ItemOff::GradeMode) & 4) return;
  const RecFurniture* record = grid->Record(u.UtensilId);
  if (!record) return;
  // The last offset is taken off first, so repeated calls do not add up and the piece follows
  // changes below it.
  u.WorldX -= u.StackOffsetX;
  u.WorldY -= u.StackOffsetY;
  u.StackOffsetX = u.StackOffsetY = 0;
  if (record->Z() > 1) {
    const TFurnitureItem item = grid->ItemOf(record->ItemId());
    int32_t ex = item.Columns, ey = item.Rows;
    // A turned piece covers its columns and rows the other way round: 3 by 1 becomes 1 by 3.
    if (record->Turned() != 0) std::swap(ex, ey);
    // Each utensil below counts once, however many cells it shares with this piece. For a piece at
    // height 3 over 39018 and 39081 the shift is 15 + 5 = 20, even if both lie under several of
    // its cells.
    std::array<bool, 256> met{};
    for (int32_t x = record->X(); x < record->X() + ex; ++x)
      for (int32_t y = record->Y(); y < record->Y() + ey; ++y)
        for (int32_t z = 1; z < record->Z(); ++z) {
          const uint8_t o = grid->FurnitureAtPoint({x, y, z}, record->Zone());
          if (o < 1 || o > kUtensilManageSlots || met[o]) continue;
          met[o] = true;
          u.StackOffsetY += StandOffsetOf(grid->Records[o].ItemId());
        }
  }
  u.WorldX += u.StackOffsetX;
  u.WorldY += u.StackOffsetY;
}

void TUtensilManage::RefreshAllOffsets() {
  if (!owner_.OnHouseFloor()) return;
  for (int32_t s = 1; s <= kUtensilManageSlots; ++s)
    if (Utensils[static_cast<size_t>(s)].ItemId != 0) ApplyStackOffset(s);
}

// Empties the slots and coverings but not the grid or the actors' floor list, which
// ClearActorUtensils empties. HouseOwnerId becomes 0 as well.
void TUtensilManage::ClearAll() {
  for (int32_t s = 1; s <= kUtensilManageSlots; ++s) {
    TGdUtensil& u = Utensils[static_cast<size_t>(s)];
    u.Reset();
    u.Slot = s;
  }
  PlacedCount = 0;
  HouseOwnerId = 0;
  SlotOfId.fill(0);
  FloorItems.fill(0);
  WallItems.fill(0);
  DecorMode = CounterUsed = ModeCounter = 0;
  // The goods tables are made on demand, so this return keeps a clear from creating them.
  if (!goods_) return;
  for (std::span<TStallInFurItem> table :
       {std::span<TStallInFurItem>(StallGoods()), std::span<TStallInFurItem>(ExhibitGoods())})
    for (TStallInFurItem& g : table) {
      g.ItemId = 0, g.GoodsIndex = 0, g.UtensilId = 0;
      g.Shown = 1;
      g.MapX = g.MapY = g.DrawX = g.DrawY = 0;
    }
}

void TUtensilManage::ClearContentLinks() {
  for (TGdUtensil& u : Utensils)
    for (size_t c = 1; c <= 5; ++c) u.Cells[c] = 0;
  if (!goods_) return;
  for (TStallInFurItem& g : StallGoods()) g.ItemId = 0;
  for (TStallInFurItem& g : ExhibitGoods()) g.ItemId = 0;
}

void TUtensilManage::ClearPending() {
  PendingRecord = RecFurniture{};
  PendingId1 = PendingId2 = PendingCount = 0;
  HourglassUtensil = 0;
}

// Runs at every scene entry: the production jobs stay (leaving the house
// must not lose them) and are cleared at log-out instead.
void TUtensilManage::ResetForGameEntry(uint32_t ownerId) {
  // The owner id has to be set last, as ClearAll sets it to 0.
  ClearAll();
  ClearPending();
  HouseOwnerId = ownerId;
}

// Rooms are 1..4; any other number is stored under index 0.
void TUtensilManage::SetFloorItem(uint16_t item, uint8_t room) { FloorItems[room >= 1 && room <= 4 ? room : 0] = item; }

void TUtensilManage::SetWallItem(uint16_t item, uint8_t room) {
  const size_t r = room >= 1 && room <= 4 ? room : 0;
  WallItems[r] = item;
  const gamedb::TFItem* items = owner_.Items();
  if (item != 0) {
    // The wall and edge pictures are single values, not one per room, so the latest call decides
    // them for the whole house.
    LeftWallPic = PictureOf(ItemWord(items, item, ItemOff::MakingWord1));
    RightWallPic = PictureOf(ItemWord(items, item, ItemOff::MakingWord2));
    // The wall item can name its own edge item; with 0 there the default 39063 is used. A bare
    // wall gets the pillar item 39300 instead.
    const uint16_t linked = ItemWord(items, item, ItemOff::Word429);
    WallEdgeItems[r] = linked != 0 ? linked : kDefaultEdgeItem;
  } else {
    LeftWallPic = RightWallPic = -1;
    WallEdgeItems[r] = kPillarItem;
  }
  EdgePic = PictureOf(ItemWord(items, WallEdgeItems[r], ItemOff::MakingWord1));
}

void TUtensilManage::ChangeUtensilItem(int32_t slot, uint16_t itemId, uint8_t turned) {
  if (slot < 1 || slot > kUtensilManageSlots) return;
  TGdUtensil& u = Utensils[static_cast<size_t>(slot)];
  // Changes what the slot shows and nothing else: the grid record, the utensil id and PlacedCount
  // stay. Item 0 would make the slot count as free.
  u.ItemId = itemId;
  if (turned <= 1) return SetPicture(u, itemId, turned == 1);
  u.Picture = u.PicIndex = -1;
  u.SecondPicture = -1;
}

}  // namespace housing
