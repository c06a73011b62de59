/*
 * Works out which sound files suit a motion's clips, hits, voices and battle cries, and enters
 * their names and triggers in the table it is handed. The Sound and Voice folders are listed once
 * at construction and later checks search those sets, while clips are looked up through
 * media::VoiceClipExists each time. A slot is set only when its file is found; otherwise it keeps
 * what the table already held. FillClips also changes the fighter passed to it.
 */
#include "fight/presentation/skill_sounds.h"

#include <cstdio>

#include "base/service.h"
#include "fight/presentation/battle_sound.h"
#include "fight/presentation/skill_motion.h"
#include "media/sound/voice_player.h"
#include "platform/files/files.h"
#include "platform/files/folder_listings.h"
#include "platform/system/random.h"

namespace fight {

namespace {

// A code is a kind digit followed by a four-digit number: 40287 is kind 4, number 287.
constexpr int32_t kSoundNumbers = 10000;
constexpr int32_t kEffectKind = 1, kSpokenKind = 4;
constexpr char kWave[] = ".WAV";
constexpr char kClip[] = ".ogg";
constexpr int32_t kCryTrigger = 0;

std::set<std::string> FoldedNames(const platform::FileSystem& files, std::string_view folder) {
  std::set<std::string> names;
  // Names are folded here exactly as in the lookups; folding on one side only would make matches
  // fail.
  for (const std::string& name : files.List(folder)) names.insert(platform::FoldName(name));
  return names;
}

std::string TwoDigits(int32_t v) {
  char text[16];
  // Two digits is a minimum: 7 gives "07", while 123 stays "123".
  std::snprintf(text, sizeof text, "%.2d", v);
  return text;
}

std::string FourDigits(int32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%.4d", v);
  return text;
}

// Zero gives 0. A code without four digits after the first still yields its leading digit, so 450
// is kind 4 and number 450.
int32_t FirstDigit(uint32_t code) {
  while (code >= 10) code /= 10;
  return static_cast<int32_t>(code);
}

// 1 for an odd body kind, 2 for an even one, 0 above 10.
int32_t BodyParity(uint8_t bodyKind) {
  if (bodyKind > 10) return 0;
  // Kind 0 counts as even and gives 2.
  return bodyKind % 2 == 1 ? 1 : 2;
}

bool IsPartnerKind(uint8_t kind) { return kind == 4 || kind == 24; }

bool EndsWith(const std::string& s, std::string_view tail) {
  // The length test comes first because the unsigned subtraction would wrap for a string shorter
  // than the tail.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool InList(uint16_t id, std::initializer_list<uint16_t> ids) {
  for (uint16_t i : ids)
    if (i == id) return true;
  return false;
}

int32_t RandomCry() {
  const int32_t r = platform::Random(100) + 1;
  // Each band is 25 wide: an r of 30, for example, gives 43.
  if (r <= 25) return 44;
  if (r <= 50) return 43;
  if (r <= 75) return 42;
  return 41;
}

}  // namespace

std::string FourDigitSoundName(int32_t n) { return "SEB" + FourDigits(n); }

// The result stays within 0..5, so FillHitSounds can index the six rows of BodySounds with it
// unchecked. Unlisted classes share row 0.
int32_t WeaponRow(int32_t itemClass) {
  switch (itemClass) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 8:
      return 1;
    case 0:
    case 7:
    case 9:
      return 2;
    case 5:
    case 10:
      return 3;
    case 4:
      return 4;
    case 11:
      return 5;
    default:
      return 0;
  }
}

// The folder names are appended to programDir without a separator, so it has to end with its own.
TSkillSoundNames::TSkillSoundNames(const platform::FileSystem& files, std::string programDir)
    : programDir_(std::move(programDir)),
      soundFiles_(FoldedNames(files, "Sound")),
      voiceFiles_(FoldedNames(files, "Voice")),
      dataFolder_(files.DirExists("data")) {}

bool TSkillSoundNames::SoundFileExists(std::string_view name) const {
  return soundFiles_.contains(platform::FoldName(std::string(name) + kWave));
}

bool TSkillSoundNames::VoiceFileExists(std::string_view name) const {
  return voiceFiles_.contains(platform::FoldName(std::string(name) + kWave));
}

