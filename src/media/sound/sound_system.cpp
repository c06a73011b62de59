/*
 * Plays wave files on one process-wide Tsound whose slots are split by role, so ambient loops and
 * effects never take each other's streams. InitSound must run first, as it raises SoundAvailable
 * and builds the objects behind the playing and stopping calls, which reach them through
 * SoundGuarded. Names ending in .ogg go on to VoicePlayer, the others to an idle effect stream.
 * Ambient loops are matched to map positions through AmbientSources, and SoundFocusStep drives the
 * Ready flag that new effects wait on.
 */
#include "media/sound/sound_system.h"

#include <cmath>
#include <exception>
#include <limits>

#include "media/sound/music.h"
#include "media/sound/sound_guard.h"
#include "media/sound/voice_player.h"
#include "platform/devices/audio.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "seams/hud.h"
#include "seams/hud_settings.h"

namespace media {

uint8_t SoundAvailable = 0;
std::unique_ptr<Tsound> SoundSystem;
// Indexed by stream number, so records 0 and 1 stay unused.
std::array<TAmbientSource, 8> AmbientSources;

namespace {

constexpr uint32_t kStopPause = 50;

// Volumes and pans computed from far positions may leave 32 bits; the stream
// refuses them like any other value out of its range.
int32_t Clamp32(int64_t value) {
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

bool IsPlaying(Tyk_AudioFileStream* stream) { return stream && stream->Playing(); }

// The first stream of first..last that is not playing, or -1.
int32_t FirstIdle(Tsound& sound, int32_t first, int32_t last) {
  // Both ends are included. Empty slots are passed over, so -1 also comes back when no streams
  // were made.
  for (int32_t i = first; i <= last; ++i) {
    Tyk_AudioFileStream* stream = sound.Stream(i);
    if (stream && !stream->Playing()) return i;
  }
  return -1;
}

bool EndsWithOgg(const std::string& name) {
  const std::size_t n = name.size();
  // The match is case-sensitive: "a.OGG" counts as a file name, not a voice clip.
  return (n >= 4 ? name.substr(n - 4) : name) == ".ogg";
}

}  // namespace

int64_t RoundedDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Subtracting as doubles keeps coordinates far apart from overflowing 32 bits. Offsets 3 and 4
  // give 5.
  const double dx = static_cast<double>(x1) - x2, dy = static_cast<double>(y1) - y2;
  return static_cast<int64_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
}

// ---- Tsound

Tsound::Tsound(platform::Mixer& mixer, const platform::FileSystem& files) : files_(files) {
  // InitSound sets the flag before it constructs this object; otherwise every slot would stay
  // null.
  if (SoundAvailable == 1) {
    for (auto& stream : Streams) stream = std::make_unique<Tyk_AudioFileStream>(mixer, files);
    SavedMusicPos = 0;
    SavedMusicName.clear();
  }
  WasInactive = 0;
  Ready = 1;
  ActivatedAt = 0;
}

Tsound::~Tsound() {
  for (auto& stream : Streams) {
    if (stream) stream->Stop();
    stream.reset();
  }
}

Tyk_AudioFileStream* Tsound::Stream(int32_t index) const {
  // Callers may pass an unchecked number, such as the previous stream of PlayLoopedEffect, and
  // only need to test for nullptr.
  if (index < 0 || index >= SoundStreamCount) return nullptr;
  return Streams[static_cast<std::size_t>(index)].get();
}

namespace {

void NudgeVolume(platform::AudioStream& stream) {
  const int32_t v = stream.Volume();
  // A volume on a multiple of 100 swings by one step: -1000 becomes -1001, then -1000 again. From
  // -1050 it climbs a step per call to -1000 and then swings there.
  stream.SetVolume(v % 100 != 0 ? v + 1 : v - 1);
}

template <class Each>
void ForEachPlaying(Tsound& sound, Each each) {
  for (auto& stream : sound.Streams) {
    if (stream && stream->Playing()) each(*stream);
  }
  // Voice channels belong to another object, which does not exist until InitSound has built it.
  if (VoicePlayer) {
    for (auto& channel : VoicePlayer->Channels) {
      if (channel && channel->Playing()) each(*channel);
    }
  }
}

}  // namespace

void Tsound::NudgeVolumes() { ForEachPlaying(*this, NudgeVolume); }

void Tsound::ApplyEffectVolume() {
  ForEachPlaying(*this, [this](platform::AudioStream& stream) { stream.SetVolume(EffectVolume); });
}

void Tsound::CheckReady(uint32_t ms) {
  // Ticks wrap: the time since activation is a modular difference.
  const uint32_t since = platform::GetClock().TickCount() - static_cast<uint32_t>(ActivatedAt);
  // With ActivatedAt 4294967000 and a tick count of 100 the difference is 396, so a wait of 500 is
  // not over yet.
  if (since > ms) Ready = 1;
}

// ---- Start-up and shut-down

void InitSound(platform::Mixer* mixer, const platform::FileSystem& files) {
  // Frees the old objects first, so a second call never leaves streams on the earlier mixer.
  FreeSound();
  AmbientSources = {};
  ResetMusicState();
  // Must come before the constructors below, since Tsound and TWlOggPlayer make their streams only
  // while this is 1.
  SoundAvailable = 1;
  try {
    // Thrown inside the try so that a missing device ends like a failed constructor: logged, with
    // the flag back at 0.
    if (!mixer) throw std::runtime_error("no sound device");
    SoundSystem = std::make_unique<Tsound>(*mixer, files);
    VoicePlayer = std::make_unique<TWlOggPlayer>(*mixer, files);
    MediaPlayer2 = std::make_unique<TMusicPlayer>(*mixer, files);
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("sound is not available: ") + e.what());
    // Objects built before the failure stay until the next FreeSound, but SoundGuarded no longer
    // hands them out.
    SoundAvailable = 0;
  }
}

