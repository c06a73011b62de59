/*
 * Loops the login music, plays the sound of the map area around the player, sets the wave-out
 * volume and fills the music table. The frame calls into TLoginSounds, whose public fields carry
 * the state from one frame to the next: MusicStarted gates the looping, AreaSoundTime spaces the
 * area sounds and VolumeMode holds the last mode applied. Services and media player are held by
 * reference, so both must outlive it. LoadMusicTable fills the table apart from this, and Name
 * reads it by entry number.
 */
#include "shell/sound/login_music.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/text_lines.h"
#include "base/time_utils.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"

namespace shell {

namespace {

constexpr int32_t kCellPixels = 20;
constexpr uint32_t kAmbientSettle = 50;  // ms between stopping and starting ambient sounds

bool LoginMusicIsCutSceneState(uint8_t state) { return state == 1 || state == 3 || state == 4; }

// Subtracts in 64 bits, since two far-apart 32-bit cells would overflow, and caps the result at
// INT32_MAX, which is still outside any area's HalfSize.
int32_t Distance(int32_t a, int32_t b) {
  const int64_t d = int64_t{a} - b;
  return static_cast<int32_t>(std::min<int64_t>(d < 0 ? -d : d, INT32_MAX));
}

}  // namespace

std::string AreaSoundFile(uint8_t sound) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04u", static_cast<unsigned>(sound));
  return std::string("sound\\wav") + digits + ".wav";
}

// Bounds are inclusive: centre 10 with HalfSize 2 covers cells 8 to 12, and HalfSize 0 the centre
// cell alone. Where squares overlap, the area earlier in the list wins.
int32_t FindSoundArea(std::span<const TSoundArea> areas, int32_t cellX, int32_t cellY) {
  for (size_t i = 0; i < areas.size(); ++i) {
    const TSoundArea& a = areas[i];
    if (Distance(cellX, a.X) <= a.HalfSize && Distance(cellY, a.Y) <= a.HalfSize) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

TLoginSounds::TLoginSounds(const platform::FileSystem& files, TLoginSoundServices& services,
                           TLoginMediaPlayer& mediaPlayer1)
    : files_(files), services_(services), player_(mediaPlayer1) {}

void TLoginSounds::StartLoginMusic() {
  if (!files_.Exists(kLoginMusicFile)) return;
  try {
    player_.Enabled = true;
    player_.FileName = kLoginMusicFile;
    player_.Open();
    player_.Play();
    MusicStarted = 1;
  } catch (const std::exception& e) {
    // Disabled, so the next login frame tries again.
    player_.Enabled = false;
    platform::LogWarning(std::string("login music: ") + e.what());
  }
}

void TLoginSounds::CheckStartMusic() {
  if (MusicStarted == 0 || !services_.SoundAvailable()) return;
  try {
    if (!player_.Enabled) StartLoginMusic();
    // Position equal to length means the wave has played through, so it is rewound before it plays
    // again.
    if (player_.Enabled && files_.Exists(kLoginMusicFile) && player_.Position() == player_.Length()) {
      player_.SetPosition(player_.StartPosition());
      player_.Play();
    }
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("login music: ") + e.what());
  }
}

void TLoginSounds::AboutSound() {
  if (!services_.InWorld() || services_.Fighting()) return;
  if (LoginMusicIsCutSceneState(services_.SceneState())) return;
  if (services_.SoundEffectsOption() != 1) return;
  if (!base::MsElapsedSince(kAreaSoundInterval, AreaSoundTime)) return;
  platform::Clock& clock = platform::GetClock();
  // Stamped only after the checks above pass, so a frame they turn away does not use up the
  // interval.
  AreaSoundTime = clock.Now();
  services_.ApplyMusicVolume();
  services_.ClearVolumePending();

  const TPoint player = services_.PlayerPosition();
  services_.UpdateAmbientSounds(player.X, player.Y);
  clock.Sleep(kAmbientSettle);

  const TPoint origin = services_.MapGridOrigin();
  const std::span<const TSoundArea> areas = services_.SoundAreas();
  // Player and origin become cells before the subtraction: 1010 and 995 give 50 - 49 = 1, where
  // dividing their difference of 15 would give 0.
  const int32_t found = FindSoundArea(areas, player.X / kCellPixels - origin.X / kCellPixels,
                                      player.Y / kCellPixels - origin.Y / kCellPixels);
  if (found < 0) return;
  const TSoundArea& area = areas[static_cast<size_t>(found)];
  services_.PlayAreaSound(AreaSoundFile(area.Sound), player.X, player.Y, area.HalfSize * kCellPixels,
                          area.Y * kCellPixels, area.X * kCellPixels);
}

void TLoginSounds::SetSystemVolume(uint8_t mode) {
  if (mode == VolumeMode) return;
  if (mode < 1 || mode > 3) return;
  // Modes 1 and 2 share the reduced volume, yet a change between them still writes to the device.
  const uint16_t volume = mode == 3 ? kWaveOutFull : kWaveOutReduced;
  // A device that does not open leaves the mode unapplied, so the next frame tries again.
  if (services_.SetWaveOutVolume(volume, volume)) VolumeMode = mode;
}

const std::string& TMusicTable::Name(int32_t entry) const {
  if (entry < 1 || entry > kMaxNames) {
    throw RangeFault("music table entry " + std::to_string(entry) + " out of range");
  }
  return names_[static_cast<size_t>(entry)];
}

void LoadMusicTable(const platform::FileSystem& files, TMusicTable& table,
                    const std::function<void(const std::string&)>& showMessage) {
  const std::optional<std::vector<uint8_t>> bytes = files.ReadAll(kMusicTableFile);
  if (!bytes) {
    if (showMessage) showMessage(base::Big5Text("音樂檔案表不存在"));
    return;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  // The lines are views into bytes, so the table stores copies that outlast this call.
  const std::vector<std::string_view> lines = base::ReadLnLines(text);
  // The first line is a header; the table holds at most 1000 names.
  for (size_t i = 1; i < lines.size() && i <= TMusicTable::kMaxNames; ++i) {
    table.names_[i] = std::string(lines[i]);
  }
  // 1001 lines, the header and 1000 names, fit exactly; the warning starts at 1002.
  if (lines.size() > TMusicTable::kMaxNames + 1) {
    platform::LogWarning("music table: names past entry 1000 ignored");
  }
}

}  // namespace shell
