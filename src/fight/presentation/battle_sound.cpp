/*
 * Plays the sounds of a skill by moving slots from waiting to due to played. The setters fill in
 * names and triggers, Restart starts the timing, CheckDue marks the slots whose trigger is reached
 * and PlayDue plays them. Nothing returns a played slot to waiting except Restart and Clear, so a
 * sound is heard once per start. With sound off, Restart, CheckDue and PlayDue do nothing.
 */
#include "fight/presentation/battle_sound.h"

#include <exception>

#include "base/fault.h"
#include "base/service.h"
#include "fight/presentation/skill_motion.h"
#include "media/sound/sound_system.h"
#include "media/sound/voice_player.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"

namespace fight {

namespace {

constexpr char kVoiceClipSuffix[] = ".ogg";

uint32_t BattleSoundNow() { return platform::GetClock().TickCount(); }

// The comparison is case-sensitive, and a name shorter than the suffix does not match.
bool EndsWith(const std::string& s, const char* suffix) {
  const std::string tail(suffix);
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

template <class Slots>
void EachSlot(Slots& slots, int32_t last, auto body) {
  // Slots count from 1; element 0 of the arrays is left out.
  for (int32_t i = 1; i <= last; ++i) body(slots[static_cast<size_t>(i)]);
}

void CheckSlotIndex(int32_t i, int32_t last) {
  if (i < 1 || i > last) throw RangeFault("battle sound slot " + std::to_string(i));
}

}  // namespace

bool BattleSoundOn() { return media::SoundAvailable != 0; }

KP_TBattleSound::KP_TBattleSound() {
  if (!BattleSoundOn()) return;
  const uint32_t now = BattleSoundNow();
  for (TSlot& s : Effects) s.Timer = now;
  for (TSlot& s : GroupA) s.Timer = now;
  for (TSlot& s : GroupB) s.Timer = now;
  Single.Timer = now;
}

void KP_TBattleSound::Restart() {
  if (!BattleSoundOn()) return;
  const uint32_t now = BattleSoundNow();
  // Names and triggers are kept, so the same set of sounds can run again.
  auto restart = [now](TSlot& s) {
    s.Timer = now;
    s.State = kSoundWaiting;
  };
  EachSlot(Effects, kSoundClips, restart);
  EachSlot(GroupA, kSoundGroupSlots, restart);
  EachSlot(GroupB, kSoundGroupSlots, restart);
  restart(Single);
}

void KP_TBattleSound::Clear() {
  for (TSlot& s : Effects) s = {};
  for (TSlot& s : GroupA) s = {};
  for (TSlot& s : GroupB) s = {};
  Single = {};
  EffectCount = 0;
}

void KP_TBattleSound::MarkTimeOrStep(TSlot& slot, int32_t step, bool timeNeedsName) {
  if (slot.State != kSoundWaiting) return;
  const uint32_t now = BattleSoundNow();
  const int64_t elapsed = static_cast<uint32_t>(now - slot.Timer);
  if (!TriggerDue(slot.Trigger, step, elapsed)) return;
  if (IsStepTrigger(slot.Trigger)) {
    // A step trigger without a name stays waiting, so a name set later can still be played while
    // the trigger holds.
    if (!slot.Name.empty()) slot.State = kSoundDue;
    return;
  }
  // The timer restarts even if the slot has no name, so a nameless slot that needs one waits its
  // time again. Clips do not need one: they become due and Play passes over them silently.
  slot.Timer = now;
  if (!timeNeedsName || !slot.Name.empty()) slot.State = kSoundDue;
}

void KP_TBattleSound::CheckDue(int32_t step) {
  if (!BattleSoundOn()) return;
  MarkTimeOrStep(Single, step, true);
  // EffectCount is a byte and can exceed the 50 clips, so it is capped before it is used to index
  // the array.
  const int32_t count = EffectCount > kSoundClips ? kSoundClips : EffectCount;
  EachSlot(Effects, count, [step](TSlot& s) { MarkTimeOrStep(s, step, false); });
  EachSlot(GroupA, kSoundGroupSlots, [step](TSlot& s) { MarkTimeOrStep(s, step, true); });
  EachSlot(GroupB, kSoundGroupSlots, [step](TSlot& s) { MarkTimeOrStep(s, step, true); });
}

void KP_TBattleSound::Play(TSlot& slot) {
  if (slot.State != kSoundDue) return;
  // Marked before playing, so a sound that throws is not tried again on each frame, while the
  // slots after it stay due.
  slot.State = kSoundPlayed;
  if (slot.Name.empty()) return;
  // A voice is played by its bare name: "cry.ogg" becomes "cry". sizeof counts the closing null,
  // hence the - 1.
  if (EndsWith(slot.Name, kVoiceClipSuffix))
    media::PlayVoice(slot.Name.substr(0, slot.Name.size() - (sizeof kVoiceClipSuffix - 1)));
  else
    media::PlaySoundEffect(slot.Name);
}

void KP_TBattleSound::PlayDue() {
  if (!BattleSoundOn()) return;
  try {
    const int32_t count = EffectCount > kSoundClips ? kSoundClips : EffectCount;
    EachSlot(Effects, count, Play);
    EachSlot(GroupA, kSoundGroupSlots, Play);
    EachSlot(GroupB, kSoundGroupSlots, Play);
    Play(Single);
  } catch (const std::exception& fault) {
    // The rest plays on a later frame.
    platform::LogWarning(std::string("battle sound: ") + fault.what());
  }
}

// Sets name and trigger only. CheckDue reaches the clip if EffectCount is at least i, and a clip
// already played stays silent until Restart.
void KP_TBattleSound::SetEffect(int32_t i, const std::string& name, int32_t trigger) {
  CheckSlotIndex(i, kSoundClips);
  Effects[static_cast<size_t>(i)].Name = name;
  Effects[static_cast<size_t>(i)].Trigger = trigger;
}

void KP_TBattleSound::SetGroupA(int32_t i, const std::string& name, int32_t trigger) {
  CheckSlotIndex(i, kSoundGroupSlots);
  GroupA[static_cast<size_t>(i)].Name = name;
  GroupA[static_cast<size_t>(i)].Trigger = trigger;
}

void KP_TBattleSound::SetGroupB(int32_t i, const std::string& name, int32_t trigger) {
  CheckSlotIndex(i, kSoundGroupSlots);
  GroupB[static_cast<size_t>(i)].Name = name;
  GroupB[static_cast<size_t>(i)].Trigger = trigger;
}

void KP_TBattleSound::SetSingle(const std::string& name, int32_t trigger) {
  Single.Name = name;
  Single.Trigger = trigger;
}

}  // namespace fight
