/*
 * Converts the forgotten-skills, pack-move and career-change bodies to and from bytes, and queues
 * requests on the connection that FConnect returns. Receivers for the three prize exchange
 * refusals turn the sub byte into a timed notice and show it. The receivers go on the connection
 * passed in.
 */
#include "net/messages/player/progress_messages.h"

#include "base/big5_text.h"
#include "net/messages/notice_lines.h"
#include "net/protocol.h"

namespace net {

ForgottenSkills ForgottenSkills::Decode(const BodyReader& body) {
  ForgottenSkills skills{body.U16(2), {}};
  // An id is taken only when both its bytes are there. With Count 3 and a body of 9 bytes, ids at
  // 4 and 6 are read and the third, ending at 10, is not; Count stays 3.
  for (std::size_t i = 0; i < skills.Count && 4 + 2 * i + 2 <= body.Size(); ++i)
    skills.Ids.push_back(body.U16(4 + 2 * i));
  return skills;
}

std::string ForgottenSkills::Encode() const {
  BodyWriter body(MsgSkill, 5);
  // Count goes out as held, not as the number of Ids, so the two may differ.
  body.U16(Count);
  for (uint16_t id : Ids) body.U16(id);
  return body.Take();
}

std::optional<std::string> ForgottenSkillsText(const std::vector<std::string>& big5Names) {
  if (big5Names.empty()) return std::nullopt;
  std::string text = base::Big5Text("以下技能已經被遺忘: ") + "\r";
  // A carriage return stands between names but not after the last.
  for (std::size_t i = 0; i < big5Names.size(); ++i) text += (i == 0 ? "" : "\r") + big5Names[i];
  return text;
}

std::optional<TimedNotice> PrizeExchangeNotice(uint8_t sub) {
  switch (sub) {
    case 2:
    case 3:
      return TimedNotice{"兌換獎品失敗, 或已經兌換過", 2000};
    case 4:
      return TimedNotice{"已經有相同的夥伴, 交易失敗", 2000};
    default:
      return std::nullopt;
  }
}

std::string PackMoveBody::Encode() const { return BodyWriter(MsgItemPack, Sub).U8(Slot).U8(CellA).U8(CellB).Take(); }
std::string CareerChange::Encode() const {
  return BodyWriter(MsgCareer, 2).U8(Career).U8(ItemSlotB).U8(ItemSlotA).Take();
}

void SendProgressWord(const ProgressWord& body) { FConnect().QueueDirect(body.Encode()); }
void SendProgressByte(const ProgressByte& body) { FConnect().QueueDirect(body.Encode()); }
void SendPackMove(const PackMoveBody& move) { FConnect().QueueDirect(move.Encode()); }
void SendCareerChange(const CareerChange& change) { FConnect().QueueDirect(change.Encode()); }

void RegisterProgressMessages(TFConnect& connect) {
  for (int sub : {2, 3, 4})
    connect.RegisterReceiver(MsgSkill, sub,
                             [](const BodyReader& body) { ShowNotice(PrizeExchangeNotice(body.Sub())); });
}

}  // namespace net
