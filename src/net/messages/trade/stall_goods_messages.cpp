/*
 * Turns the bodies that describe stalls, their goods and their sales into structs and back. Most
 * lists have no count: after a fixed head, records of one size repeat until the body has no room
 * for another. The stall signs differ, as each holds a name of its own length, and a sale is a
 * single record with optional fields. Decode and Encode of each type must agree on the order and
 * width of every field, since nothing in the bytes names them.
 */
#include "net/messages/trade/stall_goods_messages.h"

#include "net/message_groups.h"

namespace net {

StallGoods StallGoods::Decode(const BodyReader& body) {
  // Four 4-byte fields fill offsets 2 to 17.
  StallGoods goods{body.U32(2), body.U32(6), body.U32(10), body.I32(14), {}};
  // Whole records only: a cut last record is dropped, never read past the end.
  for (std::size_t at = kFirstGoods; at + kGoodsBytes <= body.Size(); at += kGoodsBytes) {
    Goods g;
    g.Slot = body.U8(at);
    g.ItemId = body.U16(at + 1);
    g.Count = body.U8(at + 3);
    g.Wear = body.U8(at + 4);
    g.Price = body.I32(at + 5);
    g.ExtByteB = body.U8(at + 9);
    g.PlusLevel = body.U8(at + 10);
    g.InlaidId = body.U16(at + 11);
    g.ExpireTime = body.Double(at + 13);
    g.Refine = body.U8(at + 21);
    g.Adjust = body.U8(at + 22);
    g.LookId = body.U16(at + 23);
    g.Echo = body.U32(at + 25);
    // The last field, at offsets 29 to 32 of the record; adding or widening a field shifts those
    // after it and must be matched in Encode and kGoodsBytes.
    g.Instance = body.U32(at + 29);
    goods.Offered.push_back(g);
  }
  return goods;
}

std::string StallGoods::Encode() const {
  BodyWriter body(MsgItem, 33);
  body.U32(SellerId).U32(CardDays).U32(CardPoints).I32(CardPrice);
  for (const Goods& g : Offered) {
    body.U8(g.Slot).U16(g.ItemId).U8(g.Count).U8(g.Wear).I32(g.Price).U8(g.ExtByteB).U8(g.PlusLevel);
    body.U16(g.InlaidId).Double(g.ExpireTime).U8(g.Refine).U8(g.Adjust).U16(g.LookId).U32(g.Echo).U32(g.Instance);
  }
  return body.Take();
}

UtensilStallGoods UtensilStallGoods::Decode(const BodyReader& body) {
  UtensilStallGoods goods;
  goods.SellerId = body.U32(2);
  // Keeps the bytes between the seller id and the first record, so that Encode can put them back
  // and the records stay at their offset.
  goods.Unread = body.Text(6, kFirstGoods - 6);
  for (std::size_t at = kFirstGoods; at + kGoodsBytes <= body.Size(); at += kGoodsBytes) {
    // The values fill Goods by position, so their order here must follow the order of its members.
    goods.Offered.push_back({body.U8(at), body.U16(at + 1), body.U8(at + 3), body.U8(at + 4), body.I32(at + 5),
                             body.U32(at + 9), body.U16(at + 13)});
  }
  return goods;
}

std::string UtensilStallGoods::Encode() const {
  BodyWriter body(MsgItem, 133);
  body.U32(SellerId).Bytes(Unread);
  for (const Goods& g : Offered) body.U8(g.Slot).U16(g.ItemId).U8(g.Count).U8(g.Wear).I32(g.Price).U32(g.Hp).U16(g.Sp);
  return body.Take();
}

SaleNetList SaleNetList::Decode(const BodyReader& body) {
  SaleNetList list{body.I32(2), {}};
  for (std::size_t at = 6; at + kRecordBytes <= body.Size(); at += kRecordBytes) {
    list.Entries.push_back({body.U8(at), body.U16(at + 1), body.U8(at + 3), body.U8(at + 4), body.U8(at + 5),
                            body.U8(at + 6), body.U8(at + 7)});
  }
  return list;
}

std::string SaleNetList::Encode() const {
  BodyWriter body(MsgItem, 63);
  body.I32(Amount);
  for (const Entry& e : Entries)
    body.U8(e.Slot).U16(e.ItemId).U8(e.Count).U8(e.Wear).U8(e.ExtByteA).U8(e.ExtByteB).U8(e.State);
  return body.Take();
}

StallSigns StallSigns::Decode(const BodyReader& body) {
  StallSigns signs;
  signs.Sub = body.Sub();
  // The step depends on each name, so the loop advances at in its body.
  for (std::size_t at = 2; at < body.Size();) {
    Sign sign{body.U32(at), body.LenText(at + 4), 0};
    // A sign is a 4-byte id, a length byte, the name and the kind. With a 3-byte name at offset 2,
    // the name starts at 7, the kind is at 10 and the next sign begins at 11.
    sign.Kind = body.U8(at + 5 + sign.Name.size());
    // Must come before the move below, which may leave the name empty and its size useless.
    at += 6 + sign.Name.size();
    signs.Signs.push_back(std::move(sign));
  }
  return signs;
}

std::string StallSigns::Encode() const {
  BodyWriter body(MsgItem, Sub);
  for (const Sign& sign : Signs) body.U32(sign.KeeperId).LenBytes(sign.Name).U8(sign.Kind);
  return body.Take();
}

StallSale StallSale::Decode(const BodyReader& body) {
  StallSale sale;
  sale.Sub = body.Sub();
  sale.Kind = body.U8(2);
  sale.ItemId = body.U16(3);
  const bool countRead = sale.Sub != 114;
  // Sub 114 may end before the count, which then stays empty; for the others it is always read.
  if (countRead || body.Size() > 5) sale.Count = body.U8(5);
  sale.Money = body.U32(6);
  // Only these sales carry a bag slot; in the rest BagSlot is left unset, and Encode then writes
  // no byte for it.
  if (sale.Sub == 134 || (sale.Sub == 34 && sale.Kind == kGoods)) sale.BagSlot = body.U8(10);
  return sale;
}

std::string StallSale::Encode() const {
  BodyWriter body(MsgItem, Sub);
  // A missing count is written as 0 rather than left out, so that the money stays at offset 6 and
  // the bag slot at 10.
  body.U8(Kind).U16(ItemId).U8(Count.value_or(0)).U32(Money);
  if (BagSlot) body.U8(*BagSlot);
  return body.Take();
}

PartnerStallGoods PartnerStallGoods::Decode(const BodyReader& body) {
  PartnerStallGoods goods{body.U32(2), {}};
  for (std::size_t at = kFirstRecord; at + kRecordBytes <= body.Size(); at += kRecordBytes) {
    Partner p;
    p.SellerByte = body.U8(at);
    p.NpcId = body.U16(at + 1);
    p.Price = body.I32(at + 3);
    p.Level = body.U8(at + 7);
    p.Hp = body.U16(at + 8);
    p.MaxHp = body.U16(at + 10);
    p.MaxSp = body.U16(at + 12);
    p.Lives = body.U8(at + 14);
    std::size_t item = at + 15;
    // One cursor runs through both groups of equipment: the first kWorn records go to Worn, the
    // next kExtra to Extra. It ends just past the last one, where Info begins.
    for (std::size_t i = 0; i < kWorn + kExtra; ++i, item += EquipRecord::kBytes)
      (i < kWorn ? p.Worn : p.Extra).push_back(EquipRecord::Decode(body, item));
    p.Info = body.Text(item, kInfoBytes);
    p.Unread = body.Text(item + kInfoBytes, kUnreadBytes);
    goods.Offered.push_back(std::move(p));
  }
  return goods;
}

std::string PartnerStallGoods::Encode() const {
  BodyWriter body(MsgItem, 113);
  body.U32(SellerId);
  for (const Partner& p : Offered) {
    body.U8(p.SellerByte).U16(p.NpcId).I32(p.Price).U8(p.Level).U16(p.Hp).U16(p.MaxHp).U16(p.MaxSp).U8(p.Lives);
    // Worn and Extra are written without counts, so they must hold exactly kWorn and kExtra
    // records for Decode to find Info and the next partner in place.
    for (const EquipRecord& item : p.Worn) item.Encode(body);
    for (const EquipRecord& item : p.Extra) item.Encode(body);
    body.Bytes(p.Info).Bytes(p.Unread);
  }
  return body.Take();
}

}  // namespace net
