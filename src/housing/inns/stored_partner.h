#pragma once
// A partner kept away from the player (RecStoredPartner): 120 packed bytes,
// the inn's and the bed's, read and written by field over the player's
// table. The copies to and from a carried partner keep or leave the fields
// the inn's operations name.
#include <array>
#include <cstdint>
#include <string>

namespace actors {
class TFollowNpc;
}
namespace player {
class TBasePlayer;
}

namespace housing {

using TStoredPartnerBytes = std::array<uint8_t, 120>;

class RecStoredPartner {
 public:
  static constexpr size_t kNameBytes = 10;
  // Byte offsets of the packed record.
  enum : size_t {
    kNpcId = 0,
    kName = 2,  // length byte, then 10 bytes
    kHp = 13,
    kSp = 15,
    kStr = 17,
    kCon = 19,
    kInt = 21,
    kWis = 23,
    kAgi = 25,
    kLevel = 27,
    kExp = 28,
    kValueA = 32,
    kValueB = 34,
    kFriendliness = 35,
    kLives = 36,
    kMeritRank = 37,
    kPow = 38,
    kMeritPoints = 40,
    kSkills = 42,      // 7 x {byte level, u32 experience}, 1..6 used
    kEquip = 77,       // 7 x u16, 1..6 used
    kExtraEquip = 91,  // 13 x u16, 1..12 used
    kLodgeable = 117,
    kTraining = 118,
    kValueC = 119,
  };

  explicit RecStoredPartner(TStoredPartnerBytes& bytes) : b_(bytes) {}

  uint16_t U16(size_t at) const { return static_cast<uint16_t>(b_[at] | b_[at + 1] << 8); }
  uint32_t U32(size_t at) const {
    return static_cast<uint32_t>(b_[at] | b_[at + 1] << 8 | b_[at + 2] << 16) | static_cast<uint32_t>(b_[at + 3]) << 24;
  }
  void SetU16(size_t at, uint16_t v) {
    b_[at] = static_cast<uint8_t>(v & 0xFF);
    b_[at + 1] = static_cast<uint8_t>(v >> 8);
  }
  void SetU32(size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) b_[at + i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
  }
  uint8_t Byte(size_t at) const { return b_[at]; }
  void SetByte(size_t at, uint8_t v) { b_[at] = v; }

  uint16_t NpcId() const { return U16(kNpcId); }
  std::string Name() const;
  // Cut to 10 bytes on a whole Big5 character.
  void SetName(const std::string& big5);
  uint8_t Lives() const { return b_[kLives]; }
  uint8_t Lodgeable() const { return b_[kLodgeable]; }

 private:
  TStoredPartnerBytes& b_;
};

// What a take copies back into the carried partner.
enum class TTakeFields : uint8_t {
  All,             // TakePartner
  AllButTraining,  // TakeFromSnapshot
  SwapTaken,       // the taking half of a swap: lives, merit, power and training stay
};

// The carried partner of `row` into the record; its training too unless
// keepTraining (the storing half of a swap keeps the record's). Merit points
// above 65535 raise a range fault before anything is written.
void StorePartner(const player::TBasePlayer& owner, uint8_t row, const actors::TFollowNpc& partner,
                  TStoredPartnerBytes& record, bool keepTraining);
void TakePartner(player::TBasePlayer& owner, uint8_t row, actors::TFollowNpc& partner,
                 const TStoredPartnerBytes& record, TTakeFields fields);

}  // namespace housing
