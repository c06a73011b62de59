#pragma once
// The main form's small sound services: the login screens' music, kept
// looping; the ambient sound of the map area the player stands in, chosen at
// most every 500 ms; the wave-out volume, written once per change between the
// login screens (mode 1) and the game (mode 2); and the music table.
//
// Per login-screen frame: SetSystemVolume(1), CheckStartMusic(), ...,
// AboutSound(). Per game frame: SetSystemVolume(2), ..., AboutSound().
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "base/types.h"

namespace platform {
class FileSystem;
}

namespace shell {

// The login screens' media player (MediaPlayer1): one wave file, played
// through once per Play. Positions are in the player's own units.
class TLoginMediaPlayer {
 public:
  virtual ~TLoginMediaPlayer() = default;
  // Whether the login music file has been opened.
  bool Enabled = false;
  std::string FileName;
  // Each throws when it fails.
  virtual void Open() = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual uint32_t Position() = 0;
  virtual uint32_t Length() = 0;
  virtual uint32_t StartPosition() = 0;
  virtual void SetPosition(uint32_t Position) = 0;
};

// One sound area of the map: a square of cells around a centre cell.
struct TSoundArea {
  int32_t X = 0;  // centre cell
  int32_t Y = 0;
  uint8_t Sound = 0;     // plays "sound\wav<Sound as four digits>.wav"
  uint8_t HalfSize = 0;  // in cells
};

// What these services use of the sound system, the map, the local player and
// the settings. The shell installs the real services; the defaults answer
// "sound not available" and "not in the world".
class TLoginSoundServices {
 public:
  virtual ~TLoginSoundServices() = default;
  virtual bool SoundAvailable() { return false; }
  // Left and right wave-out volume (0..0xFFFF); false when no device opens.
  virtual bool SetWaveOutVolume(uint16_t /*Left*/, uint16_t /*Right*/) { return true; }

  virtual bool InWorld() { return false; }
  virtual bool Fighting() { return false; }
  virtual uint8_t SceneState() { return 0; }  // the control block's SceneState
  // "soundOn" of the settings window's [System] section.
  virtual int32_t SoundEffectsOption() { return 1; }
  virtual TPoint PlayerPosition() { return {}; }  // world pixels
  virtual TPoint MapGridOrigin() { return {}; }   // world pixels
  virtual std::span<const TSoundArea> SoundAreas() { return {}; }

  virtual void ApplyMusicVolume() {}
  virtual void ClearVolumePending() {}
  virtual void UpdateAmbientSounds(int32_t /*X*/, int32_t /*Y*/) {}
  virtual void PlayAreaSound(const std::string& /*File*/, int32_t /*PlayerX*/, int32_t /*PlayerY*/, int32_t /*Radius*/,
                             int32_t /*SourceY*/, int32_t /*SourceX*/) {}
};

inline constexpr char kLoginMusicFile[] = "Sound\\BGM0013.wav";
inline constexpr uint32_t kAreaSoundInterval = 500;  // ms
inline constexpr uint16_t kWaveOutReduced = 0xCCCC;  // 80 per cent
inline constexpr uint16_t kWaveOutFull = 0xFFFF;

// "sound\wav0007.wav" for sound 7.
std::string AreaSoundFile(uint8_t Sound);
// Index of the first area whose square holds the cell, -1 when none.
int32_t FindSoundArea(std::span<const TSoundArea> Areas, int32_t CellX, int32_t CellY);

class TLoginSounds {
 public:
  TLoginSounds(const platform::FileSystem& Files, TLoginSoundServices& Services, TLoginMediaPlayer& MediaPlayer1);

  // Opens and plays the login music when its file exists and sets
  // MusicStarted; a fault disables the player again. The main form's creation
  // calls it once when sound is available.
  void StartLoginMusic();
  void CheckStartMusic();
  void AboutSound();
  void SetSystemVolume(uint8_t Mode);

  uint8_t MusicStarted = 0;
  uint8_t VolumeMode = 0;
  double AreaSoundTime = 0;  // date-time of the last area-sound update

 private:
  const platform::FileSystem& files_;
  TLoginSoundServices& services_;
  TLoginMediaPlayer& player_;
};

// The music table: names 1..1000 from "\sound\soundtabel.txt", used by the
// cut-scene player and the main form.
class TMusicTable {
 public:
  static constexpr int32_t kMaxNames = 1000;
  // Name of entry 1..1000 ("" when never read); RangeFault outside.
  const std::string& Name(int32_t Entry) const;

 private:
  friend void LoadMusicTable(const platform::FileSystem&, TMusicTable&, const std::function<void(const std::string&)>&);
  std::array<std::string, kMaxNames + 1> names_;
};

inline constexpr char kMusicTableFile[] = "\\sound\\soundtabel.txt";

// Also known as TFCtrl.LoadMusicTable. Drops the header line and stores every
// further line in entries 1, 2, 3 ... in order, leaving later entries as they
// were; lines past entry 1000 are ignored. A missing file shows "音樂檔案表不存在"
// through ShowMessage (a modal message) and leaves the table as it was.
void LoadMusicTable(const platform::FileSystem& Files, TMusicTable& Table,
                    const std::function<void(const std::string&)>& ShowMessage);

}  // namespace shell
