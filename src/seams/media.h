#pragma once
// The sound system, as the widgets, the shell's windows and the message panel
// play through it: effects by file, voice clips by name.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"

namespace seams {

class Sound {
 public:
  static constexpr std::string_view kOwner = "media";
  virtual ~Sound() = default;
  // Plays a sound file once (a full program path, "...\sound\wav0151.wav").
  virtual void PlaySoundEffect(const std::string& /*path*/) {}
  virtual void StopSoundEffects() {}
  // Voice clips by name without ".ogg".
  virtual bool VoiceClipExists(const std::string& /*name*/) { return false; }
  virtual void PlayVoice(const std::string& /*name*/) {}
  virtual void StopVoices() {}
  virtual void StopAmbientSounds() {}
  virtual void StopMusic() {}
};

using MediaSeams = base::ServiceList<Sound>;

}  // namespace seams
