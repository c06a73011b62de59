#pragma once
// Group 88: the guide to an NPC, the activity calendar and forum, the stage
// window's missions and teleports, multi-scene routes, instant purchases
// with mall points and a few notices. The player code, the activity, forum,
// strategy, GPS and making windows read the answers through these records.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/plain_bodies.h"

namespace net {

class TFConnect;

// 88/2 sent: the stage menu panel's record.
struct StageRecordBody {
  uint32_t Value = 0;
  uint16_t First = 0;
  uint16_t Second = 0;
  static StageRecordBody Decode(const BodyReader& body) { return {body.U32(2), body.U16(6), body.U16(8)}; }
  std::string Encode() const;
};

// 88/1 received: talk to the map NPC of a slot; a slot above kMaxMapNpcSlot faults.
struct NpcTalkOrder {
  static constexpr uint8_t kMaxMapNpcSlot = 100;
  uint8_t Slot = 0;
  static NpcTalkOrder Decode(const BodyReader& body);
  std::string Encode() const;
};

// 88/5 received: a guide update. Kind 1 the NPC, 2 the NPC and its scene
// (taken only when both are not 0), 3 the guide reached.
struct GuideUpdate {
  uint8_t Kind = 0;
  uint16_t NpcId = 0;
  uint16_t Scene = 0;
  static GuideUpdate Decode(const BodyReader& body) { return {body.U8(2), body.U16(3), body.U16(5)}; }
  std::string Encode() const;
};

// 88/30 received: an instant purchase with mall points. Kind 1 a building,
// 2 an item (the id and the points), 3 resources (the points, then ore,
// gold, food and population), 4 handed whole to the making window.
struct InstantPurchase {
  uint8_t Kind = 0;
  uint16_t Id = 0;                                       // kinds 1 and 2
  uint32_t Points = 0;                                   // kinds 1, 2, 3
  uint32_t Ore = 0, Gold = 0, Food = 0, Population = 0;  // kind 3
  std::string Rest;                                      // kind 4, and any other kind: the bytes after the kind
  static InstantPurchase Decode(const BodyReader& body);
  std::string Encode() const;
};

// The chat line of an instant purchase of kinds 1 to 3 (Big5), given the
// name of the building or item (Big5) for kinds 1 and 2; none for another
// kind. Values are written as their low 16 bits; cuts end on whole characters.
std::optional<std::string> InstantPurchaseLine(const InstantPurchase& purchase, std::string_view big5Name);

// The modal notices of 88/26 (by its kind byte), 27, 29, 32 and 33.
std::optional<TimedNotice> ActivityNotice(uint8_t sub, uint8_t kind);

// 88/11: the mech switch needs this item in the bag, and refuses with this
// notice when no mech is worn.
inline constexpr uint16_t kMechItem = 34031;
inline constexpr TimedNotice kNoMechNotice{"請裝備克羅恩機甲", 2000};

// 88/9 sent, 88/26 received: one byte. 88/10 and 88/12 the item, 88/15,
// 19, 20 sent: a 16-bit value. 88/10, 11, 16..18 sent: the extra integer.
using ActivityByte = ByteBody;
using ActivityWord = WordBody;
using ActivityValue = IdBody;
// Bare bodies both ways, and those handed whole (sent: 88/14's prepared text).
using ActivitySignal = BareBody;
using ActivityBody = HandedBody;

// 88/2: the record on top of the stage menu panel's stack.
void SendStageRecord(const StageRecordBody& record);
// 88/13: the route step the player stands at.
void SendActivityByte(uint8_t sub, uint8_t value);
// 88/12 the guide item asked about, 88/15 and 88/19 the mission detail
// window's two numbers, 88/20 the forum window's topic.
void SendActivityWord(uint8_t sub, uint16_t value);
// 88/14: the activity window's prepared text.
void SendActivityBody(uint8_t sub, std::string data);

// The builders of group 88 that need only the sub-code and the extra integer.
void RegisterActivityMessages(TFConnect& connect);

}  // namespace net
