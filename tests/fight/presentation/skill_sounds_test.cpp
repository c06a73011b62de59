// The file names of a skill's sounds, voices and cries, from the motion's
// codes and the fighters, entered only for files that exist.
#include "fight/presentation/skill_sounds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/service.h"
#include "fight/presentation/battle_sound.h"
#include "fight/presentation/skill_motion.h"
#include "platform/system/random.h"
#include "testkit/heard_sounds.h"
#include "testkit/test_roots.h"

namespace {

using fight::KP_TBattleSound;
using fight::KP_TMotionInfo_RunTime;
using fight::TSkillSoundNames;
using fight::TSoundFighter;
using fight::TSoundRole;

// Codes go in from index 1, as in a loaded table, and each entry's trigger is its own index, so
// the first clip has trigger 1. SoundCount is a single byte, so at most 255 codes fit.
KP_TMotionInfo_RunTime MotionWithCodes(std::vector<uint16_t> codes) {
  KP_TMotionInfo_RunTime m;
  m.SoundCount = static_cast<uint8_t>(codes.size());
  m.SoundEntries.resize(codes.size() + 1);
  for (size_t i = 0; i < codes.size(); ++i) m.SoundEntries[i + 1] = {codes[i], static_cast<int32_t>(i + 1), 0};
  return m;
}

// The body picks the voice: 1 speaks with the km_ clips, 4 with the aw_ clips, and 7 has no family
// and uses the bare number.
TSoundFighter SkillSoundsPlayer(uint8_t body) {
  TSoundFighter f;
  f.Kind = 1;
  f.Id = 5001;
  f.BodyKind = body;
  return f;
}

// NpcBodyKind 1 gives this fighter the same km_ clips as a player of body 1. The voice number
// decides whether it is heard at all: 0 is silent, and 7 leads to cries that begin with 2007.
TSoundFighter Mercenary(uint8_t voiceNumber) {
  TSoundFighter f;
  f.Kind = 24;
  f.Id = 300;
  f.NpcBodyKind = 1;
  f.NpcVoiceNumber = voiceNumber;
  return f;
}

class SkillSounds : public ::testing::Test {
 protected:
  // Clip 9 lies in both folders, to show which one wins, and clip 7 has a lower-case name on disk
  // although the tests expect it in upper case. The contents do not matter, as only names are
  // checked.
  void SetUp() override {
    roots_.Write("Sound\\SEB0042.WAV", "x");
    roots_.Write("Sound\\seb0007.wav", "x");
    roots_.Write("Sound\\SEB0009.WAV", "x");
    roots_.Write("Voice\\SEB0009.WAV", "x");
  }
  // The folder stays for the rest of the test once it is made, and passing false does not remove
  // it. A test that needs both states must therefore call Names(false) and use the result before
  // Names(true).
  TSkillSoundNames Names(bool dataFolder) {
    if (dataFolder) roots_.Files().MakeDir("data");
    return TSkillSoundNames(roots_.Files(), "P\\");
  }
  testkit::TempRoots roots_;
  // The voice archive's clips, by their file names.
  testkit::HeardSounds voices_{
      {},
      {"km_0042.ogg", "aw_0042.ogg", "1001_bt44.ogg", "1001_bt12.ogg", "2007_bt12.ogg", "2007_bt81.ogg", "0042.ogg"}};
};

TEST_F(SkillSounds, ClipNamesByKindAndNumber) {
  struct Case {
    const char* what;
    uint16_t code;
    TSoundFighter fighter;
    TSoundRole role;
    // With this off, a Reaction clip still comes from Voice when it exists there, while an Action
    // clip comes from Sound.
    bool voicesOn;
    std::string clip;
  };
  // The first digit of a code is the kind and the last four are the number: 10042 is effect 42,
  // file SEB0042.WAV, and 40042 is spoken clip 42. Number 0, kind 2 and a missing file each leave
  // the name empty.
  const Case cases[] = {
      {"effect 42", 10042, SkillSoundsPlayer(1), TSoundRole::Action, false, "P\\Sound\\SEB0042.WAV"},
      {"effect, folder case ignored", 10007, SkillSoundsPlayer(1), TSoundRole::Action, false, "P\\Sound\\SEB0007.WAV"},
      {"spoken, body 1", 40042, SkillSoundsPlayer(1), TSoundRole::Action, false, "km_0042.ogg"},
      {"spoken, body 4", 40042, SkillSoundsPlayer(4), TSoundRole::Reaction, false, "aw_0042.ogg"},
      {"spoken, no family", 40042, SkillSoundsPlayer(7), TSoundRole::Action, false, "0042.ogg"},
      {"number 0", 10000, SkillSoundsPlayer(1), TSoundRole::Action, false, ""},
      {"kind 2", 20042, SkillSoundsPlayer(1), TSoundRole::Action, false, ""},
      {"no file", 10043, SkillSoundsPlayer(1), TSoundRole::Action, false, ""},
      {"Voice over Sound", 10009, SkillSoundsPlayer(1), TSoundRole::Reaction, false, "P\\Voice\\SEB0009.WAV"},
      {"actor's Voice needs the switch", 10009, SkillSoundsPlayer(1), TSoundRole::Action, false,
       "P\\Sound\\SEB0009.WAV"},
      {"actor's Voice with the switch", 10009, SkillSoundsPlayer(1), TSoundRole::Action, true, "P\\Voice\\SEB0009.WAV"},
      {"silent mercenary", 40042, Mercenary(0), TSoundRole::Action, false, ""},
      {"speaking mercenary", 40042, Mercenary(5), TSoundRole::Action, false, "km_0042.ogg"},
  };
  const TSkillSoundNames names = Names(false);
  for (const Case& c : cases) {
    KP_TBattleSound table;
    TSoundFighter fighter = c.fighter;
    names.FillClips(table, MotionWithCodes({c.code}), fighter, c.role, c.voicesOn);
    // The entry is counted even when no clip is found; only its name stays empty, so entries keep
    // the positions they have in the motion.
    EXPECT_EQ(table.EffectCount, 1) << c.what;
    EXPECT_EQ(table.Effects[1].Name, c.clip) << c.what;
    if (!c.clip.empty()) {
      EXPECT_EQ(table.Effects[1].Trigger, 1) << c.what;
    }
  }
}

// All 60 codes name a clip that exists, so only the limit can shorten the list. Entry 50 must
// still be filled, as the entries count from 1.
TEST_F(SkillSounds, ClipCountStopsAtFifty) {
  std::vector<uint16_t> codes(60, 10042);
  KP_TBattleSound table;
  TSoundFighter f = SkillSoundsPlayer(1);
  Names(false).FillClips(table, MotionWithCodes(codes), f, TSoundRole::Action, false);
  EXPECT_EQ(table.EffectCount, 50);
  EXPECT_EQ(table.Effects[50].Name, "P\\Sound\\SEB0042.WAV");
}

// The weapon picks the row of BodySounds and the column becomes the index in GroupA. Both rows
// hold a clip in column 2, so the name shows which row was taken; the trigger of 55 belongs to the
// column, whatever the row.
TEST_F(SkillSounds, HitSoundsByTheAttackersWeapon) {
  KP_TMotionInfo_RunTime m;
  m.BodySounds[4][2] = 10042;  // row 4: item class 4
  m.BodySounds[2][2] = 10007;  // row 2: item classes 0, 7, 9
  m.BodySoundTriggers[2] = 55;
  TSoundFighter attacker = SkillSoundsPlayer(1);
  attacker.WeaponItemClass = 4;
  KP_TBattleSound table;
  const TSkillSoundNames names = Names(false);
  names.FillHitSounds(table, m, attacker);
  EXPECT_EQ(table.GroupA[2].Name, "P\\Sound\\SEB0042.WAV");
  EXPECT_EQ(table.GroupA[2].Trigger, 55);
  TSoundFighter monster;
  monster.Kind = 7;
  // A fighter of this kind takes its class from NpcWeaponClass instead of WeaponItemClass. Class 9
  // maps to row 2, hence effect 7 and not 42.
  monster.NpcWeaponClass = 9;
  KP_TBattleSound second;
  names.FillHitSounds(second, m, monster);
  EXPECT_EQ(second.GroupA[2].Name, "P\\Sound\\SEB0007.WAV");
  for (int32_t c : {1, 2, 3, 6, 8}) EXPECT_EQ(fight::WeaponRow(c), 1) << c;
  EXPECT_EQ(fight::WeaponRow(11), 5);
  EXPECT_EQ(fight::WeaponRow(12), 0);
}

// With the folder present, a cry replaces the clip that the motion names, but the trigger of 9
// still comes from the motion.
TEST_F(SkillSounds, ReactionCriesNeedTheDataFolder) {
  KP_TMotionInfo_RunTime m;
  m.PlayerVoices[1][1] = 10042;
  m.PlayerVoiceTriggers[1] = 9;
  TSoundFighter hit = SkillSoundsPlayer(1);
  KP_TBattleSound without, with;
  // This has to come first, because the Names(true) below creates the folder for good.
  Names(false).FillVoices(without, m, hit, TSoundRole::Reaction);
  EXPECT_EQ(without.GroupB[1].Name, "P\\Sound\\SEB0042.WAV");
  Names(true).FillVoices(with, m, hit, TSoundRole::Reaction);
  EXPECT_EQ(with.GroupB[1].Name, "1001_bt12.ogg");
  EXPECT_EQ(with.GroupB[1].Trigger, 9);
  // The actor's own voice tries no cry.
  KP_TBattleSound actor;
  Names(true).FillVoices(actor, m, hit, TSoundRole::Action);
  EXPECT_EQ(actor.GroupB[1].Name, "P\\Sound\\SEB0042.WAV");
}

// The scripted value is one less than the r in the case names: 10 gives r = 11 and picks bt44,
// while 29 gives r = 30 and picks a cry the archive lacks, so the name stays empty. The trigger is
// 0 whether or not a cry is found.
TEST_F(SkillSounds, BattleCriesWithAScriptedRandom) {
  struct Case {
    const char* what;
    TSoundFighter actor;
    uint16_t skill;
    uint8_t byte21;
    fight::TCryTarget target;
    std::vector<int32_t> random;
    std::string cry;
  };
  const Case cases[] = {
      {"basic attack, r = 11", SkillSoundsPlayer(1), 10001, 0, fight::TCryTarget::Other, {10}, "1001_bt44.ogg"},
      {"basic attack, r = 30", SkillSoundsPlayer(1), 10001, 0, fight::TCryTarget::Other, {29}, ""},  // 1001_bt43 absent
      {"byte 21 = 8 on oneself", Mercenary(7), 10050, 8, fight::TCryTarget::Self, {}, "2007_bt81.ogg"},
      {"other byte 21", SkillSoundsPlayer(1), 10001, 3, fight::TCryTarget::Other, {10}, ""},
      {"10024 on another", SkillSoundsPlayer(1), 10024, 0, fight::TCryTarget::OwnSide, {}, ""},
      {"silent mercenary", Mercenary(0), 10050, 8, fight::TCryTarget::Self, {}, ""},
      {"other skill", SkillSoundsPlayer(1), 10500, 0, fight::TCryTarget::Other, {10}, ""},
  };
  // Without the "data" folder no cry is ever set.
  platform::ScriptRandom({10});
  KP_TBattleSound none;
  // The actor, skill and random value are those of the first case, which does get a cry, so the
  // folder is the only difference.
  Names(false).FillBattleCry(none, SkillSoundsPlayer(1), 10001, 0, fight::TCryTarget::Other);
  EXPECT_TRUE(none.Single.Name.empty());
  const TSkillSoundNames names = Names(true);
  for (const Case& c : cases) {
    // Each case sets its own random values, so its result does not hang on what the case before it
    // used up.
    platform::ScriptRandom(c.random);
    KP_TBattleSound table;
    names.FillBattleCry(table, c.actor, c.skill, c.byte21, c.target);
    EXPECT_EQ(table.Single.Name, c.cry) << c.what;
    EXPECT_EQ(table.Single.Trigger, 0) << c.what;
  }
  // The script is not tied to this fixture, so it is cleared for the tests that follow. The checks
  // in the loop are EXPECT, so a failed case still gets here.
  platform::ScriptRandom({});
}

}  // namespace
