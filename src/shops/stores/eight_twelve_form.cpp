#include "shops/stores/eight_twelve_form.h"

#include <vector>

#include "actors/figures/talk_person.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "chat/chat_calls.h"
#include "gamedb/items/item_table.h"
#include "items/windows/throw_num_menu.h"
#include "media/sound/sound_system.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/trade/mall_messages.h"
#include "net/protocol.h"
#include "platform/devices/input.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "shops/shop_context.h"
#include "shops/stores/goods_lines.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"

namespace shops {
namespace {

TEightTwelveForm* g_form = nullptr;

constexpr uint8_t kCtrlLeft = platform::kCtrlDown | platform::kLeftDown;
constexpr uint8_t kCtrlRight = platform::kCtrlDown | platform::kRightDown;
constexpr const char* kBuySound = "sound\\wav0152.wav";

// The store's questions are modal: the purchase one plain, the level-up ones
// in dialog-only mode with the one who levels up beside the text.
void AskPointStoreQuestion(const actors::THuman* speaker, uint8_t speakerKind, const std::string& question,
                           std::function<void()> yes, std::function<void()> no) {
  widgets::TQo_TalkMsgFormPlus* box = widgets::TalkBoxes().Box(widgets::TTalkBoxService::Dialogue::Ask);
  if (!box) {
    platform::LogWarning("question box not made: point store question dropped");
    return;
  }
  seams::TTalkPerson person;
  if (speaker) person = actors::TalkPersonOf(*speaker, speakerKind);
  if (speaker && speakerKind == 3) person.NpcId = speaker->NpcRecordNo;  // a partner shows as its NPC
  box->SetDialogOnly(speaker ? 1 : 0);
  box->SetSpeaker(speaker ? &person : nullptr, 0, 0);
  box->Ask(question, 1, std::move(yes), std::move(no), speaker ? 1 : 0);
}

widgets::TImgListTextCell Cell(const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h) {
  widgets::TImgListTextCell cell;
  cell.Text = base::CutForDisplay(text, 66);
  cell.OffsetX = x;
  cell.OffsetY = y;
  cell.Width = w;
  cell.Height = h;
  cell.HAlign = cell.VAlign = 3;
  return cell;
}

std::string LevelQuestion(int64_t cost, int64_t level) {
  return base::Big5Text("確定要花#R遊戲點數") + std::to_string(cost) + base::Big5Text("點") + "/#R" +
         base::Big5Text("升級至LV") + std::to_string(level) + base::Big5Text("嗎?");
}

bool InFight() {
  const player::TPlayer* me = ShopPlayer();
  return me && me->FightState != 0;
}

}  // namespace

TEightTwelveForm* EightTwelveForm() { return g_form; }

TEightTwelveForm::TEightTwelveForm() {
  Name = "TEightTwelveForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_EightTwelve", .W = kWidth, .H = kHeight, .WholeRectangle = true});
  ItemList = new widgets::TWy_ImgListItem(this);
  ItemList->SetRowHeight(56);
  ItemList->SetBounds(26, 82, 353, 292);
  ItemList->Color = 0;
  ItemList->OnMouseDown = [this] { ListMouseDown(); };
  ItemList->OnClickItem = [this](int32_t row) { PickRow(row); };
  for (int32_t i = 0; i <= kCartSlots; ++i) {
    auto* slot = new items::TNB_EquipImage(this);
    slot->Name = "NpcStoreSelectedItem";
    slot->SetPicture("", 34 * i, 402, 32, 32, 1, 0, 0, 32, 32);
    slot->Tag = i;
    slot->Draggable = 0;
    slot->PressSound = 255;
    slot->Visible = i != 0;
    slot->OnRightClickTag = [this](int32_t tag) { RemoveSlot(tag); };
    SlotWidgets[static_cast<size_t>(i)] = slot;
  }
  BuyButton = widgets::PictureButton(this, "Btn_Buy_1", 136, 489, 56, 20);
  BuyButton->OnClick = [this] { BuyClick(); };
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 214, 489, 56, 20);
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_S_1", 358, 25, 18, 18);
  for (widgets::TQo_FixedButton* b : {CloseButton, CloseSmallButton}) {
    b->SoundOnRelease = 1;
    b->OnClick = [this] { Hide(); };
  }
  g_form = this;
}

TEightTwelveForm::~TEightTwelveForm() {
  if (g_form == this) g_form = nullptr;
}

