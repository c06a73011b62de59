/*
 * Chooses, starts, pauses and resumes the background music, on either the sound system's music
 * stream or MediaPlayer2. MusicMode decides which of the two most functions act on;
 * ResetMusicState selects the player and PlayMusic moves to the stream. PlayMusic also works out
 * the start position, partly from the scene memory in the player's values. PauseMusic leaves a
 * file name and position in the sound system, and ResumeMusic goes back to that position only if
 * the same file is loaded again.
 */
#include "media/sound/music.h"

#include <algorithm>

#include "media/sound/sound_guard.h"
#include "media/sound/sound_system.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "seams/fight.h"
#include "seams/gamedb_tables.h"
#include "seams/hud.h"
#include "seams/hud_settings.h"
#include "seams/minigames.h"
#include "seams/player_values.h"
#include "seams/shell.h"
#include "seams/world.h"

namespace media {

// The initial 0 equals neither mode constant; ResetMusicState or PlayMusic sets a real mode.
uint8_t MusicMode = 0;
std::string CurrentMusicName;
std::unique_ptr<TMusicPlayer> MediaPlayer2;

namespace {

constexpr uint32_t kMusicPause = 100;

bool ShortMemory() { return base::Service<seams::MainForm>().MemoryMode() == 2; }

// The music stream; a sound system without streams has no music.
Tyk_AudioFileStream& MusicOf(Tsound& sound) {
  Tyk_AudioFileStream* music = sound.Stream(MusicStream);
  if (!music) throw std::runtime_error("no music stream");
  return *music;
}

bool LoadedAndPlaying(Tyk_AudioFileStream& music) { return !music.FileName().empty() && music.Playing(); }

bool FileExists(Tsound& sound, const std::string& name) { return !name.empty() && sound.Files().Exists(name); }

// Positions are kept as signed 32-bit values, so larger ones are held at INT32_MAX instead of
// turning negative.
int32_t PositionOf(Tyk_AudioFileStream& music) {
  return static_cast<int32_t>(std::min<uint32_t>(music.Position(), INT32_MAX));
}

// A change to a scene whose music resumes: it starts where it was when the
// scene was left, and the memory moves on by one scene.
void RememberScene(Tsound& sound, Tyk_AudioFileStream& music) {
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  const uint16_t scene = values.Scene();
  seams::TMusicState memory = values.MusicState();
  // Entering the remembered scene again takes its stored position and leaves the memory as it is.
  if (scene == memory.LastScene) {
    sound.MusicStartPos = memory.LastPosition;
    return;
  }
  // Copied first, because the last pair is overwritten before it moves into the second place.
  const uint16_t oldScene = memory.LastScene;
  const int32_t oldPosition = memory.LastPosition;
  memory.LastScene = scene;
  memory.LastPosition = PositionOf(music);
  // Compared before the second pair is replaced below: if that pair holds scene 3 at 400, entering
  // scene 3 starts at 400 and another new scene at 0.
  sound.MusicStartPos = scene == memory.SecondLastScene ? memory.SecondLastPosition : 0;
  // A mini-game or a fight starts its music from the beginning, but the memory still moves on.
  if (base::Service<seams::MiniGames>().MiniGameRunning() || base::Service<seams::PlayerValues>().FightState() != 0)
    sound.MusicStartPos = 0;
  memory.SecondLastScene = oldScene;
  memory.SecondLastPosition = oldPosition;
  values.SetMusicState(memory);
}

}  // namespace

// ---- TMusicPlayer

TMusicPlayer::TMusicPlayer(platform::Mixer& mixer, const platform::FileSystem& files) : stream_(mixer, files) {}

void TMusicPlayer::Open() {
  stream_.SetFileName("");
  stream_.SetFileName(FileName);
}

// Plays what Open loaded last; assigning FileName changes nothing here until Open runs again.
void TMusicPlayer::Play() {
  if (!stream_.HasSource()) throw std::runtime_error("the music player has nothing open");
  stream_.Play();
}

void TMusicPlayer::Stop() { stream_.Stop(); }

uint32_t TMusicPlayer::Position() { return stream_.Position(); }

void TMusicPlayer::SetPosition(uint32_t position) { stream_.SetPosition(position); }

uint32_t TMusicPlayer::Length() { return stream_.DataSize(); }

// ---- Music

// The option window's sound mode starts as the media player's; the first
// PlayMusic turns it to the stream.
void ResetMusicState() {
  MusicMode = MusicModePlayer;
  CurrentMusicName.clear();
}

// Without a map the result is empty, which FileExists reports as missing, so callers load no new
// file. The replacement applies in player mode only; PlayMusic maps the name before it switches to
// the stream, so its first call after ResetMusicState can still get BGM0014.
std::string MapMusicName(const std::string& name) {
  if (!base::Service<seams::World>().MapExists()) return {};
  if (MusicMode == MusicModePlayer && name == "Sound\\BGM0003.wav") return "Sound\\BGM0014.wav";
  return name;
}

// Settles the start position first, then loads the file, applies the settings and starts the
// stream. The old position has to be read before SetFileName puts another file on the stream.
void PlayMusic(const std::string& name, bool keep) {
  SoundGuarded("PlayMusic", [&](Tsound& sound) {
    if (ShortMemory()) return;
    Tyk_AudioFileStream& music = MusicOf(sound);
    const bool fight = base::Service<seams::Fight>().BattleGroundExists();
    // The scene and position are stored before the name is checked, so this happens even if the
    // fight's file is missing.
    if (fight) {
      seams::PlayerValues& values = base::Service<seams::PlayerValues>();
      seams::TMusicState memory = values.MusicState();
      memory.LastScene = values.Scene();
      memory.LastPosition = PositionOf(music);
      values.SetMusicState(memory);
      sound.MusicStartPos = 0;
    }
    if (!FileExists(sound, name)) return;  // the music that plays goes on
    // Set before the music-off test, so that ResumeMusic knows the wanted piece even when nothing
    // was started.
    CurrentMusicName = name;
    if (sound.MusicOff == 1) return;
    const std::string mapped = MapMusicName(name);
    const bool mappedExists = FileExists(sound, mapped);
    if (keep) {
      // With keep, only a change of file resets the start; the same file goes on using the stored
      // MusicStartPos.
      if (mappedExists && mapped != music.FileName()) sound.MusicStartPos = 0;
    } else if (!fight) {
      const uint8_t flag =
          base::Service<seams::TableLookups>().SceneMusicFlag(base::Service<seams::PlayerValues>().Scene());
      if (flag == 1 || flag == 2) RememberScene(sound, music);
    }
    if (mappedExists) {
      try {
        music.SetFileName(mapped);
      } catch (...) {
        // an unplayable file leaves the stream empty; the steps go on
      }
    }
    // The system window's settings apply: music plays on the stream from
    // now on (without it, nothing loops, pauses or follows the volume step),
    // at the window's volumes.
    MusicMode = MusicModeStream;
    base::Service<seams::HudSettings>().ApplySoundSettings();
    music.SetVolume(sound.MusicVolume);
    music.SetPosition(static_cast<uint32_t>(std::max(sound.MusicStartPos, 0)));
    // Starting needs both music switches on, a loaded file and a stream that is not playing yet.
    if (base::Service<seams::Hud>().OptionMusicOn() && !music.FileName().empty() && !music.Playing() &&
        base::Service<seams::HudSettings>().MusicOn())
      music.Play();
    if (base::Service<seams::HudSettings>().MusicOn()) SetMusicLooped(true);
  });
}

namespace {

// Null in any other mode or without a sound system; the callers then fall back to MediaPlayer2.
platform::AudioStream* PlayingMusicStream() {
  if (MusicMode != MusicModeStream) return nullptr;
  return SoundSystem ? SoundSystem->Stream(MusicStream) : nullptr;
}

}  // namespace

uint32_t MusicPosition() {
  if (platform::AudioStream* music = PlayingMusicStream()) return music->Position();
  return MediaPlayer2 ? MediaPlayer2->Position() : 0;
}

void SetMusicPosition(uint32_t position) {
  if (platform::AudioStream* music = PlayingMusicStream()) return music->SetPosition(position);
  if (MediaPlayer2) MediaPlayer2->SetPosition(position);
}

// Stops both outputs whatever the mode, so music begun before a mode change ends too.
void StopMusic() {
  SoundGuarded("StopMusic", [](Tsound& sound) {
    if (ShortMemory()) return;
    Tyk_AudioFileStream& music = MusicOf(sound);
    if (LoadedAndPlaying(music)) music.Stop();
    if (MediaPlayer2) MediaPlayer2->Stop();
  });
}

// Only the stream takes a loop flag; the music player is restarted by LoopMciMusic.
void SetMusicLooped(bool flag) {
  SoundGuarded("SetMusicLooped", [&](Tsound& sound) {
    if (ShortMemory() || MusicMode != MusicModeStream) return;
    MusicOf(sound).SetLooped(flag);
  });
}

void PauseMusic() {
  SoundGuarded("PauseMusic", [](Tsound& sound) {
    if (MusicMode == MusicModeStream) {
      Tyk_AudioFileStream& music = MusicOf(sound);
      // With nothing playing, the name and position saved by an earlier pause remain.
      if (!LoadedAndPlaying(music)) return;
      // Saved before the wait and the stop, so ResumeMusic returns to the point where the pause
      // was requested.
      sound.SavedMusicPos = PositionOf(music);
      sound.SavedMusicName = music.FileName();
      platform::GetClock().Sleep(kMusicPause);
      music.Stop();
    } else if (MusicMode == MusicModePlayer && MediaPlayer2) {
      sound.SavedMusicPos = static_cast<int32_t>(std::min<uint32_t>(MediaPlayer2->Position(), INT32_MAX));
      sound.SavedMusicName = MediaPlayer2->FileName;
      MediaPlayer2->Stop();
    }
  });
}

void ResumeMusic() {
  SoundGuarded("ResumeMusic", [](Tsound& sound) {
    const std::string mapped = MapMusicName(CurrentMusicName);
    if (MusicMode == MusicModeStream) {
      if (MediaPlayer2) MediaPlayer2->Stop();
      Tyk_AudioFileStream& music = MusicOf(sound);
      // If the mapped file is missing, the stream keeps the file it has and Play below acts on
      // that one.
      if (FileExists(sound, mapped)) music.SetFileName(mapped);
      if (music.FileName() == sound.SavedMusicName)
        music.SetPosition(static_cast<uint32_t>(std::max(sound.SavedMusicPos, 0)));
      music.Play();
    } else if (MusicMode == MusicModePlayer && MediaPlayer2) {
      platform::GetClock().Sleep(kMusicPause);
      Tyk_AudioFileStream& music = MusicOf(sound);
      if (LoadedAndPlaying(music)) music.Stop();
      MediaPlayer2->FileName = mapped;
      // FileName already holds the new name here, although nothing was opened or started.
      if (!FileExists(sound, mapped)) return;
      MediaPlayer2->Open();
      // A saved position means something only in its own file; another piece is not moved.
      if (MediaPlayer2->FileName == sound.SavedMusicName) {
        MediaPlayer2->SetPosition(static_cast<uint32_t>(std::max(sound.SavedMusicPos, 0)));
      }
      MediaPlayer2->Play();
    }
  });
}

void ApplyMusicVolume() {
  SoundGuarded("ApplyMusicVolume", [](Tsound& sound) {
    const bool loggedIn = base::Service<seams::MainForm>().InWorld();
    if (MusicMode == MusicModeStream) {
      Tyk_AudioFileStream& music = MusicOf(sound);
      if (!LoadedAndPlaying(music)) return;
      music.SetVolume(sound.MusicVolume);
      // Outside the world the stream runs on silently, so a later call in the world only has to
      // restore the volume. In player mode the music is stopped instead.
      if (!loggedIn) music.SetVolume(platform::kVolumeSilent);
    } else if (MusicMode == MusicModePlayer) {
      LoopMciMusic();
      if (!loggedIn && MediaPlayer2) MediaPlayer2->Stop();
    }
  });
}

void LoopMciMusic() {
  SoundGuarded("LoopMciMusic", [](Tsound& sound) {
    // The end is found by polling: the player has finished once its position equals its length,
    // both in PCM bytes.
    if (!MediaPlayer2 || !MediaPlayer2->Enabled || MediaPlayer2->Length() != MediaPlayer2->Position()) return;
    // The rewind comes before the option test, so it happens even while music is switched off.
    MediaPlayer2->SetPosition(MediaPlayer2->StartPosition());
    if (base::Service<seams::Hud>().OptionMusicOn() && FileExists(sound, MediaPlayer2->FileName)) MediaPlayer2->Play();
  });
}

void ResumeMciMusic() {
  SoundGuarded("ResumeMciMusic", [](Tsound& sound) {
    // Every mode but the stream's passes, including the initial 0.
    if (MusicMode == MusicModeStream || !MediaPlayer2) return;
    if (!base::Service<seams::Hud>().OptionMusicOn()) {
      MediaPlayer2->Stop();
      return;
    }
    // Lets LoopMciMusic act again; with the music option off, the flag is left untouched above.
    MediaPlayer2->Enabled = true;
    if (FileExists(sound, MediaPlayer2->FileName)) MediaPlayer2->Play();
  });
}

}  // namespace media
