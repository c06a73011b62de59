#pragma once
// The local player's organisation jobs (39/50..39/59): the village duty, the
// organisation work (recruiting or making) and the feather making, kept in
// the player's work fields that its overlay draws.
#include <cstdint>

namespace net {
class TFConnect;
}

namespace guild {

// A work cycle's length by the organisation work's kind: recruiting one hour,
// making three; feather making one hour.
inline constexpr uint32_t kRecruitingMs = 3600000;
inline constexpr uint32_t kMakingMs = 10800000;
inline constexpr uint32_t kFeatherMs = 3600000;
// The poses the work starts: recruiting, making, feather making.
inline constexpr uint8_t kRecruitingPose = 54;
inline constexpr uint8_t kMakingPose = 34;
inline constexpr uint8_t kFeatherPose = 42;
// The action a stopped job leaves the player in.
inline constexpr uint8_t kIdleAction = 8;
// The recruiting display's worker figures.
inline constexpr uint8_t kWorkerFigures = 10;

// The feather making's experience and level, which the player does not draw.
struct FeatherRecord {
  uint32_t Exp = 0;
  uint8_t Level = 0;
};
FeatherRecord& Feather();

// The main work skill the livelihood window shows first: a 16-bit level and
// its experience. No message of the organisation sets it.
struct MainWorkRecord {
  uint32_t Exp = 0;
  uint16_t Level = 0;
};
MainWorkRecord& MainWork();

// The handlers of 39/50, 51, 53..59 on the local player; nothing without one.
void RegisterOrganWorkMessages(net::TFConnect& connect);

}  // namespace guild
