#include "media/sound/sound_seams.h"

#include <memory>

#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "media/sound/voice_player.h"
#include "seams/media.h"

namespace media {
namespace {

// Holds nothing: every call goes to the process-wide sound system, which
// answers quietly while there is none.
class TSoundSeam final : public seams::Sound {
 public:
  void PlaySoundEffect(const std::string& path) override { media::PlaySoundEffect(path); }
  void StopSoundEffects() override { media::StopSoundEffects(); }
  bool VoiceClipExists(const std::string& name) override { return media::VoiceClipExists(name); }
  void PlayVoice(const std::string& name) override { media::PlaySoundEffect(name + ".ogg"); }
  void StopVoices() override { media::StopVoices(); }
  void StopAmbientSounds() override { media::StopAmbientLoops(); }
  void StopMusic() override { media::StopMusic(); }
};

}  // namespace

void InstallMediaSeams(base::ServiceSet& seams) { seams.Own<seams::Sound>(std::make_unique<TSoundSeam>()); }

}  // namespace media
