/*
 * Carries a bank request from the marking of cells to the server's answer. A press sets a cell's
 * busy state together with its entry in a mark array, and Deposit and Withdraw build RequestList
 * from the mark arrays alone. The marks stay while the request is out; RevDone clears the side the
 * answer belongs to. Busy states of bag cells are shared with other windows through BagBusy, so
 * Hide gives them back, while bank cells keep theirs in their own widgets. Message handlers reach
 * the window through a file-wide pointer.
 */
#include "items/windows/bank_item_form.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "items/bag/bag_busy.h"
#include "items/item_catalog.h"
#include "items/items.h"
#include "net/message_groups.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/messages/trade/money_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "seams/events_item_windows.h"
#include "seams/housing_item_windows.h"
#include "seams/housing_leisure.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"

namespace items {
namespace {

constexpr int32_t kFormW = 414, kFormH = 467;
constexpr uint16_t kNoStore = 0x0020;
constexpr uint8_t kBankSlotKind = 30;  // none of the drop rules' kinds
constexpr uint8_t kMaidDone = 250;

// Null until a window is built; the window built last is the one the handlers reach.
TVX_BankItemForm* currentBank = nullptr;

using widgets::Notice;

// A request without a protocol object to take it is logged, not thrown.
template <class SendFn>
void Send(SendFn send) {
  // Only std::logic_error ends here; any other exception passes on to the caller.
  try {
    send();
  } catch (const std::logic_error& e) {
    platform::LogWarning(std::string("bank request not sent: ") + e.what());
  }
}

// Each char holds a cell number from 1 to 50, so the conversion to a byte keeps its value.
std::vector<uint8_t> SlotBytes(const std::string& list) { return {list.begin(), list.end()}; }

}  // namespace

TVX_BankItemForm* CurrentBankWindow() { return currentBank; }

TVX_BankItemForm::TVX_BankItemForm() {
  Name = "TVX_BankItemForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_itemBank_1", .W = kFormW, .H = kFormH});
  PlaceSlots(193 + 34, 45 + 34);
  for (int32_t n = 1; n <= kGridSlots; ++n) {
    TNB_EquipImage& slot = Slot(n);
    slot.SetColor(0);
    slot.OnMouseDownTag = [this](int32_t tag) { SelectDeposit(tag); };
    slot.OnRightMouseDownTag = [this](int32_t tag) { UnselectDeposit(tag); };
  }
  // Cell 0 is a hidden spare, so that array index, Tag, BankItems index and the number sent to the
  // server are the same 1-based value.
  BankCells[0] = new TNB_EquipImage(this);
  BankCells[0]->Visible = 0;
  for (int32_t n = 1; n <= 50; ++n) {
    auto* cell = new TNB_EquipImage(this);
    // Five cells to a row, both counted from 1. Cell 7 gives r = 6 / 5 + 1 = 2 and c = 6 % 5 + 1 =
    // 2, so it lies at x = 34 * 2 - 11 = 57, y = 44 + 34 * 2 = 112.
    const int32_t r = (n - 1) / 5 + 1, c = (n - 1) % 5 + 1;
    cell->SetPos(34 * c - 11, 44 + 34 * r);
    cell->SetSize(32, 32);
    cell->SrcW = cell->SrcH = 32;
    cell->SetColor(0);
    cell->Tag = n;
    cell->SetSlotKind(kBankSlotKind, 255);
    // Items leave the bank through Withdraw's request, so a press marks the cell and must not
    // start a drag.
    cell->Draggable = 0;
    cell->OnMouseDownTag = [this](int32_t tag) { SelectWithdraw(tag); };
    cell->OnRightMouseDownTag = [this](int32_t tag) { UnselectWithdraw(tag); };
    BankCells[static_cast<size_t>(n)] = cell;
  }
  WithdrawButton = widgets::PictureButton(this, "Btn_ArrowR_1", 202, 211, 17, 27);
  DepositButton = widgets::PictureButton(this, "Btn_ArrowL_1", 199, 256, 17, 27);
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", 392, 23, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 166, 438, 88, 25);
  WithdrawButton->OnClick = [this] { Withdraw(); };
  DepositButton->OnClick = [this] { Deposit(); };
  for (widgets::TQo_FixedButton* b : {CloseButton, CloseSmallButton}) b->OnClick = [this] { Hide(); };
  InfoPanel = new widgets::TQo_panel(this);
  InfoPanel->Visible = 0;
  currentBank = this;
}

