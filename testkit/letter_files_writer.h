#pragma once
// Letter logs and unread-letter files as the client keeps them, written byte
// by byte from chosen fields: 165-byte friend and organisation letters,
// 183-byte house mailbox letters (with the sender's name), records without
// a header, little-endian. A length byte may be set above its field, and a
// file may end in a partial record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

struct LetterFields {
  uint32_t SenderId = 0;
  std::string Text;  // written as given; its length byte too unless Length is set
  double Time = 0;
  std::string SenderName;             // mailbox letters only
  std::optional<uint8_t> Length;      // the text's length byte, when not Text's size
  std::optional<uint8_t> NameLength;  // the name's length byte
};

// One record of 165 bytes (friend or organisation letter).
std::vector<uint8_t> FriendLetterRecord(const LetterFields& letter);
// One record of 183 bytes (house mailbox letter).
std::vector<uint8_t> MailboxLetterRecord(const LetterFields& letter);
// The records one after another, then `partialTail` stray bytes.
std::vector<uint8_t> FriendLetterFile(const std::vector<LetterFields>& letters, size_t partialTail = 0);
std::vector<uint8_t> MailboxLetterFile(const std::vector<LetterFields>& letters, size_t partialTail = 0);

// "user\Server<n>\<folder><player id ^ 0x3C>"; the log "\log<id ^ 0x3C>.dat" in
// it, the unread letters "\UnReadMsg.dat".
std::string LetterFolderPath(uint32_t server, const char* folder, uint32_t playerId);
std::string LetterLogFile(uint32_t server, const char* folder, uint32_t playerId, uint32_t correspondentId);
std::string UnreadLetterFile(uint32_t server, const char* folder, uint32_t playerId);

}  // namespace testkit
