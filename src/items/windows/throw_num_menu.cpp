/*
 * Asks for a number of units and passes it on: an Open method stores the mode and what the action
 * needs, the buttons edit the number, and Ok checks it and hands it to the service or window of
 * that mode. Mode also decides how SourceCount finds the limit and which upper bound Ok applies.
 * The stored slots, key and extra value stay until a later opening overwrites them, and each mode
 * reads only those its own opening set. A refused number leaves the window open; a finished action
 * hides it.
 */
#include "items/windows/throw_num_menu.h"

#include "items/windows/extra_bag_form.h"

#include <charconv>
#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "items/items.h"
#include "items/windows/garage_form.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "seams/crafting_tools.h"
#include "seams/housing_utensils.h"
#include "seams/shops.h"
#include "seams/trade.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"

namespace items {
namespace {

constexpr int32_t kW = 208, kH = 94;
constexpr int32_t kShopMax = 50;  // More and Max in the shop and point-store modes
// Three bags with three modes each, in the order store, take out, move inside: (mode - 35) / 3 is
// the bag counted from 0 and (mode - 35) % 3 the operation. Mode 39 gives 4, so bag 1 and
// operation 1: take out of the second bag.
constexpr uint8_t kExtraFirst = 35, kExtraLast = 43;
constexpr char kWrongCount[] = "物品數量有誤";

TNB_ThrowThingNumMenu* throwNumMenuCurrent = nullptr;

player::TPlayer* Me() {
  TItems* items = CurrentItems();
  return items ? items->Player() : nullptr;
}

// Slots count from 1: slot 0 and slots past the end of the list give 0 instead of a read outside
// it. A nonzero result therefore proves the slot a valid index, which Ok relies on before
// AskRecycle.
template <size_t N>
int32_t CountAt(const std::array<actors::TThing, N>& list, uint8_t slot) {
  return slot >= 1 && slot < N ? list[slot].Count : 0;
}

void ThrowNumMenuNotice(std::string_view utf8, int32_t ms) {
  widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), ms);
}

bool IsExtraBagMode(uint8_t mode) { return mode >= kExtraFirst && mode <= kExtraLast; }

// Modes whose operation takes the number as a byte.
bool ByteMode(uint8_t mode) {
  return mode == TNB_ThrowThingNumMenu::kBagMove || (mode >= 9 && mode <= 14) || IsExtraBagMode(mode);
}

}  // namespace

TNB_ThrowThingNumMenu* CurrentThrowNumMenu() { return throwNumMenuCurrent; }

TNB_ThrowThingNumMenu::TNB_ThrowThingNumMenu() {
  Name = "ThrowThingNumMenu";
  SetPicture("Form_ThrowThing", (800 - kW) / 2, (600 - kH) / 2, kW, kH, 0, 0, 0, kW, kH);
  Visible = 0;
  CountEditor = widgets::PlainEditor(this, 43, 31, 100, 24, 0xFFFFFF);
  CountEditor->SetAlignment(2);
  CountEditor->SetInputKind(1);
  // Eight digits reach 99999999, well inside the int32_t that Ok casts the number to.
  CountEditor->SetMaxLength(8);
  CountEditor->Relayout();
  OkButton = widgets::PictureButton(this, "btn_ok_s", 34, 65, 67, 25);
  CancelButton = widgets::PictureButton(this, "btn_Cancel_s", 109, 65, 67, 25);
  LessButton = widgets::PictureButton(this, "Btn_ArrowL_12", 9, 33, 17, 17);
  MoreButton = widgets::PictureButton(this, "Btn_ArrowR_12", 147, 33, 17, 17);
  MaxButton = widgets::PictureButton(this, "max", 170, 33, 34, 19);
  OkButton->OnClick = [this] { Ok(); };
  CancelButton->OnClick = [this] { Hide(); };
  LessButton->OnClick = [this] { Less(); };
  MoreButton->OnClick = [this] { More(); };
  MaxButton->OnClick = [this] { MaxClicked(); };
  CountEditor->OnEnter = [this] { Ok(); };
  throwNumMenuCurrent = this;
}

TNB_ThrowThingNumMenu::~TNB_ThrowThingNumMenu() {
  if (throwNumMenuCurrent == this) throwNumMenuCurrent = nullptr;
}

