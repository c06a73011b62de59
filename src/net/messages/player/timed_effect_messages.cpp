/*
 * Reads and writes the player's timed effect bodies, whose optional fields are told apart by body
 * size or by a state byte. A decoder leaves a field empty when the body does not carry it, and the
 * matching encoder writes only the fields that are set. MinutesText formats a minute count for
 * display.
 */
#include "net/messages/player/timed_effect_messages.h"

#include "base/big5_text.h"

namespace net {

namespace {

// Three bytes carry no value; four carry it in one byte, more in four.
constexpr std::size_t kByteValueSize = 4;

}  // namespace

StateAndValue StateAndValue::Decode(const BodyReader& body) {
  StateAndValue out{body.Sub(), body.U8(2), std::nullopt, true};
  // Size counts the group byte: group, sub and state make 3, so a fourth byte is the whole value.
  if (body.Size() == kByteValueSize) {
    out.Value = body.U8(3);
    out.WideValue = false;
  } else if (body.Size() > kByteValueSize) {
    out.Value = body.U32(3);
  }
  return out;
}

std::string StateAndValue::Encode() const {
  BodyWriter body(MsgPlayerState, Sub);
  body.U8(State);
  if (Value) WideValue ? body.U32(*Value) : body.U8(*Value);
  return body.Take();
}

ExpPotionState ExpPotionState::Decode(const BodyReader& body) {
  ExpPotionState out;
  // Checks the size first, so an absent byte stays distinct from one sent as 0.
  const auto byteAt = [&body](std::size_t pos) -> std::optional<uint8_t> {
    return pos < body.Size() ? std::optional<uint8_t>(body.U8(pos)) : std::nullopt;
  };
  out.State = byteAt(2);
  if (!out.State) return out;
  switch (*out.State) {
    case 1:
      out.Bonus = byteAt(3);
      out.Kind = byteAt(4);
      break;
    case 2:
      out.Reason = byteAt(3);
      break;
    case 3:
      out.Bonus = byteAt(3);
      // Minutes fills bytes 4 to 7, hence at least 8 bytes; the kind follows at 8.
      if (body.Size() >= 8) out.Minutes = body.U32(4);
      out.Kind = byteAt(8);
      break;
    case 4:
      out.Bonus = byteAt(3);
      break;
    default:
      break;
  }
  return out;
}

// One field order serves every state: Reason is decoded only for state 2, which has no other
// field.
std::string ExpPotionState::Encode() const {
  BodyWriter body(MsgPlayerState, 17);
  if (!State) return body.Take();
  body.U8(*State);
  if (Reason) body.U8(*Reason);
  if (Bonus) body.U8(*Bonus);
  if (Minutes) body.U32(*Minutes);
  if (Kind) body.U8(*Kind);
  return body.Take();
}

TimedEffectList TimedEffectList::Decode(const BodyReader& body) {
  TimedEffectList out;
  out.Sub = body.Sub();
  std::size_t at = 2;
  for (; at + kRecordBytes <= body.Size(); at += kRecordBytes)
    out.Records.push_back({body.U8(at), body.U16(at + 1), body.Double(at + 3)});
  // Bytes left over mean a partial record: a body of 18 bytes gives one record, at 2 to 12, and
  // sets Truncated for the 5 left.
  out.Truncated = at < body.Size();
  return out;
}

std::string TimedEffectList::Encode() const {
  BodyWriter body(MsgReborn, Sub);
  for (const Record& r : Records) body.U8(r.Slot).U16(r.EffectId).Double(r.Seconds);
  return body.Take();
}

std::string MinutesText(const std::string& big5Prefix, uint32_t minutes) {
  // 125 minutes become 2 hours and 5 minutes; 60 show 1 hour and 0 minutes, as the minutes are
  // always written.
  const uint32_t h = minutes / 60, m = minutes % 60;
  std::string text = big5Prefix;
  if (h != 0) text += std::to_string(h) + base::Big5Text("時");
  return text + std::to_string(m) + base::Big5Text("分");
}

}  // namespace net
