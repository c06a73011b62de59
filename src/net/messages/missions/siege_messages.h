#pragma once
// Group 69 (contests; the client sends the teleporter's destination as its
// sub-code), group 70 (the castle siege) and group 77 (the battle royale).
// The castle bodies follow the castle manager's fields; the contest and
// battle royale bodies that go whole to their handlers keep their bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/plain_bodies.h"

namespace net {

class TFConnect;

// 69/destination sent (bare); 69/1 and 69/3 received: the notice's kind.
using ContestSignal = BareBody;
using ContestKind = ByteBody;
// 69/2: the winners, whole to `TWHumManage.RevContestWinners`.
using ContestWinners = HandedBody;

// 70/3, 70/4, 70/7 sent.
using CastleSignal = BareBody;
// 70/2: the local player's castle-siege state byte.
using CastleState = ByteBody;

// 70/1: a siege notice (`TCastleManage.RevSiegeNotice`), by its code at
// offset 2. Codes 8 and 10 carry a result, a name and an organisation id;
// 11 the seconds to wait; 15 a byte and a name; 21 and 22 a count of names
// (`Complete` false when the body ends before them: nothing is shown); 23 a
// name and an organisation id.
struct SiegeNotice {
  uint8_t Code = 0;
  uint8_t Result = 0;              // 8, 10; the unused byte of 15
  std::string Name;                // 8, 10, 15, 23
  uint32_t OrganId = 0;            // 8, 10, 23
  uint32_t Seconds = 0;            // 11
  std::vector<std::string> Names;  // 21, 22
  bool Complete = true;
  static SiegeNotice Decode(const BodyReader& body);
  std::string Encode() const;
};

// A device label entry of 70/3 and 70/4.
struct DeviceLabel {
  uint8_t Number = 0;  // 1..4; others are skipped by the handler
  std::string Text;
  bool operator==(const DeviceLabel&) const = default;
};

// 70/3 (`TCastleManage.RevDeviceLabels`; also known as RevDefence): castle,
// count, entries; 70/4 (`RevAddDeviceLabels`; also known as RevCastleTeam):
// count first, then the castle. A count above the entries the body holds
// keeps the whole ones, marked truncated.
struct DeviceLabels {
  uint8_t Sub = 3;
  uint8_t Castle = 0;
  std::vector<DeviceLabel> Labels;
  bool Truncated = false;
  static DeviceLabels Decode(const BodyReader& body);
  std::string Encode() const;
};

// 70/5 (`TCastleManage.RevClearDeviceLabel`; also known as RevCastleSlot).
struct DeviceLabelClear {
  uint8_t Castle = 0;
  uint8_t Number = 0;
  static DeviceLabelClear Decode(const BodyReader& body) { return {body.U8(2), body.U8(3)}; }
  std::string Encode() const;
};

// 70/6 (`TCastleManage.RevDeviceNotice`; also known as RevDeviceDestroyed):
// kind 1 or 2 and the name of who destroyed the device.
struct DeviceNotice {
  uint8_t Kind = 0;
  std::string Name;
  static DeviceNotice Decode(const BodyReader& body) { return {body.U8(2), body.LenText(3)}; }
  std::string Encode() const;
};

// 77, sent without a sub-code: the bag slot of the entry ticket (1..50).
struct RoyaleTicket {
  static constexpr uint8_t kLastSlot = 50;
  uint8_t Slot = 0;
  static RoyaleTicket Decode(const BodyReader& body) { return {body.U8(1)}; }
  std::string Encode() const;
};
// 77/1 to 3 received, whole to the battle royale manager.
using RoyaleBody = HandedBody;

// 77: the ticket's bag slot; a slot outside 1..kLastSlot sends nothing.
void SendRoyaleTicket(uint8_t slot);

// The bare bodies of groups 69 and 70.
void RegisterSiegeMessages(TFConnect& connect);

}  // namespace net
