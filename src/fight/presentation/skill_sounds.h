#pragma once
// The file names of a skill's sounds and voices: the clip entries of a motion,
// the hit sounds by the attacker's weapon, the fighters' voices and the
// battle cry, entered into a battle sound table only when their file exists.
// Files on disk are tested against an index of the data root's "Sound" and
// "Voice" folders (and whether "data" exists), built once at start; voice
// clips (".ogg") are asked of the voice archives.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace platform {
class FileSystem;
}

namespace fight {

class KP_TBattleSound;
struct KP_TMotionInfo_RunTime;

// What the names need of one fighter (the fighter and its NPC record).
struct TSoundFighter {
  uint8_t Kind = 0;  // fighter kind: 1, 2 players, 4 partner, 24 mercenary, else NPC
  uint32_t Id = 0;
  uint8_t BodyKind = 0;          // 1..4 for players; an NPC's is set from NpcBodyKind
  uint8_t NpcBodyKind = 0;       // NPC record byte 35
  uint8_t NpcWeaponClass = 0;    // byte 36
  uint8_t NpcVoiceMode = 0;      // byte 89
  uint8_t NpcVoiceNumber = 0;    // byte 110
  uint8_t WeaponItemClass = 0;   // item class (byte 15) of the equipment slot 3 item
  bool SpecialReaction = false;  // a round result fixed the reaction
  bool IsPlayer() const { return Kind == 1 || Kind == 2; }
};

// Which table is filled: the actor's action sound, a target's reaction sound
// or the actor's counter sound.
enum class TSoundRole : uint8_t { Action, Reaction, Counter };

// Who a battle cry's skill aims at.
enum class TCryTarget : uint8_t { Self, OwnSide, Other };

// "SEB" + n in four digits ("SEB0042").
std::string FourDigitSoundName(int32_t n);
// Item class to weapon row 0..5.
int32_t WeaponRow(int32_t itemClass);

class TSkillSoundNames {
 public:
  // Indexes the data root once; programDir (ending with a backslash) is the
  // prefix of every path entered.
  TSkillSoundNames(const platform::FileSystem& files, std::string programDir);

  // "Sound\SEB0042.WAV" and the like, case-insensitively, from the index.
  bool SoundFileExists(std::string_view name) const;  // Sound\<name>.WAV
  bool VoiceFileExists(std::string_view name) const;  // Voice\<name>.WAV
  bool DataFolderExists() const { return dataFolder_; }

  // The motion's sound entries into the clips (clip count := SoundCount, at
  // most 50). voicesOn: the sound settings' voice switch (the actor's action
  // sound needs it for the Voice\ file).
  void FillClips(KP_TBattleSound& table, const KP_TMotionInfo_RunTime& motion, TSoundFighter& fighter, TSoundRole role,
                 bool voicesOn) const;
  // A target's hit sounds 1..5 by its attacker's weapon row.
  void FillHitSounds(KP_TBattleSound& table, const KP_TMotionInfo_RunTime& motion, const TSoundFighter& attacker) const;
  // Voices 1..5; a target's reaction tries a cry first.
  void FillVoices(KP_TBattleSound& table, const KP_TMotionInfo_RunTime& motion, const TSoundFighter& fighter,
                  TSoundRole role) const;
  // The actor's battle cry (the single slot); skillByte21 is the skill
  // record's byte 21. Draws from the random source for the random cries.
  void FillBattleCry(KP_TBattleSound& table, const TSoundFighter& actor, uint16_t skillId, uint8_t skillByte21,
                     TCryTarget target) const;

  const std::string& ProgramDir() const { return programDir_; }

 private:
  // A voice archive holds the clip of the name (given without ".ogg").
  bool VoiceClip(const std::string& name) const;
  std::string SpokenName(const TSoundFighter& fighter, int32_t n) const;

  std::string programDir_;
  std::set<std::string> soundFiles_, voiceFiles_;  // folded names
  bool dataFolder_ = false;
};

// The program's one index; nullptr before start-up made it.
TSkillSoundNames* SkillSoundNames();

}  // namespace fight
