// The mall window's forge page: one bag item picked, then forged for points
// (its forge level rises) or, for an item of a strengthen chain, turned into
// the chain's next item with strengthen scrolls. The client checks what it
// can; the server decides and answers with 75/6, handled in every mode.
#include <array>

#include "base/big5_text.h"
#include "base/text_cut.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "items/windows/item_grid_form.h"
#include "media/sound/sound_system.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "net/messages/trade/mall_messages.h"
#include "platform/devices/input.h"
#include "player/player.h"
#include "shops/mall/mall_form.h"
#include "shops/shop_context.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"

namespace shops {
namespace {

namespace ItemOff = gamedb::ItemOffset;

// kForgeMark goes into BusyState of the picked bag cell, and kUnderWayMark into its SelectMark
// once the server reports code 3. ClearForgeItem takes away just these two values, so marks set by
// others stay.
constexpr uint8_t kForgeMark = 8, kUnderWayMark = 4;
constexpr int32_t kForgePoints = 3;
constexpr uint8_t kMostForgeLevel = 100;
constexpr const char* kForgeSound = "sound\\SEB0300.wav";

// Chain code, then the item ids of stages 0..6 (0: no such stage).
constexpr std::array<std::array<uint16_t, 8>, 19> kStrengthenChainTable = {{
    {19681, 11101, 11103, 11105, 11107, 11110, 11048, 11117}, {19682, 11102, 11104, 11106, 11108, 11111, 11050, 11118},
    {20301, 12072, 12074, 12076, 12078, 12080, 12082, 12504}, {20302, 12073, 12075, 12077, 12079, 12081, 12083, 12505},
    {19891, 14076, 14079, 14081, 14083, 14085, 14120, 14122}, {19891, 14078, 14080, 14082, 14084, 14086, 14121, 14123},
    {19651, 18063, 18066, 18067, 18068, 18069, 0, 0},         {20807, 13061, 13062, 13063, 13060, 13068, 13059, 13069},
    {19601, 22135, 22163, 22171, 22175, 22210, 22216, 22223}, {13822, 22157, 22160, 22168, 22172, 22207, 22213, 22220},
    {13901, 22158, 22161, 22169, 22173, 22208, 22214, 22221}, {13831, 22159, 22162, 22170, 22174, 22209, 22215, 22222},
    {19571, 25191, 25204, 25212, 25222, 25589, 25592, 25605}, {19561, 25192, 25205, 25213, 25223, 25590, 25593, 25606},
    {19561, 25215, 25216, 25217, 25224, 25591, 25595, 25607}, {28841, 15050, 15053, 15054, 15055, 15056, 15057, 15058},
    {21871, 21174, 21175, 21209, 21210, 21211, 21212, 21223}, {29101, 21213, 21214, 21215, 21216, 21217, 21218, 21224},
    {20321, 25207, 25599, 25600, 25601, 25602, 25603, 25608},
}};

// The column 1..7 of the item in the first row of its chain, and that row; 0 when none.
struct TChainPlace {
  const std::array<uint16_t, 8>* Row = nullptr;
  int32_t Column = 0;
};

// One chain code can head two rows, so a row without the item does not end the search: 14082 under
// code 19891 misses the first such row and is found in the second at column 3. A code of 0 matches
// nothing.
TChainPlace ChainPlace(uint16_t chain, uint16_t itemId) {
  for (const auto& row : kStrengthenChainTable) {
    if (row[0] != chain) continue;
    for (int32_t j = 1; j <= 7; ++j)
      if (row[static_cast<size_t>(j)] == itemId) return {&row, j};
  }
  return {};
}

constexpr uint8_t kForgeSlotKind = 24;

// Null without a role window or for a slot outside 1..kBagSlots. ForgeSlot 0 means that no item is
// picked, so passing it here gives null too.
items::TNB_EquipImage* BagImage(int32_t slot) {
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  if (!role || slot < 1 || slot > player::kBagSlots) return nullptr;
  return &role->Slot(slot);
}

// A std::string is taken as Big5 already, while a plain literal picks the overload below and is
// converted first. Text that mixes in an item name is therefore joined in Big5.
void Note(const std::string& big5, int32_t ms) { widgets::NoticeBoxes().ShowText(big5, ms); }
void Note(const char* utf8, int32_t ms) { Note(base::Big5Text(utf8), ms); }

// The refusals of forging; true when one was shown.
bool RefuseForge(const gamedb::TFItem& items, uint16_t itemId, uint8_t level) {
  // The callers have made sure that the item has a row, since Word413 is read by row number. Level
  // 99 still passes and 100 is refused.
  const uint8_t kind = items.KindOf(itemId);
  const uint16_t row = items.IndexOf(itemId);
  if (kind < 1 || kind > 5) return Note("此物品不可鍛造", 1000), true;
  if (items.Rows().U16(row, ItemOff::Word413) != 0) return Note("專屬裝備不可鍛造", 1000), true;
  if ((items.FlagsOf(itemId) & 0x200) != 0) return Note("此物品不可鍛造", 1000), true;
  if (level >= kMostForgeLevel) return Note("已達鍛造上限", 1000), true;
  return false;
}

}  // namespace

void TForgeImage::MouseDown(uint8_t shift, int32_t /*x*/, int32_t /*y*/) {
  if (OnPress) OnPress((shift & platform::kRightDown) != 0);
}

// Builds the page's widgets once, all hidden; UpdateModeWidgets shows them in forge mode alone.
// The bag cells stand five to a row, 34 pixels apart: cell 7 lies at 110 + 34 = 144 across and 86
// + 34 = 120 down.
void TZK_ShoppingForm::MakeForgePage() {
  const auto image = [this](int32_t x, int32_t y, int32_t tag) {
    auto* slot = new TForgeImage(this);
    slot->SetPos(x, y);
    slot->SetSize(32, 32);
    slot->SetSlotKind(kForgeSlotKind, 0);
    slot->Draggable = 0;
    slot->Tag = tag;
    slot->Visible = 0;
    return slot;
  };
  for (int32_t i = 1; i <= kForgeSlots; ++i) {
    TForgeImage* slot = image(110 + 34 * ((i - 1) % 5), 86 + 34 * ((i - 1) / 5), i);
    slot->OnPress = [this, i](bool right) { right ? ForgeItemRightClick(i) : SelectForgeItem(i); };
    ForgeImages[static_cast<size_t>(i)] = slot;
  }
  ForgeTarget = image(460, 264, 0);
  ForgeTarget->OnPress = [this](bool right) {
    if (right) ForgeCancelClick();
  };
  ForgeOkButton = widgets::PictureButton(this, "Btn_OK_2", 405, 386, 67, 25);
  ForgeOkButton->OnClick = [this] { ForgeOkClick(); };
  ForgeCancelButton = widgets::PictureButton(this, "Btn_Cancel_s", 478, 386, 67, 25);
  ForgeCancelButton->OnClick = [this] { ForgeCancelClick(); };
  ForgeOkButton->Visible = ForgeCancelButton->Visible = 0;
}

// Called on every drawing of the page, so the cells follow the role window without being told of
// bag changes. Place and size are set again after either branch, whatever the copy or the emptying
// left in them.
void TZK_ShoppingForm::CopyBagImages() {
  for (int32_t i = 1; i <= kForgeSlots; ++i) {
    TForgeImage& to = *ForgeImages[static_cast<size_t>(i)];
    if (const items::TNB_EquipImage* from = BagImage(i)) {
      items::CopySlot(*from, to, false);
    } else {
      to.EmptyItem();
    }
    to.SetPos(110 + 34 * ((i - 1) % 5), 86 + 34 * ((i - 1) / 5));
    to.SetSize(32, 32);
  }
}

void TZK_ShoppingForm::DrawForgePage() {
  const TPoint at = GetScreenPos();
  DrawPictureAt("From_Shoppong_BS", at.X + 79, at.Y + 78);
  CopyBagImages();
  // Text is measured at 8 pixels a byte so that it ends at the given x: "100" ending at 507 starts
  // at 483.
  const auto right = [](int32_t end, int32_t y, const std::string& text) {
    media::TextWriter.TextOut(end - 8 * static_cast<int32_t>(text.size()), y, 0, kWhite, 0,
                              8 * static_cast<int32_t>(text.size()) + 8, 16, text, nullptr, 0, 0);
  };
  right(at.X + 507, at.Y + 130, std::to_string(ForgeCost));
  std::string level = "0";
  if (ForgeSlot != 0) level = Strengthen ? StageText : "+" + std::to_string(ForgeTarget->PlusLevel);
  right(at.X + 480, at.Y + 151, level);
}

// Picks a bag item for the page. Apart from a press on the cell already locked, a new press first
// drops the old pick, so a refused or empty cell leaves nothing picked. The lock and the copy to
// the target come only after all tests have passed.
void TZK_ShoppingForm::SelectForgeItem(int32_t slot) {
  if (ForgePending || slot < 1 || slot > player::kBagSlots) return;
  items::TNB_EquipImage* image = BagImage(slot);
  if (!image) return;
  if (slot == ForgeSlot && image->BusyState == kForgeMark) return Note("已鎖定", 1000);
  Strengthen = 0;
  StageText.clear();
  if (ForgeSlot != 0) ClearForgeItem();
  const gamedb::TFItem* items = ShopCatalog().Items();
  const uint16_t itemId = static_cast<uint16_t>(image->ItemId);
  if (itemId == 0 || image->Count != 1 || !items || items->IndexOf(itemId) == 0) return;
  if (items->IsFlag512Equipment(itemId)) {
    Strengthen = 1;
  } else if (RefuseForge(*items, itemId, image->PlusLevel)) {
    return;
  }
  if (items->KindWordOf(itemId) != 0) return Note("時效性物品無法鍛造", 1000);
  items::TItems* all = ShopItems();
  if (all && all->Things.CheckSlotBusy(slot, true, 0) != 0) return;
  if (all && !all->Things.IsBagSlotUsable(slot)) return Note("物品鎖定中,無法執行操作", 1000);
  ForgeSlot = static_cast<uint8_t>(slot);
  image->BusyState = kForgeMark;
  if (ForgeTarget) {
    items::CopySlot(*image, *ForgeTarget, false);
    // The target shows the item, not the bag cell's marks (its own mark 8 among them).
    ForgeTarget->ItemFlagMark = ForgeTarget->UtensilMark = ForgeTarget->UtensilStallMark = 0;
    ForgeTarget->ForageMark = ForgeTarget->VehicleMark = ForgeTarget->SelectMark = ForgeTarget->BusyState = 0;
    ForgeTarget->SetSize(32, 32);
  }
  if (Strengthen) {
    // Column 1 is stage 0, so the text is one less than the column: 11105 in chain 19681 stands in
    // column 3 and shows +2.
    const TChainPlace place = ChainPlace(items->Rows().U16(items->IndexOf(itemId), ItemOff::Value20), itemId);
    if (place.Row) StageText = "+" + std::to_string(place.Column - 1);
  } else {
    ForgeCost = kForgePoints;
  }
}

void TZK_ShoppingForm::ForgeItemRightClick(int32_t slot) {
  const items::TNB_EquipImage* image = BagImage(slot);
  if (!ForgePending && slot == ForgeSlot && image && image->BusyState == kForgeMark) ClearForgeItem();
}

void TZK_ShoppingForm::ForgeCancelClick() {
  if (!ForgePending) ClearForgeItem();
}

// Lifts the marks by ForgeSlot before that is zeroed, or the bag cell would stay locked. It leaves
// ForgePending alone: the callers either test it first or reset it themselves.
void TZK_ShoppingForm::ClearForgeItem() {
  if (items::TNB_EquipImage* image = BagImage(ForgeSlot)) {
    if (image->BusyState == kForgeMark) image->BusyState = 0;
    if (image->SelectMark == kUnderWayMark) image->SelectMark = 0;
  }
  if (ForgeTarget) {
    ForgeTarget->EmptyItem();
    ForgeTarget->SetSize(32, 32);
  }
  ForgeSlot = 0;
  ForgeCost = 0;
  Strengthen = 0;
  StageText.clear();
}

void TZK_ShoppingForm::ForgeOkClick() {
  if (ForgeCost == 0 && !Strengthen) return;
  // With nothing picked ForgeSlot is 0 and the image null, so a Strengthen left set by a refused
  // pick ends here.
  const items::TNB_EquipImage* image = BagImage(ForgeSlot);
  const gamedb::TFItem* items = ShopCatalog().Items();
  if (!image || !items) return;
  const uint16_t itemId = static_cast<uint16_t>(image->ItemId);
  if (!Strengthen) {
    const TZK_ShoppingManager* manager = ShoppingManager();
    widgets::TalkBoxes().Ask(
        base::Big5Text("剩餘點數:") + std::to_string(manager ? manager->PointsCopy : 0) + "\r" +
            base::Big5Text("鍛造1次需要點數") + std::to_string(ForgeCost) + base::Big5Text("點") + "\r" +
            base::Big5Text("是否確定?"),
        [this] { ForgeConfirmed(); }, [] {});
    return;
  }
  const uint16_t row = items->IndexOf(itemId);
  const TChainPlace place = ChainPlace(row != 0 ? items->Rows().U16(row, ItemOff::Value20) : 0, itemId);
  if (!place.Row) return;
  // Column 7 is tested first because column 8 would lie past the row's eight values. A 0 in the
  // next column also ends the chain: 18069 stands in column 5 and column 6 is 0.
  if (place.Column == 7 || (*place.Row)[static_cast<size_t>(place.Column + 1)] == 0) return Note("已達強化上限", 1000);
  items::TItems* all = ShopItems();
  if (all && all->Things.FindFreeBagCell(11101) == 0) return Note("物品欄已滿", 1000);
  const std::string head = base::CutForDisplay("[ " + items->NameOf(itemId), 16);
  // The number of scrolls equals the column: an item at +2 stands in column 3 and needs 3. Whether
  // the player has them is not tested here; code 5 of the answer reports a shortage.
  widgets::TalkBoxes().Ask(
      head + " ] " + base::Big5Text("強化") + "\r" + base::Big5Text("需要使用強化卷") + " #R " +
          std::to_string(place.Column) + " /#R " + base::Big5Text("張") + "\r" + base::Big5Text("是否確定?"),
      [this] { ForgeConfirmed(); }, [] {});
}

// Runs when the question is answered, and the bag may have changed meanwhile, so item, level,
// points and locks are tested afresh. The test of ForgePending stops a second request while one is
// open.
void TZK_ShoppingForm::ForgeConfirmed() {
  const items::TNB_EquipImage* image = BagImage(ForgeSlot);
  const gamedb::TFItem* items = ShopCatalog().Items();
  if (ForgePending || ForgeSlot == 0 || !image || !items) return;
  const uint16_t itemId = static_cast<uint16_t>(image->ItemId);
  if (itemId == 0 || image->Count != 1 || items->IndexOf(itemId) == 0) return;
  if (!Strengthen) {
    if (RefuseForge(*items, itemId, image->PlusLevel)) return;
    const TZK_ShoppingManager* manager = ShoppingManager();
    if (!manager || manager->PointsCopy < ForgeCost) return Note("擁有點數不足", 1000);
  }
  items::TItems* all = ShopItems();
  // By now the cell carries the forge mark, so that is passed where SelectForgeItem passed 0.
  if (all && all->Things.CheckSlotBusy(ForgeSlot, true, kForgeMark) != 0) return;
  if (all && !all->Things.IsBagSlotUsable(ForgeSlot)) return Note("物品鎖定中,無法執行操作", 1000);
  // Holds the pick in place until an answer ends it: pressing cells, cancelling and closing the
  // window leave it alone. The message is the same for forging and strengthening and names just
  // the bag slot.
  ForgePending = 1;
  net::SendMallByte(3, ForgeSlot);
}

// Codes 1, 2, 4, 5, 6 and 7 end the request. Code 3 only marks the cell as under way, and unknown
// codes change nothing, so these leave ForgePending set.
void TZK_ShoppingForm::ReceiveForgeResult(const net::BodyReader& body) {
  if (body.Size() < 3) return;
  const uint8_t code = body.U8(2);
  const items::TItemCatalog catalog = ShopCatalog();
  const auto named = [&](int32_t slot, const char* outcome) {
    const items::TNB_EquipImage* image = BagImage(slot);
    const uint16_t itemId = image ? static_cast<uint16_t>(image->ItemId) : 0;
    const uint8_t level = image ? image->PlusLevel : 0;
    const std::string plus = level != 0 ? "+" + std::to_string(level) : std::string();
    Note("[ " + catalog.Name(itemId) + plus + " ] " + base::Big5Text(outcome), 3000);
  };
  // The slot is saved because ClearForgeItem zeroes it, and ForgePending must drop first because
  // SelectForgeItem ignores presses while it is set.
  const auto again = [this] {
    const uint8_t slot = ForgeSlot;
    ForgePending = 0;
    ClearForgeItem();
    SelectForgeItem(slot);
  };
  switch (code) {
    case 1: {
      const uint8_t slot = body.U8(3), level = body.U8(4);
      if (slot < 1 || slot > player::kBagSlots) return;  // a slot outside the bag is skipped
      named(slot, "鍛造成功");
      // The level is kept in the player's bag and in the role window's image. Both are set, as the
      // new pick below reads the image.
      if (player::TPlayer* me = ShopPlayer()) me->Bag[slot].PlusLevel = level;
      if (items::TNB_EquipImage* image = BagImage(slot)) image->PlusLevel = level;
      media::PlaySoundEffect(kForgeSound);
      ForgePending = 0;
      ClearForgeItem();
      // Picks the item again for the next forging. One that has just reached level 100 is refused
      // there, so nothing stays picked.
      SelectForgeItem(slot);
      return;
    }
    case 2:
      named(ForgeSlot, "鍛造失敗");
      return again();
    case 3:
      if (items::TNB_EquipImage* image = BagImage(ForgeSlot))
        if (image->BusyState == kForgeMark && image->SelectMark == 0) image->SelectMark = kUnderWayMark;
      return;
    case 4:
      Note("擁有點數不足,鍛造失敗", 3000);
      return again();
    case 5:
      Note("擁有強化卷不足,無法進行強化", 3000);
      return again();
    case 6:
    case 7:
      Note(code == 6 ? "強化成功" : "強化失敗", 3000);
      ForgePending = 0;
      if (code == 6) media::PlaySoundEffect(kForgeSound);
      ClearForgeItem();
      return;
    default:
      return;
  }
}

}  // namespace shops
