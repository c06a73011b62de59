/*
 * Turns the two letter records into fixed-size byte blocks and back, builds the keys that tell
 * duplicates apart, and names the folders and files they are kept in. ToBytes, FromBytes and Key
 * each carry the same field offsets, so a layout change must be made in all three and in kSize.
 */
#include "community/letters/letters.h"

#include <cstring>

#include "base/date_text.h"
#include "base/server_folder.h"
#include "base/text_cut.h"
#include "base/user_settings.h"

namespace community {
namespace {

template <class T>
void Put(base::TRecordBytes& out, size_t at, T value) {
  // Copied bytewise because fields such as the time at 157 are not aligned for their type.
  std::memcpy(out.data() + at, &value, sizeof value);
}

template <class T>
T LettersGet(std::span<const uint8_t> in, size_t at) {
  T value{};
  std::memcpy(&value, in.data() + at, sizeof value);
  return value;
}

template <size_t N>
void PutString(base::TRecordBytes& out, size_t at, const TShortString<N>& s) {
  // A length above N is written as N; the bytes after the text stay at the zeros ToBytes filled
  // in.
  const uint8_t length = s.Length <= N ? s.Length : static_cast<uint8_t>(N);
  out[at] = length;
  std::memcpy(out.data() + at + 1, s.Bytes.data(), length);
}

template <size_t N>
TShortString<N> GetString(std::span<const uint8_t> in, size_t at) {
  TShortString<N> s;
  s.Length = in[at] <= N ? in[at] : static_cast<uint8_t>(N);
  std::memcpy(s.Bytes.data(), in.data() + at + 1, s.Length);
  return s;
}

// The significant bytes only: what lies past a string's length is undefined.
template <size_t N>
void KeyString(std::string& key, std::span<const uint8_t> in, size_t at) {
  const TShortString<N> s = GetString<N>(in, at);
  // The length in front keeps adjoining strings apart: "ab" with "c" and "a" with "bc" give
  // different keys.
  key.push_back(static_cast<char>(s.Length));
  key.append(s.Bytes.data(), s.Length);
}

}  // namespace

template <size_t N>
void TShortString<N>::Set(std::string_view big5) {
  const std::string cut = base::CutForWire(big5, static_cast<int>(N));
  Bytes.fill(0);
  Length = static_cast<uint8_t>(cut.size());
  std::memcpy(Bytes.data(), cut.data(), cut.size());
}
template struct TShortString<17>;
template struct TShortString<152>;

// 4 bytes of id, 1 of length, 152 of text and 8 of time: the time starts at 157 and the record
// ends at 165.
base::TRecordBytes RecLetter::ToBytes() const {
  base::TRecordBytes out(kSize, 0);
  Put(out, 0, SenderId);
  PutString(out, 4, Text);
  Put(out, 157, Time);
  return out;
}

RecLetter RecLetter::FromBytes(std::span<const uint8_t> in) {
  RecLetter letter;
  // A short input gives an empty letter, SenderId 0, rather than a partial one.
  if (in.size() < kSize) return letter;
  letter.SenderId = LettersGet<uint32_t>(in, 0);
  letter.Text = GetString<152>(in, 4);
  letter.Time = LettersGet<double>(in, 157);
  return letter;
}

std::string RecLetter::Key(std::span<const uint8_t> in) {
  std::string key(reinterpret_cast<const char*>(in.data()), 4);
  key.append(reinterpret_cast<const char*>(in.data()) + 157, 8);
  KeyString<152>(key, in, 4);
  return key;
}

// The name's length byte and 17 characters fill 4 to 21, so the text starts at 22, the time at 175
// and the record ends at 183.
base::TRecordBytes RecMailboxLetter::ToBytes() const {
  base::TRecordBytes out(kSize, 0);
  Put(out, 0, SenderId);
  PutString(out, 4, SenderName);
  PutString(out, 22, Text);
  Put(out, 175, Time);
  return out;
}

RecMailboxLetter RecMailboxLetter::FromBytes(std::span<const uint8_t> in) {
  RecMailboxLetter letter;
  if (in.size() < kSize) return letter;
  letter.SenderId = LettersGet<uint32_t>(in, 0);
  letter.SenderName = GetString<17>(in, 4);
  letter.Text = GetString<152>(in, 22);
  letter.Time = LettersGet<double>(in, 175);
  return letter;
}

std::string RecMailboxLetter::Key(std::span<const uint8_t> in) {
  std::string key(reinterpret_cast<const char*>(in.data()), 4);
  key.append(reinterpret_cast<const char*>(in.data()) + 175, 8);
  KeyString<152>(key, in, 22);
  KeyString<17>(key, in, 4);
  return key;
}

bool IsInvitation(std::string_view text) { return text.starts_with(kInvitationMarker); }

std::string LetterDateText(double time) { return base::ShortDateTimeText(time); }

std::string LetterFolder(uint16_t server, bool shared, std::string_view folder, uint32_t playerId) {
  return base::ServerFolder(server, shared) + "\\" + std::string(folder) +
         std::to_string(playerId ^ base::kSettingsFileMask);
}

// TQo_ReadMailForm passes the held id, so letters from 100 and 101 share one log.
std::string LetterLogPath(const std::string& folder, uint32_t correspondentId) {
  return folder + "\\log" + std::to_string(correspondentId ^ base::kSettingsFileMask) + ".dat";
}

std::string UnreadPath(const std::string& folder) { return folder + "\\UnReadMsg.dat"; }

}  // namespace community
