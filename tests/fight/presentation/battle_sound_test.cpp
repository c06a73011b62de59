// The sounds of a skill performance: each slot group marked by the one
// step-or-time rule, played once, and nothing at all with sound off.
#include "fight/presentation/battle_sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fault.h"
#include "base/service.h"
#include "media/sound/sound_system.h"
#include "platform/system/clock.h"
#include "testkit/heard_sounds.h"

namespace {

using fight::KP_TBattleSound;

// Plays a KP_TBattleSound against a test clock and a recorder of heard sounds. A test fills slots,
// calls Restart to start the timing, then CheckDue to mark the slots whose trigger has come and
// PlayDue to play the marked ones. SoundSwitch sets the global sound flag for one scope and puts
// the old value back on leaving, so a test cannot change the flag for the next one.
class SoundSwitch {
 public:
  explicit SoundSwitch(uint8_t on) : saved_(media::SoundAvailable) { media::SoundAvailable = on; }
  ~SoundSwitch() { media::SoundAvailable = saved_; }

 private:
  uint8_t saved_;
};

class BattleSound : public ::testing::Test {
 protected:
  // Declared before scopedClock_, which refers to it: members are built in this order and
  // destroyed in reverse.
  platform::TestClock clock_{5000};
  platform::ScopedClock scopedClock_{clock_};
  testkit::HeardSounds sound_{{"P\\Sound\\SEB0042.WAV", "P\\Sound\\SEB0007.WAV", "x.WAV", "y.WAV"},
                              {"1001_bt44.ogg", "km_0042.ogg"}};
};

enum class Group { Effect, A, B, Single };

// Puts one sound in the first slot of the group, so one table of cases can serve all four. Only
// the effects carry a count, which has to cover the slot.
void Fill(KP_TBattleSound& s, Group g, const std::string& name, int32_t trigger) {
  switch (g) {
    case Group::Effect:
      s.EffectCount = 1;
      s.SetEffect(1, name, trigger);
      return;
    case Group::A:
      s.SetGroupA(1, name, trigger);
      return;
    case Group::B:
      s.SetGroupB(1, name, trigger);
      return;
    case Group::Single:
      s.SetSingle(name, trigger);
      return;
  }
}

uint8_t StateOf(const KP_TBattleSound& s, Group g) {
  switch (g) {
    case Group::Effect:
      return s.Effects[1].State;
    case Group::A:
      return s.GroupA[1].State;
    case Group::B:
      return s.GroupB[1].State;
    case Group::Single:
      return s.Single.State;
  }
  // Reached only by a value outside the enum; the function must still return something.
  return 0;
}

TEST_F(BattleSound, EveryGroupFollowsTheStepOrTimeTrigger) {
  SoundSwitch on(1);
  struct Case {
    int32_t trigger, step;
    uint32_t ms;
    bool due;
  };
  // Triggers up to 100 are step numbers and larger ones milliseconds since Restart. So 100 at step
  // 99 is not due even after 5000 ms, and 101 is not due at step 100 after 100 ms but is at step 0
  // after 101.
  const Case cases[] = {{0, 0, 0, true},        {100, 99, 5000, false}, {100, 100, 0, true},
                        {101, 100, 100, false}, {101, 0, 101, true},    {7, 7, 0, true}};
  for (Group g : {Group::Effect, Group::A, Group::B, Group::Single}) {
    for (const Case& c : cases) {
      KP_TBattleSound s;
      Fill(s, g, "x.WAV", c.trigger);
      s.Restart();
      clock_.Advance(c.ms);
      s.CheckDue(c.step);
      EXPECT_EQ(StateOf(s, g), c.due ? fight::kSoundDue : fight::kSoundWaiting)
          << "group " << int(g) << " trigger " << c.trigger << " step " << c.step << " after " << c.ms;
    }
  }
}

TEST_F(BattleSound, DueSlotsPlayOnceInTheirOrder) {
  SoundSwitch on(1);
  KP_TBattleSound s;
  s.EffectCount = 2;
  s.SetEffect(1, "P\\Sound\\SEB0042.WAV", 0);
  s.SetEffect(2, "km_0042.ogg", 3);
  // Slot 1 of group A stays empty, so this also shows that a gap does not stop the slots behind
  // it.
  s.SetGroupA(2, "P\\Sound\\SEB0007.WAV", 0);
  s.SetSingle("1001_bt44.ogg", 0);
  s.Restart();
  s.CheckDue(1);
  s.PlayDue();
  // The second call must add nothing: a played slot is no longer due.
  s.PlayDue();
  EXPECT_EQ(sound_.Heard(),
            (std::vector<std::string>{"P\\Sound\\SEB0042.WAV", "P\\Sound\\SEB0007.WAV", "1001_bt44.ogg"}));
  s.CheckDue(3);
  s.PlayDue();
  // Heard gives only what was played since it was last read, hence one name here and four after
  // the restart.
  EXPECT_EQ(sound_.Heard(), std::vector<std::string>{"km_0042.ogg"});
  // A new skill plays them again.
  s.Restart();
  s.CheckDue(3);
  s.PlayDue();
  EXPECT_EQ(sound_.Heard().size(), 4u);
}

TEST_F(BattleSound, AnEmptyNameNeverPlays) {
  SoundSwitch on(1);
  KP_TBattleSound s;
  s.EffectCount = 1;
  s.SetEffect(1, "", 0);
  s.SetGroupB(1, "", 0);
  s.Restart();
  s.CheckDue(50);
  // Trigger 0 is due at any step, so only the missing name keeps this slot waiting.
  EXPECT_EQ(s.GroupB[1].State, fight::kSoundWaiting);
  s.PlayDue();
  EXPECT_TRUE(sound_.Heard().empty());
}

TEST_F(BattleSound, WithSoundOffNothingIsMarkedPlayedOrRetimed) {
  SoundSwitch off(0);
  KP_TBattleSound s;
  s.EffectCount = 1;
  s.SetEffect(1, "x.WAV", 0);
  s.SetSingle("y.WAV", 0);
  // Moves the clock on before Restart; had Restart taken the time, the effect's Timer would not be
  // 0 below.
  clock_.Advance(40);
  s.Restart();
  s.CheckDue(100);
  s.PlayDue();
  EXPECT_EQ(s.Effects[1].State, fight::kSoundWaiting);
  EXPECT_EQ(s.Single.State, fight::kSoundWaiting);
  EXPECT_EQ(s.Effects[1].Timer, 0u);
  EXPECT_TRUE(sound_.Heard().empty());
}

TEST_F(BattleSound, ClearEmptiesEverySlot) {
  SoundSwitch on(1);
  KP_TBattleSound s;
  s.EffectCount = 3;
  // Uses the last counted slot rather than the first, to show that Clear goes beyond slot 1.
  s.SetEffect(3, "x.WAV", 5);
  s.SetSingle("y.ogg", 7);
  s.Clear();
  EXPECT_EQ(s.EffectCount, 0);
  EXPECT_TRUE(s.Effects[3].Name.empty());
  EXPECT_EQ(s.Single.Trigger, 0);
  // Slot 51 lies outside the effect slots, and the setter throws instead of writing there.
  EXPECT_THROW(s.SetEffect(51, "z", 0), RangeFault);
}

}  // namespace
