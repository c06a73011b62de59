/*
 * Starts the global sound system on a private mixer, gives it tiny files to play and reports by
 * name which streams are playing. Effects are loose files under the temporary roots, while voice
 * clips are packed together into one archive that is handed to the voice player. Playing and Heard
 * share one walk over the streams and differ only in that Heard stops what it finds. The media
 * globals are shared state, set up by the constructor and torn down by the destructor.
 */
#include "testkit/heard_sounds.h"

#include <array>

#include "media/pictures/archives/pack_directory.h"
#include "media/sound/ogg_stream.h"
#include "media/sound/sound_system.h"
#include "media/sound/voice_player.h"
#include "testkit/ogg_writer.h"
#include "testkit/pack_writer.h"
#include "testkit/wave_writer.h"

namespace testkit {
namespace {

constexpr uint32_t kRate = 22050;
constexpr uint32_t kFrames = 64;

// Built once and written for each effect; effects are told apart by path, not by content. It lasts
// 64 / 22050 s, about 3 ms.
const std::vector<uint8_t>& ShortWave() {
  static const std::vector<uint8_t> wave =
      WritePcmWave(1, kRate, 16, Pcm16Bytes(ToneSamples(kFrames, 1, kRate, 440.0, 800)));
  return wave;
}

const std::vector<uint8_t>& ShortClip() {
  static const std::vector<uint8_t> clip = EncodeOggClip(ToneSamples(kFrames, 1, kRate, 440.0, 800), 1, kRate);
  return clip;
}

}  // namespace

HeardSounds::HeardSounds(const std::vector<std::string>& effects, const std::vector<std::string>& voices) {
  // InitSound comes first, because WriteVoices does nothing while there is no voice player.
  media::InitSound(&mixer_, roots_.Files());
  if (media::SoundSystem) media::SoundSystem->Ready = 1;
  for (const std::string& path : effects) AddEffect(path);
  clips_ = voices;
  WriteVoices();
}

HeardSounds::~HeardSounds() {
  // The voice player holds a plain pointer to archive_, so sound is shut down before the archive
  // goes.
  media::FreeSound();
  archive_.reset();
}

void HeardSounds::AddEffect(const std::string& path) { roots_.Write(path, ShortWave()); }

void HeardSounds::AddVoice(const std::string& clip) {
  clips_.push_back(clip);
  WriteVoices();
}

// Packs every clip in clips_ anew, so a clip added later joins the earlier ones instead of
// replacing them.
void HeardSounds::WriteVoices() {
  if (!media::VoicePlayer) return;
  std::vector<PackMember> members;
  for (const std::string& clip : clips_) members.push_back({clip, ShortClip()});
  const std::string path(media::VoiceArchivePath(media::VoiceSearchOrder[0]));
  roots_.Write(path, WritePack(members));
  archive_ = std::make_unique<media::TNB_WmgData>(roots_.Files(), path);
  // One entry per archive, indexed by archive and not by search position; those left null have no
  // archive.
  std::array<const media::TNB_WmgData*, media::VoiceArchiveCount> all{};
  all[static_cast<size_t>(media::VoiceSearchOrder[0])] = archive_.get();
  media::VoicePlayer->SetArchives(all);
}

namespace {

// Each playing effect stream, then each playing voice channel.
template <class Visit>
void EachPlaying(Visit visit) {
  if (media::SoundSystem) {
    for (int32_t i = media::FirstEffectStream; i <= media::LastEffectStream; ++i) {
      media::Tyk_AudioFileStream* stream = media::SoundSystem->Stream(i);
      if (stream && stream->Playing()) visit(*stream, stream->FileName());
    }
  }
  if (media::VoicePlayer) {
    for (auto& channel : media::VoicePlayer->Channels)
      if (channel && channel->Playing()) visit(*channel, channel->ClipName);
  }
}

}  // namespace

std::vector<std::string> HeardSounds::Playing() {
  std::vector<std::string> playing;
  EachPlaying([&](platform::AudioStream&, const std::string& name) { playing.push_back(name); });
  return playing;
}

std::vector<std::string> HeardSounds::Heard() {
  std::vector<std::string> heard;
  EachPlaying([&](platform::AudioStream& stream, const std::string& name) {
    heard.push_back(name);
    stream.Stop();
  });
  return heard;
}

}  // namespace testkit
