/*
 * Drives the window that transfers one piece's look to another with a kit from the bag. Open sets
 * SewMode from the kit, PlaceItem vets each dropped piece and fills slots 1 and 2, and ShowPreview
 * builds slot 3 once both are held. SewOk asks, SewConfirm sends and sets SewPending, which blocks
 * new pieces until RevSew brings the answer. KitSlot, LookSlot and TargetSlot are bag slot numbers
 * with 0 for none, and a bag slot is marked kSewingBusy once its item is placed. Paint compares
 * them with the bag again, so a piece that has left it is noticed.
 */
#include "crafting/tools/sewing_kit_form.h"

#include <stdexcept>

#include "base/big5_text.h"
#include "crafting/crafting_context.h"
#include "crafting/tools/bag_tool_slots.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/bag_busy.h"
#include "items/items.h"
#include "media/sound/sound_system.h"
#include "net/message_groups.h"
#include "net/messages/items/crafting_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/buttons/button.h"

namespace crafting {
namespace {

namespace ItemOff = gamedb::ItemOffset;

constexpr int32_t kSewingKitFormW = 237, kSewingKitFormH = 288;
constexpr int32_t kNoticeMs = 3000, kQuestionMs = 10000;
constexpr uint8_t kSewingKitFormGunClass = 11, kWeaponKind = 3;
constexpr uint8_t kLastRestriction = 13;
constexpr char kClothPicture[] = "Form_JanSiyon", kWeaponPicture[] = "Form_WeaponMold_1";
constexpr char kPutSound[] = "sound\\wav0154.wav";
constexpr char kDoneSound[] = "sound\\wav0152.wav";
constexpr char kMismatch[] = "非同類型物品,無法搭配";

TZK_SewingKitForm* g_sewingKitForm = nullptr;

uint16_t BagItemId(uint8_t slot) {
  const actors::TThing* thing = CraftingBagItem(slot);
  return thing ? thing->ItemId : 0;
}

void FreeBusy(uint8_t slot) { FreeBagSlot(slot, kSewingBusy); }

// The player's body kinds an equipment restriction byte admits; a value
// that restricts nothing admits every kind.
bool BodyFits(uint8_t restriction, uint8_t body) {
  // Restriction 1 admits bodies 1 and 3, while 5 admits body 2 alone. Values 0, 3 and 8 to 13
  // restrict nothing; PlaceItem turns away larger ones before it calls this.
  switch (restriction) {
    case 1:
      return body == 1 || body == 3;
    case 2:
      return body == 2 || body == 4;
    case 4:
      return body == 1;
    case 5:
      return body == 2;
    case 6:
      return body == 3;
    case 7:
      return body == 4;
    default:
      return true;
  }
}

}  // namespace

TZK_SewingKitForm* SewingKitForm() { return g_sewingKitForm; }

TZK_SewingKitForm::TZK_SewingKitForm() {
  Name = "TZK_SewingKitForm";
  widgets::SetUpCentredForm(
      *this, {.Picture = kClothPicture, .W = kSewingKitFormW, .H = kSewingKitFormH, .WholeRectangle = true});
  SmallCloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 190, 26, 18, 18);
  CloseButton = widgets::PictureButton(this, "Btn_Close_2", 107, 254, 67, 25);
  for (widgets::TQo_FixedButton* b : {SmallCloseButton, CloseButton}) {
    b->SetHint("[ESC]");
    b->OnClick = [this] { Hide(); };
  }
  OkButton = widgets::PictureButton(this, "Btn_OK_2", 37, 254, 67, 25);
  OkButton->OnClick = [this] { SewOk(); };
  for (widgets::TQo_FixedButton* b : {OkButton, SmallCloseButton, CloseButton}) b->SoundOnRelease = 1;
  // Slots[0] stays null so that index, tag and slot number agree. Slots 1 and 2 sit at y 62 and
  // 116, the preview at 167 without a right-click handler, as it is derived from the other two.
  for (int32_t n = 1; n <= 3; ++n) {
    auto* slot = new items::TNB_EquipImage(this);
    slot->Name = "SewingKitSpace";
    slot->SetSlotKind(kSewingSlotKind, 0);
    slot->Tag = n;
    slot->SetColor(0);
    slot->Draggable = 0;
    slot->PicIndex = -1;
    slot->SetPos(56, n <= 2 ? 54 * n + 8 : 167);
    slot->SetSize(30, 30);
    if (n <= 2) slot->OnRightMouseDownTag = [this](int32_t tag) { ClearSlot(tag); };
    Slots[static_cast<size_t>(n)] = slot;
  }
  if (!g_sewingKitForm) g_sewingKitForm = this;
}

