/*
 * Turns the bodies of the scene's placed vehicles, its riders and a broken-down vehicle into
 * records and back. The two lists carry no count, so their decoders derive it from the body length
 * through WholeRecords, and their encoders write the records back to back.
 */
#include "net/messages/partners/vehicle_messages.h"

#include "net/message_groups.h"

namespace net {

namespace {

// Whole records after the sub-code byte: (length - 1) div size, the length
// counted from the sub-code byte.
std::size_t WholeRecords(const BodyReader& body, std::size_t size) {
  // The test keeps the unsigned subtraction from wrapping on a body shorter than two bytes. With
  // 16-byte records, a 40-byte body gives 38 / 16 = 2, and the last 6 bytes are ignored.
  return body.Size() > 2 ? (body.Size() - 2) / size : 0;
}

}  // namespace

PlacedVehicleList PlacedVehicleList::Decode(const BodyReader& body) {
  PlacedVehicleList list;
  const std::size_t count = WholeRecords(body, kRecordBytes);
  // Record n starts at 2 + 16 * n. The braces fill Record by position, so its members must stay in
  // wire order.
  for (std::size_t n = 0, at = 2; n < count; ++n, at += kRecordBytes)
    list.Records.push_back(
        {body.U8(at), body.U32(at + 1), body.U16(at + 5), body.I32(at + 7), body.I32(at + 11), body.U8(at + 15)});
  return list;
}

std::string PlacedVehicleList::Encode() const {
  BodyWriter body(MsgItem, 102);
  for (const Record& r : Records) body.U8(r.Slot).U32(r.OwnerId).U16(r.ItemId).I32(r.X).I32(r.Y).U8(r.BagSlot);
  return body.Take();
}

RiderList RiderList::Decode(const BodyReader& body) {
  RiderList list;
  const std::size_t count = WholeRecords(body, kRecordBytes);
  for (std::size_t n = 0, at = 2; n < count; ++n, at += kRecordBytes)
    list.Records.push_back({body.U32(at), body.U16(at + 4)});
  return list;
}

std::string RiderList::Encode() const {
  BodyWriter body(MsgItem, 115);
  for (const Record& r : Records) body.U32(r.PlayerId).U16(r.ItemId);
  return body.Take();
}

VehicleBroken VehicleBroken::Decode(const BodyReader& body) { return {body.U32(2), body.U16(6)}; }
std::string VehicleBroken::Encode() const { return BodyWriter(MsgPartner, 15).U32(OwnerId).U16(ItemId).Take(); }

}  // namespace net