void TNB_ThrowThingNumMenu::Show() {
  widgets::TQo_Form::Show();
  CountEditor->SetText("1");
}

// Only stores. The window appears and the editor goes back to 1 in Show, which the warehouse, pack
// and extra-bag openings do not call.
void TNB_ThrowThingNumMenu::Open(uint8_t mode, uint8_t source, uint8_t target) {
  Mode = mode;
  SourceSlot = source;
  TargetSlot = target;
}

void TNB_ThrowThingNumMenu::OpenBagMove(uint8_t source, uint8_t target) {
  Open(kBagMove, source, target);
  TItems* items = CurrentItems();
  player::TPlayer* p = Me();
  if (!items || !p) return;
  // A busy slot ends the opening without a notice from here, unlike the two checks after it.
  if (items->Things.CheckSlotBusy(source, true, 0) != 0) return;
  if (!items->Things.IsBagSlotUsable(source)) return ThrowNumMenuNotice("物品鎖定中,無法執行操作", 2000);
  // The range test keeps Bag from being indexed with a slot outside the bag; an item in use has to
  // be put away first.
  if (source >= 1 && source <= kBagSlots && p->Bag[source].InUse != 0)
    return ThrowNumMenuNotice("請先將東西收起來，才可以存入！", 2000);
  Show();
}

void TNB_ThrowThingNumMenu::OpenDrop(uint8_t source) {
  Open(kDrop, source, 0);
  Show();
}

void TNB_ThrowThingNumMenu::OpenShopBuy(uint16_t itemKey) {
  Mode = kShopBuy;
  ItemKey = itemKey;
  Show();
}

void TNB_ThrowThingNumMenu::OpenStallBuy() {
  Mode = kStallBuy;
  Show();
}

void TNB_ThrowThingNumMenu::OpenUtensilRecycle(uint8_t source, uint8_t target) {
  Open(kUtensilRecycle, source, target);
  Show();
}

void TNB_ThrowThingNumMenu::OpenWarehouseTakeOut(uint8_t source, uint8_t target) {
  Open(kWarehouseTakeOut, source, target);
}
void TNB_ThrowThingNumMenu::OpenWarehousePutIn(uint8_t source, uint8_t target) {
  Open(kWarehousePutIn, source, target);
}
void TNB_ThrowThingNumMenu::OpenWarehouseMove(uint8_t source, uint8_t target) { Open(kWarehouseMove, source, target); }
void TNB_ThrowThingNumMenu::OpenPackTakeOut(uint8_t source, uint8_t target) { Open(kPackTakeOut, source, target); }
void TNB_ThrowThingNumMenu::OpenPackPutIn(uint8_t source, uint8_t target) { Open(kPackPutIn, source, target); }
void TNB_ThrowThingNumMenu::OpenPackMove(uint8_t source, uint8_t target) { Open(kPackMove, source, target); }

void TNB_ThrowThingNumMenu::OpenPointStoreBuy(uint16_t itemKey, int32_t extraValue) {
  Mode = kPointStoreBuy;
  ItemKey = itemKey;
  ExtraValue = extraValue;
  Show();
}

void TNB_ThrowThingNumMenu::OpenRecycleBin(uint8_t source) {
  Open(kRecycleBin, source, 0);
  Show();
}

void TNB_ThrowThingNumMenu::OpenExtraBagMove(uint8_t source, uint8_t target, uint8_t mode) {
  // A mode outside 35..43 is ignored and leaves the earlier mode and slots in place.
  if (!IsExtraBagMode(mode)) return;
  Open(mode, source, target);
}

