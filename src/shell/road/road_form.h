#pragma once
// The main form as the shell's own road and scene entry steer it: entering a
// scene, what the scene change and the login notices ask of it, and what the
// scene entry resets of it. The main form's seam answers it (installed with
// the shell's seams); tests install their own.
#include <cstdint>
#include <string>

#include "base/types.h"

namespace shell {

class RoadForm {
 public:
  virtual ~RoadForm() = default;

  // The own player's record places the player in a scene.
  virtual void EnterScene() {}
  virtual bool DrawingSuspended() { return false; }
  virtual void ClearDrawingSuspended() {}
  virtual bool SmallMapChecked() { return false; }
  // The connect answer's login gate.
  virtual void RevLoginGate(uint16_t /*value*/, uint8_t /*flag*/, const std::string& /*big5*/) {}
  virtual void CountGroundStep() {}

  // ---- what the scene entry resets of the main form
  virtual bool SoundOn() { return false; }
  virtual void SetSystemVolume(uint8_t /*mode*/) {}
  virtual bool LoginMusicPlayerEnabled() { return false; }
  virtual void StopLoginMusicPlayer() {}
  virtual void DisableLoginMusicPlayer() {}
  virtual void StopLoginMusicStream() {}
  // The slot the character selection chose.
  virtual int32_t ChosenSlot() { return 0; }
  // Three scene-bound counters kept by other subsystems.
  virtual void ClearSceneCounters() {}
  // Frees the login background when it exists.
  virtual void FreeLoginBackground() {}
  // The talk box and the maid box take the player's message skin from his
  // skin file, which is made with skin 1 when missing.
  virtual void LoadMessageSkins() {}
  virtual void SetSceneTick(uint32_t /*tick*/) {}
  virtual void SetScreenRect(const TRect& /*rect*/) {}
  // DelayedAction and DelayedActionTime.
  virtual void ClearDelayedAction() {}
  // The flag of one scene-bound window that the scene windows' reset clears.
  virtual void ClearSceneWindowFlag() {}
  // The process-wide start time of the scene, in milliseconds.
  virtual void SetSceneStartTime(uint32_t /*tick*/) {}
};

}  // namespace shell
