/*
 * Works out profile values from plain numbers and texts and keeps no state of its own. One table
 * gives a birthday its sign and a sign its star, typed dates are pulled back into range, and the
 * fate number, search and beat are arithmetic. The distance from NearestFated suits BeatHeart as
 * its pace: the nearer the person, the faster the beat.
 */
#include "community/window/profile_rules.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/semantics.h"

namespace community {
namespace {

struct TSignRange {
  int32_t FromMonth, FromDay, ToMonth, ToDay;
  uint8_t Star;
};
// Sign n is entry n - 1; sign 10 runs over the year's end.
constexpr std::array<TSignRange, 12> kSigns{{{3, 21, 4, 20, 5},
                                             {4, 21, 5, 20, 21},
                                             {5, 21, 6, 21, 6},
                                             {6, 22, 7, 22, 18},
                                             {7, 23, 8, 22, 23},
                                             {8, 23, 9, 22, 7},
                                             {9, 23, 10, 22, 13},
                                             {10, 23, 11, 22, 8},
                                             {11, 23, 12, 22, 9},
                                             {12, 23, 1, 20, 28},
                                             {1, 21, 2, 19, 10},
                                             {2, 20, 3, 20, 26}}};

int32_t Number(const std::string& text) { return base::StrToIntDef(text, 0); }

constexpr int32_t kHeartPulseMs = 40;

}  // namespace

uint8_t SunSignOf(int32_t month, int32_t day) {
  for (size_t i = 0; i < kSigns.size(); ++i) {
    const TSignRange& s = kSigns[i];
    // Each range spans two neighbouring months, so a date matches the tail of the first or the
    // head of the second. 25 December and 5 January both land in entry 10 without any year
    // arithmetic.
    const bool inFrom = month == s.FromMonth && day >= s.FromDay && day <= 31;
    const bool inTo = month == s.ToMonth && day >= 1 && day <= s.ToDay;
    if (inFrom || inTo) return static_cast<uint8_t>(i + 1);
  }
  return 0;
}

uint8_t StarOfSign(uint8_t sign) { return sign >= 1 && sign <= 12 ? kSigns[sign - 1u].Star : 0; }

TBirthdayText ClampBirthday(TBirthdayText in, TDate today) {
  const bool y = !in.Year.empty(), m = !in.Month.empty(), d = !in.Day.empty();
  if (y) {
    const int32_t year = Number(in.Year);
    if (year > today.Year) in.Year = std::to_string(today.Year);
    if (year >= 1000 && year <= 1899) in.Year = "1900";
  }
  if (m && Number(in.Month) > 12) in.Month = "12";
  if (m && d) {
    const int32_t month = Number(in.Month), day = Number(in.Day);
    int32_t last = 0;
    switch (month) {
      case 1:
      case 3:
      case 5:
      case 7:
      case 8:
      case 10:
      case 12:
        last = 31;
        break;
      case 4:
      case 6:
      case 9:
      case 11:
        last = 30;
        break;
      case 2:
        // Without a year February gets no day limit, because last stays 0.
        if (y) last = Number(in.Year) % 4 == 0 ? 29 : 28;
        break;
      default:
        break;
    }
    if (last != 0 && day > last) in.Day = std::to_string(last);
  }
  // Comes last because it reads the texts already clamped above. With today at year 2000, month 5,
  // day 10, the input 2030, 8, 20 becomes year 2000, then month 5, then day 10.
  if (y && m && Number(in.Year) == today.Year) {
    if (Number(in.Month) > today.Month) in.Month = std::to_string(today.Month);
    if (d && Number(in.Month) == today.Month && Number(in.Day) > today.Day) in.Day = std::to_string(today.Day);
  }
  return in;
}

uint8_t FateNumberOf(uint8_t yearByte, uint8_t month, uint8_t day, uint8_t sign, uint8_t blood, uint32_t playerId,
                     size_t nameBytes) {
  // The + 2 keeps the divisor above zero even for month 0 and day 0. Year byte 90, month 5, day 10
  // give 1990 / 17 = 117; sign 2, blood 1, an id ending in 5 and a 6-byte name make 234 + 11 =
  // 245, so the result is 5.
  const int64_t base = (int64_t{yearByte} + 1900) / (int64_t{month} + day + 2);
  const int64_t sum = base * sign * blood + (int64_t{playerId % 10} + static_cast<int64_t>(nameBytes));
  return static_cast<uint8_t>(sum % 10);
}

int32_t NearestFated(uint8_t fate, uint8_t bodyKind, int32_t x, int32_t y, const std::vector<TFatedPerson>& people) {
  int32_t best = kNoneFated;
  for (const TFatedPerson& p : people) {
    if (p.FateNumber + fate != 9 || ((p.BodyKind ^ bodyKind) & 1) == 0) continue;
    best = std::min(best, std::abs(x - p.X) + std::abs(y - p.Y));
  }
  return best;
}

void BeatHeart(THeartBeat& beat, double now, int32_t distance) {
  // At distance 100 the second frame goes on at 0 ms, off at 40 and on again at 90. A late call
  // can pass both tests and then ends on frame 1.
  if (now - beat.LastBeat >= kHeartPulseMs && beat.Frame == 1) beat.Frame = 0;
  if (now - beat.LastBeat >= distance / 2 + kHeartPulseMs) {
    beat.LastBeat = now;
    beat.Frame = 1;
  }
}

}  // namespace community