void TEightTwelveForm::Show() {
  if (Visible) return;
  widgets::TQo_FixedForm::Show();
  ClearAll();
  net::FConnect().SendMsg(net::MsgPoints, 1, 0);
}

void TEightTwelveForm::Hide() {
  items::TNB_ThrowThingNumMenu* dialog = items::CurrentThrowNumMenu();
  if (dialog && dialog->Visible) dialog->Hide();
  ReleaseEventStep();
  widgets::TQo_FixedForm::Hide();
}

void TEightTwelveForm::ClearCart() {
  Cart = {};
  CartRow.fill(0);
  CartCount = 0;
  CartTotal = 0;
  CurrentRow = 0;
  CartText.clear();
  for (int32_t i = 1; i <= kCartSlots; ++i) ShowSlot(i);
}

void TEightTwelveForm::ClearAll() {
  ClearCart();
  Points = 0;
  ItemList->Clear();
  Rows.clear();
  ListPressed = 0;
}

void TEightTwelveForm::ShowSlot(int32_t slot) {
  items::TNB_EquipImage& w = *SlotWidgets[static_cast<size_t>(slot)];
  const TCartSlot& s = Cart[static_cast<size_t>(slot)];
  if (s.ItemId == 0) {
    w.EmptyItem();
    w.Count = 0;
    return;
  }
  const items::TItemCatalog catalog = ShopCatalog();
  w.ItemId = s.ItemId;
  w.PicIndex = catalog.Icon(s.ItemId, true);
  w.SetHint(catalog.Name(s.ItemId));
  w.Count = s.Quantity;
}

void TEightTwelveForm::AddRow(uint16_t item, int32_t price, uint8_t bundle) {
  const items::TItemCatalog catalog = ShopCatalog();
  const gamedb::TFItem* table = catalog.Items();
  if (!table || table->IndexOf(item) == 0) return;
  widgets::TImgListRow row;
  widgets::InitListRow(row);
  widgets::TImgListPicCell& icon = row.PicCells[1];
  icon.Picture = catalog.Icon(item, true);
  icon.PicWidth = icon.PicHeight = 32;
  icon.AreaWidth = 32;
  icon.AreaHeight = 56;
  icon.HAlign = icon.VAlign = 3;
  row.TextCells[1] = Cell(catalog.Name(item), 35, 0, 72, 56);
  row.TextCells[2] = Cell(GoodsStatLine(*table, item, true), 113, 3, 179, 17);
  row.TextCells[3] = Cell(std::to_string(price), 292, 0, 61, 56);
  ItemList->AddRow(" ", "", "");
  ItemList->SetRow(row, static_cast<int32_t>(Rows.size()));
  Rows.push_back({item, price, bundle});
}

void TEightTwelveForm::PickRow(int32_t row) {
  if (!ListPressed) return;
  ListPressed = 0;
  if (row < 0 || static_cast<size_t>(row) >= Rows.size()) return;
  const TRowGoods goods = Rows[static_cast<size_t>(row)];
  CurrentRow = static_cast<uint8_t>(row + 1);
  items::TNB_ThrowThingNumMenu* dialog = items::CurrentThrowNumMenu();
  if (dialog && dialog->Visible) dialog->Hide();
  const bool bundle = goods.Bundle > 1;
  const widgets::TMouseInfo* mouse = widgets::MouseInfo();
  const uint8_t shift = mouse ? static_cast<uint8_t>(mouse->ShiftState & ~platform::kDoubleClick) : 0;
  if (ShopCatalog().Stackable(goods.ItemId) && !bundle && (shift == kCtrlLeft || shift == kCtrlRight) && dialog)
    return dialog->OpenPointStoreBuy(goods.ItemId, goods.Price);
  AddToCart(goods.ItemId, goods.Bundle, bundle, goods.Price);
}

int32_t TEightTwelveForm::FreeSlot() const {
  if (CartCount >= kCartSlots) return 0;
  for (int32_t i = 1; i <= kCartSlots; ++i)
    if (CartRow[static_cast<size_t>(i)] == 0) return i;
  return 0;
}

int32_t TEightTwelveForm::SlotForStack(uint16_t item, int32_t quantity) const {
  if (!ShopCatalog().Stackable(item) || quantity > kStackMost) return 0;
  for (int32_t i = 1; i <= kCartSlots; ++i) {
    const TCartSlot& s = Cart[static_cast<size_t>(i)];
    if (CartRow[static_cast<size_t>(i)] != 0 && s.ItemId == item && s.Quantity + quantity <= kStackMost) return i;
  }
  for (int32_t i = 1; i <= kCartSlots; ++i)
    if (CartRow[static_cast<size_t>(i)] == 0) return i;
  return 0;
}

