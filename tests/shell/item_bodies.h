#pragma once
// The server bodies of the item group that its owners' windows read, written
// field by field: the wire tests send them and the dispatcher's saved inputs
// are made of them.
#include <string>
#include <vector>

#include "net/messages/bag_messages.h"
#include "net/messages/crafting_messages.h"
#include "net/messages/equipment_messages.h"
#include "net/messages/item_messages.h"
#include "net/messages/trade_messages.h"
#include "wire_body.h"

namespace shell {

// The 23-byte attribute block of a carried item.
inline Wire& Attributes(Wire& wire, uint8_t wear) {
  return wire.U8(wear).U8(1).U8(2).U32(static_cast<uint32_t>(-70000)).U16(300).U16(400).F64(46000.5).U8(3).U8(4).U16(
      30002);
}

// A worn item, 19 bytes: no 32-bit value and one 16-bit value fewer than the block.
inline Wire& Worn(Wire& wire, uint16_t id) {
  return wire.U16(id).U8(50).U8(1).U8(2).U16(300).F64(46000.5).U8(3).U8(4).U16(30002);
}

inline std::string BagListBody() {
  Wire wire(23, 5);
  Attributes(wire.U8(1).U16(30001).U8(5), 50);
  Attributes(wire.U8(50).U16(30003).U8(1), 0);
  return wire.Body();
}

inline std::string EquipListBody(uint8_t sub) {
  Wire wire(23, sub);
  for (uint16_t id : {20001, 20002}) {
    Worn(wire, id);
    if (sub == net::EquipList::kExtraSet) wire.U8(7);
  }
  return wire.Body();
}

inline std::string PutOnBody(uint8_t sub) {
  Wire wire(23, sub);
  Worn(wire.U8(2), 20001);
  if (sub == net::EquipPutOn::kExtraSet) wire.U8(246);
  return wire.Body();
}

// 23/246 filling two cells: a cut one byte short of a cell reads its count
// past the end, and the operation byte is needed.
inline bool ExtraBagFillDecodes(std::size_t size) { return size >= 3 && !(size >= 6 && (size - 6) % 4 == 0); }

inline std::vector<ServerBody> ItemRecordBodies() {
  using namespace net;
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
  };
}

// The express, the partner and courier figures, the flowers and the human
// values of the trade group.
inline std::vector<ServerBody> TradeRecordBodies() {
  using namespace net;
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