bool TSkillSoundNames::VoiceClip(const std::string& name) const { return media::VoiceClipExists(name + kClip); }

std::string TSkillSoundNames::SpokenName(const TSoundFighter& fighter, int32_t n) const {
  uint8_t family = fighter.BodyKind;
  // These two ids take the "kw_" names whatever their body kind. Number 287 becomes "kw_0287"; a
  // family outside 1..4 gives plain "0287".
  if (!fighter.IsPlayer() && (fighter.Id == 12007 || fighter.Id == 12017)) family = 2;
  static constexpr const char* kFamilies[5] = {"", "km_", "kw_", "am_", "aw_"};
  return (family >= 1 && family <= 4 ? kFamilies[family] : "") + FourDigits(n);
}

void TSkillSoundNames::FillClips(KP_TBattleSound& table, const KP_TMotionInfo_RunTime& motion, TSoundFighter& fighter,
                                 TSoundRole role, bool voicesOn) const {
  const int32_t count = motion.SoundCount < kSoundClips ? motion.SoundCount : kSoundClips;
  // The count covers skipped entries too, because clip i always belongs to slot i and gaps are not
  // closed up.
  table.EffectCount = static_cast<uint8_t>(count);
  // SpokenName reads BodyKind, so this must come before the loop. The change stays in the caller's
  // record, where a later FillHitSounds tests the same field.
  if (!fighter.IsPlayer()) fighter.BodyKind = fighter.NpcBodyKind;
  for (int32_t i = 1; i <= count && static_cast<size_t>(i) < motion.SoundEntries.size(); ++i) {
    const auto& entry = motion.SoundEntries[static_cast<size_t>(i)];
    const int32_t n = entry.Code % kSoundNumbers;
    if (n == 0) continue;
    const int32_t kind = FirstDigit(entry.Code);
    if (kind == kEffectKind) {
      const std::string name = FourDigitSoundName(n);
      if (SoundFileExists(name)) table.SetEffect(i, programDir_ + "Sound\\" + name + kWave, entry.Trigger);
      // The Voice folder's file takes the place of the Sound folder's.
      const bool voiceAllowed = role != TSoundRole::Action || voicesOn;
      if (voiceAllowed && VoiceFileExists(name))
        table.SetEffect(i, programDir_ + "Voice\\" + name + kWave, entry.Trigger);
    } else if (kind == kSpokenKind) {
      // A non-player without a voice number speaks no lines, but its effect sounds are still
      // entered.
      if (!fighter.IsPlayer() && fighter.NpcVoiceNumber == 0) continue;
      const std::string name = SpokenName(fighter, n);
      // Slots are filled in rising order, so an entry after the fourth sees what this motion put
      // in slot 4. The spoken line is left out when that slot holds SEB0105.WAV.
      if (role == TSoundRole::Action && name == "aw_0287" && EndsWith(table.Effects[4].Name, "SEB0105.WAV")) continue;
      if (VoiceClip(name)) table.SetEffect(i, name + kClip, entry.Trigger);
    }
  }
}

void TSkillSoundNames::FillHitSounds(KP_TBattleSound& table, const KP_TMotionInfo_RunTime& motion,
                                     const TSoundFighter& attacker) const {
  int32_t itemClass = attacker.NpcWeaponClass;
  // The carried weapon decides for a fighter with a body kind, and for partner kinds in voice mode
  // 0 or 2; the rest use NpcWeaponClass.
  if (attacker.BodyKind != 0)
    itemClass = attacker.WeaponItemClass;
  else if (IsPartnerKind(attacker.Kind) && (attacker.NpcVoiceMode == 0 || attacker.NpcVoiceMode == 2))
    itemClass = attacker.WeaponItemClass;
  const size_t row = static_cast<size_t>(WeaponRow(itemClass));
  for (int32_t i = 1; i <= kSoundGroupSlots; ++i) {
    // The kind digit is dropped here: 10105 gives 105 and the name "SEB0105".
    const int32_t n = motion.BodySounds[row][static_cast<size_t>(i)] % kSoundNumbers;
    const std::string name = FourDigitSoundName(n);
    if (n != 0 && SoundFileExists(name))
      table.SetGroupA(i, programDir_ + "Sound\\" + name + kWave, motion.BodySoundTriggers[static_cast<size_t>(i)]);
  }
}

