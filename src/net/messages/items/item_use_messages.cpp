/*
 * Builds the requests for using items, forgetting or moving abilities and repairing, and converts
 * the matching records to and from bytes. The Send functions queue their bodies at once, through
 * QueueItemBytes or a record's Encode, and keep no state.
 */
#include "net/messages/items/item_use_messages.h"

#include "net/message_groups.h"
#include "net/messages/items/item_messages.h"
#include "net/protocol.h"

namespace net {

HotKeyTargetUse HotKeyTargetUse::Decode(const BodyReader& body) {
  return {body.U8(2), body.U16(3), body.U8(5), body.U8(6), body.U8(7), body.U32(8)};
}

std::string HotKeyTargetUse::Encode() const {
  return BodyWriter(MsgItem, 20).U8(Slot).U16(ItemId).U8(Flag).U8(TargetKind).U8(TargetIndex).U32(TargetId).Take();
}

RepairRequest RepairRequest::Decode(const BodyReader& body) { return {body.U16(2), body.U8(4), body.U8(5)}; }
std::string RepairRequest::Encode() const { return BodyWriter(MsgItem, 84).U16(ItemId).U8(Slot).U8(ToolSlot).Take(); }

// The sub-code is taken from the body and written back by Encode, so one record serves all the
// messages of this layout. The value is a signed 32-bit number at offsets 5 to 8, with the row
// behind it at 9.
DurabilityUpdate DurabilityUpdate::Decode(const BodyReader& body) {
  return {body.Sub(), body.U8(2), body.U8(3), body.U8(4), body.I32(5), body.U8(9)};
}

std::string DurabilityUpdate::Encode() const {
  return BodyWriter(MsgItem, Sub).U8(Spare).U8(Place).U8(Slot).I32(Value).U8(Row).Take();
}

void SendItemUse(uint8_t sub, uint8_t slot, uint8_t count, uint8_t target, uint8_t extra) {
  // Any other sub-code is dropped without a word, so a new use message has to be added to this
  // test before it can go out.
  if (sub == 15 || sub == 82) QueueItemBytes(sub, {slot, count, target, extra});
}

void SendAbilityForget(uint8_t slot, uint8_t count, uint8_t target, uint8_t forget) {
  QueueItemBytes(83, {slot, count, target, forget});
}

void SendAbilityMove(uint8_t slot, uint8_t count, uint8_t target, uint8_t forget, uint8_t add) {
  QueueItemBytes(85, {slot, count, target, forget, add});
}

void SendRepairRequest(const RepairRequest& request) { FConnect().QueueDirect(request.Encode()); }
void SendHotKeyTargetUse(const HotKeyTargetUse& use) { FConnect().QueueDirect(use.Encode()); }
void SendSpecialItemUse(uint8_t sub, uint8_t slot) {
  // Sub-code 74 carries a single slot byte here, not the actor id that UtensilLeave holds under
  // the same number.
  if (sub == 74 || sub == 75 || sub == 96) QueueItemBytes(sub, {slot});
}

}  // namespace net