TZK_SewingKitForm::~TZK_SewingKitForm() {
  if (g_sewingKitForm == this) g_sewingKitForm = nullptr;
}

uint16_t TZK_SewingKitForm::KitItem() const { return SewMode == 1 ? kClothKit : SewMode == 2 ? kWeaponKit : 0; }

void TZK_SewingKitForm::Open(uint8_t bagSlot) {
  if (SewPending || bagSlot < 1 || bagSlot > items::kBagSlots) return;
  const uint16_t kit = BagItemId(bagSlot);
  if (kit != kClothKit && kit != kWeaponKit) return Hide();
  // Must run before SewMode and KitSlot are set, because it zeroes both.
  Reset();
  SewMode = kit == kClothKit ? 1 : 2;
  const char* picture = SewMode == 1 ? kClothPicture : kWeaponPicture;
  SetPicture(picture, X, Y, W, H, 0, 0, 0, W, H);
  FreeBusy(KitSlot);
  KitSlot = bagSlot;
  items::SetBagBusy(KitSlot, kSewingBusy);
  PlaceBesideRoleWindow(*this);
  Show();
}

void TZK_SewingKitForm::DropIntoSlot(uint8_t bagSlot, int32_t slot) {
  if (SewPending) return;
  PlaceItem(bagSlot, slot, slot == 1);
}

// The first drop and the confirmed one both come through here, so the conditions are tested again
// after the question. Passing bagSlot by value matters: RefreshSlots hands in LookSlot or
// TargetSlot, which the ClearSlot below sets to 0.
void TZK_SewingKitForm::PlaceItem(uint8_t bagSlot, int32_t slot, bool ask) {
  if ((slot != 1 && slot != 2) || SewPending) return;
  // Emptied before the checks, so a refused piece leaves the slot empty instead of showing the
  // former one.
  ClearSlot(slot);
  const gamedb::TGameTables* tables = CraftingTables();
  const player::TPlayer* me = CraftingPlayer();
  items::TItems* items = items::CurrentItems();
  const uint16_t id = BagItemId(bagSlot);
  if (!tables || !me || !items || id == 0 || tables->Item.IndexOf(id) == 0) return;
  const gamedb::TFItem& table = tables->Item;
  const uint16_t row = table.IndexOf(id);
  const uint8_t kind = table.KindOf(id), itemClass = table.ClassOf(id);
  const items::TNB_EquipImage& other = *Slots[slot == 1 ? 2 : 1];
  const uint16_t otherId = static_cast<uint16_t>(other.ItemId);
  const std::string kitName = table.NameOf(KitItem());
  if (SewMode == 1 && kind != 1 && kind != 2 && kind != 4 && kind != 5)
    return Notice(base::Big5Text("此物品無法使用") + table.NameOf(kClothKit), kNoticeMs);
  if (SewMode == 2) {
    if (kind != kWeaponKind || itemClass == kSewingKitFormGunClass)
      return Notice(base::Big5Text("此物品無法使用") + table.NameOf(kWeaponKit), kNoticeMs);
    // With a class 4 weapon in the other slot, a class 6 weapon stops here.
    if (otherId != 0 && table.ClassOf(otherId) != itemClass) return Notice(kMismatch, kNoticeMs);
  }
  // Without a kit there is no kit to name in the refusals below: nothing is placed.
  if (SewMode != 1 && SewMode != 2) return;
  const uint8_t restriction = table.Rows().U8(row, ItemOff::Byte122);
  if (restriction > kLastRestriction) return;
  if (!BodyFits(restriction, me->BodyKind)) return Notice("非玩家適用裝備,無法使用", kNoticeMs);
  if (table.Rows().U8(row, ItemOff::Level) < 2 || table.Rows().U16(row, ItemOff::Word413) != 0)
    return Notice(base::Big5Text("此物品無法使用") + kitName, kNoticeMs);
  if (otherId != 0 && table.KindOf(otherId) != kind) return Notice(kMismatch, kNoticeMs);
  // A bag slot held by the other slot carries this window's own busy mark, so the check would
  // refuse it. Skipping the check lets a piece move across: bag slot 7 held as the target and
  // dropped on slot 1 empties slot 2 below.
  if (bagSlot != LookSlot && bagSlot != TargetSlot) {
    if (items->Things.CheckSlotBusy(bagSlot, true, 0) != 0) return;
    if (!items->Things.IsBagSlotUsable(bagSlot)) return Notice("物品鎖定中,無法執行操作", kNoticeMs);
  }
  if (slot == 1) {
    LookSlot = bagSlot;
    if (LookSlot == TargetSlot) ClearSlot(2);
  } else {
    TargetSlot = bagSlot;
    if (TargetSlot == LookSlot) ClearSlot(1);
  }
  if (ask) {
    // AskSlot keeps the number for LookConfirmed. LookSlot cannot: slot 1 is still empty during
    // the question, so a Paint finds a mismatch with the bag and DropStale sets LookSlot to 0.
    AskSlot = bagSlot;
    widgets::TalkBoxes().AskTimed(base::Big5Text("作為造型的裝備,及鍛造值與附加物,將在#R使用後消失/#R\r確定嗎? "),
                                  kQuestionMs, 0, [this] { LookConfirmed(); }, {}, {});
    return;
  }
  CopyBagItem(bagSlot, *Slots[static_cast<size_t>(slot)]);
  // Marked after the ClearSlot calls above, which may have freed this same bag slot.
  items::SetBagBusy(bagSlot, kSewingBusy);
  media::PlaySoundEffect(kPutSound);
  ShowPreview();
}

