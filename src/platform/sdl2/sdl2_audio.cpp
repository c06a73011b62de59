#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/audio.h"

namespace platform {

namespace {

class Sdl2Audio : public AudioOutput {
 public:
  explicit Sdl2Audio(Mixer& mixer) : mixer_(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw Error("SDL_InitSubSystem(audio)");
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(kMixRate);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Sdl2Audio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      const std::runtime_error error = Error("SDL_OpenAudioDevice");
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      throw error;
    }
    SDL_PauseAudioDevice(device_, 0);
  }

  ~Sdl2Audio() override {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

 private:
  static std::runtime_error Error(const char* what) { return std::runtime_error(std::string(what) + ": " + SDL_GetError()); }

  static void SDLCALL Callback(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<Sdl2Audio*>(self);
    audio->mixer_.Mix(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(bytes / 4));
  }

  Mixer& mixer_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> CreateSdl2Audio(Mixer& mixer) { return std::make_unique<Sdl2Audio>(mixer); }

}  // namespace platform