TVX_BankItemForm::~TVX_BankItemForm() {
  // If a later window has already taken the pointer, it must stay.
  if (currentBank == this) currentBank = nullptr;
}

// Gives back the bag cells held for the bank. The state is tested first because another window may
// hold a cell under its own busy value, which must survive.
void TVX_BankItemForm::ClearBagSide() {
  for (int32_t n = 1; n <= kGridSlots; ++n)
    if (BagBusy(n) == kBankBusy) SetBagBusy(n, 0);
  DepositMarks.fill(0);
}

void TVX_BankItemForm::ClearBankSide() {
  for (int32_t n = 1; n <= 50; ++n)
    if (BankCells[static_cast<size_t>(n)]->BusyState == kBankBusy) BankCells[static_cast<size_t>(n)]->BusyState = 0;
  WithdrawMarks.fill(0);
}

// Clearing both sides makes each opening start with nothing marked, also on the bank side, which
// Hide leaves as it was.
void TVX_BankItemForm::Show() {
  TWy_ItemGridForm::Show();
  ClearBagSide();
  ClearBankSide();
}

void TVX_BankItemForm::Hide() {
  TWy_ItemGridForm::Hide();
  // The bank side keeps its marks until the next Show.
  ClearBagSide();
  // Closing has to be reported to whatever opened the bank: the maid service gets kMaidDone with
  // its byte and text, otherwise the script goes on.
  if (base::Service<seams::HousingLeisure>().BankOpenedByMaid())
    Send([] {
      seams::HousingLeisure& maid = base::Service<seams::HousingLeisure>();
      net::SendMaidService({kMaidDone, maid.MaidServiceByte(), maid.MaidServiceText()});
    });
  else
    base::Service<seams::EventsItemWindows>().ContinueScript();
}

void TVX_BankItemForm::CopyFromRoleWindow() {
  TWy_ItemGridForm::CopyFromRoleWindow();
  FillBankCells();
}

// Copies record i of BankItems into cell i; without a player the cells keep what they show.
// SetHint is called only when the text differs.
void TVX_BankItemForm::FillBankCells() {
  TItems* items = CurrentItems();
  const player::TPlayer* p = items ? items->Player() : nullptr;
  if (!p) return;
  const TItemCatalog catalog = items->Catalog();
  for (int32_t i = 1; i <= 50; ++i) {
    const actors::TBankThing& t = p->BankItems[static_cast<size_t>(i)];
    TNB_EquipImage& cell = *BankCells[static_cast<size_t>(i)];
    cell.PicIndex = t.PicIndex;
    if (t.ItemId == 0) {
      if (!cell.Hint.empty()) cell.SetHint({});
      cell.ItemId = 0;
      cell.Count = 0;
      cell.SetSize(32, 32);
      continue;
    }
    const TCellSize size = catalog.CellSize(t.ItemId);
    // Cells lie 34 px apart with a 2 px gap. An item one cell wide gets 32 px, one two cells wide
    // 34 * 2 - 2 = 66 px, which covers the gap between them.
    cell.SetSize(34 * size.W - 2, 34 * size.H - 2);
    const std::string name = catalog.Name(t.ItemId);
    if (cell.Hint != name) cell.SetHint(name);
    cell.ItemId = t.ItemId;
    cell.Count = t.Count;
    cell.SlotNo = i;
    cell.Wear = t.Wear;
    cell.ExtByteA = t.ExtByteA;
    cell.ExtByteB = t.ExtByteB;
    cell.ExpireTime = t.ExpireTime;
  }
}

// Toggles a bag cell for deposit once the item passes the checks. Busy state and mark change
// together: the first shows other windows that the cell is taken, the second is what Deposit
// reads.
void TVX_BankItemForm::SelectDeposit(int32_t n) {
  TItems* items = CurrentItems();
  const player::TPlayer* p = items ? items->Player() : nullptr;
  if (!p || n < 1 || n > kGridSlots) return;
  const actors::TThing& thing = p->Bag[static_cast<size_t>(n)];
  if ((items->Catalog().Flags(thing.ItemId) & kNoStore) != 0) return Notice("此物品不得存放", 2000);
  if (thing.InUse != 0) return Notice("請先將東西收起來，才可以存入！", 2000);
  if (items->Things.CheckSlotBusy(n, true, kBankBusy) != 0) return;
  if (!items->Things.IsBagSlotUsable(n)) return Notice("物品鎖定中,無法執行操作", 2000);
  // A second press on a marked cell takes the mark back; a cell in any other busy state is left
  // untouched.
  const uint8_t state = BagBusy(n);
  if (state == 0) {
    SetBagBusy(n, kBankBusy);
    DepositMarks[static_cast<size_t>(n)] = 1;
  } else if (state == kBankBusy) {
    SetBagBusy(n, 0);
    DepositMarks[static_cast<size_t>(n)] = 0;
  }
}

