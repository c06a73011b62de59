#pragma once
// The world-player appearance cache (TWHumManage): the look of every player
// the server described with a person record (groups 3 and 4), kept for 1500
// players whether or not they stand in view, so a player coming back into
// view is dressed again without a new record, and chat, friends and mail find
// names by id.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "actors/dress/equip.h"
#include "actors/persons/sprite_person.h"

namespace media {
class TQo_CachePicDB;
}

namespace actors {

class THuman;
class THumManage;

inline constexpr int32_t kCachedPlayers = 1500;
inline constexpr uint32_t kEmptyLookNo = 444444444;
// The cache's own text sizes; a person holds one byte less of each.
inline constexpr int kCachedNameBytes = 17, kCachedTextBytes = 14;

struct TWorldPlayer {
  TWorldPlayer();
  // TWorldPlayer.SetAttr: one attribute code (25 HP clamped to 0..65535, 26,
  // 29, 31, 33, 35, 39, 207, 208); other codes change nothing. A value that
  // does not fit its word or byte is a RangeFault. The level also goes to the
  // organisation's member records.
  void SetAttr(uint8_t code, int32_t value);

  int32_t Id = 0;
  std::string Name;  // Big5, at most 17 bytes
  uint16_t Scene = 0;
  uint8_t BodyKind = 0, Attr24 = 0, Level = 0, Rebirths = 0, Attr31 = 0;
  uint8_t RecordByte = 0;  // copied into the friends list
  uint16_t Hp = 0, Sp = 0, Attr29 = 0, Attr33 = 0;
  int32_t Attr207 = 0, Attr208 = 0;
  // No message fills them; the person's look-byte block has no reader either.
  uint8_t LookByte2 = 0, LookByte3 = 0;
  int16_t TeamPkScore = 0;
  uint8_t TeamPkRank = 0;
  uint8_t ChallengeWins = 0;  // wins + 1
  uint8_t ExtraLookNo = 0, SecondLookNo = 0, LookNo = 0;
  TLookPattern LookPattern{};
  std::array<TEquip, 7> MainEquip{};    // slots 1..6
  std::array<TEquip, 13> ExtraEquip{};  // slots 1..12
  uint8_t StateByte = 0;
  std::string ProfileText;  // Big5, at most 14 bytes
  std::string SecondText;   // only the friends' 14/7 fills it
  std::string HouseText;    // the house code's
  uint8_t NavigationByte = 0;
  uint32_t PetPattern = kEmptyLookNo;
  uint32_t RidePattern = kEmptyLookNo;
  std::array<uint32_t, 10> PetPatterns{};  // pet types 1..9, written by the fight code
};

class TWHumManage {
 public:
  // Equipment pictures come from the database the source answers when a
  // record arrives.
  explicit TWHumManage(std::function<media::TQo_CachePicDB*()> pictures = {});

  int32_t Count() const { return count_; }
  // The entry 1..1500 (nullptr when free or outside).
  TWorldPlayer* Entry(int32_t slot) const;

  // A person record (group 3 or 4 after its group byte). A main item of a
  // kind above 6 or an extra slot above 12 is a malformed record: RangeFault,
  // the fields stored before it stay. Also known as StoreRecord.
  void AddFromRecord(std::string_view record);
  int32_t FindSlot(int32_t id) const;
  int32_t FindSlotOrFree(int32_t id) const;
  TWorldPlayer* FindPlayer(int32_t id) const;
  // The cached player's name; none when the id is not cached.
  std::optional<std::string> CachedName(int32_t id) const;
  // Whole names, byte for byte.
  int32_t FindSlotByName(std::string_view name) const;
  TWorldPlayer* FindPlayerByName(std::string_view name) const;
  // Also known as RemoveFromCache.
  void Remove(int32_t id);
  void ClearAll();
  void SetScene(int32_t id, uint16_t scene);
  // The cached look into a person; nothing when the id is not cached.
  // `local` is the player whose figures decide whether the hand item is worn
  // as a costume.
  void CopyLook(int32_t id, THuman& person, const TSpritePerson& local);

  // The picture of an equipment item for a body kind (its decimal picture
  // number in the database); -1 when none.
  int32_t EquipPicture(uint16_t itemId, uint8_t bodyKind) const;

 private:
  std::function<media::TQo_CachePicDB*()> pictures_;
  std::array<std::unique_ptr<TWorldPlayer>, kCachedPlayers + 1> slots_;
  int32_t count_ = 0;
};

// THumManage.SeparatePetPatt: only type 255 writes a pet look number into
// bytes 39..41, 3..5 and 6..8; a digit group that does not fit a byte is
// logged and the bytes written before it stay. The part is not read.
void SeparatePetPatt(std::span<uint8_t, kLookPatternSize> pattern, int32_t lookNo, uint8_t type, uint8_t part);

// The look codes of an item for a body kind 1..4 (parts first..last of 1..4),
// split into a pattern with the select byte. Nothing for another body kind or
// an unknown item.
void SplitItemLook(std::span<uint8_t, kLookPatternSize> pattern, uint16_t itemId, uint8_t bodyKind, uint8_t select,
                   uint8_t first = 1, uint8_t last = 4);
// The item's Item.Dat kind byte; 0 for an unknown item.
uint8_t ItemKindOf(uint16_t itemId);

// A member's level for the organisation records (attribute 35).
void ShareMemberLevel(uint32_t id, uint8_t level);

// THumManage.ShowCachedPlayer (also known as AddPlayerFromCache): a cached
// player put into the table of other players; nothing when not cached or the
// table is full.
void ShowCachedPlayer(THumManage& people, const TWHumManage& cache, int32_t id);

// The cached look of the id into the table's player in the slot, which takes
// the id; a slot outside 1..1500 is logged and ignored.
void CopyCachedLook(THumManage& people, TWHumManage& cache, int32_t id, int32_t slot);

// The cache of the running program; nullptr until installed.
TWHumManage* WHumManage();
void SetWHumManage(TWHumManage* cache);
// The logout reset's part: the program's table of other players freed, its
// world-player cache emptied and the hovered and pointed codes cleared; a part
// not installed is passed over. Also known as FreeOtherPlayers.
void FreeOtherPlayers();
// The name the program's cache holds for a player id; none when the id is not
// cached or no cache is installed.
std::optional<std::string> CachedName(uint32_t id);

}  // namespace actors
