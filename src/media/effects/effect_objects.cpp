/*
 * Holds the one shared set of effect pointers and passes the weather and cloud calls on through
 * it, doing nothing while the object needed is null.
 */
#include "media/effects/effect_objects.h"

#include "media/effects/clouds.h"
#include "media/effects/weather.h"

namespace media {

namespace {
constexpr uint8_t kCloudDirection = 32;
constexpr int32_t kCloudMaximumSpeed = 3;
}  // namespace

TEffectObjects& EffectObjects() {
  static TEffectObjects objects;
  return objects;
}

void ClearDrops() {
  if (TWV_EffectManage* weather = EffectObjects().Weather) weather->ClearDrops();
}

void PrepareClouds() {
  TQo_CloudManage* clouds = EffectObjects().Clouds;
  if (!clouds) return;
  // Setup comes first because SetSpeeds reaches only clouds that already exist.
  clouds->Setup();
  clouds->SetDirection(kCloudDirection);
  clouds->SetSpeeds(kCloudMaximumSpeed);
}

}  // namespace media