void TZK_SewingKitForm::LookConfirmed() { PlaceItem(AskSlot, 1, false); }

void TZK_SewingKitForm::CopyBagItem(uint8_t bagSlot, items::TNB_EquipImage& slot) const {
  const actors::TThing* thing = CraftingBagItem(bagSlot);
  if (!thing) return;
  const items::TNB_EquipImage* bag = CraftingBagWidget(bagSlot);
  slot.ItemId = thing->ItemId;
  slot.Count = thing->Count;
  slot.PicIndex = bag ? bag->PicIndex : thing->PicIndex;
  slot.Wear = thing->Wear;
  slot.ExtByteA = thing->ExtByteA;
  slot.ExtByteB = thing->ExtByteB;
  slot.ExtByteC = thing->ExtByteC;
  slot.PlusLevel = thing->PlusLevel;
  slot.ExtInt = thing->ExtInt;
  slot.ExtWordA = thing->ExtWordA;
  slot.ExtWordB = static_cast<uint16_t>(thing->ExtWordB);
  slot.ExpireTime = thing->ExpireTime;
  slot.ExtWordC = thing->ExtWordC;
  const gamedb::TGameTables* tables = CraftingTables();
  if (tables) slot.SetHint(tables->Item.NameOf(thing->ItemId));
}

void TZK_SewingKitForm::ShowPreview() {
  if (LookSlot == 0 || TargetSlot == 0) return;
  const actors::TThing* look = CraftingBagItem(LookSlot);
  if (!look || !CraftingBagItem(TargetSlot)) return;
  items::TNB_EquipImage& preview = *Slots[3];
  // The result is the target with its own values; picture and ExtWordC are then overwritten from
  // the look source.
  CopyBagItem(TargetSlot, preview);
  const items::TItems* items = items::CurrentItems();
  preview.PicIndex = items ? items->Catalog().Icon(look->ItemId, true) : -1;
  // A look source that already wears another look passes that on: item 500 with ExtWordC 620 gives
  // 620, and with ExtWordC 0 it gives 500.
  preview.ExtWordC = look->ExtWordC != 0 ? look->ExtWordC : look->ItemId;
}

void TZK_SewingKitForm::ClearSlot(int32_t n) {
  if (SewPending || n < 1 || n > 3) return;
  items::TNB_EquipImage& slot = *Slots[static_cast<size_t>(n)];
  // Noted before the slot is emptied, so the sound plays just when a piece was really taken out.
  const bool held = slot.ItemId != 0;
  slot.EmptyItem();
  if (n == 1 || n == 2) {
    uint8_t& field = n == 1 ? LookSlot : TargetSlot;
    FreeBusy(field);
    field = 0;
    // The preview needs both pieces, so it goes with either of them.
    if (Slots[3]->ItemId != 0) Slots[3]->EmptyItem();
  }
  if (held) media::PlaySoundEffect(kPutSound);
}

// With both slots held, placing the look source again is enough: its ClearSlot empties the preview
// and ShowPreview rebuilds it from the target that stayed.
void TZK_SewingKitForm::RefreshSlots() {
  if (LookSlot != 0) return PlaceItem(LookSlot, 1, false);
  if (TargetSlot != 0) return PlaceItem(TargetSlot, 2, false);
  for (int32_t n = 1; n <= 3; ++n) Slots[static_cast<size_t>(n)]->EmptyItem();
}

