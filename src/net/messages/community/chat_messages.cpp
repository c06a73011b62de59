/*
 * Turns chat bodies of group 2 into structs and back, and builds the text the player sees from
 * them. A body's fields start at offset 2, and each Decode mirrors the Encode of its type, so a
 * layout change has to be made in both. Received text is kept whole; it is only shortened when
 * ShownText or ShownLine is asked for. Typed lines go through SendChatLine, which checks the
 * channel switch before anything is queued.
 */
#include "net/messages/community/chat_messages.h"

#include "base/big5_text.h"
#include "base/fault.h"
#include "net/message_groups.h"
#include "net/protocol.h"

namespace net {

namespace {

constexpr uint8_t kWhisper = 3;
constexpr uint8_t kAnnouncement = 11;

// Staff ids are tested first, so no channel cuts them. Speaker 0 escapes the cut only on channel
// 11; on channel 1 it is cut like a player. Channels 0, 4 and 14 show the full text.
bool ChannelCuts(uint8_t channel, uint32_t speakerId) {
  if (IsStaffId(speakerId)) return false;
  if (channel == kAnnouncement) return speakerId != 0;
  return channel >= 1 && channel <= 7 && channel != 4;
}

// The first kChatCut bytes as they come: a double-byte character across the
// limit keeps its lead byte alone.
std::string CutLine(std::string_view text) { return std::string(text.substr(0, kChatCut)); }

}  // namespace

std::string_view ChannelClosedText(int channel) {
  switch (channel) {
    case 1:
      return "您關閉全頻，無法全頻發話";
    case 2:
      return "您關閉輕頻，無法輕頻發話";
    case 3:
      return "您關閉密頻，無法密頻發話";
    case 5:
      return "您關閉隊頻，無法隊頻發話";
    case 6:
      return "您關閉組頻，無法組頻發話";
    default:
      return {};
  }
}

// Only channel 3 has a target id, which moves its text from offset 2 to 6. On the other channels
// Target stays 0 and Encode leaves it out.
ChatSend ChatSend::Decode(const BodyReader& body) {
  ChatSend line{body.Sub(), 0, {}};
  if (line.Channel != kWhisper) {
    line.Text = body.Text(2);
    return line;
  }
  line.Target = body.U32(2);
  line.Text = body.Text(6);
  return line;
}

std::string ChatSend::Encode() const {
  BodyWriter body(MsgChat, Channel);
  if (Channel == kWhisper) body.U32(Target);
  return body.Text(Text).Take();
}

ChatLine ChatLine::Decode(const BodyReader& body) { return {body.Sub(), body.U32(2), body.Text(6)}; }
std::string ChatLine::Encode() const { return BodyWriter(MsgChat, Channel).U32(SpeakerId).Text(Text).Take(); }
std::string ChatLine::ShownText() const { return ChannelCuts(Channel, SpeakerId) ? CutLine(Text) : Text; }

ChatNamedLine ChatNamedLine::Decode(const BodyReader& body) {
  ChatNamedLine line;
  line.SpeakerId = body.U32(2);
  line.Name = body.LenText(6);
  // A name cut off by the end of the body comes back shorter than its length byte: 10 announced
  // with 4 bytes left gives 4 < 10. The flag's offset is derived from the name's size, so this has
  // to be checked first.
  if (line.Name.size() < body.U8(6)) throw RangeFault("chat speaker's name cut short");
  // The length byte is at 6 and the name starts at 7, so a 5-byte name puts the flag at 12 and the
  // text at 13.
  const std::size_t flag = 7 + line.Name.size();
  line.OtherServer = body.Bool(flag);
  line.Text = body.Text(flag + 1);
  return line;
}

std::string ChatNamedLine::Encode() const {
  return BodyWriter(MsgChat, 10).U32(SpeakerId).LenText(Name).Bool(OtherServer).Text(Text).Take();
}

// Only the text counts towards kChatCut; the prefix and the name come on top. Staff ids get no
// exception here.
std::string ChatNamedLine::ShownLine() const {
  if (!OtherServer) return Name + ":" + Text;
  return base::Big5Text("(跨)") + Name + ":" + CutLine(Text);
}

ChatReminder ChatReminder::Decode(const BodyReader& body) { return {body.Text(2)}; }
std::string ChatReminder::Encode() const { return BodyWriter(MsgChat, 12).Text(Text).Take(); }

ChannelClosed ChannelClosed::Decode(const BodyReader& body) { return {body.U8(2)}; }
std::string ChannelClosed::Encode() const { return BodyWriter(MsgChat, 13).U8(Channel).Take(); }

LotteryLine LotteryLine::Decode(const BodyReader& body) {
  LotteryLine line{body.U16(2), body.U16(4), body.U8(6), body.LenText(7)};
  if (line.Winner.size() < body.U8(7)) throw RangeFault("lottery winner's name cut short");
  return line;
}

std::string LotteryLine::Encode() const {
  return BodyWriter(MsgChat, 15).U16(BoxItem).U16(PrizeItem).U8(Count).LenText(Winner).Take();
}

std::string LotteryLine::Sentence(std::string_view boxName, std::string_view prizeName) const {
  std::string line = base::Big5Text("恭喜玩家[") + Winner + "]" + base::Big5Text("從") + std::string(boxName) +
                     base::Big5Text("抽出了");
  // A count of 0 or 1 leaves the number out of the sentence.
  if (Count > 1) line += std::to_string(Count) + base::Big5Text("個");
  return line + std::string(prizeName) + "!";
}

// An empty answer means the line was queued. Channels 4 and 7 have no closed text, so they are
// sent even when channelOn is false.
std::string_view SendChatLine(const ChatSend& line, bool channelOn) {
  const std::string_view refusal = ChannelClosedText(line.Channel);
  if (!refusal.empty() && !channelOn) return refusal;
  FConnect().QueueDirect(line.Encode());
  return {};
}

}  // namespace net
