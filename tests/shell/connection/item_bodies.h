/*
 * Builds byte-exact server bodies for message groups 23 and 25 and pairs them with the records
 * that decode them. The small builders append to a Wire and hand it back, so a row can chain a
 * head, a shared item layout and a tail before Body() takes the bytes. The two list functions
 * collect the results as rows of name, body, size and decoder. Those sizes are written by hand, so
 * a field added to a shared layout may need new sizes in the rows that use it. No state is shared:
 * each call builds its bodies afresh.
 */
#pragma once
// The server bodies of the item group that its owners' windows read, written
// field by field: the wire tests send them and the dispatcher's saved inputs
// are made of them.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "net/messages/housing/furniture_messages.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/items/crafting_messages.h"
#include "net/messages/items/equipment_messages.h"
#include "net/messages/items/item_messages.h"
#include "net/messages/items/item_use_messages.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/simple_records.h"
#include "net/messages/trade/money_messages.h"
#include "net/messages/trade/purse_messages.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "net/messages/trade/stall_messages.h"
#include "net/messages/trade/trade_messages.h"
#include "wire_body.h"

namespace shell {

// The 23-byte attribute block of a carried item.
inline Wire& Attributes(Wire& wire, uint8_t wear) {
  // The widths add up to 3 + 4 + 2 + 2 + 8 + 2 + 2 = 23, and the order of the calls is the order
  // on the wire. The values expose misreadings: -70000 goes out as 4294897296 and comes back
  // negative only through a signed 32-bit read, 300 and 400 need both their bytes, and 46000.5 is
  // exact in binary, so it compares without rounding. The Wire passed in is returned, so a
  // temporary made in a table row is still alive when Body() is called in the same expression.
  return wire.U8(wear)
      .U8(1)
      .U8(2)
      .U32(static_cast<uint32_t>(-70000))
      .U16(300)
      .U16(400)
      .F64(46000.5)
      .U8(3)
      .U8(4)
      .U16(30002);
}

// A worn item, 19 bytes: no 32-bit value and one 16-bit value fewer than the block.
inline Wire& Worn(Wire& wire, uint16_t id) {
  // The widths are 2 + 3 + 2 + 8 + 2 + 2 = 19. The id is part of this layout, while a carried
  // item's id is written by the caller ahead of Attributes. A place that leaves a worn item empty
  // has to fill the same 19 bytes, as PartnerStallGoodsBody does, or the items behind it shift.
  return wire.U16(id).U8(50).U8(1).U8(2).U16(300).F64(46000.5).U8(3).U8(4).U16(30002);
}

// Two entries of 27 bytes follow the two opening bytes: a 4-byte head and the 23-byte block each,
// 2 + 2 * 27 = 56 in all. No entry count is written, so the end of the list shows only in the
// body's length.
inline std::string BagListBody() {
  Wire wire(23, 5);
  // The inner chain runs before Attributes is entered, so the head bytes land ahead of the block.
  // A call moved outside the parentheses would put its bytes behind the block.
  Attributes(wire.U8(1).U16(30001).U8(5), 50);
  // Head and wear byte differ from the first entry in each value (50, 30003, 1, 0 against 1,
  // 30001, 5, 50), so an entry read twice or from a wrong offset shows.
  Attributes(wire.U8(50).U16(30003).U8(1), 0);
  return wire.Body();
}

// The argument does two jobs: it is the second byte of the body and it chooses the layout. With
// kMainSet the body is 2 + 2 * 19 = 40 bytes; with kExtraSet each item takes one byte more, which
// makes 42. Another value would give the main layout under that sub byte.
inline std::string EquipListBody(uint8_t sub) {
  Wire wire(23, sub);
  for (uint16_t id : {20001, 20002}) {
    Worn(wire, id);
    // The byte belongs to the item just written, so it goes inside the loop. Written after the
    // loop, it would leave a reader that steps 20 bytes taking the first byte of the second id as
    // the first item's extra byte.
    if (sub == net::EquipList::kExtraSet) wire.U8(7);
  }
  return wire.Body();
}

// A single worn item led by one byte: 2 + 1 + 19 = 22 bytes for the main set, 23 for the extra
// set. The table gives these bodies the sizes 20 and 23, so the closing 16-bit value lies past the
// size in the main set, while in the extra set the trailing byte is still counted.
inline std::string PutOnBody(uint8_t sub) {
  Wire wire(23, sub);
  Worn(wire.U8(2), 20001);
  // The value is above 127, so a reader that takes the byte as signed gets -10 instead of 246.
  if (sub == net::EquipPutOn::kExtraSet) wire.U8(246);
  return wire.Body();
}

// 23/246 filling two cells: only whole cells are read, so every cut that
// keeps the operation byte decodes.
inline bool ExtraBagFillDecodes(std::size_t size) { return size >= 3; }

// Bodies of records that a cut inside faults (stall signs miss their length
// or sign byte): they decode at these sizes only.
inline std::function<bool(std::size_t)> DecodesAt(std::vector<std::size_t> ends) {
  // The sizes move into the lambda, so the predicate owns them and stays valid after the row's
  // braces are gone. The match is exact, not a minimum: with {2, 10, 19} a body decodes at 2 (no
  // sign), at 10 (2 + 4 + 3 + 1, one sign with the text "ab") and at 19 (4 + 4 + 1 more for
  // "cde"), while 9 or 11 is refused. A text of another length therefore needs new sizes. An empty
  // list refuses every size.
  return [ends = std::move(ends)](std::size_t size) { return std::find(ends.begin(), ends.end(), size) != ends.end(); };
}

// 23/113 with one partner of 1143 bytes: six worn items (the third empty),
// twelve extra ones, the information block and the bytes nobody reads.
inline std::string PartnerStallGoodsBody() {
  Wire wire(23, 113);
  // The 32-bit 5001 stands before the partner's own bytes. Those are 15 on this line, 18 * 19 =
  // 342 of items and 120 + 666 of fill, together 1143; with the id and the two opening bytes the
  // whole body has 1149.
  wire.U32(5001).U8(2).U16(11001).U32(70000).U8(30).U16(500).U16(600).U16(200).U8(3);
  // One run of eighteen slots: i from 0 to 5 gives the worn six, 6 to 17 the extra twelve, here
  // without the extra byte that EquipListBody adds. At i == 2 nineteen zeros keep the slot's
  // place, so the fourth item still begins 3 * 19 = 57 bytes into the run and id 20003 is skipped.
  // The rising ids, up to 20018, tell which slot was read where. Both branches work by appending
  // to the Wire; the value of the conditional is dropped.
  for (uint16_t i = 0; i < 18; ++i) i == 2 ? wire.Fill(19, 0) : Worn(wire, static_cast<uint16_t>(20001 + i));
  // The information block is filled with 7 and the rest with 0, so a read that runs past the
  // block's 120 bytes meets zeros.
  return wire.Fill(120, 7).Fill(666, 0).Body();
}

// Each row holds a label, the body, a size, the decoder for its record and, in some rows, a
// predicate on the size. One record can serve sub bytes with different layouts, so sub byte and
// fields have to change together: StoredAdd follows the id with a one-byte value in 23/44 (2 + 2 +
// 1 + 3 = 8) and a two-byte one in 23/48 and 23/60 (9). The using directive stays inside the
// function, so the header does not open net to the files that include it.
inline std::vector<ServerBody> ItemRecordBodies() {
  using namespace net;
  // The sizes count the two opening bytes and may stop short of the body's end. For 23/30 it is 2
  // + 1 + 2 + 1 = 6, up to the byte after the text, with two 5-byte entries beyond it; the text
  // "abc" makes it 7 in 23/110 and an empty one 4 in 23/130. ItemCountList has 6 in 23/52, which
  // takes in the first 4-byte entry, but 2 in 23/100. The filled material bag gives its full
  // length, 11, while its predicate accepts cuts from 3 bytes on.
  return {
      {"bag list", BagListBody(), 2, Via<BagList>()},
      {"main set", EquipListBody(EquipList::kMainSet), 2, Via<EquipList>()},
      {"extra set", EquipListBody(EquipList::kExtraSet), 2, Via<EquipList>()},
      {"put on", PutOnBody(EquipPutOn::kMainSet), 20, Via<EquipPutOn>()},
      {"extra put on", PutOnBody(EquipPutOn::kExtraSet), 23, Via<EquipPutOn>()},
      {"tool bag laid out", Wire(23, 245).U8(1).U8(2).Body(), 4, Via<ExtraBagChange>()},
      {"material bag filled", Wire(23, 246).U8(2).U8(1).U16(20001).U8(5).U8(2).U16(20002).U8(50).Body(), 11,
       Via<ExtraBagChange>(), ExtraBagFillDecodes},
      {"pledge cell set", Wire(23, 247).U8(3).U8(4).U16(20001).U8(7).Body(), 7, Via<ExtraBagChange>()},
      {"tool cell taken", Wire(23, 245).U8(4).U8(4).U8(0).U8(2).Body(), 6, Via<ExtraBagChange>()},
      {"material bag grown", Wire(23, 246).U8(5).U8(4).Body(), 4, Via<ExtraBagChange>()},
      {"pledge cells moved", Wire(23, 247).U8(6).U8(1).U8(2).U16(20001).U8(3).Body(), 8, Via<ExtraBagChange>()},
      {"partner puts on", Wire(23, 69).U32(5001).U16(20001).Body(), 2, Via<PartnerPutOn>()},
      {"partner takes off", Wire(23, 70).U32(5001).U8(3).Body(), 7, Via<PartnerTakeOff>()},
      {"partner puts on an extra item", Wire(23, 215).U32(5001).U16(20001).U8(7).Body(), 2, Via<PartnerPutOn>()},
      {"partner takes off an extra item", Wire(23, 216).U32(5001).U8(9).Body(), 7, Via<PartnerTakeOff>()},
      {"gathering ends", Wire(23, 137).U32(5000).U32(5001).Body(), 2, Via<ActorList>()},
      {"pulled by a magnet", Wire(23, 80).U8(1).U32(5001).Body(), 3, Via<MagnetAnswer>()},
      {"magnet pull goes ahead", Wire(23, 80).U8(2).U32(5001).U8(7).Body(), 8, Via<MagnetAnswer>()},
      {"magnet refused", Wire(23, 80).U8(3).U8(12).Body(), 4, Via<MagnetAnswer>()},
      // The bag, the lists the player keeps and the ground.
      {"bag item gained", Attributes(Wire(23, 8).U8(3).U16(30001).U8(2), 50).Body(), 27, Via<BagItemGained>()},
      {"item gained", Attributes(Wire(23, 6).U16(30001).U16(300), 50).Body(), 27, Via<ItemGained>()},
      {"item from an NPC", Attributes(Wire(23, 68).U16(30001).U16(1), 0).Body(), 27, Via<ItemGained>()},
      {"item gained in a fight", Attributes(Wire(23, 203).U16(30002).U16(2), 9).Body(), 27, Via<ItemGained>()},
      {"items taken by id", Wire(23, 7).U16(30001).U8(4).Body(), 5, Via<ItemIdByte>()},
      {"item destroyed", Wire(23, 26).U16(30001).U8(1).Body(), 5, Via<ItemIdByte>()},
      {"bag slot taken", Wire(23, 9).U8(12).U8(3).Body(), 4, Via<BagSlotChange>()},
      {"bag split done", Wire(23, 10).U8(12).U8(3).U8(14).Body(), 5, Via<BagSlotChange>()},
      {"warehouse list",
       Wire(23, 43).U8(1).U16(30001).U8(5).U8(50).U8(1).U8(2).U8(50).U16(30002).U8(1).U8(0).U8(0).U8(0).Body(), 2,
       Via<StoredList>()},
      {"second storage list", Wire(23, 47).U8(7).U16(30001).U8(5).U8(50).U8(1).U8(2).Body(), 2, Via<StoredList>()},
      {"web-sale list", Wire(23, 61).U8(10).U16(30001).U8(5).U8(50).U8(1).U8(2).Body(), 2, Via<StoredList>()},
      {"warehouse item added", Wire(23, 44).U16(30001).U8(5).U8(50).U8(1).U8(2).Body(), 8, Via<StoredAdd>()},
      {"second storage item added", Wire(23, 48).U16(30001).U16(200).U8(50).U8(1).U8(2).Body(), 9, Via<StoredAdd>()},
      {"web-sale item added", Wire(23, 60).U16(30001).U16(1).U8(50).U8(1).U8(2).Body(), 9, Via<StoredAdd>()},
      {"warehouse slot cleared", Wire(23, 45).U8(7).Body(), 3, Via<ByteBody>()},
      {"second storage slot cleared", Wire(23, 49).U8(7).Body(), 3, Via<ByteBody>()},
      {"web-sale slot cleared", Wire(23, 62).U8(7).Body(), 3, Via<ByteBody>()},
      {"items used", Wire(23, 52).U8(0).U16(30001).U8(1).U8(3).U16(30002).U8(2).Body(), 6, Via<ItemCountList>()},
      {"items gained", Wire(23, 100).U8(4).U16(30001).U8(1).U8(5).U16(30002).U8(2).Body(), 2, Via<ItemCountList>()},
      {"items given tomorrow", Wire(23, 101).U16(30001).U8(1).U16(30002).U8(2).Body(), 2, Via<ItemCountList>()},
      {"everything emptied", Wire(23, 42).Body(), 2, Via<BareBody>()},
      {"ground item leaves", Wire(23, 2).U16(17).U8(1).Body(), 2, Via<GroundRemoved>()},
      {"ground item arrives", Wire(23, 3).U16(30001).U16(640).U16(480).U32(900).U8(1).Body(), 2,
       Via<GroundItemAdded>()},
      {"ground gold arrives", Wire(23, 18).U32(5000).U16(640).U16(480).U8(1).Body(), 2, Via<GroundGoldAdded>()},
      {"ground list",
       Wire(23, 4)
           .U8(1)
           .U16(3)
           .U32(30001)
           .U16(640)
           .U16(480)
           .U32(9)
           .U8(2)
           .U16(4)
           .U32(5000)
           .U16(600)
           .U16(400)
           .U32(0)
           .Body(),
       2, Via<GroundList>()},
      // Equipment: slots of the player and the partners, put on from the bag, broken.
      {"main slot taken off", Wire(23, 12).U8(3).Body(), 3, Via<EquipSlotReport>()},
      {"main slot cleared", Wire(23, 19).U8(6).Body(), 3, Via<EquipSlotReport>()},
      {"partner's slot taken off", Wire(23, 21).U8(10).U8(2).Body(), 4, Via<EquipSlotReport>()},
      {"partner's slot cleared", Wire(23, 51).U8(1).U8(4).Body(), 4, Via<EquipSlotReport>()},
      {"main item to the bag", Wire(23, 16).U8(3).U8(12).U8(0).Body(), 5, Via<EquipSlotReport>()},
      {"partner's item to the bag", Wire(23, 22).U8(2).U8(3).U8(12).U8(1).Body(), 6, Via<EquipSlotReport>()},
      {"main item worn", Wire(23, 27).U8(2).U8(249).Body(), 4, Via<EquipSlotReport>()},
      {"partner's item worn", Wire(23, 28).U8(2).U8(5).U8(250).Body(), 5, Via<EquipSlotReport>()},
      {"enhancement failed", Wire(23, 250).U8(1).U8(200).U8(3).Body(), 5, Via<EquipSlotReport>()},
      {"attribute set", Wire(23, 242).U8(0).U8(6).U8(7).Body(), 5, Via<EquipSlotReport>()},
      {"extra slot taken off", Wire(23, 210).U8(12).Body(), 3, Via<EquipSlotReport>()},
      {"extra slot cleared", Wire(23, 213).U8(11).Body(), 3, Via<EquipSlotReport>()},
      {"partner's extra slot taken off", Wire(23, 211).U8(3).U8(9).Body(), 4, Via<EquipSlotReport>()},
      {"partner's extra slot cleared", Wire(23, 214).U8(3).U8(9).Body(), 4, Via<EquipSlotReport>()},
      {"extra item to the bag", Wire(23, 208).U8(9).U8(12).U8(1).Body(), 5, Via<EquipSlotReport>()},
      {"partner's extra item to the bag", Wire(23, 209).U8(4).U8(12).U8(33).U8(0).Body(), 6, Via<EquipSlotReport>()},
      {"extra slots swapped", Wire(23, 218).U8(7).U8(8).Body(), 4, Via<EquipSlotReport>()},
      {"partner's extra slots swapped", Wire(23, 220).U8(5).U8(7).U8(8).Body(), 5, Via<EquipSlotReport>()},
      {"extra item worn", Wire(23, 221).U8(12).U8(100).Body(), 4, Via<EquipSlotReport>()},
      {"partner's extra item worn", Wire(23, 222).U8(5).U8(12).U8(100).Body(), 5, Via<EquipSlotReport>()},
      {"put on from the bag", Wire(23, 17).U8(12).U8(13).U8(0).Body(), 5, Via<EquipFromBag>()},
      {"extra put on from the bag", Wire(23, 205).U8(12).U8(13).U8(1).Body(), 5, Via<EquipFromBag>()},
      {"badge put on from the bag", Wire(23, 217).U8(12).U8(13).U8(9).U8(0).Body(), 6, Via<EquipFromBag>()},
      {"partner's badge put on", Wire(23, 219).U8(2).U8(12).U8(9).U8(0).Body(), 6, Via<EquipFromBag>()},
      {"partner puts on from the bag", Wire(23, 23).U8(2).U8(12).U8(0).Body(), 5, Via<EquipFromBag>()},
      {"partner's extra put on", Wire(23, 206).U8(2).U8(12).U8(1).Body(), 5, Via<EquipFromBag>()},
      {"main item broke", Wire(23, 35).U8(0).U16(20002).Body(), 3, Via<EquipBroken>()},
      {"extra item broke", Wire(23, 212).U8(3).U8(9).U16(20003).Body(), 4, Via<EquipBroken>()},
      {"item used", Wire(23, 15).Body(), 2, Via<BareBody>()},
      // Money: the exchange, the cash machine, the piggy bank, the stored-value card.
      {"exchange rate", Wire(23, 200).U32(12).Body(), 2, Via<MoneyAmount>()},
      {"exchange done", Wire(23, 201).U32(90000).U32(1200).Body(), 2, Via<ExchangeDone>()},
      {"machine fee received", Wire(23, 202).U8(3).U32(5001).U32(88000).Body(), 3, Via<AtmFeeNotice>()},
      {"machine busy", Wire(23, 202).U8(2).U32(5001).Body(), 3, Via<AtmFeeNotice>()},
      {"piggy bank content", Wire(23, 240).U8(0).U32(40000).Body(), 3, Via<PiggyContent>()},
      {"item glows", Wire(23, 139).U8(3).U16(30001).Body(), 3, Via<CardPurchase>()},
      {"cash machine window", Wire(23, 165).U8(2).Body(), 3, Via<ByteBody>()},
      // Furniture, fishing, cooking, parking, the cabin, the fish tank, training.
      {"utensil used", Wire(23, 75).U32(5001).U16(7).Body(), 2, Via<ActorUtensil>()},
      {"training utensil left", Wire(23, 76).U32(5001).Body(), 2, Via<IdBody>()},
      {"fishing ends", Wire(23, 122).U32(5001).Body(), 2, Via<IdBody>()},
      {"fishing starts", Wire(23, 123).U32(5001).U8(2).Body(), 7, Via<IdByteBody>()},
      {"cooking state", Wire(23, 144).U32(300).U8(2).U16(39001).Body(), 7, Via<CookingState>()},
      {"parking cleared", Wire(23, 156).Body(), 2, Via<BareBody>()},
      {"parking window", Wire(23, 157).U8(1).Body(), 3, Via<ByteBody>()},
      {"cabin refused", Wire(23, 158).U8(2).Body(), 3, Via<ByteBody>()},
      {"cabin window", Wire(23, 159).U8(12).U8(2).Body(), 4, Via<CabinChoice>()},
      {"fish tank shown", Wire(23, 160).U8(11).U8(3).U8(40).Body(), 5, Via<FishTankReport>()},
      {"fish tank list", Wire(23, 160).U8(9).U8(2).U16(5).Body(), 3, Via<FishTankReport>()},
      {"piano note", Wire(23, 161).U8(7).Body(), 3, Via<ByteBody>()},
      {"training stops", Wire(23, 162).U8(1).U32(5001).U8(2).Body(), 3, Via<TrainingReport>()},
      {"partner trains", Wire(23, 162).U8(3).U8(4).U8(10).U8(1).Body(), 6, Via<TrainingReport>()},
      {"training entry set", Wire(23, 162).U8(7).U8(9).U8(50).Body(), 5, Via<TrainingReport>()},
      // The player, partners and other features.
      {"bless light", Wire(23, 38).Body(), 2, Via<BareBody>()},
      {"halo", Wire(23, 41).U8(1).Body(), 3, Via<ByteBody>()},
      {"look changed", Wire(23, 53).U32(5001).U32(77).Body(), 2, Via<IdValueBody>()},
      {"second look changed", Wire(23, 103).U32(5001).U32(78).Body(), 2, Via<IdValueBody>()},
      {"actor state", Wire(23, 55).U32(5001).Body(), 2, Via<IdBody>()},
      {"partner state byte", Wire(23, 66).U8(10).U8(3).Body(), 4, Via<PartnerRowByte>()},
      {"experience gained", Wire(23, 135).U32(5001).U8(0).U32(1500).Body(), 2, Via<ExperienceGained>()},
      {"actor shows", Wire(23, 235).U8(1).U32(5001).U8(9).U8(2).Body(), 2, Via<ActorShow>()},
      {"shortcut list", Wire(23, 241).U8(2).U16(30001).U16(30002).Body(), 3, Via<ShortcutList>()},
      // The goods of the stalls browsed and the web-sale site's list.
      {"item stall goods",
       Wire(23, 33)
           .U32(5001)
           .U32(30)
           .U32(100)
           .U32(0)
           .U8(3)
           .U16(30001)
           .U8(2)
           .U8(50)
           .U32(1200)
           .U8(1)
           .U8(3)
           .U16(0)
           .F64(46000.5)
           .U8(0)
           .U8(0)
           .U16(30002)
           .U32(7)
           .U32(9)
           .Body(),
       2, Via<StallGoods>()},
      {"utensil stall goods",
       Wire(23, 133).U32(5001).Fill(12, 0).U8(4).U16(39001).U8(1).U8(250).U32(50000).U32(100).U16(50).Body(), 2,
       Via<UtensilStallGoods>()},
      {"web-sale site list", Wire(23, 63).U32(1000).U8(1).U16(30001).U8(5).U8(50).U8(1).U8(2).U8(2).Body(), 2,
       Via<SaleNetList>()},
      // Stalls: the own stall opened, the others' signs, a stall closed, a sale.
      {"own item stall opened", Wire(23, 30).LenText("ab").U8(3).U8(12).U32(1200).U8(14).U32(50).Body(), 6,
       Via<StallOpening>()},
      {"own partner stall opened", Wire(23, 110).LenText("abc").U8(2).U8(1).U32(70000).Body(), 7, Via<StallOpening>()},
      {"own utensil stall opened", Wire(23, 130).LenText("").U8(1).U8(20).U32(500000).Body(), 4, Via<StallOpening>()},
      {"item stall signs", Wire(23, 31).U32(5001).LenText("ab").U8(2).U32(5002).LenText("cde").U8(5).Body(), 2,
       Via<StallSigns>(), DecodesAt({2, 10, 19})},
      {"partner stall signs", Wire(23, 111).U32(5001).LenText("").U8(1).Body(), 2, Via<StallSigns>(),
       DecodesAt({2, 8})},
      {"utensil stall signs", Wire(23, 131).U32(5003).LenText("ab").U8(4).Body(), 2, Via<StallSigns>(),
       DecodesAt({2, 10})},
      {"item stall closed", Wire(23, 32).U32(5001).Body(), 2, Via<IdBody>()},
      {"partner stall closed", Wire(23, 112).U32(5001).Body(), 2, Via<IdBody>()},
      {"utensil stall closed", Wire(23, 132).U32(5001).Body(), 2, Via<IdBody>()},
      {"goods sold", Wire(23, 34).U8(1).U16(30001).U8(2).U32(2400).U8(12).Body(), 11, Via<StallSale>()},
      {"card sold", Wire(23, 34).U8(2).U16(0).U8(1).U32(500).Body(), 6, Via<StallSale>()},
      {"partner sold", Wire(23, 114).U8(1).U16(11001).U8(1).U32(90000).Body(), 3, Via<StallSale>()},
      {"utensil sold", Wire(23, 134).U8(1).U16(39001).U8(1).U32(50000).U8(7).Body(), 11, Via<StallSale>()},
      {"partner stall goods", PartnerStallGoodsBody(), 2, Via<PartnerStallGoods>()},
      // Crafting and the item dialogs' answers.
      {"compound made", Wire(23, 13).U16(30001).U8(0).U8(12).U16(30002).U8(0).U8(14).Body(), 2, Via<CompoundResult>()},
      {"crystal inlaid", Wire(23, 77).U8(12).U16(33001).Body(), 3, Via<CrystalInlaid>()},
      {"vehicle repaired", Wire(23, 81).U8(2).U32(180).Body(), 3, Via<VehicleRepairAnswer>()},
      {"repair window opens", Wire(23, 81).U8(0).Body(), 3, Via<VehicleRepairAnswer>()},
      {"look sewn", Wire(23, 105).U8(1).U8(12).U16(20005).Body(), 4, Via<SewAnswer>()},
      {"sewing failed", Wire(23, 105).U8(2).Body(), 3, Via<SewAnswer>()},
      {"crystal taken out", Wire(23, 143).U8(0).U8(1).U8(12).U32(180).U8(0).Body(), 10, Via<DurabilityUpdate>()},
      {"map item used", Wire(23, 168).U8(1).U8(1).U8(30).U32(90).U8(0).Body(), 10, Via<DurabilityUpdate>()},
      {"partner found an item", Wire(23, 146).U16(30001).U8(2).Body(), 5, Via<ForageFound>()},
      {"search ended", Wire(23, 147).U8(12).U8(3).U8(1).Body(), 5, Via<ByteFields<3>>()},
      {"search slot locked", Wire(23, 152).U8(12).Body(), 3, Via<ByteBody>()},
      {"materials named", Wire(23, 166).U8(1).U8(40).U8(60).U8(3).U8(7).U8(68).Body(), 3, Via<MaterialAnswer>()},
      {"material query refused", Wire(23, 166).U8(2).Body(), 3, Via<MaterialAnswer>()},
      {"map item released", Wire(23, 169).U8(12).Body(), 3, Via<ByteBody>()},
      {"potential raised", Wire(23, 238).U8(1).U8(3).U8(7).Body(), 5, Via<PotentialAnswer>()},
      {"potential other kind", Wire(23, 238).U8(2).Body(), 3, Via<PotentialAnswer>()},
      // The player, the partners, the other players' vehicles and pets.
      {"recovery", Wire(23, 37).U32(5001).U32(5002).U16(300).U16(0).Body(), 2, Via<RecoveryReport>()},
      {"partner recovered", Wire(23, 40).U8(3).U16(120).U16(40).Body(), 3, Via<MemberRecovery>()},
      {"fireworks", Wire(23, 54).U16(640).U16(480).U16(700).U16(500).Body(), 2, Via<Fireworks>()},
      {"vehicles placed", Wire(23, 102).U8(1).U32(5001).U16(39101).U32(640).U32(480).U8(12).Body(), 2,
       Via<PlacedVehicles>()},
      {"riders", Wire(23, 115).U32(5001).U16(39101).U32(5002).U16(39102).Body(), 2, Via<Riders>()},
      {"riding partners", Wire(23, 116).U8(2).U32(5001).U16(11001).U32(77).Body(), 2, Via<RidingPartners>()},
      {"rocket firework", Wire(23, 148).U32(5001).U8(1).U8(3).Body(), 8, Via<RocketFirework>()},
      {"pet look", Wire(23, 170).U32(5001).U32(0x01020304).U32(12001).U8(2).U8(1).U8(3).Body(), 17, Via<PetLook>()},
      {"pet patterns", Wire(23, 171).U32(1).U32(2).U32(3).U32(4).U32(5).U32(6).U32(7).U32(8).U32(0x01020304).Body(), 2,
       Via<PetPatterns>()},
      {"equipment snapshot", Wire(23, 231).U32(5001).U8(2).Body(), 7, Via<IdByteBody>()},
      {"mech form", Wire(23, 239).U32(5001).U8(1).Body(), 7, Via<IdByteBody>()},
      {"course results", Wire(23, 243).U8(1).U8(0).U8(2).Body(), 5, Via<ByteFields<3>>()},
      {"skills offered", Wire(23, 251).U8(2).U16(14001).U16(14002).Body(), 3, Via<OfferedSkills>()},
      {"partner skills offered", Wire(23, 252).U8(5).U16(1).U16(2).U16(3).U16(4).U16(5).Body(), 3,
       Via<OfferedSkills>()},
      // The coin machine, the parking, the game-master item's code.
      {"coin machine asks", Wire(23, 72).Body(), 2, Via<BareBody>()},
      {"parking slots",
       Wire(23, 153)
           .U32(39101)
           .U8(0)
           .U32(100)
           .U16(5)
           .U32(0)
           .U8(0)
           .U32(0)
           .U16(0)
           .U32(39102)
           .U8(9)
           .U32(7)
           .U16(8)
           .U32(0)
           .U8(0)
           .U32(0)
           .U16(0)
           .Body(),
       2, Via<ParkingSlots>()},
      {"parking slot", Wire(23, 154).U32(39101).U8(4).U32(100).U16(5).Body(), 7, Via<ParkingSlot>()},
      {"vehicle parked", Wire(23, 155).U8(1).U32(39101).Body(), 3, Via<ParkingResult>()},
      {"parking full", Wire(23, 155).U8(4).Body(), 3, Via<ParkingResult>()},
      {"item code set", Wire(23, 82).U8(12).U8(0x35).Body(), 4, Via<ByteFields<2>>()},
      {"throw", Wire(23, 249).U8(1).U32(5001).U16(640).U16(480).Body(), 3, Via<ThrowAt>()},
  };
}

// The express, the partner and courier figures, the flowers and the human
// values of the trade group.
inline std::vector<ServerBody> TradeRecordBodies() {
  using namespace net;
  // These sizes include the two opening bytes as well. TradeIdState serves several sub bytes with
  // one layout, 2 + 4 + 1 = 7, so there the size is the whole body, as it is for 25/23 with 2 + 1
  // + 4 + 2 + 1 = 10. In 25/22 it is 3 and the 16-bit value lies beyond it. HumanValues appears
  // with two entries in 25/15 and with one in 25/34, whose 0xFFFF is the largest value 16 bits
  // hold: 65535 when read unsigned, -1 when read signed.
  return {
      {"partner figure leaves", Wire(25, 8).U32(60001).U8(1).Body(), 7, Via<TradeIdState>()},
      {"partner figure comes", Wire(25, 14).U32(60001).U8(2).Body(), 7, Via<TradeIdState>()},
      {"human tags", Wire(25, 15).U32(5001).U16(7).U32(5002).U16(8).Body(), 2, Via<HumanValues>()},
      {"express started", Wire(25, 20).U32(60001).U8(1).Body(), 7, Via<TradeIdState>()},
      {"express courier", Wire(25, 21).U32(5001).U8(4).Body(), 7, Via<TradeIdState>()},
      {"express refused", Wire(25, 22).U8(1).U16(30001).Body(), 3, Via<ExpressRefused>()},
      {"express delivered", Wire(25, 23).U8(2).U32(5001).U16(30001).U8(5).Body(), 10, Via<ExpressReceived>()},
      {"flowers sent", Wire(25, 31).U8(1).Body(), 3, Via<TradeNote>()},
      {"flowers received", Wire(25, 32).U32(5001).Body(), 2, Via<TradePlayer>()},
      {"flower courier", Wire(25, 33).U32(5001).U8(3).Body(), 7, Via<TradeIdState>()},
      {"human values", Wire(25, 34).U32(5001).U16(0xFFFF).Body(), 2, Via<HumanValues>()},
  };
}

}  // namespace shell
