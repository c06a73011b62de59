// Discarding worn equipment: the recycle bin and the ground.
#include "base/big5_text.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/discard_questions.h"
#include "items/equipment/equip_manage.h"
#include "items/item_fields.h"
#include "platform/system/log.h"

namespace items {
namespace {

namespace ItemOff = gamedb::ItemOffset;

// Bits of the item's flags word. 0x80 refuses both kinds of discard; 0x01 forces a question where
// a drop could otherwise go out at once.
constexpr uint16_t kNeverThrown = 0x80, kAlwaysAsk = 0x01;
constexpr int32_t kLastMainSlot = 6, kLastExtraSlot = 12;
// Recycling extra equipment stops at partner 4, while the other three discards accept partners up
// to 10.
constexpr uint8_t kLastPartner = 10, kLastRecycleExtraPartner = 4;
constexpr int32_t kGroundFull = 255;

// The request of each discard: player and partner sub-codes.
uint8_t SubCode(bool recycle, bool extra, bool partner) {
  // For example, recycling a partner's extra piece gives 128, and dropping the player's own main
  // piece gives 13.
  if (recycle) return extra ? (partner ? 128 : 127) : (partner ? 126 : 125);
  return extra ? (partner ? 119 : 113) : (partner ? 19 : 13);
}

}  // namespace

void TEquipManage::RecycleMainEquip(int32_t slot, uint8_t partnerNo) { Recycle(false, slot, partnerNo); }
void TEquipManage::RecycleExtraEquip(int32_t slot, uint8_t partnerNo) { Recycle(true, slot, partnerNo); }
void TEquipManage::DropMainEquip(int32_t slot, uint8_t partnerNo) { Drop(false, slot, partnerNo); }
void TEquipManage::DropExtraEquip(int32_t slot, uint8_t partnerNo) { Drop(true, slot, partnerNo); }

// Checks the slot and turns the partner number into a row. Number 0 is the player and gives row 0;
// for a partner, row 0 means nobody was found and the discard ends silently. A bad slot is logged
// as well.
bool TEquipManage::DiscardTarget(bool extra, int32_t slot, uint8_t partnerNo, uint8_t& row) {
  if (slot < 0 || slot > (extra ? kLastExtraSlot : kLastMainSlot)) {
    platform::LogWarning("worn item discard: no slot " + std::to_string(slot));
    return false;
  }
  row = partnerNo == 0 ? 0 : context_.PartnerRow(partnerNo);
  return partnerNo == 0 || row != 0;
}

void TEquipManage::SendDiscard(uint8_t row, int32_t slot, uint8_t sub) {
  PartnerIdx = row;
  EquipSlot = slot;
  context_.Send(sub, Request());
}

void TEquipManage::Recycle(bool extra, int32_t slot, uint8_t partnerNo) {
  if (partnerNo > (extra ? kLastRecycleExtraPartner : kLastPartner)) return;
  // Any nonzero state blocks this, including state 4, which InFight() does not count as fighting.
  if (context_.DiscardFacts().FightState != 0) return Refuse("戰鬥或觀戰中不可移除裝備", 2000);
  uint8_t row = 0;
  if (!DiscardTarget(extra, slot, partnerNo, row)) return;
  // Slot and row are stored before the question because Request() reads them when the player
  // agrees, not when he is asked.
  EquipSlot = slot;
  PartnerIdx = row;
  context_.Snapshot(row);
  const TWornFacts worn = context_.WornFacts(row, extra, slot);
  if (ItemWord(worn.ItemId, ItemOff::Flags) & kNeverThrown) return Refuse("此物品不可丟棄", 1500);
  const uint8_t sub = SubCode(true, extra, partnerNo != 0);
  // The callback holds this, so the TEquipManage must outlive the open question.
  context_.Ask(DiscardQuestion(TDiscardQuestion::Recycle), [this, sub] { context_.Send(sub, Request()); });
}

void TEquipManage::Drop(bool extra, int32_t slot, uint8_t partnerNo) {
  if (partnerNo > kLastPartner) return;
  const TDiscardFacts facts = context_.DiscardFacts();
  // With 254 items on the ground the sum is 255 and the drop goes on; with 255 it is 256 and is
  // refused.
  if (facts.GroundItems + 1 > kGroundFull) return Refuse("地上物品己滿達上限,請稍後再丟", 1500);
  if (facts.HomeScene) return Refuse("一般物品不得丟在家裡地上", 1500);
  if (facts.FightState != 0) return;
  uint8_t row = 0;
  if (!DiscardTarget(extra, slot, partnerNo, row)) return;
  EquipSlot = slot;
  PartnerIdx = row;
  context_.Snapshot(row);
  const TWornFacts worn = context_.WornFacts(row, extra, slot);
  const uint16_t flags = ItemWord(worn.ItemId, ItemOff::Flags);
  if (flags & kNeverThrown) return Refuse("此物品不可丟棄", 1500);
  const uint8_t sub = SubCode(false, extra, partnerNo != 0);
  TDiscardQuestion question = TDiscardQuestion::ShortOnline;
  // A player of level 9 or below is asked the low-level question however long he has been online.
  // A partner's piece skips this case and goes by online time.
  if (partnerNo == 0 && facts.Level <= 9) {
    question = TDiscardQuestion::LowLevel;
  } else if (facts.OnlineTimeEnough) {
    // Only a plain piece goes without a question: bit 0x01 clear and both worn values 0. With
    // flags 0x01, or a nonzero LookItemId, the Vanish question is asked first.
    if (!(flags & kAlwaysAsk) && worn.AttrByte2 == 0 && worn.LookItemId == 0) return SendDiscard(row, slot, sub);
    question = TDiscardQuestion::Vanish;
  }
  context_.Ask(DiscardQuestion(question), [this, sub] { context_.Send(sub, Request()); });
}

}  // namespace items