void FreeSound() {
  // Nothing may touch the freed streams afterwards.
  SoundAvailable = 0;
  MediaPlayer2.reset();
  VoicePlayer.reset();
  SoundSystem.reset();
}

// ---- Effects

void PlaySoundEffect(const std::string& name) {
  SoundGuarded("PlaySoundEffect", [&](Tsound& sound) {
    const bool voice = EndsWithOgg(name);
    // A voice clip is a member of an archive, not a file of its own, so only other names are
    // looked up here.
    if (!voice && !sound.Files().Exists(name)) return;
    if (sound.EffectsOff == 1) return;
    if (voice) {
      if (VoicePlayer) VoicePlayer->Dispatch(name);
      return;
    }
    const int32_t index = FirstIdle(sound, FirstEffectStream, LastEffectStream);
    // With all eight effect streams busy the request is dropped; no playing effect is cut off for
    // it.
    if (index < 0) return;
    Tyk_AudioFileStream& stream = *sound.Stream(index);
    stream.SetFileName(name);
    // Once: a loop stopped without its own stop (a film cut short) left the flag.
    stream.SetLooped(false);
    stream.SetPosition(0);
    stream.SetVolume(sound.EffectVolume);
    // A request made while the switch is off or Ready is 0 is not kept for later. The stream is
    // prepared but stays idle, so the next request can take it.
    if (base::Service<seams::HudSettings>().SoundOn() && sound.Ready) stream.Play();
  });
}

int32_t PlayLoopedEffect(const std::string& name, int32_t /*unused*/, int32_t previous) {
  int32_t result = 0;
  SoundGuarded("PlayLoopedEffect", [&](Tsound& sound) {
    // The old loop ends even when the new file is missing or effects are off. Stopping it before
    // the search also lets its stream be chosen again.
    if (Tyk_AudioFileStream* old = sound.Stream(previous)) {
      old->Stop();
      old->SetLooped(false);
    }
    if (!sound.Files().Exists(name) || sound.EffectsOff == 1) return;
    const int32_t index = FirstIdle(sound, FirstEffectStream, LastEffectStream);
    if (index < 0) return;
    Tyk_AudioFileStream& stream = *sound.Stream(index);
    stream.SetFileName(name);
    stream.SetPosition(0);
    stream.SetVolume(sound.EffectVolume);
    if (base::Service<seams::HudSettings>().SoundOn() && sound.Ready) {
      stream.Play();
      stream.SetLooped(true);
    }
    // The number is returned even when the switch or Ready kept the stream from starting; 0 means
    // that no stream was taken.
    result = index;
  });
  return result;
}

void StopSoundEffects() {
  SoundGuarded("StopSoundEffects", [](Tsound& sound) {
    if (sound.EffectsOff == 1) return;
    for (int32_t i = FirstEffectStream; i <= LastEffectStream; ++i) {
      if (!IsPlaying(sound.Stream(i))) continue;
      sound.Stream(i)->Stop();
      // The pause blocks the caller once per stopped stream: eight playing effects take about 400
      // ms.
      platform::GetClock().Sleep(kStopPause);
    }
  });
}

// ---- Ambient loops

namespace {

void AimAmbient(Tsound& sound, Tyk_AudioFileStream& stream, int32_t lx, int32_t sx, int64_t d) {
  // With the listener at x 400 and the source at x 450, 50 away, the pan is 500 and the volume
  // lies 150 below EffectVolume. Widening to 64 bits first keeps the difference and the product
  // from overflowing.
  stream.SetPan(Clamp32((int64_t{sx} - lx) * 10));
  stream.SetVolume(Clamp32(sound.EffectVolume - 3 * d));
}

}  // namespace