void TEightTwelveForm::AddToCart(uint16_t item, int32_t count, bool bundle, int32_t price) {
  // A quantity of 0 would fill a slot that counts twice once added to.
  if (count <= 0) return;
  const bool stackable = ShopCatalog().Stackable(item);
  const int32_t slot = bundle || !stackable ? FreeSlot() : SlotForStack(item, count);
  const gamedb::TFItem* table = ShopCatalog().Items();
  if (slot == 0 || !table || table->IndexOf(item) == 0) return;
  TCartSlot& s = Cart[static_cast<size_t>(slot)];
  if (s.Quantity == 0) {
    ++CartCount;
    CartRow[static_cast<size_t>(slot)] = CurrentRow;
    s = {item, 0, price, bundle};
  }
  s.Quantity += count;
  CartTotal += bundle ? int64_t{price} : int64_t{price} * count;
  ShowSlot(slot);
}

void TEightTwelveForm::RemoveSlot(int32_t slot) {
  if (slot < 1 || slot > kCartSlots || CartCount == 0 || CartRow[static_cast<size_t>(slot)] == 0) return;
  TCartSlot& s = Cart[static_cast<size_t>(slot)];
  const gamedb::TFItem* table = ShopCatalog().Items();
  if (!table || table->IndexOf(s.ItemId) == 0) return;
  CartTotal -= s.Bundle ? int64_t{s.Price} : int64_t{s.Price} * s.Quantity;
  --CartCount;
  CartRow[static_cast<size_t>(slot)] = 0;
  s = {};
  ShowSlot(slot);
}

void TEightTwelveForm::BuyClick() {
  if (Points < CartTotal) return Notice("擁有點數不足，無法交易", 1500);
  if (CartCount == 0) return;
  const std::string question = base::Big5Text("將消耗點數:") + std::to_string(CartTotal) + base::Big5Text("點") + "\r" +
                               base::Big5Text("確定購買嗎") + "? ";
  AskPointStoreQuestion(
      nullptr, 0, question,
      [] {
        if (g_form) g_form->BuyYes();
      },
      [] {});
}

void TEightTwelveForm::BuyYes() {
  if (Points < CartTotal) return Notice("擁有點數不足，無法交易", 1500);
  if (CartCount == 0) return;
  net::EightTwelveCart cart;
  for (int32_t i = 1; i <= kCartSlots && static_cast<int32_t>(cart.Pairs.size()) < CartCount; ++i) {
    const uint8_t row = CartRow[static_cast<size_t>(i)];
    if (row != 0) cart.Pairs.emplace_back(row, static_cast<uint8_t>(Cart[static_cast<size_t>(i)].Quantity));
  }
  CartText = cart.Encode().substr(2);
  net::SendEightTwelveCart(cart);
  ClearCart();
}

void TEightTwelveForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  DrawNumberText(std::to_string(CartTotal), at.X + 240, at.Y + 445, 0xFFFFFF);
  DrawNumberText(std::to_string(Points), at.X + 240, at.Y + 466, 0xFFFFFF);
}

void TEightTwelveForm::AskPointCost() {
  const player::TPlayer* me = ShopPlayer();
  if (!me) return;
  const int64_t level = int64_t{me->Level} + 100 * int64_t{me->Rebirths} + 1;
  AskPointStoreQuestion(
      me, 1, LevelQuestion(level, level),
      [] {
        if (g_form) g_form->LevelUpYes(2);
      },
      [] {
        if (g_form) g_form->LevelUpNo();
      });
}

void TEightTwelveForm::AskPartnerPointCost() {
  player::TPlayer* me = ShopPlayer();
  const actors::THuman* partner = me ? me->MainPartnerFollower() : nullptr;
  if (!partner) return;
  const int64_t level = int64_t{partner->Level} + 1;
  AskPointStoreQuestion(
      partner, 3, LevelQuestion(2 * level, level),
      [] {
        if (g_form) g_form->LevelUpYes(3);
      },
      [] {
        if (g_form) g_form->LevelUpNo();
      });
}

void TEightTwelveForm::LevelUpYes(uint8_t sub) {
  if (InFight()) return;
  QuietPoints = 1;
  net::FConnect().SendMsg(net::MsgEightTwelve, sub, 0);
  ReleaseEventStep();
}