int32_t TNB_ThrowThingNumMenu::SourceCount() const {
  const player::TPlayer* p = Me();
  if (Mode == kShopBuy || Mode == kPointStoreBuy) return kShopMax;
  if (Mode == kStallBuy) return base::Service<seams::Trade>().StallGoodsCount();
  if (!p) return 0;
  switch (Mode) {
    case kWarehouseTakeOut:
    case kWarehouseMove:
      return CountAt(p->GarageItems, SourceSlot);
    case kPackTakeOut:
    case kPackMove:
      return CountAt(p->PackItems, SourceSlot);
    case kUtensilRecycle:
      if (base::Service<seams::HousingUtensils>().RecycleSource() == 1) return CountAt(p->GarageItems, SourceSlot);
      return CountAt(p->Bag, SourceSlot);
    default:
      break;
  }
  // Remainder 0 stores from the bag into the extra bag, so its units are counted in Bag below, as
  // for the warehouse and pack put-ins; the other two take from the extra bag itself.
  if (IsExtraBagMode(Mode) && (Mode - kExtraFirst) % 3 != 0) {
    // Entry e of bag k: a 16-bit id and a count byte at 3 e.
    const auto& bag = p->ExtraBags[static_cast<size_t>((Mode - kExtraFirst) / 3)];
    // Entry 1 has its count at byte 5, entry 25 at byte 77; any other slot counts as 0.
    return SourceSlot >= 1 && SourceSlot <= 25 ? bag[3u * SourceSlot + 2] : 0;
  }
  return CountAt(p->Bag, SourceSlot);
}

// The whole text has to be a plain number: "12a", "+3", "-1" and a value too large for int64_t are
// refused, while 0 passes. n may have changed even when the answer is false, as with 12 from
// "12a", so use it only after true.
bool TNB_ThrowThingNumMenu::Number(int64_t& n) const {
  const std::string& text = CountEditor->Text;
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  return error == std::errc{} && end == text.data() + text.size() && n >= 0;
}

void TNB_ThrowThingNumMenu::SetNumber(int64_t n) { CountEditor->SetText(std::to_string(n)); }

void TNB_ThrowThingNumMenu::Less() {
  if (CountEditor->Text.empty()) CountEditor->SetText("1");
  int64_t n = 0;
  if (Number(n) && n > 1) SetNumber(n - 1);
}

// An empty editor counts as 0, so the first click gives 1 if the limit allows it. The limit also
// pulls a larger typed number down: 70 in a shop becomes 50.
void TNB_ThrowThingNumMenu::More() {
  if (CountEditor->Text.empty()) CountEditor->SetText("0");
  int64_t n = 0;
  if (!Number(n)) return;
  SetNumber(std::min<int64_t>(n + 1, SourceCount()));
}

void TNB_ThrowThingNumMenu::MaxClicked() { SetNumber(SourceCount()); }

void TNB_ThrowThingNumMenu::Wrong() {
  // The number falls back to the limit and the window stays open for another try.
  SetNumber(SourceCount());
  ThrowNumMenuNotice(kWrongCount, 1500);
}

void TNB_ThrowThingNumMenu::Ok() {
  int64_t n = 0;
  if (!Number(n)) return Wrong();
  if (Mode == kShopBuy) {
    seams::Shops& shops = base::Service<seams::Shops>();
    // A typed number may pass the 50 of More and Max, up to 255. Above that, or with the store
    // closed, OK does nothing and the window stays.
    if (!shops.NpcStoreShown() || n > 255) return;
    shops.NpcStoreBuy(ItemKey, static_cast<int32_t>(n));
    return Hide();
  }
  if (Mode == kStallBuy) {
    seams::Trade& trade = base::Service<seams::Trade>();
    if (!trade.StallBuyShown() || n > 50) return;
    trade.StallBuy(static_cast<int32_t>(n));
    return Hide();
  }
  if (Mode == kPointStoreBuy) {
    seams::Shops& shops = base::Service<seams::Shops>();
    if (!shops.PointStoreShown() || n > 255) return;
    shops.PointStoreBuy(ItemKey, static_cast<int32_t>(n), 0, ExtraValue);
    return Hide();
  }
  // These two modes are compared with the stack itself: 30 typed for a stack of 12 is set back to
  // 12 with a notice.
  if ((Mode == kBagMove || Mode == kDrop) && n > SourceCount()) return Wrong();
  // A larger number would lose its high bits in the byte: 256 would arrive as 0.
  if (ByteMode(Mode) && n > 255) return;
  if (Mode == kUtensilRecycle && n > 65535) return;
  // 0 starts no operation and just closes the window.
  if (n > 0) {
    TItems* items = CurrentItems();
    TWy_GarageForm* garage = CurrentGarageWindow();
    seams::CraftingTools& pack = base::Service<seams::CraftingTools>();
    const int32_t count = static_cast<int32_t>(n);
    switch (Mode) {
      case kBagMove:
        if (items) items->Things.MoveBagItem(SourceSlot, count, false, TargetSlot);
        break;
      case kDrop:
        if (items) items->Things.DropItem(SourceSlot, count);
        break;
      case kRecycleBin:
        if (items) items->Things.AskRecycleItem(SourceSlot, count);
        break;
      case kUtensilRecycle:
        if (SourceCount() == 0) return;  // an empty cell: the window stays
        AskRecycle(n);
        break;
      case kWarehouseTakeOut:
        if (garage) garage->MoveToBag(SourceSlot, TargetSlot, false, count);
        break;
      case kWarehousePutIn:
        if (garage) garage->PutIn(SourceSlot, TargetSlot, true, count);
        break;
      case kWarehouseMove:
        if (garage) garage->MoveWithin(SourceSlot, TargetSlot, false, count);
        break;
      case kPackTakeOut:
        pack.PackTakeOut(SourceSlot, TargetSlot, static_cast<uint8_t>(count));
        break;
      case kPackPutIn:
        pack.PackPutIn(SourceSlot, TargetSlot, static_cast<uint8_t>(count), false);
        break;
      case kPackMove:
        pack.PackMoveInside(SourceSlot, TargetSlot, static_cast<uint8_t>(count));
        break;
      default:
        if (IsExtraBagMode(Mode)) ExtraBagMove(count);
        break;
    }
  }
  Hide();
}

