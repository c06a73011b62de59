/*
 * Each click on a level moves it one step, clamped to 0 to 10, turns it into a volume on the
 * global SoundSystem, saves both levels and then asks for the click sound. The two switches flip a
 * flag on SoundSystem and save nothing. While sound is not available, the clicks and the save
 * return before SoundSystem is touched.
 */
#include "media/sound/volume_levels.h"

#include <algorithm>
#include <stdexcept>

#include "base/big5_text.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "seams/player_values.h"

namespace media {

namespace {

constexpr char kVolumeFile[] = "volsave.dat";
constexpr char kClickSound[] = "sound\\wav0151.wav";
constexpr uint32_t kMusicStopPause = 50;

// Both tests are needed, because the callers dereference SoundSystem right after this check.
bool Available() { return SoundAvailable == 1 && SoundSystem; }

// Down from a level: its volume, and -4000 when that is -2000 or lower.
int32_t LoweredVolume(int32_t level) {
  // Level 1 gives -1800 and stays; level 0 gives -2000 and becomes -4000, so the last step down is
  // far larger than the others.
  const int32_t volume = LevelVolume(level);
  return volume <= -2000 ? -4000 : volume;
}

}  // namespace

int32_t LevelVolume(int32_t level) { return level * 200 - 2000; }

std::string PreviewMusicName(uint8_t fightState, uint8_t inTown) {
  // Any non-zero fight state wins over the town byte.
  if (fightState != 0) return base::Big5Text("Sound\\戰鬥2.wav");
  switch (inTown) {
    case 0:
      return base::Big5Text("Sound\\冒險.wav");
    case 1:
      return base::Big5Text("Sound\\城內.wav");
    case 2:
    case 3:
      return base::Big5Text("Sound\\山洞.wav");
    case 4:
      return base::Big5Text("Sound\\片頭.wav");
    default:
      return {};
  }
}

TSoundVolumeLevels::TSoundVolumeLevels(platform::FileSystem& files) : files_(files) {
  if (Available()) {
    SoundSystem->MusicVolume = LevelVolume(VolumeLevelMax);
    SoundSystem->EffectVolume = LevelVolume(VolumeLevelMax);
  }
}

void TSoundVolumeLevels::MusicUpClick() {
  if (!Available()) return;
  // A click at level 10 changes nothing but still writes the file and plays the click.
  MusicLevel = std::min(MusicLevel + 1, VolumeLevelMax);
  SoundSystem->MusicVolume = std::min(LevelVolume(MusicLevel), 0);
  SaveVolumes();
  PlaySoundEffect(kClickSound);
}

void TSoundVolumeLevels::MusicDownClick() {
  if (!Available()) return;
  MusicLevel = std::max(MusicLevel - 1, 0);
  SoundSystem->MusicVolume = LoweredVolume(MusicLevel);
  SaveVolumes();
  PlaySoundEffect(kClickSound);
}

void TSoundVolumeLevels::SoundUpClick() {
  if (!Available()) return;
  SoundLevel = std::min(SoundLevel + 1, VolumeLevelMax);
  SoundSystem->EffectVolume = std::min(LevelVolume(SoundLevel), 0);
  SaveVolumes();
  PlaySoundEffect(kClickSound);
}

void TSoundVolumeLevels::SoundDownClick() {
  if (!Available()) return;
  SoundLevel = std::max(SoundLevel - 1, 0);
  SoundSystem->EffectVolume = LoweredVolume(SoundLevel);
  SaveVolumes();
  PlaySoundEffect(kClickSound);
}

void TSoundVolumeLevels::MusicToggleClick() {
  if (!Available()) return;
  Tsound& sound = *SoundSystem;
  // The exclusive or swaps 0 and 1, and the test below relies on the flag holding one of these.
  sound.MusicOff ^= 1;
  if (sound.MusicOff == 1) {
    // The flag is already set when the calling thread sleeps here, and the stream is stopped after
    // that.
    platform::GetClock().Sleep(kMusicStopPause);
    if (Tyk_AudioFileStream* music = sound.Stream(MusicStream)) music->Stop();
  } else {
    const std::string name = PreviewMusicName(base::Service<seams::PlayerValues>().FightState(),
                                              base::Service<seams::PlayerValues>().InTown());
    if (!name.empty()) PlayMusic(name, false);
  }
  PlaySoundEffect(kClickSound);
}

void TSoundVolumeLevels::SoundToggleClick() {
  if (!Available()) return;
  SoundSystem->EffectsOff ^= 1;
  PlaySoundEffect(kClickSound);
}

void TSoundVolumeLevels::CloseClick() {
  if (Available()) PlaySoundEffect(kClickSound);
}

void TSoundVolumeLevels::SaveVolumes() {
  if (!Available()) return;
  // Three lines, each ended by CR LF: id 7 with levels 10 and 9 gives "7", "10" and "9".
  const std::string text = std::to_string(base::Service<seams::PlayerValues>().Id()) + "\r\n" +
                           std::to_string(MusicLevel) + "\r\n" + std::to_string(SoundLevel) + "\r\n";
  if (!files_.WriteAll(kVolumeFile, std::vector<uint8_t>(text.begin(), text.end()))) {
    throw std::runtime_error("cannot write volsave.dat");
  }
}

}  // namespace media
