#pragma once
// What the sound code reads of the windows and objects above it: the system
// window's and the option window's switches, the main form, the local player,
// the map, the battle ground, the scene table and the mini-games. The shell
// installs the real services at start-up; until then these inert defaults
// answer (switches on, nothing else present), and tests install fakes.
#include <cstdint>

namespace media {

class TSoundServices {
 public:
  virtual ~TSoundServices() = default;

  // The system window (TQo_SystemForm): "soundOn", "phonicoOn", "musicOn".
  virtual bool SoundOn() { return true; }
  virtual bool VoiceOn() { return true; }
  virtual bool MusicOn() { return true; }
  // TQo_SystemForm.ApplySoundSettings: music mode 2, the two volumes from the
  // window's levels and switches.
  virtual void ApplySoundSettings() {}

  // The option window (TNB_OptionForm): its sound and music switches.
  virtual bool OptionSoundOn() { return true; }
  virtual bool OptionMusicOn() { return true; }

  // The main form and the control block.
  virtual uint8_t MemoryMode() { return 0; }  // 0 FullMemory, 1 HalfMemory, 2 ShortMemory
  virtual bool LoggedIn() { return false; }

  // The local player (TPlayer).
  virtual int32_t PlayerId() { return 0; }
  virtual uint16_t PlayerScene() { return 0; }
  virtual uint8_t FightState() { return 0; }  // TPlayer.FightState
  virtual uint8_t InTown() { return 0; }      // the in-town byte

  virtual bool MapExists() { return false; }           // TMap
  virtual bool BattleGroundExists() { return false; }  // KP_TBattleGround
  virtual bool MiniGameRunning() { return false; }     // TSportManage's game number is not 0
  // TFSceneData.FlagByte23Of: 1 or 2 for a scene whose music resumes.
  virtual uint8_t SceneMusicFlag(uint16_t /*Scene*/) { return 0; }
};

TSoundServices& SoundServices();
// nullptr puts the inert default back.
void SetSoundServices(TSoundServices* services);

}  // namespace media
