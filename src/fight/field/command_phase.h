#pragma once
// The command phase's clocks as the fight field keeps them: the command
// countdown, the second counter behind the hurry marks, the blink of the
// current fighter's marker and the end-of-fight countdown. The phase itself
// (StartCommandPhase, TickCommandClocks) is the field's.
#include <cstdint>

namespace fight {

struct TCommandPhase {
  uint8_t LastTenSeconds = 0;     // also known as TimeWarning
  uint8_t ThinkTimeSeconds = 30;  // also known as CommandTime
  uint8_t CommandTimeLeft = 255;  // also known as CommandCountdown
  double PhaseStamp = 0;          // also known as CommandStamp
  uint8_t ThinkTimeLeft = 255;    // also known as SecondCounter
  double ThinkStamp = 0;          // also known as SecondStamp
  double BlinkStamp = 0;
  uint8_t CommandPhase = 0;  // also known as CommandPhaseStarted
  uint8_t CurrentHasTarget = 0;
  uint8_t InputLocked = 0;
  uint8_t VoiceDue = 1;    // a battle cry at the next command phase
  uint8_t BlinkFrame = 0;  // 0..5, stepped every 100 ms from BlinkStamp
  uint8_t CountdownOn = 0;
  uint8_t CountdownSeconds = 180;
  uint32_t CountdownStamp = 0;  // tick count
  int32_t CountdownColonPic = -1;

  // 51/1 resets, 81/3 starts the end-of-fight countdown.
  void ResetFightClock();
  void StartEndCountdown();
  void ResetEndCountdown();
};

}  // namespace fight