void TZK_SewingKitForm::DropStale(int32_t n, uint8_t& field) {
  if (field == 0 || BagItemId(field) == static_cast<uint16_t>(Slots[static_cast<size_t>(n)]->ItemId)) return;
  ClearSlot(n);
  // ClearSlot returns at once while a request is pending; these two steps let the bag slot go in
  // that case as well.
  FreeBusy(field);
  field = 0;
  RefreshSlots();
}

void TZK_SewingKitForm::CheckKit() {
  // KitItem follows SewMode, so a kit replaced by the other kind closes the window too, not just
  // one that vanished.
  if (SewMode == 0 || BagItemId(KitSlot) != KitItem()) {
    if (Visible) Hide();
    return;
  }
  DropStale(1, LookSlot);
  DropStale(2, TargetSlot);
}

void TZK_SewingKitForm::Paint() {
  CheckKit();
  if (Visible) widgets::TQo_Form::Paint();
}

void TZK_SewingKitForm::Show() {
  RefreshSlots();
  widgets::TQo_Form::Show();
}

void TZK_SewingKitForm::Hide() {
  widgets::TQo_Form::Hide();
  // A pending request keeps its slots and marks until RevSew, which clears SewPending before it
  // calls this so that Reset then runs.
  if (!SewPending) Reset();
}

void TZK_SewingKitForm::SewOk() {
  if (SewPending || SewMode == 0) return;
  const gamedb::TGameTables* tables = CraftingTables();
  const std::string kit = tables ? tables->Item.NameOf(KitItem()) : std::string();
  widgets::TalkBoxes().AskTimed(base::Big5Text("付予造型後\r將不能進行任何形式的移轉\r確定使用") + kit + "?",
                                kQuestionMs, 0, [this] { SewConfirm(); }, {}, {});
}

void TZK_SewingKitForm::SewConfirm() {
  if (SewPending) return;
  // The order differs from the slot numbers, with the target ahead of the look source: kit in bag
  // slot 3, target in 8 and look source in 5 give {3, 8, 5}.
  SewRequest = {KitSlot, TargetSlot, LookSlot};
  SewPending = 1;
  try {
    net::SendSewRequest(1, SewRequest);
  } catch (const std::logic_error& e) {
    platform::LogWarning(std::string("sewing request not sent: ") + e.what());
  }
}

void TZK_SewingKitForm::RevSew(const net::BodyReader& body) {
  const net::SewAnswer answer = net::SewAnswer::Decode(body);
  if (answer.Kind == net::SewAnswer::kDone) {
    player::TPlayer* me = CraftingPlayer();
    if (answer.Slot < 1 || answer.Slot > items::kBagSlots || !me) {
      platform::LogWarning("sewing kit: bag slot " + std::to_string(answer.Slot) + " outside 1..50; ignored");
      return;
    }
    // The look is kept twice, in the bag entry and in its widget; changing one alone would leave
    // them at odds.
    me->Bag[answer.Slot].ExtWordC = answer.LookId;
    if (items::TNB_EquipImage* bag = CraftingBagWidget(answer.Slot)) bag->ExtWordC = answer.LookId;
    // Cleared first, or Hide would skip its Reset and the bag slots would stay marked.
    SewPending = 0;
    Hide();
    media::PlaySoundEffect(kDoneSound);
    Notice("設定造型成功", 2000);
  } else if (answer.Kind == 2) {
    SewPending = 0;
    Hide();
    Notice("設定造型失敗", 2000);
  }
}

void TZK_SewingKitForm::Reset() {
  for (int32_t n = 1; n <= 3; ++n) ClearSlot(n);
  FreeBusy(KitSlot);
  KitSlot = 0;
  SewMode = 0;
  SewRequest = {};
  SewPending = 0;
}

void TZK_SewingKitForm::ResetForScene() {
  Reset();
  // The first reset kept the slots while the request was pending.
  Reset();
  if (Visible) widgets::TQo_Form::Hide();
}

void RegisterSewingKitHandlers(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, 105, [](const net::BodyReader& body) {
    // Looks the window up for each message, so an answer that arrives after its destruction is
    // dropped.
    if (TZK_SewingKitForm* form = SewingKitForm()) form->RevSew(body);
  });
}

}  // namespace crafting
