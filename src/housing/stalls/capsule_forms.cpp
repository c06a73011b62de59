/*
 * Runs the two windows of a capsule machine over one shared base: the owner's, which stocks,
 * prices and pauses it, and the visitor's, which buys a turn. OpenCapsuleMachine chooses between
 * them and sets UtensilId, the key by which the machine and its ten cells are looked up in the
 * house's Utensils. The windows do not change those records themselves; they send requests, and
 * Paint shows whatever the records hold at that moment. Questions to the player are answered later
 * through callbacks, which look the house up again.
 */
#include "housing/stalls/capsule_forms.h"

#include <string>

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/semantics.h"
#include "gamedb/items/item_table.h"
#include "housing/housing_owner.h"
#include "housing/utensils/form_cells.h"
#include "media/text/text_writer.h"
#include "net/messages/housing/utensil_messages.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/panel.h"

namespace housing {
namespace {

constexpr int32_t kCapsuleFormsW = 223, kCapsuleFormsH = 277;
constexpr int32_t kQuestionMs = 5000;
constexpr int32_t kLeastPieces = 10;
constexpr uint16_t kNoSaleFlag = 2;

TVX_SellEggMachineForm* g_sell = nullptr;
TVX_BuyEggMachineForm* g_buy = nullptr;

using widgets::Notice;

}  // namespace

TVX_SellEggMachineForm* SellEggMachineForm() { return g_sell; }
TVX_BuyEggMachineForm* BuyEggMachineForm() { return g_buy; }

TEggMachineForm::TEggMachineForm(const char* name, const char* cellName, bool cellGround) {
  Name = name;
  widgets::SetUpCentredForm(
      *this, {.Picture = "Form_EggMachine_1", .W = kCapsuleFormsW, .H = kCapsuleFormsH, .WholeRectangle = true});
  PriceEditor = new widgets::TQo_Editor(this);
  PriceEditor->SetPos(86, 84);
  PriceEditor->SetSize(85, 25);
  PriceEditor->SetInputKind(1);
  PriceEditor->SetMaxLength(7);
  PriceEditor->SetAlignment(2);
  PriceEditor->Relayout();
  if (cellGround) {
    // Made before the cells, so that it lies under them.
    auto* ground = new widgets::TQo_panel(this);
    ground->SetPicture("Panel_itemGr_10_1", 23, 133, 174, 72, 1, 0, 0, 174, 72);
    ground->HoverHighlight = 0;
  }
  for (int32_t n = 1; n <= kCells; ++n) {
    auto* cell = new TVX_EMItemImage(this);
    cell->Name = cellName;
    // The cell's number travels in Tag; the owner's right-press handler receives it as the cell to
    // take back.
    cell->SetSlotKind(kCapsuleCellKind, 255);
    cell->Tag = n;
    cell->SetColor(0);
    cell->ClearMarks();
    // Two rows of five at a pitch of 34: cell 7 is second in the second row, at (59, 169).
    cell->SetPos(25 + 34 * ((n - 1) % 5), 135 + 34 * ((n - 1) / 5));
    cell->SetSize(32, 32);
    cell->SrcW = cell->SrcH = 32;
    Cells[static_cast<size_t>(n)] = cell;
  }
}

THousing* TEggMachineForm::Target() const { return House ? House : Housing(); }

TGdUtensil* TEggMachineForm::Machine() const {
  THousing* house = Target();
  if (!house) return nullptr;
  // Slot 0 means the house has no such utensil. The machine is looked up at each use instead of
  // being kept, so the pointer should not be held past the call.
  const int32_t slot = house->Utensils.IndexOfUtensil(UtensilId);
  return slot != 0 ? &house->Utensils.Utensils[static_cast<size_t>(slot)] : nullptr;
}

int32_t TEggMachineForm::MachinePrice() const {
  const TGdUtensil* u = Machine();
  // A missing machine reads as price 0, the same as one that is not selling.
  return u ? u->Price : 0;
}

void TEggMachineForm::Paint() {
  THousing* house = Target();
  if (!house || !house->OnHouseFloor()) {
    // The window closes itself once the player is no longer on the house floor.
    Visible = 0;
    return;
  }
  for (int32_t n = 1; n <= kCells; ++n) {
    const TUtensilManage::TCapsuleSlot* slot = house->Utensils.CapsuleAt(UtensilId, n);
    // The cells are filled before the base class paints, so that this pass already shows the
    // current contents; an empty slot becomes item 0 with count 0.
    ShowItemIn(*Cells[static_cast<size_t>(n)], slot ? slot->ItemId : 0, slot ? slot->Count : 0);
  }
  widgets::TQo_FixedForm::Paint();
  // The count on sale is shown as 0 while the price is 0, whatever the record's OnSale says.
  const TGdUtensil* u = Machine();
  const TPoint at = GetScreenPos();
  const std::string onSale = u && u->Price > 0 ? std::to_string(u->OnSale) : "0";
  media::TextWriter.TextOut(at.X + 126, at.Y + 215, 0, 0, 0, 800, 16, onSale, nullptr, 0, 0);
}

// ---------------------------------------------------------------- the owner's window

TVX_SellEggMachineForm::TVX_SellEggMachineForm() : TEggMachineForm("TVX_SellEggMachineForm", "EggItem", true) {
  PriceEditor->SetPicture("Panel27", 86, 84, 85, 25, 0, 0, 0, 85, 25);
  PriceEditor->SetColor(0xFFFF);
  widgets::PictureButton(this, "Btn_setup_1", 158, 110, 39, 20)->OnClick = [this] { SetPriceClick(); };
  widgets::PictureButton(this, "Btn_Stop_2", 68, 239, 39, 20)->OnClick = [this] { PauseClick(); };
  widgets::PictureButton(this, "Btn_Close_2", 117, 239, 39, 20)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_S_1", 173, 26, 18, 18)->OnClick = [this] { Hide(); };
  for (int32_t n = 1; n <= kCells; ++n)
    Cells[static_cast<size_t>(n)]->OnRightMouseDownTag = [this](int32_t tag) { TakeBackCell(tag); };
  if (!g_sell) g_sell = this;
}

TVX_SellEggMachineForm::~TVX_SellEggMachineForm() {
  if (g_sell == this) g_sell = nullptr;
}

void TVX_SellEggMachineForm::Show() {
  widgets::TQo_FixedForm::Show();
  PriceEditor->SetText(std::to_string(MachinePrice()));
}

bool TVX_SellEggMachineForm::CellFilled(int32_t cell) const {
  THousing* house = Target();
  return house && house->Utensils.CapsuleAt(UtensilId, cell) != nullptr;
}

int32_t TVX_SellEggMachineForm::FirstFreeCell() const {
  for (int32_t n = 1; n <= kCells; ++n)
    if (!CellFilled(n)) return n;
  // Zero means that all ten cells are filled; without a house each cell counts as empty and the
  // answer is 1.
  return 0;
}

void TVX_SellEggMachineForm::SetPutTarget(uint8_t bagSlot, uint8_t cell) {
  BagSlot = bagSlot;
  Cell = cell;
  // The machine's id as a word, then one byte each for bag slot and cell. The braces build the
  // string from the two characters, so a zero byte is kept and does not end it.
  RequestText = Word(UtensilId) + std::string{static_cast<char>(BagSlot), static_cast<char>(Cell)};
  net::SendUtensilText(31, RequestText);
}

void TVX_SellEggMachineForm::SetPriceClick() {
  if (FirstFreeCell() != 0) return Notice("轉蛋機未放滿十格", 1000);
  if (Selling()) return Notice("請先暫停販售，方可變更售價", 1000);
  // Text that is no number becomes 0 and is refused together with zero and negative prices.
  const int32_t price = base::StrToIntDef(PriceEditor->Text, 0);
  if (price <= 0) return Notice("賣價輸入錯誤，請重新輸入", 1000);
  THousing* house = Target();
  const gamedb::TFItem* items = house ? house->Items() : nullptr;
  // The house is not tested here because it cannot be null: without one, FirstFreeCell gives 1 and
  // the method has already returned.
  for (int32_t n = 1; n <= kCells; ++n) {
    const TUtensilManage::TCapsuleSlot* slot = house->Utensils.CapsuleAt(UtensilId, n);
    if (!slot || slot->Count < kLeastPieces) return Notice("轉蛋機中每樣物品數量最少需為10個", 2000);
    // Tests a single bit of the item's flags, and only when the item table is available.
    if (items && (items->Rows().U16(items->IndexOf(slot->ItemId), gamedb::ItemOffset::Flags) & kNoSaleFlag) != 0)
      return;
  }
  // Nothing is sent until the player agrees; the other two outcomes of the timed question both
  // lead to CancelPrice.
  widgets::TalkBoxes().AskTimedBy(
      nullptr, base::Big5Text("請問是否確定要將轉一次轉蛋的價格設為") + std::to_string(price), kQuestionMs,
      [this] { ConfirmPrice(); }, [this] { CancelPrice(); }, [this] { CancelPrice(); });
}

void TVX_SellEggMachineForm::ConfirmPrice() {
  THousing* house = Target();
  if (!house) return;
  // The question can stand open for 5 s while the contents change, so pieces and cells are tested
  // again. This loop passes over empty cells and leaves them to the FirstFreeCell test below.
  for (int32_t n = 1; n <= kCells; ++n)
    if (const TUtensilManage::TCapsuleSlot* slot = house->Utensils.CapsuleAt(UtensilId, n);
        slot && slot->Count < kLeastPieces)
      return Notice("轉蛋機中每樣物品數量最少需為10個", 2000);
  if (FirstFreeCell() != 0) return Notice("轉蛋機未放滿十格", 1000);
  Hide();
  const int32_t price = base::StrToIntDef(PriceEditor->Text, 0);
  net::SendUtensilText(32, Word(UtensilId) + Dword(static_cast<uint32_t>(price)));
  widgets::NoticeBoxes().ShowText(base::Big5Text("轉蛋機設定成功"), 1200);
}

void TVX_SellEggMachineForm::CancelPrice() { Notice("取消設定", 1000); }

// Pausing is the price request with price 0, which the windows read as not selling.
void TVX_SellEggMachineForm::PauseClick() { net::SendUtensilText(32, Word(UtensilId) + Dword(0)); }

void TVX_SellEggMachineForm::TakeBackCell(int32_t cell) {
  THousing* house = Target();
  const TUtensilManage::TCapsuleSlot* slot = house ? house->Utensils.CapsuleAt(UtensilId, cell) : nullptr;
  // A right press on an empty cell does nothing. For a filled one a request is sent, and the item
  // stays in view until the house's record changes.
  if (!slot) return;
  if (!BagHasRoomFor(house, slot->ItemId)) return Notice("物品欄已滿", 2000);
  if (base::StrToIntDef(PriceEditor->Text, 0) > 0) return Notice("請先暫停販售，方可取回物品", 1000);
  net::SendUtensilText(35, Word(UtensilId) + std::string(1, static_cast<char>(cell)));
}

// ---------------------------------------------------------------- the visitor's window

TVX_BuyEggMachineForm::TVX_BuyEggMachineForm() : TEggMachineForm("TVX_BuyEggMachineForm", "EggItem", false) {
  // The visitor's window uses the editor only to display the machine's price.
  PriceEditor->ReadOnly = 1;
  PriceEditor->SetColor(0);
  widgets::PictureButton(this, "Btn_OK_2", 68, 239, 39, 20)->OnClick = [this] { TurnClick(); };
  widgets::PictureButton(this, "Btn_Close_2", 117, 239, 39, 20)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_S_1", 173, 26, 18, 18)->OnClick = [this] { Hide(); };
  // The visitor may look at the items but not drag them out of the cells.
  for (int32_t n = 1; n <= kCells; ++n) Cells[static_cast<size_t>(n)]->Draggable = 0;
  if (!g_buy) g_buy = this;
}

TVX_BuyEggMachineForm::~TVX_BuyEggMachineForm() {
  if (g_buy == this) g_buy = nullptr;
}

void TVX_BuyEggMachineForm::Show() {
  widgets::TQo_FixedForm::Show();
  PriceEditor->SetText(std::to_string(MachinePrice()));
  THousing* house = Target();
  // The machine's id comes first and the owner's second, with 0 for the owner when there is no
  // house. ConfirmTurn sends them the other way round, so the two texts are not interchangeable.
  RequestText = Word(UtensilId) + Dword(house ? house->Utensils.HouseOwnerId : 0);
  net::SendUtensilText(36, RequestText);
}

void TVX_BuyEggMachineForm::TurnClick() {
  THousing* house = Target();
  if (!house) return;
  const TUtensilManage::TCapsuleSlot* first = house->Utensils.CapsuleAt(UtensilId, 1);
  if (!BagHasRoomFor(house, first ? first->ItemId : 0)) return Notice("物品欄已滿", 2000);
  const int32_t price = MachinePrice();
  // The price is read again at the click, as the owner may have paused the machine since the
  // window opened.
  if (price <= 0) return Notice("這台轉蛋機暫時還沒啟動", 2000);
  const player::TPlayer* me = house->Player();
  if (!me || price > me->Gold) return Notice("你的金錢不足", 0);
  // Kept for ConfirmTurn, so that the amount sent is the one the question showed even if the
  // machine's price changes meanwhile.
  Price = price;
  widgets::TalkBoxes().AskTimedBy(
      nullptr, base::Big5Text("轉一次轉蛋的金額為") + std::to_string(price), kQuestionMs, [this] { ConfirmTurn(); },
      [] {}, [] {});
}

void TVX_BuyEggMachineForm::ConfirmTurn() {
  THousing* house = Target();
  if (!house) return;
  net::SendUtensilText(33, Dword(house->Utensils.HouseOwnerId) + Word(UtensilId) + Dword(static_cast<uint32_t>(Price)));
}

void OpenCapsuleMachine(THousing& house, uint16_t utensilId) {
  // The owner gets the window even when the machine is not selling, since that is where the price
  // is set.
  if (house.Utensils.IsOwner()) {
    if (TVX_SellEggMachineForm* sell = SellEggMachineForm()) {
      sell->UtensilId = utensilId;
      sell->Show();
    }
    return;
  }
  const TGdUtensil* u = house.Utensils.Utensil(house.Utensils.IndexOfUtensil(utensilId));
  // A visitor is turned away if the machine is unknown, has no price or has nothing on sale.
  if (!u || u->Price <= 0 || u->OnSale == 0) return Notice("此轉蛋機暫停使用中", 2000);
  if (TVX_BuyEggMachineForm* buy = BuyEggMachineForm()) {
    // Set before Show, which reads the price by this id and puts the id into its request.
    buy->UtensilId = utensilId;
    buy->Show();
  }
}

}  // namespace housing
