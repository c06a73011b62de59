/*
 * Changes the item and count of one bag slot or bank cell and answers how many units really moved,
 * so a caller can deal with the rest. Adding and taking run through the same two count helpers for
 * both record kinds; the kinds differ in the fields they copy and in how an emptied record is
 * reset. Count decides whether a record is occupied: at 0 the next add writes the picture and id
 * anew.
 */
#include "items/bag/thing_ops.h"

#include <algorithm>

namespace items {
namespace {

// n more units onto a stack, which holds below kStackLimit; answers what fit.
uint8_t AddToStack(uint8_t& count, int32_t n) {
  // The sum is compared as an int before it is narrowed. With 45 in the stack and n = 10 the count
  // becomes 50 and the answer is 5; the caller still holds the other 5.
  const uint8_t old = count;
  if (old + n < kStackLimit) {
    count = static_cast<uint8_t>(old + n);
    return static_cast<uint8_t>(n);
  }
  count = kStackLimit;
  return static_cast<uint8_t>(kStackLimit - old);
}

// n units off a slot's count; a take of the whole count empties the slot as
// `empty` does. Answers the count taken: none for n <= 0.
template <class Slot, class Empty>
uint8_t TakeFrom(Slot& slot, int32_t n, Empty empty) {
  // A request above the count is cut to it: 10 from a stack of 3 answers 3 and empties the slot.
  if (n < slot.Count) {
    if (n <= 0) return 0;
    slot.Count = static_cast<uint8_t>(slot.Count - n);
    return static_cast<uint8_t>(n);
  }
  const uint8_t taken = slot.Count;
  empty(slot);
  return taken;
}

}  // namespace

void ThingClear(actors::TThing& thing) {
  // Starting from a fresh record resets whatever is not copied over by name, so a field that must
  // survive has to be carried across here.
  actors::TThing empty(thing.SlotNo);
  empty.PicIndex2 = thing.PicIndex2;
  thing = empty;
}

uint8_t ThingAdd(actors::TThing& thing, uint16_t itemId, int32_t n, const net::ItemAttributes& a,
                 const TItemCatalog& catalog) {
  if (itemId == 0) return 0;
  if (n < 1) return 0;
  // A slot that still holds another item would mix two ids under one count.
  if (thing.Count > 0 && thing.ItemId != itemId) ThingClear(thing);
  if (thing.Count == 0) {
    thing.PicIndex = catalog.Icon(itemId, true);
    thing.ItemId = itemId;
  }
  // A stack returns before the attributes are copied, so those passed in are ignored for stackable
  // items.
  if (catalog.Stackable(itemId)) return AddToStack(thing.Count, n);
  // The count is set, not raised: n = 5 still answers 1, and the same id already in the slot gets
  // its attributes overwritten.
  thing.Count = 1;
  thing.Wear = std::min<uint8_t>(a.Wear, 250);
  thing.ExtByteA = a.ExtByteA;
  thing.ExtByteB = a.ExtByteB;
  thing.ExtInt = a.ExtInt;
  thing.ExtWordA = static_cast<int16_t>(a.ExtWordA);
  thing.ExtWordB = static_cast<int16_t>(a.ExtWordB);
  thing.ExpireTime = a.ExpireTime;
  thing.PlusLevel = a.PlusLevel;
  thing.ExtByteC = a.ExtByteC;
  thing.ExtWordC = a.ExtWordC;
  return 1;
}

uint8_t ThingTake(actors::TThing& thing, int32_t n) { return TakeFrom(thing, n, ThingClear); }

std::string ThingName(const actors::TThing& thing, const TItemCatalog& catalog) { return catalog.Name(thing.ItemId); }

void SetStallPrice(actors::TThing& thing, int32_t price) {
  thing.OnStall = 1;
  thing.StallPrice = price;
}

void SetStallPrice2(actors::TThing& thing, int32_t price) {
  // Both stall marks share the one StallPrice, so the later call decides the price.
  thing.OnStall2 = 1;
  thing.StallPrice = price;
}

void ClearStall(actors::TThing& thing) {
  thing.OnStall = 0;
  thing.StallPrice = 0;
}

net::ItemAttributes AttributesOf(const actors::TThing& t) {
  // The values are positional and must follow the field order of ItemAttributes. The two word
  // casts undo those in ThingAdd, so the bits survive a round trip.
  return {t.Wear,
          t.ExtByteA,
          t.ExtByteB,
          t.ExtInt,
          static_cast<uint16_t>(t.ExtWordA),
          static_cast<uint16_t>(t.ExtWordB),
          t.ExpireTime,
          t.PlusLevel,
          t.ExtByteC,
          t.ExtWordC};
}

TBankBlock TBankBlock::From(const net::BankItem& i) {
  // Positional as well, in the field order of TBankBlock; the casts are needed because a braced
  // list rejects narrowing.
  return {i.B,
          i.C,
          i.D,
          static_cast<int16_t>(i.E),
          i.Time,
          i.F,
          i.G,
          static_cast<int16_t>(i.H),
          static_cast<int32_t>(i.I),
          static_cast<int16_t>(i.Look)};
}

uint8_t BankAdd(actors::TBankThing& cell, uint16_t itemId, int32_t n, const TBankBlock& b,
                const TItemCatalog& catalog) {
  if (itemId == 0) return 0;
  if (n < 1) return 0;
  if (cell.Count > 0 && cell.ItemId != itemId) BankTake(cell, cell.Count);
  if (cell.Count == 0) {
    cell.PicIndex = catalog.Icon(itemId, false);
    cell.ItemId = itemId;
  }
  if (catalog.Stackable(itemId)) return AddToStack(cell.Count, n);
  cell.Count = 1;
  cell.Wear = std::min<uint8_t>(b.Wear, 250);
  cell.ExtByteA = b.ExtByteA;
  cell.ExtByteB = b.ExtByteB;
  cell.BankWordA = b.BankWordA;
  cell.ExpireTime = b.ExpireTime;
  cell.BankByteA = b.BankByteA;
  cell.BankByteB = b.BankByteB;
  cell.BankWordB = b.BankWordB;
  cell.BankInt = b.BankInt;
  cell.BankWordC = b.BankWordC;
  return 1;
}

uint8_t BankTake(actors::TBankThing& cell, int32_t n) {
  return TakeFrom(cell, n, [](actors::TBankThing& emptied) {
    // The attribute fields keep their old values, so test Count before reading them.
    emptied.Count = 0;
    emptied.ItemId = 0;
    emptied.PicIndex = -1;
  });
}

std::string BankName(const actors::TBankThing& cell, const TItemCatalog& catalog) { return catalog.Name(cell.ItemId); }

}  // namespace items
