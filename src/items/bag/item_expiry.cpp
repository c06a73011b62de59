/*
 * Acts on one expiry record at the place it names: the bag, worn equipment, a stored partner, the
 * bank or one of two plain lists. Run picks the method by Place. The methods that change a slot
 * check its number first, then write the chat line, empty the slot and put in the replacement when
 * there is one. Two places only write a chat line, and an unlisted place is logged.
 */
#include "items/bag/item_expiry.h"

#include <string>

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "items/bag/thing_ops.h"
#include "items/items.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "seams/chat.h"
#include "seams/crafting_tools.h"
#include "seams/fight.h"
#include "seams/housing_goods.h"
#include "widgets/boxes/notice_box.h"

namespace items {

namespace {

constexpr uint8_t kBroken = 250;

// Both ends are allowed. The number comes from the message, so it must pass here before it indexes
// an array.
void Check(int32_t slot, int32_t low, int32_t high, const char* what) {
  if (slot < low || slot > high) throw RangeFault(std::string("expired ") + what + " slot " + std::to_string(slot));
}

class TExpiry {
 public:
  // Player() is dereferenced here, so ExpireItem tests it first. The items and the record are held
  // by reference: the object must not outlive the call that made it.
  TExpiry(TItems& items, const net::ItemExpiry& e)
      : items_(items), p_(*items.Player()), catalog_(items.Catalog()), e_(e) {}

  void Run() {
    switch (e_.Place) {
      case 1:
        return Bag();
      case 2:
      case 3:
        return Worn();
      case 4:
        return List(p_.GarageItems, kBagSlots, "儲藏室的[");
      // Places 5 and 6 only write the chat line; no slot changes.
      case 5:
        return Line(e_.Name + Big5("身上裝備的["), e_.ItemId);
      case 6:
        return Line(Big5("家具內存放的["), e_.ItemId);
      case 7:
        return Bank();
      case 8:
        return StoredPartner();
      case 9:
        return List(p_.PackItems, 25, "存放於加值空間中的[");
      default:
        platform::LogInfo("item expiry at place " + std::to_string(e_.Place) + " not kept here");
        return;
    }
  }

 private:
  static std::string Big5(std::string_view utf8) { return base::Big5Text(utf8); }

  void Chat(const std::string& big5) { base::Service<seams::Chat>().AddTalkLine(p_.Id, big5, 0, 255); }
  // The lead ends with an opening bracket, which the text after the name closes.
  void Line(const std::string& lead, uint16_t id) { Chat(lead + catalog_.Name(id) + Big5("]使用期限已到，物品損毀")); }
  bool TimeLimited(uint16_t id) const { return catalog_.TimeLimitHours(id) != 0; }
  // Items worn out by their uses rather than their time.
  bool UsedUp(uint16_t id) const {
    const uint8_t type = catalog_.Type(id);
    return type == 135 || type == 151 || type == 130 || id == 34152 || id == 34155 || id == 34163 || id == 34164 ||
           id == 34168 || id == 34207;
  }
  void Replace(actors::TThing& t) {
    // 0 means no replacement, and the slot stays as the caller left it. Count and wear are set
    // again after ThingAdd, so they do not depend on its result.
    if (e_.Replacement == 0) return;
    net::ItemAttributes broken;
    broken.Wear = kBroken;
    ThingAdd(t, e_.Replacement, 1, broken, catalog_);
    t.Count = 1;
    t.Wear = kBroken;
  }

  // A partner kept at the inn or in a bed: his record holds what he wears.
  void StoredPartner() {
    Check(e_.Row, 1, player::kPartnerRows, "stored partner");
    Check(e_.Slot, 1, 6, "stored partner's equipment");
    seams::HousingGoods& stored = base::Service<seams::HousingGoods>();
    const uint16_t id = stored.StoredPartnerEquip(e_.Row, e_.Slot);
    if (id == 0) return;
    // Only the chat line depends on the time limit; the stored slot is overwritten in either case,
    // with 0 when nothing replaces the item.
    if (TimeLimited(id)) Line(stored.StoredPartnerName(e_.Row) + Big5("身上裝備的["), id);
    stored.SetStoredPartnerEquip(e_.Row, e_.Slot, e_.Replacement);
  }

