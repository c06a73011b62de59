/*
 * Builds the item use, repair and ability requests of group MsgItem, and lays out the records some
 * of them travel in. The senders registered here take no values from their caller: when a message
 * is sent, each asks the Items, Crafting or Hud service for the current choice. That state must
 * therefore be in place before the send is triggered.
 */
#include "net/messages/item_use_messages.h"

#include <array>

#include "base/service.h"
#include "net/message_groups.h"
#include "net/messages/item_messages.h"
#include "net/protocol.h"
#include "seams/crafting.h"
#include "seams/hud.h"
#include "seams/items.h"

namespace net {

namespace {

// Looked up on every call, so the senders below need not capture the service.
seams::Items& Items() { return base::Service<seams::Items>(); }

}  // namespace

HotKeyTargetUse HotKeyTargetUse::Decode(const BodyReader& body) {
  // Twelve bytes in all: four single-byte fields around the 16-bit item id, then the target id in
  // offsets 8 to 11.
  return {body.U8(2), body.U16(3), body.U8(5), body.U8(6), body.U8(7), body.U32(8)};
}

std::string HotKeyTargetUse::Encode() const {
  return BodyWriter(MsgItem, 20).U8(Slot).U16(ItemId).U8(Flag).U8(TargetKind).U8(TargetIndex).U32(TargetId).Take();
}

RepairRequest RepairRequest::Decode(const BodyReader& body) { return {body.U16(2), body.U8(4), body.U8(5)}; }
std::string RepairRequest::Encode() const { return BodyWriter(MsgItem, 84).U16(ItemId).U8(Slot).U8(ToolSlot).Take(); }

DurabilityUpdate DurabilityUpdate::Decode(const BodyReader& body) {
  // Value is signed and fills offsets 5 to 8, which puts Row at 9. Spare is kept so that encoding
  // a decoded record gives the same byte back.
  return {body.Sub(), body.U8(2), body.U8(3), body.U8(4), body.I32(5), body.U8(9)};
}

std::string DurabilityUpdate::Encode() const {
  return BodyWriter(MsgItem, Sub).U8(Spare).U8(Place).U8(Slot).I32(Value).U8(Row).Take();
}

void RegisterItemUseMessages(TFConnect& connect) {
  // Auto-play's use carries exactly the fields of the player's own.
  for (int sub : {15, 82}) {
    connect.RegisterSender(MsgItem, sub, [](const SendCall& call) { QueueBytes(call, Items().ItemUse()); });
  }
  // The ability questions: the use's slot, count and target, then the
  // ability returned (23/83) or lowered and raised (23/85).
  connect.RegisterSender(MsgItem, 83, [](const SendCall& call) {
    // The use is fetched once, so the three bytes taken from it belong to the same answer.
    const auto use = Items().ItemUse();
    QueueBytes(call, std::array<uint8_t, 4>{use[0], use[1], use[2], Items().AbilityChoices()[0]});
  });
  connect.RegisterSender(MsgItem, 85, [](const SendCall& call) {
    const auto use = Items().ItemUse();
    const auto abilities = Items().AbilityChoices();
    // The order of the two abilities carries the meaning: the first is the one lowered, the second
    // the one raised.
    QueueBytes(call, std::array<uint8_t, 5>{use[0], use[1], use[2], abilities[0], abilities[1]});
  });
  connect.RegisterSender(
      MsgItem, 84, [](const SendCall& call) { call.Queue(base::Service<seams::Crafting>().RepairRequest().Encode()); });
  connect.RegisterSender(
      MsgItem, 20, [](const SendCall& call) { call.Queue(base::Service<seams::Hud>().HotKeyTargetUse().Encode()); });
  // The three sub-codes share a body of one byte, the special slot at the time of sending.
  for (int sub : {74, 75, 96}) {
    connect.RegisterSender(
        MsgItem, sub, [](const SendCall& call) { QueueBytes(call, std::array<uint8_t, 1>{Items().SpecialSlot()}); });
  }
}

}  // namespace net
