/*
 * Keeps the friends in a fixed array and turns an entry into a speaker for the talk box. Entries 1
 * to FriendCount are kept without gaps, which the searches, Append and Remove all rely on. Entry 0
 * lies outside the searches, so index 0 can mean that nothing was found.
 */
#include "community/friends/friend_table.h"

#include <algorithm>

#include "actors/dress/look_pattern.h"
#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "base/text_cut.h"

namespace community {

void TShortText14::Set(std::string_view big5) {
  // The cut text is a copy, so big5 may even view these same Bytes, which are wiped next. A
  // one-byte letter followed by seven two-byte characters makes 15 bytes; keeping 14 would split
  // the last character, so 13 are kept.
  const std::string cut = base::CutForWire(big5, static_cast<int>(Bytes.size()));
  Bytes.fill(0);
  std::copy(cut.begin(), cut.end(), Bytes.begin());
  Length = static_cast<uint8_t>(cut.size());
}

void TFriendTable::WriteGmCentre() {
  // Fields not named here, such as HasUnread, keep their values.
  RecFriend& centre = Entries[0];
  centre.Id = kGmCentreId;
  centre.Portrait = 84;
  centre.Name.Set(base::Big5Text("GM中心"));
  centre.Element = 0;
  centre.BodyKind = 0;
}

int32_t TFriendTable::FindFriendIndex(uint32_t id) const {
  for (int32_t i = 1; i <= FriendCount && i <= kMaxFriends; ++i)
    if (Entries[static_cast<size_t>(i)].Id == id) return i;
  return 0;
}

// Compares the stored bytes exactly, so a name longer than 14 bytes finds nobody. Of two equal
// names the first entry wins.
int32_t TFriendTable::FindFriendIndexByName(std::string_view big5) const {
  for (int32_t i = 1; i <= FriendCount && i <= kMaxFriends; ++i)
    if (Entries[static_cast<size_t>(i)].Name.Get() == big5) return i;
  return 0;
}

void TFriendTable::Write(RecFriend& entry, const net::FriendRecord& record, bool withSecond) {
  // 100 and 101 are both the game-master centre: one person.
  const bool samePerson = entry.Id == record.Id || (IsGmCentre(entry.Id) && IsGmCentre(record.Id));
  if (!samePerson) {
    // Marks of the person who held the entry before do not pass to another:
    // a list in another order would move an unread mark to the wrong friend.
    entry.MailPick = 0;
    entry.HasUnread = 0;
    entry.Portrait = 0;
    entry.Career = 0;
  }
  entry.Id = record.Id;
  entry.Name.Set(record.Name);
  entry.Level = record.Values[0];
  entry.MeritRank = record.Values[1];
  entry.Stage = record.Values[2];
  entry.Element = record.Values[3];
  entry.BodyKind = record.Values[4];
  entry.Look = record.Values[5];
  entry.LookCode1 = record.Look;
  entry.LookCode2 = record.Look2;
  entry.ProfileText.Set(record.Text1);
  // Without the second text the field is emptied, not kept.
  entry.SecondText.Set(withSecond ? record.Text2 : std::string());
}

int32_t TFriendTable::Remove(uint32_t id) {
  const int32_t index = FindFriendIndex(id);
  if (index == 0) return 0;
  // With 5 friends and index 2, entries 3, 4 and 5 move to 2, 3 and 4, entry 5 is cleared and the
  // count becomes 4. Indexes and pointers taken before now name other friends.
  for (int32_t i = index; i < FriendCount; ++i) Entries[static_cast<size_t>(i)] = Entries[static_cast<size_t>(i + 1)];
  Entries[static_cast<size_t>(FriendCount)] = RecFriend{};
  --FriendCount;
  return index;
}

RecFriend* TFriendTable::Append(uint32_t id) {
  if (FriendCount >= kMaxFriends) return nullptr;
  RecFriend& entry = Entries[static_cast<size_t>(++FriendCount)];
  // The place may still hold an old entry, since RevFriendList resets the count without clearing.
  // If the same friend returns to it, his marks survive.
  if (entry.Id != id) entry = RecFriend{};
  entry.Id = id;
  return &entry;
}

void TFriendTable::Clear() {
  Entries.fill(RecFriend{});
  FriendCount = 0;
  // The fill wiped entry 0 as well, so the centre row is written again last.
  WriteGmCentre();
}

uint32_t LookCodeOf(const uint8_t* pattern, std::initializer_list<int> digits) {
  uint32_t code = 0;
  // Places count from 1. Values 3, 0, 7 at the listed places give 307; leading zeros vanish, so 0,
  // 0, 7 gives 7. Nine digits reach at most 999999999, which fits 32 bits.
  for (int digit : digits) code = code * 10 + (pattern[digit - 1] % 10);
  return code;
}

seams::TTalkPerson FriendSpeaker(const RecFriend& entry) {
  seams::TTalkPerson speaker;
  speaker.Id = entry.Id;
  speaker.PersonKind = 2;
  speaker.Name = entry.Name.Get();
  const actors::TWHumManage* cache = actors::WHumManage();
  if (const actors::TWorldPlayer* cached = cache ? cache->FindPlayer(static_cast<int32_t>(entry.Id)) : nullptr) {
    speaker.BodyKind = cached->BodyKind;
    speaker.LookNo = cached->LookNo;
    speaker.Look = cached->LookPattern;
    return speaker;
  }
  actors::TLookPattern look;
  // The pattern starts as 4 in every place, then the two stored codes are laid over it, since they
  // describe just part of a look.
  look.fill(4);
  actors::SeparatePatt(look, static_cast<int32_t>(entry.LookCode1), 1, 255);
  actors::SeparatePatt(look, static_cast<int32_t>(entry.LookCode2), 5, 255);
  speaker.BodyKind = entry.BodyKind;
  speaker.LookNo = entry.Look;
  speaker.Look = look;
  return speaker;
}

}  // namespace community
