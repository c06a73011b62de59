#pragma once
// Group 2: chat lines by channel, the mute, channel notices and lottery lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/field_codec.h"

namespace net {

// Lines longer than this are cut for display, unless a staff member spoke.
inline constexpr std::size_t kChatCut = 60;

// Player ids 100 to 500 belong to the staff.
constexpr bool IsStaffId(uint32_t id) { return id >= 100 && id <= 500; }
// The light channel is quiet in the scenes 10,011 to 10,020.
constexpr bool LightChannelQuiet(uint16_t scene) { return scene >= 10011 && scene <= 10020; }

// The refusal of a channel that the player has switched off (1, 2, 3, 5, 6),
// as UTF-8; empty for the other channels.
std::string_view ChannelClosedText(int channel);

// 2/1..2/7, client to server: the typed line; channel 3 leads with the
// whisper target's id.
struct ChatSend {
  uint8_t Channel = 1;
  uint32_t Target = 0;
  std::string Text;
  static ChatSend Decode(const BodyReader& body);
  std::string Encode() const;
};

// The chat bar's line. On a channel the player switched off that has a
// closed text nothing is sent and that text is answered, for the bar's
// notice (2000 ms); otherwise the answer is empty. The bar floats the sent
// all-area, light, team and organisation lines over the player.
std::string_view SendChatLine(const ChatSend& line, bool channelOn);

// 2/0..2/7, 2/11, 2/14, server to client: a speaker's line.
struct ChatLine {
  uint8_t Channel = 0;
  uint32_t SpeakerId = 0;
  std::string Text;
  static ChatLine Decode(const BodyReader& body);
  std::string Encode() const;
  // The text as it is shown: its first kChatCut bytes in the channels that
  // cut, unless the speaker is staff (or the system, for
  // announcements).
  std::string ShownText() const;
};

// 2/10: a line with the speaker's name, possibly from another server. A name
// that runs past the body is a range fault; its handler drops the line.
struct ChatNamedLine {
  uint32_t SpeakerId = 0;
  std::string Name;
  bool OtherServer = false;
  std::string Text;
  static ChatNamedLine Decode(const BodyReader& body);
  std::string Encode() const;
  // "name:text", the text cut when it comes from another server, which is
  // also marked by a prefix.
  std::string ShownLine() const;
};

// 2/12: a system reminder without a speaker.
struct ChatReminder {
  std::string Text;
  static ChatReminder Decode(const BodyReader& body);
  std::string Encode() const;
};

// 2/13: a channel the player has switched off.
struct ChannelClosed {
  uint8_t Channel = 0;
  static ChannelClosed Decode(const BodyReader& body);
  std::string Encode() const;
};

// 2/15: a lottery announcement. A winner's name that runs past the body is
// a range fault.
struct LotteryLine {
  uint16_t BoxItem = 0;
  uint16_t PrizeItem = 0;
  uint8_t Count = 0;
  std::string Winner;
  static LotteryLine Decode(const BodyReader& body);
  std::string Encode() const;
  // The sentence shown, from the item names of the table (Big5).
  std::string Sentence(std::string_view boxName, std::string_view prizeName) const;
};

}  // namespace net
