#pragma once
// What the volume window does when its buttons are clicked: music and sound
// levels in eleven steps (2 dB each, level 0 at -40 dB), the two switches,
// and "volsave.dat" in the user directory. The window that draws the buttons
// calls these.
#include <cstdint>
#include <string>

namespace platform {
class FileSystem;
}

namespace media {

inline constexpr int32_t VolumeLevelMax = 10;

// level x 200 - 2000: level 10 is full.
int32_t LevelVolume(int32_t level);

class TSoundVolumeLevels {
 public:
  // Both levels at 10 and, while sound is available, both volumes full;
  // whatever "volsave.dat" holds is never read back.
  explicit TSoundVolumeLevels(platform::FileSystem& files);

  // Each writes "volsave.dat" and plays the click sound; a failure to write
  // throws std::runtime_error after the new level took effect, and the click
  // is then not played. Nothing happens while sound is not available.
  void MusicUpClick();
  void MusicDownClick();
  void SoundUpClick();
  void SoundDownClick();
  // Music off stops the music stream; music on starts the music the local
  // player's situation calls for.
  void MusicToggleClick();
  void SoundToggleClick();
  // The window hides itself; this is the click sound that goes with it.
  void CloseClick();
  void SaveVolumes();

  int32_t MusicLevel = VolumeLevelMax;
  int32_t SoundLevel = VolumeLevelMax;

 private:
  platform::FileSystem& files_;
};

// The music the music switch starts: by fight state, then by the in-town
// byte; empty for none.
std::string PreviewMusicName(uint8_t fightState, uint8_t inTown);

}  // namespace media