void TEightTwelveForm::LevelUpNo() {
  if (InFight()) return;
  ReleaseEventStep();
}

void TEightTwelveForm::RevEventAnswer(std::string_view body) {
  // [20, 58, 6, refusal]
  if (body.size() < 4 || static_cast<uint8_t>(body[3]) != 1) return;
  if (InFight()) ReleaseEventStep();
  seams::TTalkPerson speaker;
  speaker.NpcId = kSpeakerNpc;
  speaker.PersonKind = 3;
  widgets::TalkBoxes().SayAs(widgets::TTalkBoxService::Dialogue::Talk, speaker,
                             base::Big5Text("無法為該夥伴升級，玩家等級需大於夥伴等級"), nullptr, false, 1);
}

void TEightTwelveForm::AddPlainChatLine(const std::string& big5) { chat::AddTalkLine(0, big5, 10, 255); }

void TEightTwelveForm::RevGoods(const net::BodyReader& body) {
  // Read whole before anything shows: a cut list opens nothing and asks for
  // nothing.
  struct TRow {
    uint16_t Item;
    int32_t Points;
    uint8_t Count;
  };
  std::vector<TRow> rows;
  const uint8_t count = body.U8(2);
  for (size_t i = 0; i < count; ++i) {
    const size_t at = 3 + 7 * i;
    if (at + 7 > body.Size()) {
      platform::LogError("error: point store list cut at entry " + std::to_string(i + 1) + " of " +
                         std::to_string(count) + ": not shown");
      return;
    }
    rows.push_back({body.U16(at), body.I32(at + 2), body.U8(at + 6)});
  }
  // The first list of a showing clears the window; a further one appends.
  Show();
  for (const TRow& row : rows) AddRow(row.Item, row.Points, row.Count);
}

void TEightTwelveForm::RevPurchased(const net::BodyReader& body) {
  const uint16_t item = body.U16(2);
  const int32_t points = body.I32(4);
  const uint8_t count = body.U8(8);
  media::PlaySoundEffect(kBuySound);
  const player::TPlayer* me = ShopPlayer();
  const std::string counted = count > 0 ? std::to_string(count) + base::Big5Text("個") : std::string();
  chat::AddTalkLine(me ? me->Id : 0,
                    base::Big5Text("購買 ") + ShopCatalog().Name(item) + counted + base::Big5Text(" 成功，扣除點數:") +
                        std::to_string(points),
                    0, 0);
  Points -= points;
  AddPlainChatLine(base::Big5Text("剩餘點數:") + std::to_string(Points));
}

void RegisterPointStoreMessages(net::TFConnect& connect) {
  const auto on = [&connect](uint8_t sub, void (*handle)(TEightTwelveForm&, const net::BodyReader&)) {
    connect.RegisterReceiver(net::MsgEightTwelve, sub, [handle](const net::BodyReader& body) {
      if (g_form) handle(*g_form, body);
    });
  };
  on(1, [](TEightTwelveForm& f, const net::BodyReader& b) { f.RevGoods(b); });
  on(3, [](TEightTwelveForm& f, const net::BodyReader& b) { f.RevPurchased(b); });
  on(4, [](TEightTwelveForm& f, const net::BodyReader& b) {
    f.Pending = {b.U16(2), b.I32(4), b.U8(8)};
    f.QuietPoints = 1;
  });
  on(5, [](TEightTwelveForm& f, const net::BodyReader&) {
    media::PlaySoundEffect(kBuySound);
    const player::TPlayer* me = ShopPlayer();
    chat::AddTalkLine(me ? me->Id : 0, base::Big5Text("成功扣除點數:") + std::to_string(f.Pending.Points), 0, 0);
  });
  on(6, [](TEightTwelveForm& f, const net::BodyReader& b) {
    f.QuietPoints = 1;
    const player::TPlayer* me = ShopPlayer();
    chat::AddTalkLine(me ? me->Id : 0, base::Big5Text("成功扣除點數:") + std::to_string(b.I32(2)), 0, 0);
  });
  // The refusals: their notice, and the quiet flag cleared.
  for (uint8_t sub : {2, 7, 8})
    on(sub, [](TEightTwelveForm& f, const net::BodyReader& b) {
      f.QuietPoints = 0;
      if (const auto notice = net::EightTwelveNotice(b.Sub()))
        widgets::NoticeBoxes().ShowText(base::Big5Text(notice->Utf8), static_cast<int32_t>(notice->Ms));
    });
}

}  // namespace shops