void TSkillSoundNames::FillVoices(KP_TBattleSound& table, const KP_TMotionInfo_RunTime& motion,
                                  const TSoundFighter& fighter, TSoundRole role) const {
  uint8_t row = fighter.BodyKind;
  if (!fighter.IsPlayer()) {
    // Non-players get voices in modes 0 and 2 only.
    if (fighter.NpcVoiceMode != 0 && fighter.NpcVoiceMode != 2) return;
    row = fighter.NpcBodyKind;
  }
  // PlayerVoices has rows 0..4, so a larger body kind adds no voices.
  if (row >= motion.PlayerVoices.size()) return;
  for (int32_t i = 1; i <= kSoundGroupSlots; ++i) {
    const int32_t n = motion.PlayerVoices[row][static_cast<size_t>(i)] % kSoundNumbers;
    // An empty slot stays silent even where a reaction cry exists, as the cry only replaces a
    // numbered voice.
    if (n == 0) continue;
    const int32_t trigger = motion.PlayerVoiceTriggers[static_cast<size_t>(i)];
    if (role == TSoundRole::Reaction && dataFolder_) {
      std::string cry;
      if (fighter.IsPlayer() && !fighter.SpecialReaction)
        cry = "10" + TwoDigits(BodyParity(fighter.BodyKind)) + "_bt12";
      else if (!fighter.IsPlayer() && fighter.NpcVoiceNumber != 0)
        cry = "20" + TwoDigits(fighter.NpcVoiceNumber) + "_bt12";
      // A player of body kind 3 asks for "1001_bt12", a non-player with voice number 7 for
      // "2007_bt12". If the clip is missing, the numbered sound below is tried instead.
      if (!cry.empty() && VoiceClip(cry)) {
        table.SetGroupB(i, cry + kClip, trigger);
        continue;
      }
    }
    const std::string name = FourDigitSoundName(n);
    if (SoundFileExists(name)) table.SetGroupB(i, programDir_ + "Sound\\" + name + kWave, trigger);
  }
}

void TSkillSoundNames::FillBattleCry(KP_TBattleSound& table, const TSoundFighter& actor, uint16_t skillId,
                                     uint8_t skillByte21, TCryTarget target) const {
  if (!dataFolder_) return;
  const bool player = actor.IsPlayer();
  const bool partner = IsPartnerKind(actor.Kind);
  if (!player && !partner) return;
  int32_t k = 0;
  // Value 8 picks the cry by target, any other nonzero value gives none, and 0 leaves the choice
  // to the skill id.
  if (skillByte21 == 8) {
    k = target == TCryTarget::Self ? 81 : target == TCryTarget::OwnSide ? 82 : 83;
  } else if (skillByte21 != 0) {
    return;
  } else if (player ? InList(skillId, {10001, 10002, 10003, 10004, 10005, 10006, 10007, 10026})
                    : InList(skillId,
                             {10001, 10002, 10003, 10004, 10005, 10006, 10007, 10010, 10018, 10020, 10026, 10027})) {
    k = RandomCry();
  } else if (skillId == 10024 || (partner && skillId == 10025)) {
    // These skills cry only when the actor targets itself; id 10025 counts for partners alone.
    if (target != TCryTarget::Self) return;
    k = 81;
  } else {
    return;
  }
  // The name stays empty for a partner in voice mode 3 or above or without a voice number, and
  // then no cry is set. A player of body kind 2 with k = 81 gets "1002_bt81".
  std::string name;
  if (player)
    name = "10" + TwoDigits(BodyParity(actor.BodyKind)) + "_bt" + std::to_string(k);
  else if (actor.NpcVoiceMode < 3 && actor.NpcVoiceNumber != 0)
    name = "20" + TwoDigits(actor.NpcVoiceNumber) + "_bt" + std::to_string(k);
  if (!name.empty() && VoiceClip(name)) table.SetSingle(name + kClip, kCryTrigger);
}

}  // namespace fight
