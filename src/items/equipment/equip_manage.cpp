/*
 * Checks the player's wishes to wear, remove or move equipment and turns the allowed ones into
 * requests; the worn slots change later, when the server's answers arrive. The role window's page
 * decides who is meant: page 0 is the player, pages 1 to 10 a partner found through ChoosePartner.
 * Each action stores its slots and row in shared fields, from which Request() builds the message.
 * In a fight, FightCommand spends the fighter's turn, so it must stay the last check before
 * sending.
 */
#include "items/equipment/equip_manage.h"

#include "base/big5_text.h"
#include "gamedb/table_files/table_format.h"
#include "items/item_fields.h"

namespace items {
namespace {

namespace ItemOff = gamedb::ItemOffset;

constexpr uint8_t kMech = 55;
constexpr uint16_t kPartnerForbidden = 1 << 6;
constexpr uint8_t kCloneFighter = 32;
constexpr uint8_t kGatherTool = 117;  // the type auto-gathering leaves in place
constexpr int32_t kGatherSlot = 6;
constexpr uint16_t kGatherSelfNpc = 14230;

// State 4 counts as not fighting, so equipment can be changed in it without using up a turn.
bool Fighting(uint8_t state) { return state != 0 && state != 4; }
bool EquipManageMainKind(uint8_t kind) { return kind >= 1 && kind <= 6; }

}  // namespace

void TEquipManage::Refuse(const char* utf8, int32_t ms) { context_.Notice(base::Big5Text(utf8), ms); }

bool TEquipManage::InFight() { return Fighting(context_.FightState()); }

// Outside a fight any page may be edited; in one, the page shown must be that of the role being
// controlled.
bool TEquipManage::ControlledRole(const TRolePages& pages) {
  if (InFight() && pages.Shown != pages.Controlled) {
    Refuse("請針對目前控制的角色進行操作", 2000);
    return false;
  }
  return true;
}

// True at once outside a fight. In a fight it has a side effect: success marks the fighter as
// having acted and moves on to the next one. A check placed after it could lose the turn with
// nothing sent.
bool TEquipManage::FightCommand(Variant variant) {
  if (!InFight()) return true;
  const std::optional<TFighterFacts> fighter = context_.CurrentFighter();
  if (!fighter || fighter->Locked) return false;
  // The variants differ only for a fighter who has already moved: S refuses silently, M closes the
  // role window and says why, and N lets the change through.
  if (fighter->Moved && variant == Variant::S) return false;
  if (fighter->Moved && variant == Variant::M) {
    context_.HideRoleWindow();
    Refuse("移動完無法變更裝備", 1500);
    return false;
  }
  context_.CommandAndAdvance();
  return true;
}

uint8_t TEquipManage::ChoosePartner(const TRolePages& pages) {
  if (pages.Shown < 1 || pages.Shown > 10) return 0;
  // The row is stored even when it is 0, so callers must stop on 0 before they build a request.
  PartnerIdx = context_.PartnerRow(pages.Shown);
  return PartnerIdx;
}

TEquipManage::Fit TEquipManage::PlayerFits(uint16_t item) {
  // A nonzero Word413 names the one NPC who may wear the item, so the player never can.
  if (ItemWord(item, ItemOff::Word413) != 0) return Fit::No;
  const uint8_t code = ItemByte(item, ItemOff::Byte122), body = context_.PlayerBody();
  switch (code) {
    case 1:
      return body == 1 || body == 3 ? Fit::Yes : Fit::No;
    case 2:
      return body == 2 || body == 4 ? Fit::Yes : Fit::No;
    case 4:
    case 5:
    case 6:
    case 7:
      // Codes 4 to 7 stand for one body each: code 6 fits body 3 and nothing else.
      return body == code - 3 ? Fit::Yes : Fit::No;
    case 8:
    case 9:
    case 13:
      return Fit::No;
    case 12:
      return context_.PlayerForm() == 4 ? Fit::Yes : Fit::No;
    default:
      return Fit::Yes;
  }
}

TEquipManage::Fit TEquipManage::PartnerFits(uint16_t item, const TPartnerFacts& p) {
  // Tested before the mercenary rule, so a mercenary still fits an item made for his own id.
  if (const uint16_t wearer = ItemWord(item, ItemOff::Word413)) return p.NpcId == wearer ? Fit::Yes : Fit::No;
  if (p.Mercenary) return Fit::Mercenary;
  const uint8_t code = ItemByte(item, ItemOff::Byte122);
  switch (code) {
    case 0:
    case 8:
      return Fit::Yes;
    case 1:
      return p.NpcBody == 1 || p.NpcBody == 3 ? Fit::Yes : Fit::No;
    case 2:
      return p.NpcBody == 2 || p.NpcBody == 4 ? Fit::Yes : Fit::No;
    case 4:
    case 5:
    case 6:
    case 7:
      return p.NpcBody == code - 3 ? Fit::Yes : Fit::No;
    case 9:
    case 10:
      return p.NpcByte89 == 0 ? Fit::Yes : Fit::No;
    case 11:
    case 13:
      return p.NpcByte89 == 1 ? Fit::Yes : Fit::No;
    case 12:
      return p.Form == 4 ? Fit::Yes : Fit::No;
    // Unlisted codes are refused here, while PlayerFits accepts them: code 3 fits the player but
    // no partner.
    default:
      return Fit::No;
  }
}

bool TEquipManage::PlayerMayWear(uint16_t item) {
  // While auto-gathering runs, the player may wear nothing but another item of the gathering type,
  // since a put-on could push the tool out of its slot.
  if (context_.AutoGathering() && ItemByte(item, ItemOff::Type) != kGatherTool) {
    Refuse("自動採集中，不能取下吸塵器", 2000);
    return false;
  }
  if (context_.PlayerLevel() < ItemByte(item, ItemOff::Byte113)) {
    Refuse("等級不足, 無法裝備", 2000);
    return false;
  }
  if (PlayerFits(item) != Fit::Yes) {
    Refuse("不適用此裝備", 2000);
    return false;
  }
  return true;
}

bool TEquipManage::PartnerMayWear(uint16_t item, const TPartnerFacts& p) {
  // An item bound to one NPC skips the level test; its wearer is judged by id alone in
  // PartnerFits.
  if (ItemWord(item, ItemOff::Word413) == 0 && p.Level < ItemByte(item, ItemOff::Byte113)) {
    Refuse("等級不足, 無法裝備", 2000);
    return false;
  }
  switch (PartnerFits(item, p)) {
    case Fit::Mercenary:
      Refuse("無法變更傭兵裝備", 2000);
      return false;
    case Fit::No:
      Refuse("不適用此裝備", 2000);
      return false;
    case Fit::Yes:
      return true;
  }
  return true;
}

bool TEquipManage::NotOnSale(const TPartnerFacts& p) {
  if (!p.OnSale) return true;
  Refuse("販售中，不能更改裝備", 2000);
  return false;
}

// The role's bonuses are recorded before the request goes out, while the old equipment is still
// worn.
void TEquipManage::Send(uint8_t row, uint8_t sub) {
  context_.Snapshot(row);
  context_.Send(sub, Request());
}

void TEquipManage::PutOn(const TRolePages& pages, int32_t bagSlot) {
  // Cleared first because Request() takes the member from this field, which may still hold the row
  // of an earlier partner action.
  PartnerIdx = 0;
  if (!ControlledRole(pages)) return;
  const uint16_t item = context_.BagItem(bagSlot);
  if (!ItemKnown(item)) return;
  BagSlot = bagSlot;
  const uint8_t kind = ItemByte(item, ItemOff::Kind);
  if (pages.Shown == 0) {
    // FightCommand stands last in this chain on purpose: the || stops at the first refusal, so an
    // item of the wrong kind costs no turn.
    if (!PlayerMayWear(item) || !EquipManageMainKind(kind) || !FightCommand(Variant::M)) return;
    Send(0, 11);
    return;
  }
  const uint8_t row = ChoosePartner(pages);
  if (row == 0) return;
  const TPartnerFacts p = context_.Partner(row);
  if (!p.NpcKnown || !PartnerMayWear(item, p)) return;
  // This NPC wears just two items of kind 3, 20044 and 20045; others of that kind are refused even
  // if they pass the general fit test.
  if (p.NpcId == kGatherSelfNpc && kind == 3 && item != 20044 && item != 20045) {
    Refuse("不適用此裝備", 2000);
    return;
  }
  if (!NotOnSale(p) || !EquipManageMainKind(kind) || !context_.FigureReady()) return;
  if (ItemWord(item, ItemOff::Flags) & kPartnerForbidden) {
    Refuse("夥伴不可裝備", 1500);
    return;
  }
  if (InFight()) {
    // Checked apart from FightCommand and before it, so that a clone is refused without its turn
    // being spent.
    const std::optional<TFighterFacts> fighter = context_.CurrentFighter();
    if (fighter && fighter->Kind == kCloneFighter) {
      Refuse("分身無法操作此動作", 2000);
      return;
    }
  }
  if (!FightCommand(Variant::S)) return;
  Send(row, 17);
}

void TEquipManage::TakeOff(const TRolePages& pages, int32_t slot, int32_t bagSlot) {
  if (!ControlledRole(pages)) return;
  EquipSlot = slot;
  BagSlot = bagSlot;
  // Main slots run from 0 to 6. A slot outside them, or an empty one, ends the call without a
  // notice.
  const bool inRange = slot >= 0 && slot <= 6;
  if (pages.Shown == 0) {
    if (!inRange || context_.Worn(0, false, slot) == 0) return;
    if (context_.AutoGathering() && slot == kGatherSlot) {
      Refuse("自動採集中，不能取下吸塵器", 2000);
      return;
    }
    if (!FightCommand(Variant::M)) return;
    Send(0, 12);
    return;
  }
  const uint8_t row = ChoosePartner(pages);
  if (row == 0 || !inRange || context_.Worn(row, false, slot) == 0) return;
  const TPartnerFacts p = context_.Partner(row);
  if (!NotOnSale(p)) return;
  if (p.Mercenary) {
    Refuse("無法變更傭兵裝備", 2000);
    return;
  }
  if (InFight()) {
    const std::optional<TFighterFacts> fighter = context_.CurrentFighter();
    // FightCommand repeats this test; it is needed here because Kind is read from the fighter on
    // the next line.
    if (!fighter || fighter->Locked) return;
    if (fighter->Kind == kCloneFighter) {
      Refuse("分身無法操作此動作", 2000);
      return;
    }
    if (!FightCommand(Variant::M)) return;
  }
  Send(row, 18);
}

void TEquipManage::PutOnExtra(const TRolePages& pages, int32_t bagSlot, bool confirmed) {
  const uint16_t item = context_.BagItem(bagSlot);
  // These two items are turned away silently, before any other check.
  if (item == 19043 || item == 19009) return;
  if (!ControlledRole(pages)) return;
  if (!ItemKnown(item) || ItemByte(item, ItemOff::Kind) != 18) return;
  BagSlot = bagSlot;
  if (pages.Shown == 0) {
    if (!PlayerMayWear(item) || !FightCommand(Variant::M)) return;
    Send(0, 111);
    return;
  }
  const uint8_t row = ChoosePartner(pages);
  if (row == 0) return;
  const TPartnerFacts p = context_.Partner(row);
  if (!p.NpcKnown) return;
  // Only a mech whose robot has an owner, another partner's, is questioned.
  const uint16_t owner =
      ItemByte(item, ItemOff::Class) == kMech ? context_.RobotOwner(ItemWord(item, ItemOff::Link)) : 0;
  // With owner 14001 and partner 14002 the question is asked; with owner 0, or an owner equal to
  // the partner, the put-on goes straight on.
  if (!confirmed && owner != 0 && owner != p.NpcId) {
    PendingBagSlot = BagSlot;
    // Agreeing runs the whole method again with confirmed set. Partner, level, sale and fight are
    // thus checked afresh, as they may have changed while the box was open. The pages are a copy
    // from the time of asking.
    context_.Ask(base::Big5Text("搭乘不屬於自己的機甲，將無法發揮全力，請問是否確定？"),
                 [this, pages] { PutOnExtra(pages, PendingBagSlot, true); });
    return;
  }
  if (!PartnerMayWear(item, p) || !NotOnSale(p) || !context_.FigureReady()) return;
  if (ItemWord(item, ItemOff::Flags) & kPartnerForbidden) {
    Refuse("夥伴不可裝備", 1500);
    return;
  }
  if (!FightCommand(Variant::S)) return;
  Send(row, 117);
}

void TEquipManage::TakeOffExtra(const TRolePages& pages, int32_t slot, int32_t bagSlot) {
  // Slot 12 is where RevEquipFromBag puts items of kind 18, the kind PutOnExtra sends. It cannot
  // be emptied through here, so the range below in effect ends at 11.
  if (slot == 12) return;
  if (!ControlledRole(pages)) return;
  EquipSlot = slot;
  BagSlot = bagSlot;
  const bool inRange = slot >= 0 && slot <= 12;
  if (pages.Shown == 0) {
    if (!inRange || context_.Worn(0, true, slot) == 0) return;
    if (context_.AutoGathering() && slot == kGatherSlot) {
      Refuse("自動採集中，不能取下吸塵器", 2000);
      return;
    }
    if (!FightCommand(Variant::M)) return;
    Send(0, 112);
    return;
  }
  const uint8_t row = ChoosePartner(pages);
  if (row == 0 || !inRange || context_.Worn(row, true, slot) == 0) return;
  const TPartnerFacts p = context_.Partner(row);
  if (!NotOnSale(p)) return;
  if (p.Mercenary) {
    Refuse("無法變更傭兵裝備", 2000);
    return;
  }
  // Variant N: having moved does not stop a partner's extra take-off, unlike his main one, but a
  // locked fighter still does.
  if (!FightCommand(Variant::N)) return;
  Send(row, 118);
}

// Handles kind 17, the kind whose extra slot is chosen by the caller instead of following from the
// kind.
void TEquipManage::PutOnSlotted(const TRolePages& pages, int32_t bagSlot, uint8_t target) {
  if (!ControlledRole(pages)) return;
  const uint16_t item = context_.BagItem(bagSlot);
  if (!ItemKnown(item) || ItemByte(item, ItemOff::Kind) != 17) return;
  BagSlot = bagSlot;
  uint8_t row = 0;
  if (pages.Shown == 0) {
    if (!PlayerMayWear(item) || !FightCommand(Variant::M)) return;
  } else {
    row = ChoosePartner(pages);
    if (row == 0) return;
    const TPartnerFacts p = context_.Partner(row);
    if (!p.NpcKnown || !PartnerMayWear(item, p) || !NotOnSale(p) || !context_.FigureReady()) return;
    if (ItemWord(item, ItemOff::Flags) & kPartnerForbidden) {
      Refuse("夥伴不可裝備", 1500);
      return;
    }
    if (!FightCommand(Variant::S)) return;
  }
  context_.Snapshot(row);
  // Set just for this request and cleared after it, because Request() always copies TargetSlot and
  // a leftover would travel with the next, unrelated action.
  TargetSlot = target;
  context_.Send(row == 0 ? 114 : 115, Request());
  TargetSlot = 0;
}

// Asks the server to move a piece between two extra slots of the same role. Nothing comes from or
// goes to the bag, and FightCommand is not called, so a move in a fight does not use up the turn.
void TEquipManage::MoveSlotted(const TRolePages& pages, uint8_t from, uint8_t to) {
  if (!ControlledRole(pages)) return;
  uint8_t sub = 116;
  if (pages.Shown != 0) {
    const uint8_t row = ChoosePartner(pages);
    if (row == 0) return;
    const TPartnerFacts p = context_.Partner(row);
    if (!p.NpcKnown || !NotOnSale(p)) return;
    sub = 120;
  }
  TargetSlot = to;
  FromSlot = from;
  context_.Send(sub, Request());
  TargetSlot = 0;
  FromSlot = 0;
}

// Copies all five fields whatever the sub-code, so an action must store its own slots before
// calling this.
net::EquipRequest TEquipManage::Request() const {
  net::EquipRequest r;
  r.Member = PartnerIdx;
  r.BagSlot = static_cast<uint32_t>(BagSlot);
  r.EquipSlot = static_cast<uint32_t>(EquipSlot);
  r.ExtraTarget = TargetSlot;
  r.ExtraSource = FromSlot;
  return r;
}

}  // namespace items
