#pragma once
// The two letter records, the same bytes in a reader's memory, its logs and
// its unread-letter file: RecLetter for friend and organisation mail,
// RecMailboxLetter (with the sender's name) for the house mailbox. Both are
// read and written field by field; a length byte above its field is clamped.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/record_log.h"

namespace community {

inline constexpr std::string_view kInvitationMarker = "^inviation^";  // InvitationMarker, 11 bytes
inline constexpr uint32_t kGmCentreSecondId = 101;                    // held, filed and compared as 100
// What the readers and the wire keep of a letter's text.
inline constexpr int32_t kLetterTextBytes = 152;
// An invitation's own text: the marker takes the rest of the letter.
inline constexpr int32_t kInvitationTextBytes = kLetterTextBytes - static_cast<int32_t>(kInvitationMarker.size());

template <size_t N>
struct TShortString {
  uint8_t Length = 0;
  std::array<char, N> Bytes{};
  std::string Get() const { return std::string(Bytes.data(), Length <= N ? Length : N); }
  // Cut on a whole character to the field.
  void Set(std::string_view big5);
};

#pragma pack(push, 1)
struct RecLetter {
  static constexpr size_t kSize = 165;
  uint32_t SenderId = 0;  // 0: none
  TShortString<152> Text;
  double Time = 0;

  bool Empty() const { return SenderId == 0; }
  base::TRecordBytes ToBytes() const;
  static RecLetter FromBytes(std::span<const uint8_t> bytes);
  // SenderId, Time and Text: what makes two letters the same letter.
  static std::string Key(std::span<const uint8_t> bytes);
  std::string Key() const { return Key(ToBytes()); }
};

struct RecMailboxLetter {
  static constexpr size_t kSize = 183;
  uint32_t SenderId = 0;
  TShortString<17> SenderName;
  TShortString<152> Text;
  double Time = 0;

  bool Empty() const { return SenderId == 0; }
  base::TRecordBytes ToBytes() const;
  static RecMailboxLetter FromBytes(std::span<const uint8_t> bytes);
  // SenderId, Time, Text and SenderName.
  static std::string Key(std::span<const uint8_t> bytes);
  std::string Key() const { return Key(ToBytes()); }
};
#pragma pack(pop)
static_assert(sizeof(RecLetter) == RecLetter::kSize);
static_assert(sizeof(RecMailboxLetter) == RecMailboxLetter::kSize);

inline uint32_t HeldSenderId(uint32_t id) { return id == kGmCentreSecondId ? 100 : id; }
bool IsInvitation(std::string_view text);
// The letter's date as the readers show it; "" for a time that is not a date.
std::string LetterDateText(double time);

// "user\Server<n>\<folder><key of the player>": a reader's log folder; the
// correspondent's log "\log<key>.dat" in it, the unread letters "\UnReadMsg.dat".
std::string LetterFolder(uint16_t server, bool shared, std::string_view folder, uint32_t playerId);
std::string LetterLogPath(const std::string& folder, uint32_t correspondentId);
std::string UnreadPath(const std::string& folder);

}  // namespace community
