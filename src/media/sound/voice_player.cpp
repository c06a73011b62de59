/*
 * Finds a spoken clip in the archive directories, reads it whole into an idle channel and plays it
 * from memory. Requests arrive through PlaySoundEffect, which calls Dispatch; that picks the
 * archive, PlayFrom picks the channel and LoadClip fills it. LoadClip passes failures on, and
 * PlayFrom logs them and drops the request. SetArchives must have supplied the directories, or no
 * clip is found.
 */
#include "media/sound/voice_player.h"

#include <exception>
#include <stdexcept>

#include "media/pictures/archives/byte_source.h"
#include "media/pictures/archives/pack_directory.h"
#include "media/sound/sound_system.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "seams/hud_settings.h"

namespace media {

std::unique_ptr<TWlOggPlayer> VoicePlayer;

namespace {

constexpr uint32_t kVoicePlayerStopPause = 50;

// The name after the last folder separator, reading Big5 characters whole so
// that a trail byte 0x5C is no separator.
std::string BareName(const std::string& clip) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < clip.size(); ++i) {
    const auto byte = static_cast<uint8_t>(clip[i]);
    // A lead byte takes the next byte with it, so the pair A5 5C is one character. In
    // "Voice\\a.ogg" the real separator leaves "a.ogg". A lead byte at the very end stands alone.
    if (byte >= 0x81 && byte <= 0xFE && i + 1 < clip.size()) {
      ++i;
    } else if (byte == '\\' || byte == '/') {
      start = i + 1;
    }
  }
  return clip.substr(start);
}

}  // namespace

std::string_view VoiceArchivePath(TVoiceArchive archive) {
  // The order must match TVoiceArchive, whose value is the index.
  static constexpr std::array<std::string_view, VoiceArchiveCount> paths = {
      "Voice\\odd.dat",   "Voice\\odd_a01.dat",   "Voice\\odd_a02.dat",
      "Voice\\Voice.dat", "Voice\\Voice_a01.dat", "Voice\\Voice_a02.dat"};
  return paths[static_cast<std::size_t>(archive)];
}

TWlOggPlayer::TWlOggPlayer(platform::Mixer& mixer, const platform::FileSystem& files) : files_(files) {
  if (SoundAvailable != 1) return;
  for (auto& channel : Channels) channel = std::make_unique<TAudioOggMemStream>(mixer);
}

void TWlOggPlayer::LoadClip(TVoiceArchive archive, int32_t index, const std::string& clip) {
  TAudioOggMemStream& channel = *Channels.at(static_cast<std::size_t>(index));
  // A channel still holding this clip is reused without reading the archive; the caller only
  // rewinds it. The comparison is by name alone, not by archive.
  if (channel.ClipName == clip || channel.Loading) return;
  channel.ClipName = clip;
  channel.Loading = 1;
  if (channel.Stream) {
    // The channel lets go of the stream before it is freed, so it never points at a dead one.
    channel.Attach(nullptr);
    channel.Stream.reset();
  }
  try {
    const TNB_WmgData* directory = Archive(archive);
    if (!directory) throw std::runtime_error("no directory for the voice archive");
    auto file = OpenFileSource(files_, VoiceArchivePath(archive));
    if (!file) throw std::runtime_error("cannot open " + std::string(VoiceArchivePath(archive)));
    const std::string member = BareName(clip);
    const int32_t offset = directory->GetOffset(member);
    const int32_t size = directory->GetSize(member);
    channel.Stream = std::make_unique<TOggMemStream>();
    channel.Stream->SetBufferSize(static_cast<uint32_t>(size));
    // The archive may have changed since its directory was read: a clip that
    // cannot be read whole is not decoded from a part of it.
    if (!file->ReadAt(static_cast<uint64_t>(offset), {channel.Stream->Block(), static_cast<std::size_t>(size)})) {
      throw std::runtime_error("short read of voice clip " + member);
    }
    channel.Stream->OpenBlock();
    channel.Attach(channel.Stream.get());
    channel.Loading = 0;
  } catch (...) {
    channel.Loading = 0;
    channel.Attach(nullptr);
    channel.Stream.reset();
    // Clearing the name makes the next request load again; otherwise it would match a clip that is
    // not there.
    channel.ClipName.clear();
    throw;
  }
}

void TWlOggPlayer::PlayFrom(TVoiceArchive archive, const std::string& clip) {
  if (SoundAvailable != 1 || !SoundSystem) return;
  try {
    if (!files_.Exists(VoiceArchivePath(archive))) return;
    const TNB_WmgData* directory = Archive(archive);
    // An empty member, or one the directory reports with size 0, ends the request before a channel
    // is touched.
    if (!directory || directory->GetSize(clip) == 0 || SoundSystem->EffectsOff) return;
    for (int32_t i = 0; i < VoiceChannelCount; ++i) {
      TAudioOggMemStream* channel = Channels[static_cast<std::size_t>(i)].get();
      if (!channel || channel->Playing()) continue;
      // A throw here leaves the loop, so a failed load is not tried again on another channel.
      LoadClip(archive, i, clip);
      channel->SetPosition(0);
      channel->SetVolume(SoundSystem->EffectVolume);
      // When the switch or Ready forbids playing, the clip stays loaded in the idle channel and a
      // later request landing there can reuse it.
      if (base::Service<seams::HudSettings>().SoundOn() && SoundSystem->Ready && !channel->ClipName.empty())
        channel->Play();
      return;
    }
  } catch (const std::exception& e) {
    platform::LogWarning("voice " + clip + ": " + e.what());
  } catch (...) {
    platform::LogWarning("voice " + clip + ": failed");
  }
}

void TWlOggPlayer::Dispatch(const std::string& clip) {
  for (TVoiceArchive archive : VoiceSearchOrder) {
    const TNB_WmgData* directory = Archive(archive);
    if (!directory || !directory->Exists(clip)) continue;
    if (base::Service<seams::HudSettings>().VoiceOn()) PlayFrom(archive, clip);
    // The first archive holding the clip settles the request, even when the voice switch is off or
    // PlayFrom plays nothing; later archives are not tried.
    return;
  }
}

void TWlOggPlayer::StopAll() {
  for (auto& channel : Channels) {
    if (!channel || !channel->Playing()) continue;
    // Both pauses block the caller: nine playing channels take about 900 ms.
    platform::GetClock().Sleep(kVoicePlayerStopPause);
    channel->Stop();
    platform::GetClock().Sleep(kVoicePlayerStopPause);
  }
}

bool VoiceClipExists(const std::string& clip) {
  // Only the directories are asked, so the answer does not depend on switches or idle channels.
  if (!VoicePlayer) return false;
  for (TVoiceArchive archive : VoiceSearchOrder) {
    const TNB_WmgData* directory = VoicePlayer->Archive(archive);
    if (directory && directory->Exists(clip)) return true;
  }
  return false;
}

void PlayVoice(const std::string& name) { PlaySoundEffect(name + ".ogg"); }

bool PlayHeldVoice(const std::string& name) {
  if (!VoiceClipExists(name + ".ogg")) return false;
  PlayVoice(name);
  // True means the clip was held, not that it was heard: a switch or a lack of idle channels may
  // still have kept it silent.
  return true;
}

void StopVoices() {
  // This does not go through SoundGuarded, so it makes the same availability checks itself.
  if (SoundAvailable != 1 || !SoundSystem || SoundSystem->EffectsOff || !VoicePlayer) return;
  try {
    VoicePlayer->StopAll();
  } catch (...) {
  }
}

}  // namespace media
