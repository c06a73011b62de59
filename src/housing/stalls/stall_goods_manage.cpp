// The utensil manager's goods: the stall, vending and exhibit tables filled
// by the group 62 replies, their places on the stands, their hover and draw.
#include <string>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "gamedb/items/item_table.h"
#include "housing/housing_owner.h"
#include "housing/stalls/sale_forms.h"
#include "housing/utensils/utensil_manage.h"
#include "items/slots/equip_image.h"
#include "items/windows/item_grid_form.h"
#include "media/pictures/database/picture_database.h"
#include "net/field_codec.h"
#include "widgets/boxes/notice_box.h"

namespace housing {
namespace {

constexpr int32_t kGoodSide = 32;
constexpr int32_t kStallGoodsManageSlots = 130;
constexpr int32_t kStallCells = 5, kExhibitCells = 2;
constexpr uint8_t kStallGoodsManageStallLevel = 1, kExhibitLevel = 3;
// The item block follows the four price bytes at 13 to 16; with its 50 bytes a good's body is at
// least 67 bytes long.
constexpr size_t kBlockAt = 17;
constexpr uint16_t kCapsuleMachine = 39057;

// The good's place on a stand of the utensil's picture, normal or turned.
TPoint GoodPlace(const TGdUtensil& u, uint8_t cell, TPoint normal, TPoint turned) {
  // Cells run along a slanted line, 32 pixels across and 15 down each, or 15 up when turned. For a
  // normal stall at (100, 200), cell 1 lands on (100, 170) and cell 2 on (132, 185); turned, cell
  // 1 lands on (75, 185).
  if (u.TurnedPicture) return {u.WorldX + 32 * cell + turned.X, u.WorldY - 15 * cell + turned.Y};
  return {u.WorldX + 32 * cell + normal.X, u.WorldY + 15 * cell + normal.Y};
}
constexpr TPoint kStallNormal{-32, -45}, kStallTurned{-57, 0};
constexpr TPoint kExhibitNormal{-50, -39}, kExhibitTurned{-47, 6};

}  // namespace

// The goods reach the house's services through these forwarders. Items, Pictures and Device can be
// null, so callers check them before use.
const gamedb::TFItem* TUtensilManage::Items() const { return owner_.Items(); }
media::TQo_CachePicDB* TUtensilManage::Pictures() const { return owner_.Pictures(); }
widgets::TQo_HInputDevice* TUtensilManage::Device() const { return owner_.Device(); }
TPoint TUtensilManage::ViewOrigin() const { return owner_.ViewOrigin(); }

// True when the house owner is at this utensil and its furniture record holds the given item. The
// owner's own client asks the local player; a visitor's looks the owner up among the people by
// HouseOwnerId, and an owner who is not found counts as not using it.
bool TUtensilManage::OwnerUses(uint16_t utensilId, uint16_t itemId) const {
  TWY_FurnitureMng* grid = owner_.Furniture();
  const RecFurniture* record = grid ? grid->Record(utensilId) : nullptr;
  if (!record || record->ItemId() != itemId) return false;
  if (IsOwner()) {
    const actors::THuman* me = owner_.LocalPlayer();
    return me && me->UtensilNo == utensilId;
  }
  const actors::THumManage* people = actors::HumManage();
  const int32_t slot = people ? people->FindPlayerSlot(static_cast<int32_t>(HouseOwnerId)) : 0;
  const actors::THuman* houseOwner = slot ? people->Player(slot) : nullptr;
  return houseOwner && houseOwner->UtensilNo == utensilId;
}

// Wipes the stand, cell, seller slot and data that Empty leaves behind. The stands' Cells entries
// and the bag marks are not touched here.
void TUtensilManage::ClearGoods() {
  if (!goods_) return;
  for (std::span<TStallInFurItem> table :
       {std::span<TStallInFurItem>(StallGoods()), std::span<TStallInFurItem>(VendingGoods()),
        std::span<TStallInFurItem>(ExhibitGoods())})
    for (TStallInFurItem& g : table) {
      g.Empty();
      g.UtensilId = 0, g.Cell = 0, g.SellerSlot = 0;
      g.ItemData.fill(0);
    }
}

// Exhibit stands get an empty span, as do unknown utensils, so GoodOffered, GoodTaken and GoodSold
// ignore bodies naming them. Exhibit goods come in through PlaceExhibitGood instead.
std::span<TStallInFurItem> TUtensilManage::GoodsOf(uint16_t utensilId) {
  TWY_FurnitureMng* grid = owner_.Furniture();
  const RecFurniture* record = grid ? grid->Record(utensilId) : nullptr;
  const gamedb::TFItem* items = Items();
  if (!record || !items) return {};
  if (items->LevelIfType110(record->ItemId()) == kStallGoodsManageStallLevel) return StallGoods();
  if (items->LevelIfType111(record->ItemId()) != 0) return VendingGoods();
  return {};
}

// ItemData must be filled beforehand, because the item number is taken from its first two bytes,
// low one first: 0x85, 0xBB gives 48005. A false result for an unknown item still leaves the good
// linked to its cell, with PicIndex -1 so that Draw skips it.
bool TUtensilManage::PlaceStallGood(uint16_t utensilId, uint8_t cell, TStallInFurItem& good, int32_t index) {
  if (utensilId < 1 || utensilId > kStallGoodsManageSlots || cell > 10) return false;
  good.ItemId = static_cast<uint32_t>(good.ItemData[0] | (good.ItemData[1] << 8));
  good.UtensilId = utensilId;
  good.GoodsIndex = index;
  // If the stand is not placed yet, the map position and the cell link are left out; RelinkGoods
  // fills them in from UtensilId and Cell.
  if (const int32_t slot = IndexOfUtensil(utensilId)) {
    TGdUtensil& u = Utensils[static_cast<size_t>(slot)];
    const TPoint at = GoodPlace(u, cell, kStallNormal, kStallTurned);
    good.MapX = at.X, good.MapY = at.Y;
    // A cell holds the good's table index, with 0 for an empty cell. That is why the tables are
    // used from index 1.
    u.Cells[cell] = static_cast<uint8_t>(index);
  }
  good.Cell = cell;
  media::TQo_CachePicDB* pictures = Pictures();
  const gamedb::TFItem* items = Items();
  good.PicIndex = -1;
  if (!items || !pictures || items->IndexOf(static_cast<uint16_t>(good.ItemId)) == 0) return false;
  good.PicIndex = items->IconOf(static_cast<uint16_t>(good.ItemId), *pictures);
  good.W = good.H = good.SrcW = good.SrcH = kGoodSide;
  good.SrcX = good.SrcY = 0;
  good.UseSrc = 1;
  return true;
}

// The nine bytes are the stand, the cell, the item number in two, the count and the price in four,
// low bytes first: a price of 0x10, 0x27, 0, 0 is 10000.
bool TUtensilManage::PlaceExhibitGood(int32_t index, std::span<const uint8_t, 9> source) {
  const uint16_t utensilId = source[0];
  if (utensilId < 1 || utensilId > kStallGoodsManageSlots || index < 1 || index > kExhibitGoods) return false;
  TStallInFurItem& good = ExhibitGoods()[static_cast<size_t>(index)];
  const uint8_t cell = source[1];
  good.ItemId = static_cast<uint32_t>(source[2] | (source[3] << 8));
  good.Count = source[4];
  good.Price = static_cast<uint32_t>(source[5]) | (static_cast<uint32_t>(source[6]) << 8) |
               (static_cast<uint32_t>(source[7]) << 16) | (static_cast<uint32_t>(source[8]) << 24);
  good.UtensilId = utensilId;
  good.GoodsIndex = index;
  // The source carries no item block, so the data is cleared down to the item number. Otherwise
  // the label would show the refinement or enhancement of the slot's previous good.
  good.ItemData.fill(0);
  good.ItemData[0] = source[2], good.ItemData[1] = source[3];
  if (cell > 10) return false;
  if (const int32_t slot = IndexOfUtensil(utensilId)) {
    TGdUtensil& u = Utensils[static_cast<size_t>(slot)];
    const TPoint at = GoodPlace(u, cell, kExhibitNormal, kExhibitTurned);
    good.MapX = at.X, good.MapY = at.Y;
    u.Cells[cell] = static_cast<uint8_t>(index);
  }
  good.Cell = cell;
  const gamedb::TFItem* items = Items();
  media::TQo_CachePicDB* pictures = Pictures();
  good.PicIndex = -1;
  if (!items || !pictures || items->IndexOf(static_cast<uint16_t>(good.ItemId)) == 0) return false;
  good.PicIndex = items->IconOf(static_cast<uint16_t>(good.ItemId), *pictures);
  good.W = good.H = good.SrcW = good.SrcH = kGoodSide;
  good.SrcX = good.SrcY = 0;
  good.UseSrc = 1;
  return true;
}

void TUtensilManage::GoodOffered(const net::BodyReader& body) {
  const uint32_t seller = body.U32(2);
  const uint16_t index = body.U16(6), utensilId = body.U16(8);
  const uint8_t cell = body.U8(10), bagCell = body.U8(11), count = body.U8(12);
  const uint32_t price = body.U32(13);
  // Checked before the table is touched, so a short body cannot leave a half-filled good.
  if (body.Size() < kBlockAt + 50) throw RangeFault("good body of " + std::to_string(body.Size()) + " bytes");
  std::span<TStallInFurItem> goods = GoodsOf(utensilId);
  if (goods.empty()) return;
  // Slot 0 is refused because index 0 stands for an empty cell. An unknown stand is passed over
  // quietly above, but a bad index on a known one throws.
  if (index < 1 || index >= goods.size()) throw RangeFault("goods index " + std::to_string(index));
  TStallInFurItem& good = goods[index];
  good.Price = price;
  good.Count = count;
  // The block has to be copied before PlaceStallGood, which reads the item number from it.
  for (size_t i = 0; i < good.ItemData.size(); ++i) good.ItemData[i] = body.U8(kBlockAt + i);
  PlaceStallGood(utensilId, cell, good, index);
  good.Shown = 1;
  // Just the seller's own client remembers the bag cell and marks it; for other people's goods the
  // number refers to a bag that is not the local player's.
  if (seller != owner_.LocalId()) return;
  good.SellerSlot = bagCell;
  MarkBagCellOnSale(bagCell, 1);
}

// The own good's bag cell carries the stall mark while it is on offer, so
// the item can be neither used, dropped nor traded meanwhile.
void TUtensilManage::MarkBagCellOnSale(uint8_t bagCell, uint8_t mark) {
  items::TWy_ItemGridForm* role = items::RoleGridWindow();
  // Bag cells run from 1 to 50. A good whose SellerSlot is 0 therefore changes no mark.
  if (!role || bagCell < 1 || bagCell > 50) return;
  role->Slot(bagCell).UtensilStallMark = mark;
}

// Undoes an offer: the bag mark first, since SellerSlot is needed to find it, then the stand's
// cell link, then the good. For another seller's good the local bag is left alone.
void TUtensilManage::EmptyGood(TStallInFurItem& good, bool ownGood) {
  if (ownGood) {
    MarkBagCellOnSale(good.SellerSlot, 0);
    good.SellerSlot = 0;
  }
  if (const int32_t slot = IndexOfUtensil(good.UtensilId); slot && good.Cell >= 1 && good.Cell <= 10)
    Utensils[static_cast<size_t>(slot)].Cells[good.Cell] = 0;
  good.Empty();
}

// The buying window is matched by stand and cell, so a visitor looking at a different good keeps
// it open. The seller gets no notice about his own withdrawal.
void TUtensilManage::GoodTaken(const net::BodyReader& body) {
  const uint32_t seller = body.U32(2);
  const uint16_t index = body.U16(6), utensilId = body.U16(8);
  std::span<TStallInFurItem> goods = GoodsOf(utensilId);
  if (goods.empty()) return;
  if (index < 1 || index >= goods.size()) throw RangeFault("goods index " + std::to_string(index));
  TStallInFurItem& good = goods[index];
  // A visitor looking at the good withdrawn by its seller loses the window.
  if (TVX_BuyitemFOrm* buy = BuyitemForm();
      buy && buy->Visible && seller != owner_.LocalId() && buy->UtensilId == good.UtensilId && buy->Cell == good.Cell) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("玩家已將物品回收了"), 2000);
    buy->Hide();
  }
  EmptyGood(good, seller == owner_.LocalId());
}

