#pragma once
// Group 14: the friend list, the black list and house mailbox letters.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/field_codec.h"

namespace net {

class TFConnect;

// A friend as 14/5 (a run of them), 14/8 and 14/11 carry it. The name and
// the two texts keep at most kKeptText bytes, never a dangling lead byte.
struct FriendRecord {
  static constexpr std::size_t kKeptText = 14;
  uint32_t Id = 0;
  std::string Name;
  std::array<uint8_t, 6> Values{};
  uint32_t Look = 0;
  uint32_t Look2 = 0;
  std::string Text1;
  std::string Text2;
  bool Special() const { return Id == 100 || Id == 101; }
  bool operator==(const FriendRecord&) const = default;
  // Reads the record at `pos` and moves `pos` past it; a byte past the body
  // is a RangeFault. 14/11 carries no second text.
  static FriendRecord Read(const BodyReader& body, std::size_t& pos, bool withSecond = true);
  void Write(BodyWriter& body, bool withSecond = true) const;
};

// 14/5, server to client: the whole friend list. The special ids take entry
// 0 and set the count back, so the friends before one are dropped; the
// others take entries 1 to 50. A 51st regular record, or a record cut
// short, stops the list as truncated, keeping what came before; its handler
// stores that much, then faults.
struct FriendList {
  static constexpr std::size_t kMaxFriends = 50;
  std::optional<FriendRecord> Special;
  std::vector<FriendRecord> Friends;
  bool Truncated = false;
  static FriendList Decode(const BodyReader& body);
  std::string Encode() const;
};

// 14/5, client to server: the black-list action; 1 and 2 carry the window's
// player.
struct BlackListRequest {
  uint8_t Action = 3;
  uint32_t PlayerId = 0;
  std::string Name;
  static BlackListRequest Decode(const BodyReader& body);
  std::string Encode() const;
};

// 14/6 and 14/7, client to server: a letter of the house mailbox.
struct HouseLetter {
  uint8_t Sub = 6;
  uint32_t SenderId = 0;
  std::string Recipient;
  std::string Letter;
  static HouseLetter Decode(const BodyReader& body);
  std::string Encode() const;
};

// 14/1, server to client: a letter with its sender and time stamp. A body cut
// before its text's first byte is no letter: Decode raises a range fault.
struct MailLetter {
  uint32_t SenderId = 0;
  double Time = 0;
  std::string Text;
  static MailLetter Decode(const BodyReader& body);
  std::string Encode() const;
};

// 14/7: a player's text changed (kept to kKeptText bytes when stored).
struct PlayerTextChange {
  uint32_t PlayerId = 0;
  std::string Text;
  static PlayerTextChange Decode(const BodyReader& body);
  std::string Encode() const;
};

// 14/8 and 14/11: one friend record (14/11 without the second text).
struct FriendEntry {
  uint8_t Sub = 8;
  FriendRecord Record;
  static FriendEntry Decode(const BodyReader& body);
  std::string Encode() const;
};

// 14/9: 5-byte records of a friend id and an online state (3 offline); a
// shorter tail is no record.
struct FriendStates {
  struct Record {
    uint32_t Id = 0;
    uint8_t State = 0;
    bool operator==(const Record&) const = default;
  };
  std::vector<Record> Records;
  static FriendStates Decode(const BodyReader& body);
  std::string Encode() const;
};

// 14/13: the black-list result; 0 and 3 carry the list, read by its window.
struct BlackListResult {
  uint8_t Result = 0;
  std::string List;
  static BlackListResult Decode(const BodyReader& body);
  std::string Encode() const;
};

// 14/16: the house mailbox: 1 a send result, 2 a letter, 3 open (nothing more
// is read).
struct MailboxMessage {
  uint8_t SubSub = 3;
  uint8_t Result = 0;     // 1
  uint32_t SenderId = 0;  // 2
  std::string SenderName;
  double Time = 0;
  std::string Text;
  static MailboxMessage Decode(const BodyReader& body);
  std::string Encode() const;
};

// 14/5: the black-list change; an action outside 1..3 sends nothing, nor does
// a name longer than its length byte can announce (logged).
void SendBlackListRequest(const BlackListRequest& request);
// 14/6, 14/7: a letter of the house mailbox; a recipient longer than its
// length byte can announce sends nothing (logged).
void SendHouseLetter(const HouseLetter& letter);

// 82/6 sent: a letter to a notice's author: the own id, the author's name
// after its length byte, the text to the end.
struct NoticeAuthorLetter {
  uint32_t OwnId = 0;
  std::string AuthorName;
  std::string Text;
  static NoticeAuthorLetter Decode(const BodyReader& body);
  std::string Encode() const;
};
void SendNoticeAuthorLetter(const NoticeAuthorLetter& letter);

// The notice of 14/6; the community registers the other friend lines.
void RegisterCommunityMessages(TFConnect& connect);

}  // namespace net