void TVX_BankItemForm::UnselectDeposit(int32_t n) {
  if (n < 1 || n > kGridSlots || BagBusy(n) != kBankBusy) return;
  SetBagBusy(n, 0);
  DepositMarks[static_cast<size_t>(n)] = 0;
}

// Toggles a bank cell. Unlike the deposit side it looks at neither the item nor the bag, since the
// busy state lives in the bank cell itself.
void TVX_BankItemForm::SelectWithdraw(int32_t n) {
  if (n < 1 || n > 50) return;
  TNB_EquipImage& cell = *BankCells[static_cast<size_t>(n)];
  if (cell.BusyState == 0) {
    cell.BusyState = kBankBusy;
    WithdrawMarks[static_cast<size_t>(n)] = 1;
  } else if (cell.BusyState == kBankBusy) {
    cell.BusyState = 0;
    WithdrawMarks[static_cast<size_t>(n)] = 0;
  }
}

void TVX_BankItemForm::UnselectWithdraw(int32_t n) {
  if (n < 1 || n > 50 || BankCells[static_cast<size_t>(n)]->BusyState != kBankBusy) return;
  BankCells[static_cast<size_t>(n)]->BusyState = 0;
  WithdrawMarks[static_cast<size_t>(n)] = 0;
}

// Collects the marked cells in rising order, so marks on 3 and 12 give the two bytes 3, 12. The
// marks are kept until RevDone(7) or the closing of the window.
void TVX_BankItemForm::Deposit() {
  RequestList.clear();
  for (int32_t n = 1; n <= 50; ++n)
    if (DepositMarks[static_cast<size_t>(n)] == 1) RequestList.push_back(static_cast<char>(n));
  if (RequestList.empty()) return Notice("請在右側選擇想要儲存的物品", 2000);
  DepositPending = true;
  Send([this] { net::SendBankSlotChoice({2, SlotBytes(RequestList)}); });
}

void TVX_BankItemForm::Withdraw() {
  // A withdrawal waits until the answers to both kinds of request have arrived, because RevDone is
  // what resets these flags.
  if (WithdrawPending || DepositPending) return;
  RequestList.clear();
  for (int32_t n = 1; n <= 50; ++n)
    if (WithdrawMarks[static_cast<size_t>(n)] == 1) RequestList.push_back(static_cast<char>(n));
  if (RequestList.empty()) {
    Notice("請在左側選擇想要提領的物品", 2000);
    platform::LogInfo(base::Big5Text("沒有圈選提領物品.."));
    return;
  }
  WithdrawPending = true;
  Send([this] { net::SendBankSlotChoice({1, SlotBytes(RequestList)}); });
}

// An answer releases its own side only, so marks made meanwhile on the other side stay.
void TVX_BankItemForm::RevDone(uint8_t sub) {
  if (sub == 6) {
    WithdrawPending = false;
    ClearBankSide();
  } else if (sub == 7) {
    DepositPending = false;
    ClearBagSide();
  }
}

// The handlers look the window up at each message instead of capturing it, so they may outlive it.
void RegisterBankWindowHandlers(net::TFConnect& connect) {
  for (int sub : {6, 7}) {
    connect.RegisterReceiver(net::MsgBankItem, sub, [](const net::BodyReader& body) {
      if (TVX_BankItemForm* bank = CurrentBankWindow()) return bank->RevDone(body.Sub());
      // No window: the bag side's marks still go.
      if (body.Sub() != 7) return;
      for (int32_t n = 1; n <= kBagSlots; ++n)
        if (BagBusy(n) == kBankBusy) SetBagBusy(n, 0);
    });
  }
  connect.RegisterReceiver(net::MsgAtm, 6, [](const net::BodyReader&) {
    if (TVX_BankItemForm* bank = CurrentBankWindow()) bank->Show();
  });
}

}  // namespace items
