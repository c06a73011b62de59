/*
 * Lays out letters as fixed-size, zero-filled byte records and builds the path strings that go
 * with them. Each record function puts its fields at fixed offsets, and a shared template joins
 * the records and adds the stray tail. Nothing here touches the disk: callers get bytes and path
 * text.
 */
#include "testkit/letter_files_writer.h"

#include <algorithm>
#include <cstring>

namespace testkit {
namespace {

// XORed into the ids in folder and log names: id 100 gives 100 ^ 0x3C = 88.
constexpr uint32_t kNameMask = 0x3C;

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

void PutDouble(std::vector<uint8_t>& out, size_t at, double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, 8);
  for (int i = 0; i < 8; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(bits >> (8 * i));
}

// The length byte, then as many of the text's bytes as the field holds.
void PutString(std::vector<uint8_t>& out, size_t at, size_t capacity, const std::string& text,
               std::optional<uint8_t> length) {
  // The length byte is not clamped to the field: 200 bytes of text in a 152-byte field store
  // length 200 but only 152 text bytes. Sizes past 255 store 255, where a bare cast would wrap.
  out[at] = length.value_or(static_cast<uint8_t>(std::min<size_t>(text.size(), 255)));
  std::copy_n(text.begin(), std::min(text.size(), capacity), out.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

template <class Record>
std::vector<uint8_t> File(const std::vector<LetterFields>& letters, size_t partialTail, Record record) {
  std::vector<uint8_t> bytes;
  for (const LetterFields& letter : letters) {
    const std::vector<uint8_t> one = record(letter);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  bytes.insert(bytes.end(), partialTail, uint8_t{0x5A});
  return bytes;
}

}  // namespace

std::vector<uint8_t> FriendLetterRecord(const LetterFields& letter) {
  // Sender at 0, length at 4, text at 5 to 156, time at 157 to 164; unused text bytes stay zero.
  std::vector<uint8_t> out(165, 0);
  PutU32(out, 0, letter.SenderId);
  PutString(out, 4, 152, letter.Text, letter.Length);
  PutDouble(out, 157, letter.Time);
  return out;
}

std::vector<uint8_t> MailboxLetterRecord(const LetterFields& letter) {
  // The name fills 5 to 21, so the text's length byte falls at 22 and its bytes at 23 to 174.
  std::vector<uint8_t> out(183, 0);
  PutU32(out, 0, letter.SenderId);
  PutString(out, 4, 17, letter.SenderName, letter.NameLength);
  PutString(out, 22, 152, letter.Text, letter.Length);
  PutDouble(out, 175, letter.Time);
  return out;
}

std::vector<uint8_t> FriendLetterFile(const std::vector<LetterFields>& letters, size_t partialTail) {
  return File(letters, partialTail, FriendLetterRecord);
}

std::vector<uint8_t> MailboxLetterFile(const std::vector<LetterFields>& letters, size_t partialTail) {
  return File(letters, partialTail, MailboxLetterRecord);
}

std::string LetterFolderPath(uint32_t server, const char* folder, uint32_t playerId) {
  return "user\\Server" + std::to_string(server) + "\\" + folder + std::to_string(playerId ^ kNameMask);
}

std::string LetterLogFile(uint32_t server, const char* folder, uint32_t playerId, uint32_t correspondentId) {
  return LetterFolderPath(server, folder, playerId) + "\\log" + std::to_string(correspondentId ^ kNameMask) + ".dat";
}

std::string UnreadLetterFile(uint32_t server, const char* folder, uint32_t playerId) {
  return LetterFolderPath(server, folder, playerId) + "\\UnReadMsg.dat";
}

}  // namespace testkit
