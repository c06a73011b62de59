#pragma once
// The local player's friends: one fixed table of 51 packed entries, entry 0
// the game-master centre row, entries 1..FriendCount the friends in the order
// the server listed or added them. The server fills it (group 14); the client
// only refuses to go past 50.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/messages/community/community_messages.h"
#include "seams/actors_people.h"

namespace actors {
struct TWorldPlayer;
}

namespace community {

// A length byte and room for 14 Big5 bytes; a longer text is cut without
// splitting a character.
struct TShortText14 {
  uint8_t Length = 0;
  std::array<char, 14> Bytes{};
  std::string Get() const { return std::string(Bytes.data(), Length <= Bytes.size() ? Length : Bytes.size()); }
  void Set(std::string_view big5);
};

#pragma pack(push, 1)
struct RecFriend {
  uint32_t Id = 0;  // 0: an empty entry
  uint8_t HasUnread = 0;
  uint8_t Portrait = 0;
  TShortText14 Name;
  uint8_t Level = 0;
  uint8_t Career = 0;
  uint8_t Stage = 0;
  uint8_t Element = 0;  // 1..4 pick "btn_Element" + digit
  uint8_t BodyKind = 0;
  uint8_t Look = 0;
  uint32_t LookCode1 = 0;  // pattern digits 1..9
  uint32_t LookCode2 = 0;  // pattern digits 10..12, 40..42, 25..27
  TShortText14 ProfileText;
  TShortText14 SecondText;
  uint8_t MailPick = 0;
  uint8_t MeritRank = 0;
};
#pragma pack(pop)
static_assert(sizeof(RecFriend) == 67);

inline constexpr int32_t kMaxFriends = 50;
inline constexpr uint32_t kGmCentreId = 100, kGmCentreId2 = 101;
inline constexpr bool IsGmCentre(uint32_t id) { return id == kGmCentreId || id == kGmCentreId2; }
// Game-master characters; never a friend.
inline constexpr bool IsGameMasterId(uint32_t id) { return id >= 100 && id <= 500; }

struct TFriendTable {
  std::array<RecFriend, kMaxFriends + 1> Entries{};
  int32_t FriendCount = 0;

  TFriendTable() { WriteGmCentre(); }
  // Entry 0 as the list window writes it at creation and on every refresh.
  void WriteGmCentre();
  // The index 1..FriendCount of the first entry with the id; 0 when none.
  int32_t FindFriendIndex(uint32_t id) const;
  int32_t FindFriendIndexByName(std::string_view big5) const;
  bool IsFriend(uint32_t id) const { return id != 0 && FindFriendIndex(id) != 0; }
  // Writes an entry from a message record; Portrait, Career, HasUnread and
  // MailPick stay while the same person holds the entry (no message carries
  // them) and start clear for another. The second text only when `withSecond`.
  static void Write(RecFriend& entry, const net::FriendRecord& record, bool withSecond);
  // Moves the later entries one place forward and clears the freed last
  // one; the index removed, 0 when the id is no friend.
  int32_t Remove(uint32_t id);
  // The next free entry with the id put in (its old fields cleared when the
  // id differs); nullptr when the table holds 50 friends already.
  RecFriend* Append(uint32_t id);
  // Empty, as at start-up.
  void Clear();
};

// LookCode1 and LookCode2 rebuilt from a 45-digit look pattern.
uint32_t LookCodeOf(const uint8_t* pattern, std::initializer_list<int> digits);

// The friend as the speaker of a question about him, in his own look: the
// world-player record's when he is cached, else the look kept in the entry.
seams::TTalkPerson FriendSpeaker(const RecFriend& entry);

}  // namespace community