void TUtensilManage::GoodSold(const net::BodyReader& body) {
  const uint32_t seller = body.U32(2);
  const uint16_t index = body.U16(6);
  const uint8_t sold = body.U8(8);
  // The stand's number comes after the sold count here, at 9, and not at 8 as in GoodOffered and
  // GoodTaken.
  const uint16_t utensilId = body.U16(9);
  std::span<TStallInFurItem> goods = GoodsOf(utensilId);
  if (goods.empty()) return;
  if (index < 1 || index >= goods.size()) throw RangeFault("goods index " + std::to_string(index));
  TStallInFurItem& good = goods[index];
  // With Count 5, selling 2 leaves 3 on offer and the seller's bag mark stays; selling 5 or more
  // empties the slot and clears the mark.
  if (sold < good.Count)
    good.Count = static_cast<uint8_t>(good.Count - sold);
  else
    EmptyGood(good, seller == owner_.LocalId());
}

// Rebuilds a stand's cell links from the tables, which keep the stand and cell of each good. The
// utensil must already be in Utensils. Cells without a matching record are not reset, so this adds
// links and removes none.
void TUtensilManage::RelinkGoods(uint16_t utensilId) {
  const int32_t slot = IndexOfUtensil(utensilId);
  const gamedb::TFItem* items = Items();
  if (slot == 0 || !items) return;
  TGdUtensil& u = Utensils[static_cast<size_t>(slot)];
  const uint8_t level = items->LevelIfType110(static_cast<uint16_t>(u.ItemId));
  // A vending machine's goods only take their cells again.
  if (items->LevelIfType111(static_cast<uint16_t>(u.ItemId)) != 0)
    for (size_t i = 1; i < VendingGoods().size(); ++i)
      if (const TStallInFurItem& g = VendingGoods()[i];
          g.ItemId != 0 && g.UtensilId == utensilId && g.Cell >= 1 && g.Cell <= 10)
        u.Cells[g.Cell] = static_cast<uint8_t>(i);
  // A cupboard's records take their cells again, so its window shows them.
  if (items->LevelIfType109(static_cast<uint16_t>(u.ItemId)) != 0)
    for (size_t i = 1; i < CupboardItems.size(); ++i)
      if (const TCupboardRecord& r = CupboardItems[i]; r.UtensilId == utensilId && r.Cell >= 1 && r.Cell <= 10)
        u.Cells[r.Cell] = static_cast<uint8_t>(i);
  if (level != kStallGoodsManageStallLevel && level != kExhibitLevel) return;
  std::span<TStallInFurItem> goods = level == kStallGoodsManageStallLevel ? std::span<TStallInFurItem>(StallGoods())
                                                                          : std::span<TStallInFurItem>(ExhibitGoods());
  const auto [normal, turned] = level == kStallGoodsManageStallLevel ? std::pair{kStallNormal, kStallTurned}
                                                                     : std::pair{kExhibitNormal, kExhibitTurned};
  // The map places are worked out again as well, so goods follow the stand's current position and
  // turn.
  for (size_t i = 1; i < goods.size(); ++i) {
    TStallInFurItem& g = goods[i];
    if (g.ItemId == 0 || g.UtensilId != utensilId || g.Cell < 1 || g.Cell > 10) continue;
    u.Cells[g.Cell] = static_cast<uint8_t>(i);
    const TPoint at = GoodPlace(u, g.Cell, normal, turned);
    g.MapX = at.X, g.MapY = at.Y;
  }
}

