#pragma once
// The frame of every sound entry point: nothing while sound is not available,
// and every failure of the body swallowed (and logged), so a missing or broken
// file is simply not heard.
#include <exception>
#include <string>

#include "media/sound/sound_system.h"
#include "platform/system/log.h"

namespace media {

template <class Body>
void SoundGuarded(const char* what, Body body) {
  if (SoundAvailable == 0 || !SoundSystem) return;
  try {
    body(*SoundSystem);
  } catch (const std::exception& e) {
    platform::LogWarning(std::string(what) + ": " + e.what());
  } catch (...) {
    platform::LogWarning(std::string(what) + ": failed");
  }
}

}  // namespace media
