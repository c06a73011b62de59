#pragma once
// The sounds of one skill performance (KP_TBattleSound): named slots, each
// with a step-or-time trigger. Every frame the performer marks the slots whose
// trigger is reached and the fighter's update plays the marked ones once.
// Slot groups: clips 1..50 (the motion's sound entries), group A 1..5 (hit
// sounds), group B 1..5 (voices) and the single slot (the battle cry).
#include <array>
#include <cstdint>
#include <string>

namespace fight {

inline constexpr int32_t kSoundClips = 50;
inline constexpr int32_t kSoundGroupSlots = 5;

enum TSoundState : uint8_t { kSoundWaiting = 0, kSoundDue = 1, kSoundPlayed = 2 };

// Sound is on for the battle sounds (the sound system is available).
bool BattleSoundOn();

class KP_TBattleSound {
 public:
  struct TSlot {
    std::string Name;    // a program path of a ".WAV", or a voice clip "<name>.ogg"
    uint32_t Timer = 0;  // tick count the time trigger is measured from
    uint8_t State = kSoundWaiting;
    int32_t Trigger = 0;
  };

  // KP_TBattleSound.Create: with sound on, every timer now.
  KP_TBattleSound();
  // With sound on: every slot's timer now and state waiting.
  void Restart();
  // Names emptied, timers, states, triggers and EffectCount 0.
  void Clear();
  // Marks the waiting slots whose trigger the step or the time reached.
  void CheckDue(int32_t step);
  // Plays every due slot once. Also known as PlayPending.
  void PlayDue();

  // Sets clip i (1..50), a group slot (1..5) or the single slot.
  void SetEffect(int32_t i, const std::string& name, int32_t trigger);
  void SetGroupA(int32_t i, const std::string& name, int32_t trigger);
  void SetGroupB(int32_t i, const std::string& name, int32_t trigger);
  void SetSingle(const std::string& name, int32_t trigger);

  std::array<TSlot, kSoundClips + 1> Effects{};  // EffectNames, EffectTimers, EffectStates, EffectTriggers
  uint8_t EffectCount = 0;
  std::array<TSlot, kSoundGroupSlots + 1> GroupA{};
  std::array<TSlot, kSoundGroupSlots + 1> GroupB{};
  TSlot Single;

 private:
  static void MarkTimeOrStep(TSlot& slot, int32_t step, bool timeNeedsName);
  static void Play(TSlot& slot);
};

}  // namespace fight
