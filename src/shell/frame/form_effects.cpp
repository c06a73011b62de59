/*
 * Owns the main form's effect objects and passes the steps of a frame on to them. The weather, the
 * timed effects and the scene title are also published as raw pointers in media::EffectObjects(),
 * while the clouds and numbers are published without being owned. Run carries out one step per
 * call, and a step whose object is not made yet does nothing.
 */
#include "shell/frame/form_effects.h"

#include <utility>

#include "media/effects/check_bmp.h"
#include "media/effects/clouds.h"
#include "media/effects/effect_manage.h"
#include "media/effects/effect_objects.h"
#include "media/effects/frame_clock.h"
#include "media/effects/frame_lights.h"
#include "media/effects/weather.h"
#include "shell/frame/main_form.h"

namespace shell {

TFormEffects::TFormEffects(media::TQo_CachePicDB& pictures) : pictures_(pictures) {}

// The objects stay published only while they live.
TFormEffects::~TFormEffects() { media::EffectObjects() = {}; }

void TFormEffects::CreateCheckBmp() { checkBmp_ = std::make_unique<media::Twv_CheckBmp>(); }

// Publishing follows the assignment, so the shared pointer names the object now owned; a second
// call destroys the earlier one.
void TFormEffects::CreateWeather() {
  weather_ = std::make_unique<media::TWV_EffectManage>(pictures_);
  media::EffectObjects().Weather = weather_.get();
}

void TFormEffects::CreateTimedEffects() {
  timedEffects_ = std::make_unique<media::TZK_EffectManage>(pictures_);
  media::EffectObjects().TimedEffects = timedEffects_.get();
}

void TFormEffects::CreateSceneTitle() {
  sceneTitle_ = std::make_unique<media::TEffectLight>(pictures_);
  media::EffectObjects().SceneTitle = sceneTitle_.get();
}

void TFormEffects::Adopt(media::TQo_CloudManage* clouds, media::TDrawNumber* numbers) {
  media::EffectObjects().Clouds = clouds;
  media::EffectObjects().Numbers = numbers;
}

void TFormEffects::StartFrame(uint32_t frameTicks) { media::SetFrameClock(frameTicks); }

uint32_t TFormEffects::BackdropTint() const { return weather_ ? weather_->BackdropTint(0) : 0; }

void TFormEffects::Run(TFrameCall call) {
  switch (call) {
    case TFrameCall::RunWeather:
      // The exchange clears the flag as it is read, so one tinted backdrop suppresses the fill for
      // a single run and not for later ones.
      if (weather_) weather_->RunEffects(0, std::exchange(backdropTinted_, false));
      break;
    case TFrameCall::DrawClouds:
      // The clouds are looked up in the shared record because no member keeps them.
      if (media::TQo_CloudManage* clouds = media::EffectObjects().Clouds) clouds->Draw();
      break;
    case TFrameCall::DrawWeather:
      if (weather_) {
        weather_->DrawEffects(0);
        weather_->RunDrops();
      }
      break;
    case TFrameCall::EffectLightsStep:
      if (sceneTitle_) sceneTitle_->Draw();
      break;
    case TFrameCall::TimedEffectsStep:
      if (timedEffects_) timedEffects_->Update();
      break;
    default:
      break;
  }
}

}  // namespace shell