void TNB_ThrowThingNumMenu::ExtraBagMove(int32_t count) {
  // The extra-bag windows are numbered from 1: mode 43 gives 8 / 3 + 1 = 3.
  TRW_Form* bag = ExtraBagWindow((Mode - kExtraFirst) / 3 + 1);
  if (!bag) return;
  switch ((Mode - kExtraFirst) % 3) {
    case 0:
      bag->StoreFromBag(SourceSlot, TargetSlot, count);
      break;
    case 1:
      bag->TakeToBag(SourceSlot, TargetSlot, count);
      break;
    default:
      bag->MoveInside(SourceSlot, TargetSlot, count);
      break;
  }
}

void TNB_ThrowThingNumMenu::AskRecycle(int64_t n) {
  TItems* items = CurrentItems();
  const player::TPlayer* p = Me();
  const gamedb::TGameTables* tables = items ? items->Tables() : nullptr;
  if (!p || !tables) return;
  seams::HousingUtensils& housing = base::Service<seams::HousingUtensils>();
  // Indexes the lists directly, which holds because Ok has just seen a nonzero SourceCount for the
  // same slot and the same RecycleSource.
  const uint16_t id = housing.RecycleSource() == 1 ? p->GarageItems[SourceSlot].ItemId : p->Bag[SourceSlot].ItemId;
  // Kept in the service because ConfirmRecycle takes no count when the player answers yes later
  // on.
  housing.SetRecycleCount(static_cast<uint16_t>(n));
  const gamedb::TFItem& table = tables->Item;
  const uint16_t index = table.IndexOf(id);
  // Index 0 means that the id has no row, so it is tested before the row is read. Only an item
  // above level 1 with a main material counts as regenerated.
  const bool regenerated = index != 0 && table.Rows().U8(index, gamedb::ItemOffset::Level) > 1 &&
                           table.Rows().U16(index, gamedb::ItemOffset::MainMaterial) != 0;
  // Regeneration wins over the 39107 group. That group's question adds that the rental period is
  // given up, the last one that the item cannot be regenerated.
  const char* question = regenerated ? "此物品將被#R#B回收再生/#R/#B, 確定嗎? "
                         : table.IdIfIn39107Group(id) != 0
                             ? "此物品將被#R#B直接銷毀/#R/#B, 且視為放棄租用期限, 確定嗎? "
                             : "此物品將被#R#B直接銷毀/#R/#B, 且無法再生, 確定嗎? ";
  widgets::TalkBoxes().Ask(
      base::Big5Text(question), [] { base::Service<seams::HousingUtensils>().ConfirmRecycle(); }, [] {});
}

}  // namespace items
