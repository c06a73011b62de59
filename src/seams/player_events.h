#pragma once
// The local player as the event messages read and set him: what the end of
// an event clears and shows (the level-up held back while it ran, the partner
// that follows again), the talks an event or a teleport leaves waiting, the
// event flags and the New-Year countdown.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace seams {

class PlayerEvents {
 public:
  static constexpr std::string_view kOwner = "player";
  virtual ~PlayerEvents() = default;

  // ---- the end of an event
  virtual void ClearEventLock() {}  // the event-lock byte, when it is 1
  virtual void ClearTalkByte() {}
  virtual uint16_t EventSceneValue() { return 0; }
  virtual uint16_t StoredPartnerId() { return 0; }
  virtual void SetPartnerFollowing() {}
  // The level-up float and sound held back while the event ran.
  virtual void ShowLevelUp() {}

  // ---- the talks left waiting
  // The NPC the server named for after the event (PendingTalkNpc); the end
  // of the event talks to it, its state untested.
  virtual bool HasPendingNpcTalk() { return false; }
  virtual void ResumeNpcTalk() {}
  // After the player is placed by a teleport: the talk its guide entry names
  // (TPlayer.TeleportTalk).
  virtual void ResumeGuideTarget() {}

  // ---- the event flags and scene values
  // The flag 20/33 sets, which keeps NPC 38010's state at placement.
  virtual void SetEventFlag(bool /*on*/) {}
  virtual void SetPreviousScene(uint16_t /*scene*/) {}
  virtual void SetSecondSceneValue(uint16_t /*value*/) {}
  virtual void SetEightTwelveFlag(bool /*on*/) {}
  // The New-Year countdown, ten seconds from now.
  virtual void StartCountdown(int /*count*/) {}
};

using PlayerEventSeams = base::ServiceList<PlayerEvents>;

}  // namespace seams
