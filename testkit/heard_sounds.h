#pragma once
// The program's sound system for a test that checks what is heard: media's
// own effect streams and voice channels, on a mixer that nothing pulls, over
// program roots of their own. As in the program, a file is heard only when it
// is there: the fixture writes each effect it is given as a short wave and
// each voice clip into the voice archive searched first.
#include <memory>
#include <string>
#include <vector>

#include "platform/devices/audio.h"
#include "testkit/test_roots.h"

namespace media {
class TNB_WmgData;
}

namespace testkit {

class HeardSounds {
 public:
  // Sound comes on with these effects (program paths, "sound\\wav0151.wav")
  // and voice clips ("1001_bt21.ogg").
  explicit HeardSounds(const std::vector<std::string>& effects = {}, const std::vector<std::string>& voices = {});
  ~HeardSounds();
  HeardSounds(const HeardSounds&) = delete;
  HeardSounds& operator=(const HeardSounds&) = delete;

  void AddEffect(const std::string& path);
  void AddVoice(const std::string& clip);
  // What plays now: the effects in the order they took their streams, then
  // the voice clips.
  std::vector<std::string> Playing();
  // What started since the last look, as Playing; each is stopped again, so
  // that a look sees only what came after the one before.
  std::vector<std::string> Heard();

 private:
  void WriteVoices();

  TempRoots roots_;
  platform::Mixer mixer_;
  std::vector<std::string> clips_;
  std::unique_ptr<media::TNB_WmgData> archive_;
};

}  // namespace testkit
