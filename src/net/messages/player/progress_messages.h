#pragma once
// Groups 66 (reviving fallen partners), 67 (prize exchange answers and the
// forgotten skills), 68 (item packs) and 79 (careers). The revival, debug,
// pack and career windows send their requests typed; most answers go whole,
// from the sub byte on, to the window or player code.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/plain_bodies.h"

namespace net {

class TFConnect;

// 67/5 received: the skills forgotten. A count above the ids the body holds
// keeps the whole ids: the missing ones would read 0, which names no skill.
struct ForgottenSkills {
  uint16_t Count = 0;
  std::vector<uint16_t> Ids;
  static ForgottenSkills Decode(const BodyReader& body);
  std::string Encode() const;
};

// The notice of 67/5 from the names (Big5) of the skills the table knows;
// none when it knows none. Shown for kForgottenSkillsMs.
std::optional<std::string> ForgottenSkillsText(const std::vector<std::string>& big5Names);
inline constexpr uint32_t kForgottenSkillsMs = 3000;

// 67/2, 3 and 4: the prize exchange refusals.
std::optional<TimedNotice> PrizeExchangeNotice(uint8_t sub);

// 68/1, 2, 3 sent: an item move of the pack window (68/4: the slot alone).
struct PackMoveBody {
  uint8_t Sub = 1;
  uint8_t Slot = 0, CellA = 0, CellB = 0;
  static PackMoveBody Decode(const BodyReader& body) { return {body.Sub(), body.U8(2), body.U8(3), body.U8(4)}; }
  std::string Encode() const;
};

// 79/2 sent: the career, then the bag slots of the second and first item.
struct CareerChange {
  uint8_t Career = 0;
  uint8_t ItemSlotB = 0;
  uint8_t ItemSlotA = 0;
  static CareerChange Decode(const BodyReader& body) { return {body.U8(2), body.U8(3), body.U8(4)}; }
  std::string Encode() const;
};

// 66/11, 23, 24 sent: a partner; 67/1, 68/4, 79/1 sent: one byte.
using ProgressWord = WordBody;
using ProgressByte = ByteBody;
// Bare answers (66/12, 15, 16, 22, 23; 67/2..4; 68/9; 79/1) and those
// handed whole (66/1, 2, 11, 13, 14, 21; 68/1..8, 10; 79/2).
using ProgressSignal = BareBody;
using ProgressBody = HandedBody;

void SendProgressWord(const ProgressWord& body);
void SendProgressByte(const ProgressByte& body);
void SendPackMove(const PackMoveBody& move);
void SendCareerChange(const CareerChange& change);

// The prize exchange refusals (67/2..4).
void RegisterProgressMessages(TFConnect& connect);

}  // namespace net
