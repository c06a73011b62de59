#pragma once
// The record operations of TThing (a bag or list slot) and TBankThing (a bank
// cell). The records are shared by every owner of item lists and declared in
// actors/; their operations live here with the item managers.
#include <cstdint>
#include <string>

#include "actors/thing.h"
#include "items/item_catalog.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/trade/money_messages.h"

namespace items {

inline constexpr uint8_t kStackLimit = 50;

// TThing.Clear: everything but SlotNo and PicIndex2.
void ThingClear(actors::TThing& thing);
// TThing.Add: the count that went in. Id 0 adds nothing; a stackable item
// fills up to 50; any other item takes count 1 and the attributes. N = 0
// changes nothing. An occupied slot of another id is cleared first.
uint8_t ThingAdd(actors::TThing& thing, uint16_t itemId, int32_t n, const net::ItemAttributes& attributes,
                 const TItemCatalog& catalog);
// TThing.Take: the count taken; a slot left empty is cleared.
uint8_t ThingTake(actors::TThing& thing, int32_t n);
std::string ThingName(const actors::TThing& thing, const TItemCatalog& catalog);
void SetStallPrice(actors::TThing& thing, int32_t price);
void SetStallPrice2(actors::TThing& thing, int32_t price);
void ClearStall(actors::TThing& thing);
net::ItemAttributes AttributesOf(const actors::TThing& thing);

// The bank block of 30/1, 30/2 and 30/4 after the count (net's generic names).
struct TBankBlock {
  uint8_t Wear = 0, ExtByteA = 0, ExtByteB = 0;
  int16_t BankWordA = 0;
  double ExpireTime = 0;
  uint8_t BankByteA = 0, BankByteB = 0;
  int16_t BankWordB = 0;
  int32_t BankInt = 0;
  int16_t BankWordC = 0;
  static TBankBlock From(const net::BankItem& item);
};
// TBankThing.Add: as ThingAdd, without the "1000" fallback picture.
uint8_t BankAdd(actors::TBankThing& cell, uint16_t itemId, int32_t n, const TBankBlock& block,
                const TItemCatalog& catalog);
// TBankThing.Take: at count 0 only the id and the picture are reset.
uint8_t BankTake(actors::TBankThing& cell, int32_t n);
std::string BankName(const actors::TBankThing& cell, const TItemCatalog& catalog);

}  // namespace items