  void Bag() {
    Check(e_.Slot, 1, kBagSlots, "bag");
    actors::TThing& t = p_.Bag[e_.Slot];
    const uint16_t id = t.ItemId;
    if (t.Count == 0 || catalog_.Stackable(id)) return;
    if (TimeLimited(id)) Line(Big5("身上攜帶的["), id);
    if (UsedUp(id)) {
      widgets::NoticeBoxes().ShowText(catalog_.Name(id) + Big5("損壞消失了"), 3000);
      Chat(Big5("身上攜帶的[") + catalog_.Name(id) + Big5("]使用次數已達上限而消失"));
      // The window working with the tool lets its bag slots go.
      if (catalog_.Type(id) == 130) base::Service<seams::CraftingTools>().CloseRepairWindow();
      if (id == 34152 || id == 34155) base::Service<seams::CraftingTools>().ClosePlierWindow();
    }
    // The slot and the grid record the item separately, so it has to leave both before the
    // replacement goes in.
    const uint8_t taken = ThingTake(t, t.Count);
    items_.Grid().TakeItem(e_.Slot, taken);
    if (e_.Replacement == 0) return;
    Replace(t);
    // AddItem takes the cell by reference and searches for one only when it is 0. The slot is at
    // least 1 here, so the replacement is tried at the same place.
    uint8_t cell = e_.Slot;
    items_.Grid().AddItem(e_.Replacement, 1, cell);
  }

  // Worn items leave only when time-limited: the carried bag's rule (every
  // item leaves) is not carried over to what is worn.
  void Worn() {
    Check(e_.Slot, 0, 6, "equipment");
    actors::THuman* owner = &p_;
    std::string lead;
    if (e_.Place == 3) {
      Check(e_.Row, 1, player::kPartnerRows, "partner");
      owner = p_.Followers[e_.Row].get();
      if (!owner) return;
      lead = owner->Name + " ";
    }
    actors::TEquip& equip = owner->MainEquip[e_.Slot];
    if (equip.ItemId == 0 || !TimeLimited(equip.ItemId)) return;
    Line(lead + Big5("身上裝備的["), equip.ItemId);
    // A blank record that keeps the slot number empties the slot.
    actors::TEquip empty;
    empty.SlotNo = equip.SlotNo;
    equip = empty;
    if (e_.Replacement == 0) return;
    actors::TEquip worn;
    worn.ItemId = e_.Replacement;
    worn.Wear = kBroken;
    owner->PutOnEquip(worn, false);
    if (p_.FightState == 0) return;
    seams::Fight::EquipChangeMark mark;
    // 1 marks the player himself; for a partner it is 0, and PartnerId tells which one.
    mark.FighterSlot = owner == &p_ ? 1 : 0;
    mark.PartnerId = static_cast<uint32_t>(owner->Id);
    mark.OwnerId = static_cast<uint32_t>(p_.Id);
    mark.Position = e_.Slot;
    mark.ItemId = e_.Replacement;
    base::Service<seams::Fight>().MarkFighterEquipChanged(mark);
  }

  template <size_t N>
  void List(std::array<actors::TThing, N>& list, int32_t high, const char* lead) {
    // Unlike Bag, this neither asks for a time limit nor touches a grid.
    Check(e_.Slot, 1, high, "list");
    actors::TThing& t = list[e_.Slot];
    if (t.Count == 0 || catalog_.Stackable(t.ItemId)) return;
    Line(Big5(lead), t.ItemId);
    ThingClear(t);
    Replace(t);
  }

  void Bank() {
    Check(e_.Slot, 1, kBagSlots, "bank");
    actors::TBankThing& cell = p_.BankItems[e_.Slot];
    if (cell.Count == 0 || catalog_.Stackable(cell.ItemId)) return;
    Line(Big5("存放於道具寄存員的["), cell.ItemId);
    // The id is copied before BankTake changes the cell, as MarkCovered needs the old one.
    const uint16_t id = cell.ItemId;
    BankTake(cell, cell.Count);
    items_.Bank.MarkCovered(e_.Slot, id, 0);
    if (e_.Replacement == 0) return;
    TBankBlock broken;
    broken.Wear = kBroken;
    BankAdd(cell, e_.Replacement, 1, broken, catalog_);
    cell.Wear = kBroken;
    items_.Bank.MarkCovered(e_.Slot, e_.Replacement, e_.Slot);
  }

  TItems& items_;
  player::TPlayer& p_;
  TItemCatalog catalog_;
  const net::ItemExpiry& e_;
};

}  // namespace

void ExpireItem(TItems& items, const net::ItemExpiry& expiry) {
  if (!items.Player()) throw RangeFault("item expiry without a local player");
  TExpiry(items, expiry).Run();
}

}  // namespace items
