/*
 * Translates the bodies of the contest, castle siege and battle royale groups to records and back,
 * and sends the few requests among them. The castle bodies change layout with their code or
 * sub-code, so Decode and Encode branch on it and have to be changed together. Lists of names or
 * labels rely on LengthText faulting on a cut text: a notice then drops its whole list, while the
 * device labels keep the entries read so far.
 */
#include "net/messages/missions/siege_messages.h"

#include "base/fault.h"
#include "net/protocol.h"
#include "net/routes.h"

namespace net {

namespace {

// Reads a length byte and its text and moves pos past both: a length of 3 at offset 4 takes bytes
// 5 to 7 and leaves pos at 8. Text may return less than was asked for, so the size is compared and
// a short text faults. On a fault pos stays where it was.
std::string LengthText(const BodyReader& body, std::size_t& pos) {
  const std::size_t length = body.U8(pos);
  std::string text = body.Text(pos + 1, length);
  if (text.size() < length) throw RangeFault("text cut short");
  pos += 1 + length;
  return text;
}

}  // namespace

// A code without a case here keeps only Code, and the other fields stay at their defaults.
SiegeNotice SiegeNotice::Decode(const BodyReader& body) {
  SiegeNotice notice;
  notice.Code = body.U8(2);
  std::size_t pos = 3;
  switch (notice.Code) {
    case 8:
    case 10:
      notice.Result = body.U8(pos++);
      notice.Name = body.LenText(pos);
      // The id follows the name directly, so its offset depends on the name: with the length byte
      // at 4 and 6 bytes of name it is read at 4 + 1 + 6 = 11.
      notice.OrganId = body.U32(pos + 1 + notice.Name.size());
      break;
    case 11:
      notice.Seconds = body.U32(pos);
      break;
    case 15:
      notice.Result = body.U8(pos++);
      notice.Name = body.LenText(pos);
      break;
    case 21:
    case 22:
      // A body that ends early shows nothing: no fault.
      try {
        const std::size_t count = body.U8(pos++);
        for (std::size_t i = 0; i < count; ++i) notice.Names.push_back(LengthText(body, pos));
      } catch (const RangeFault&) {
        // Names read before the cut are dropped too, so Complete false goes with an empty list.
        notice.Names.clear();
        notice.Complete = false;
      }
      break;
    case 23:
      notice.Name = body.LenText(pos);
      notice.OrganId = body.U32(pos + 1 + notice.Name.size());
      break;
  }
  return notice;
}

std::string SiegeNotice::Encode() const {
  BodyWriter body(MsgCastle, 1);
  body.U8(Code);
  switch (Code) {
    case 8:
    case 10:
      body.U8(Result).LenText(Name).U32(OrganId);
      break;
    case 11:
      body.U32(Seconds);
      break;
    case 15:
      body.U8(Result).LenText(Name);
      break;
    case 21:
    case 22:
      // An incomplete notice goes out as its code alone; a count of 0 would read back as a
      // complete, empty list.
      if (!Complete) break;
      body.U8(static_cast<uint32_t>(Names.size()));
      for (const std::string& name : Names) body.LenText(name);
      break;
    case 23:
      body.LenText(Name).U32(OrganId);
      break;
  }
  return body.Take();
}

DeviceLabels DeviceLabels::Decode(const BodyReader& body) {
  DeviceLabels labels;
  labels.Sub = body.Sub();
  // 70/3 has the castle first, 70/4 the count first.
  const bool castleFirst = labels.Sub == 3;
  labels.Castle = body.U8(castleFirst ? 2 : 3);
  const std::size_t count = body.U8(castleFirst ? 3 : 2);
  // Castle and count fill offsets 2 and 3 in either order, so the entries start at 4 for both
  // sub-codes.
  std::size_t pos = 4;
  try {
    for (std::size_t i = 0; i < count; ++i) {
      DeviceLabel label{body.U8(pos), {}};
      std::size_t at = pos + 1;
      label.Text = LengthText(body, at);
      // Reached only when the number and the whole text were read, so a cut entry is not added.
      labels.Labels.push_back(std::move(label));
      pos = at;
    }
  } catch (const RangeFault&) {
    labels.Truncated = true;
  }
  return labels;
}

std::string DeviceLabels::Encode() const {
  BodyWriter body(MsgCastle, Sub);
  // The count is that of the labels held, which for a truncated record is less than the body had
  // announced.
  const auto count = static_cast<uint32_t>(Labels.size());
  if (Sub == 3)
    body.U8(Castle).U8(count);
  else
    body.U8(count).U8(Castle);
  for (const DeviceLabel& label : Labels) body.U8(label.Number).LenText(label.Text);
  return body.Take();
}

std::string DeviceLabelClear::Encode() const { return BodyWriter(MsgCastle, 5).U8(Castle).U8(Number).Take(); }
std::string DeviceNotice::Encode() const { return BodyWriter(MsgCastle, 6).U8(Kind).LenText(Name).Take(); }
// This group has no sub-code, so the slot stands at offset 1, where Decode reads it.
std::string RoyaleTicket::Encode() const { return BodyWriter(MsgBattleRoyale).U8(Slot).Take(); }

void SendRoyaleTicket(uint8_t slot) {
  if (slot >= 1 && slot <= RoyaleTicket::kLastSlot) FConnect().QueueDirect(RoyaleTicket{slot}.Encode());
}

void RegisterSiegeMessages(TFConnect& connect) {
  // One sender serves every sub-code of the group, because the sub-code itself carries the
  // destination.
  connect.RegisterSender(MsgContest, kAnySub, [](const SendCall& call) {
    call.Queue(ContestSignal{MsgContest, call.Sub()}.Encode());
  });
  for (int sub : {3, 4, 7})
    connect.RegisterSender(MsgCastle, sub, [](const SendCall& call) {
      call.Queue(CastleSignal{MsgCastle, call.Sub()}.Encode());
    });
}

}  // namespace net
