#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/devices/audio.h"
#include "platform/sdl2/sdl2_api.h"
#include "platform/system/log.h"

namespace platform {

namespace {

// Sound libraries print their own complaints on stderr while a backend with
// no device behind it is tried; the program says in one log line what it
// uses, so their noise is kept off the terminal for the time of the tries.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ < 0 || null < 0 || ::dup2(null, STDERR_FILENO) < 0) Restore();
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() { Restore(); }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  int saved_ = -1;
};

// The drivers to try: the one the user names in SDL_AUDIODRIVER, else every
// compiled-in driver that plays to a device (not the dummy or the file one).
std::vector<std::string> DriversToTry() {
  if (const char* chosen = sdl2::Sdl().getenv("SDL_AUDIODRIVER"); chosen && *chosen) return {chosen};
  std::vector<std::string> drivers;
  for (int i = 0; i < sdl2::Sdl().GetNumAudioDrivers(); ++i) {
    const std::string name = sdl2::Sdl().GetAudioDriver(i);
    if (name != "dummy" && name != "disk") drivers.push_back(name);
  }
  return drivers;
}

class Sdl2Audio : public AudioOutput {
 public:
  explicit Sdl2Audio(Mixer& mixer) : mixer_(mixer) {
    {
      QuietStderr quiet;
      for (const std::string& driver : DriversToTry())
        if (TryDriver(driver)) break;
    }
    if (device_ == 0) throw std::runtime_error("no sound backend answered");
    LogInfo("sound through " + driver_);
    sdl2::Sdl().PauseAudioDevice(device_, 0);
  }

  ~Sdl2Audio() override {
    sdl2::Sdl().CloseAudioDevice(device_);
    sdl2::Sdl().AudioQuit();
  }

 private:
  // Opens the default device of the driver; false, with the driver shut
  // again, when it has none.
  bool TryDriver(const std::string& driver) {
    if (sdl2::Sdl().AudioInit(driver.c_str()) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(kMixRate);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Sdl2Audio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device wants.
    device_ = sdl2::Sdl().OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      sdl2::Sdl().AudioQuit();
      return false;
    }
    driver_ = driver;
    return true;
  }

  static void SDLCALL Callback(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<Sdl2Audio*>(self);
    audio->mixer_.Mix(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(bytes / 4));
  }

  Mixer& mixer_;
  SDL_AudioDeviceID device_ = 0;
  std::string driver_;
};

}  // namespace

std::unique_ptr<AudioOutput> CreateSdl2Audio(Mixer& mixer) { return std::make_unique<Sdl2Audio>(mixer); }

}  // namespace platform
