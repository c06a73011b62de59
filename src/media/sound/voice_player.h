#pragma once
// Spoken voice clips: Ogg Vorbis members of six voice archives, each read
// whole into memory and decoded from there while it plays on the first idle
// one of nine voice channels.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "media/sound/ogg_stream.h"

namespace platform {
class FileSystem;
class Mixer;
}  // namespace platform

namespace media {

class TNB_WmgData;

inline constexpr int32_t VoiceChannelCount = 9;

// The six archives in the order of their directories at start-up.
enum class TVoiceArchive : uint8_t { Odd, OddA01, OddA02, Voice, VoiceA01, VoiceA02 };
inline constexpr int32_t VoiceArchiveCount = 6;
// The order in which a request looks for its clip.
inline constexpr std::array<TVoiceArchive, VoiceArchiveCount> VoiceSearchOrder = {
    TVoiceArchive::OddA01, TVoiceArchive::VoiceA01, TVoiceArchive::Voice,
    TVoiceArchive::Odd,    TVoiceArchive::VoiceA02, TVoiceArchive::OddA02};
// The archive file a loader opens ("Voice\\odd.dat", ...).
std::string_view VoiceArchivePath(TVoiceArchive archive);

class TWlOggPlayer {
 public:
  // The channels are made only while sound is available.
  TWlOggPlayer(platform::Mixer& mixer, const platform::FileSystem& files);

  // The directories the main form read at start-up (nullptr: an empty one),
  // indexed by TVoiceArchive; they must outlive the player.
  void SetArchives(const std::array<const TNB_WmgData*, VoiceArchiveCount>& archives) { archives_ = archives; }
  const TNB_WmgData* Archive(TVoiceArchive archive) const { return archives_[static_cast<std::size_t>(archive)]; }

  // Loads a clip into a channel unless the channel holds it already or is
  // loading. On failure the channel is left empty and the failure passes on.
  // also known as LoadClipOdd, LoadClipOddA01, LoadClipOddA02, LoadClipVoice,
  // LoadClipVoiceA01 and LoadClipVoiceA02 (this with their archive)
  void LoadClip(TVoiceArchive archive, int32_t channel, const std::string& clip);
  // Plays a clip of an archive on the first idle channel; failures end the
  // request silently.
  // also known as PlayFromOdd, PlayFromOddA01, PlayFromOddA02, PlayFromVoice,
  // PlayFromVoiceA01 and PlayFromVoiceA02 (this with their archive)
  void PlayFrom(TVoiceArchive archive, const std::string& clip);
  // A voice request of PlaySoundEffect: the first archive in search order that
  // holds the clip plays it, when the voice switch is on.
  void Dispatch(const std::string& clip);
  void StopAll();

  std::array<std::unique_ptr<TAudioOggMemStream>, VoiceChannelCount> Channels;

 private:
  const platform::FileSystem& files_;
  std::array<const TNB_WmgData*, VoiceArchiveCount> archives_{};
};

extern std::unique_ptr<TWlOggPlayer> VoicePlayer;

// True when any of the six directories holds the member (even of size 0).
bool VoiceClipExists(const std::string& clip);
// A voice clip by its name without ".ogg": PlaySoundEffect of the name with it.
void PlayVoice(const std::string& name);
// The fight's voice clips, named without ".ogg" like PlayVoice: played only
// when a voice archive holds the clip (VoiceClipExists of the full name).
// True when it was held.
bool PlayHeldVoice(const std::string& name);
void StopVoices();

}  // namespace media