void PlayAmbientSound(const std::string& name, int32_t lx, int32_t ly, int32_t sx, int32_t sy, int32_t radius) {
  SoundGuarded("PlayAmbientSound", [&](Tsound& sound) {
    if (!sound.Files().Exists(name)) return;
    if (sound.EffectsOff == 1) {
      // Switching effects off does not itself end the loops; the next request for an existing file
      // does it here.
      for (int32_t i = FirstAmbientStream; i <= LastAmbientStream; ++i) {
        if (IsPlaying(sound.Stream(i))) sound.Stream(i)->Stop();
      }
      return;
    }
    const int64_t d = RoundedDistance(lx, ly, sx, sy);
    // A source is known by its position alone, whatever file it plays.
    auto plays = [&](int32_t i) {
      // A record outlives its sound, so it counts only while its stream is playing.
      const TAmbientSource& source = AmbientSources[static_cast<std::size_t>(i)];
      return IsPlaying(sound.Stream(i)) && source.X == sx && source.Y == sy;
    };
    bool known = false;
    for (int32_t i = FirstAmbientStream; i <= LastAmbientStream; ++i) known = known || plays(i);
    if (!known) {
      // The radius itself is out of reach, so a radius of 0 never starts a loop.
      if (d >= radius) return;
      const int32_t index = FirstIdle(sound, FirstAmbientStream, LastAmbientStream);
      if (index < 0) return;
      Tyk_AudioFileStream& stream = *sound.Stream(index);
      stream.SetFileName(name);
      AimAmbient(sound, stream, lx, sx, d);
      // The loop starts even when switched off, only silent. It keeps its stream, and a later call
      // within reach makes it audible through AimAmbient once the option is on.
      if (!base::Service<seams::Hud>().OptionSoundOn()) stream.SetVolume(platform::kVolumeSilent);
      stream.SetPosition(0);
      stream.SetLooped(true);
      stream.Play();
      // Written only after Play has returned, so a start that throws leaves the old record in
      // place.
      AmbientSources[static_cast<std::size_t>(index)] = {sx, sy, radius};
      return;
    }
    for (int32_t i = FirstAmbientStream; i <= LastAmbientStream; ++i) {
      if (!plays(i)) continue;
      Tyk_AudioFileStream& stream = *sound.Stream(i);
      if (d < radius) {
        AimAmbient(sound, stream, lx, sx, d);
      } else {
        stream.SetLooped(false);  // the loop ends after its current pass
      }
      if (!base::Service<seams::Hud>().OptionSoundOn()) stream.SetVolume(platform::kVolumeSilent);
    }
  });
}

void UpdateAmbientSounds(int32_t lx, int32_t ly) {
  SoundGuarded("UpdateAmbientSounds", [&](Tsound& sound) {
    if (sound.EffectsOff == 1) return;
    for (int32_t i = FirstAmbientStream; i <= LastAmbientStream; ++i) {
      Tyk_AudioFileStream* stream = sound.Stream(i);
      if (!IsPlaying(stream)) continue;
      // (-1, -1) is a stop signal, not a position. Every playing loop is then stopped at once,
      // with a pause on both sides that holds up the caller for about 100 ms per stream.
      if (lx == -1 && ly == -1) {
        platform::GetClock().Sleep(kStopPause);
        stream->Stop();
        platform::GetClock().Sleep(kStopPause);
      } else {
        const TAmbientSource& source = AmbientSources[static_cast<std::size_t>(i)];
        // A source still in reach ends the pass: the later streams wait for the next one.
        if (RoundedDistance(lx, ly, source.X, source.Y) < source.Radius) return;
        stream->SetLooped(false);
      }
      if (!base::Service<seams::HudSettings>().SoundOn()) stream->SetVolume(platform::kVolumeSilent);
    }
  });
}

void StopAmbientLoops() {
  SoundGuarded("StopAmbientLoops", [](Tsound& sound) {
    for (int32_t i = FirstAmbientStream; i <= LastAmbientStream; ++i) {
      if (IsPlaying(sound.Stream(i))) sound.Stream(i)->SetLooped(false);
    }
  });
}

void StopReservedStream() {
  SoundGuarded("StopReservedStream", [](Tsound& sound) {
    if (Tyk_AudioFileStream* stream = sound.Stream(ReservedStream)) stream->Stop();
  });
}

// ---- Focus

void SoundFocusStep(bool gameWindowActive) {
  SoundGuarded("SoundFocusStep", [&](Tsound& sound) {
    const double now = platform::GetClock().TickCount();
    if (!gameWindowActive) {
      // Puts playing sounds back on EffectVolume, undoing any drift from NudgeVolumes.
      sound.ApplyEffectVolume();
      // Blocks new effects and voices; sounds already playing go on.
      sound.Ready = 0;
      sound.WasInactive = 1;
      return;
    }
    // True only on the first active frame after a loss of focus, so the waiting time is counted
    // from that frame and not restarted by later ones.
    if (sound.WasInactive) {
      sound.ActivatedAt = now;
      sound.WasInactive = 0;
    }
    sound.NudgeVolumes();
    if (sound.ActivatedAt == 0) sound.ActivatedAt = now;
    // ActivatedAt must be set by now. With focus regained at tick 10000, Ready returns on the
    // first frame at tick 10501 or later.
    if (sound.Ready == 0) sound.CheckReady(500);
  });
}

}  // namespace media