namespace {

// The goods a stand shows: its table and the cells looked at.
struct TStandGoods {
  std::span<TStallInFurItem> Goods;
  int32_t Cells = 0;
};

// An empty result has Cells 0, so the frame and draw loops do nothing. Capsule and vending
// machines are ruled out before the level is read, so their goods are never drawn on the stand.
TStandGoods StandGoodsOf(TUtensilManage& m, const TGdUtensil& u) {
  const gamedb::TFItem* items = m.Items();
  const auto item = static_cast<uint16_t>(u.ItemId);
  if (!items || item == kCapsuleMachine || items->LevelIfType111(item) != 0) return {};
  const uint8_t level = items->LevelIfType110(item);
  if (level == kStallGoodsManageStallLevel) return {m.StallGoods(), kStallCells};
  if (level == kExhibitLevel) return {m.ExhibitGoods(), kExhibitCells};
  return {};
}

}  // namespace

// Places each good on screen and gives the pointer to at most one of them. Cells are tried from 1
// upwards; after the first hit, or with no device, the remaining goods have MouseOver cleared so
// that no old highlight or label stays. The result tells the caller whether a good was hit.
bool TUtensilManage::FrameGoodsOf(const TGdUtensil& u, widgets::TQo_HInputDevice* device) {
  const TStandGoods stand = StandGoodsOf(*this, u);
  const TPoint view = ViewOrigin();
  bool hit = false;
  for (int32_t c = 1; c <= stand.Cells; ++c) {
    const uint8_t index = u.Cells[static_cast<size_t>(c)];
    if (index == 0 || index >= stand.Goods.size()) continue;
    TStallInFurItem& g = stand.Goods[index];
    // Must come before FramePass, which builds its hit area from DrawX and DrawY.
    g.DrawX = g.MapX - view.X, g.DrawY = g.MapY - view.Y;
    if (hit || !device) {
      g.MouseOver = 0;
      continue;
    }
    g.FramePass(*device);
    hit = g.MouseOver != 0;
  }
  return hit;
}

void TUtensilManage::DrawGoodsOf(const TGdUtensil& u) {
  const TStandGoods stand = StandGoodsOf(*this, u);
  const TPoint view = ViewOrigin();
  for (int32_t c = 1; c <= stand.Cells; ++c) {
    const uint8_t index = u.Cells[static_cast<size_t>(c)];
    if (index == 0 || index >= stand.Goods.size()) continue;
    TStallInFurItem& g = stand.Goods[index];
    // Computed again from the map position, so the drawing fits the current view even if it has
    // scrolled since the frame pass.
    g.DrawX = g.MapX - view.X, g.DrawY = g.MapY - view.Y;
    g.Draw();
  }
}

// Goes through whole tables, not stand by stand, and DrawLabel drops every good that is not under
// the pointer. Vending goods are left out, as they are listed in their window and not shown on the
// machine.
void TUtensilManage::DrawGoodsLabels() {
  if (!goods_) return;
  for (std::span<TStallInFurItem> table :
       {std::span<TStallInFurItem>(StallGoods()), std::span<TStallInFurItem>(ExhibitGoods())})
    for (TStallInFurItem& g : table) g.DrawLabel();
}

}  // namespace housing
