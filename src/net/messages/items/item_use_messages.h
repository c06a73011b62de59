#pragma once
// Group 23, using items: from the bag, on a partner, by auto-play, from the
// hot-key bar on a clicked target, the special items, and the repair window.
#include <cstdint>
#include <string>

#include "net/field_codec.h"

namespace net {

// 23/20: the hot-key bar's pending item used on the target clicked: the
// slot, item and flag of the pending use, the target's kind (2 the player, 4
// a partner, else the clicked human's kind byte), the partner number clicked
// and the target's id (0 for the player).
struct HotKeyTargetUse {
  uint8_t Slot = 0;
  uint16_t ItemId = 0;
  uint8_t Flag = 0;
  uint8_t TargetKind = 0;
  uint8_t TargetIndex = 0;
  uint32_t TargetId = 0;
  bool operator==(const HotKeyTargetUse&) const = default;
  static HotKeyTargetUse Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/84: the repair window's equipment (item id, bag slot) and its tool's slot.
struct RepairRequest {
  uint16_t ItemId = 0;
  uint8_t Slot = 0;
  uint8_t ToolSlot = 0;
  bool operator==(const RepairRequest&) const = default;
  static RepairRequest Decode(const BodyReader& body);
  std::string Encode() const;
};

// An item's durability set from the server, as the dispatcher hands it to
// the item manager: 23/140 of kind 1, the crystal taken out (23/143) and the
// map item used (23/168). A byte nobody reads (the kind for 23/140), the
// place, the slot, the value (the item manager caps it at 250) and the
// partner row.
struct DurabilityUpdate {
  uint8_t Sub = 143;
  uint8_t Spare = 0;
  uint8_t Place = 0;
  uint8_t Slot = 0;
  int32_t Value = 0;
  uint8_t Row = 0;
  bool operator==(const DurabilityUpdate&) const = default;
  static DurabilityUpdate Decode(const BodyReader& body);
  std::string Encode() const;
};

// The item-use requests, from the use their owners decided.
// 23/15 and its auto-play twin 23/82: the bag slot, the count, the target
// (0 the player, else the partner row) and the use's extra byte.
void SendItemUse(uint8_t sub, uint8_t slot, uint8_t count, uint8_t target, uint8_t extra);
// The ability questions: the use's slot, count and target, then the ability
// returned (23/83) or lowered and raised (23/85).
void SendAbilityForget(uint8_t slot, uint8_t count, uint8_t target, uint8_t forget);
void SendAbilityMove(uint8_t slot, uint8_t count, uint8_t target, uint8_t forget, uint8_t add);
void SendRepairRequest(const RepairRequest& request);
void SendHotKeyTargetUse(const HotKeyTargetUse& use);
// 23/74, 23/75 and 23/96: the bag slot of the special item used.
void SendSpecialItemUse(uint8_t sub, uint8_t slot);

}  // namespace net
