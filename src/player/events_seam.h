#pragma once
// The local player as the event messages read and set him (seams::PlayerEvents).
#include "player/local_player_seam.h"
#include "seams/player_events.h"

namespace player {

class TPlayerEventsSeam final : public seams::PlayerEvents, TOverLocalPlayer {
 public:
  using TOverLocalPlayer::TOverLocalPlayer;

  void ShowLevelUp() override;
  bool HasPendingNpcTalk() override;
  void ResumeNpcTalk() override;
  void ResumeGuideTarget() override;
  void StartCountdown(int count) override;
  void SetEventFlag(bool on) override;
  void SetPreviousScene(uint16_t scene) override;
  void SetPartnerFollowing() override;
};

}  // namespace player
