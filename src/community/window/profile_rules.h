#pragma once
// The rules behind the own profile: the sun sign of a birthday, the star the
// star-sky view takes for it, keeping a typed birthday plausible, the fate
// number and the beat of the fate heart.
#include <cstdint>
#include <string>
#include <vector>

namespace community {

// 1..12 for (month, day) inside the sign table, else 0.
uint8_t SunSignOf(int32_t month, int32_t day);
// The star number of a sign; 0 for sign 0 or an unknown sign.
uint8_t StarOfSign(uint8_t sign);

struct TBirthdayText {
  std::string Year, Month, Day;  // editor texts, digits or empty
  bool operator==(const TBirthdayText&) const = default;
};
struct TDate {
  int32_t Year = 0, Month = 0, Day = 0;
};
// Each step only where the texts it reads are not empty.
TBirthdayText ClampBirthday(TBirthdayText in, TDate today);

// ((year byte + 1900) div (month + day + 2) x sign x blood + (id mod 10 +
// name bytes)) mod 10.
uint8_t FateNumberOf(uint8_t yearByte, uint8_t month, uint8_t day, uint8_t sign, uint8_t blood, uint32_t playerId,
                     size_t nameBytes);

// Another player the fate heart looks for: a fate number adding up to 9 with
// the own one and the other sex (bit 0 of the body kind).
struct TFatedPerson {
  uint8_t FateNumber = 0;
  uint8_t BodyKind = 0;
  int32_t X = 0, Y = 0;
};
// The smallest |dx| + |dy| to a fated person; kNoneFated when none.
inline constexpr int32_t kNoneFated = 99999;
int32_t NearestFated(uint8_t fate, uint8_t bodyKind, int32_t x, int32_t y, const std::vector<TFatedPerson>& people);

// One step of the heart's beat at `now`: the second frame shows for 40 ms
// once per (distance div 2 + 40) ms.
struct THeartBeat {
  uint8_t Frame = 0;
  double LastBeat = 0;
};
void BeatHeart(THeartBeat& beat, double now, int32_t distance);

}  // namespace community
