#pragma once
// The fight requests a player makes on the map: the checks of both sides
// before 11/2, 11/3 or 11/10 is sent.
#include <cstdint>
#include <optional>

namespace actors {
class THuman;
}

namespace fight {

// What a request reads of one person.
struct TRequestParty {
  int32_t Id = 0;
  bool Fishing = false, Bathing = false, Gathering = false, Digging = false, Busy = false, Stall = false;
  uint8_t FightState = 0;
  int32_t X = 0, Y = 0;
  uint8_t TeamState = 0;  // 2 a member
  int32_t LeaderId = 0;
};
TRequestParty PartyOf(const actors::THuman& person);

// What a request reads of the place and the player's switches.
struct TRequestPlace {
  bool PkForbidden = false;  // the scene's rule bit 0
  bool RoyaleHere = false;   // the battle-royale event runs in this scene
  bool PkSwitchOff = false;  // the system window's PK switch (value 2)
  bool TrainingScene = false;
  bool CupidTarget = false;  // the target's id names a figure that cannot be challenged
};

// A refusal: the notice (UTF-8) and its time.
struct TRefusal {
  const char* Text;
  int32_t Ms;
};

inline constexpr int32_t kPkReach = 170, kRoyaleReach = 270;

// The PK rules in their order; the first that applies refuses. `cleared` is
// set once the list has passed the rule that clears the request fields.
std::optional<TRefusal> PkRefusal(const TRequestPlace& place, const TRequestParty& own, const TRequestParty& target,
                                  int32_t reach, bool& cleared);

}  // namespace fight
