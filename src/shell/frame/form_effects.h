#pragma once
// The main form's effects: the screenshot record, the scene weather, the timed
// map effects and the pulsing scene title, each made at its place in the main
// form's creation order; the clouds and the number styles, which the window
// set-up makes, are adopted afterwards. They are published for the layers
// between the effects and the shell, and their frame steps run here.
#include <cstdint>
#include <memory>

namespace media {
class TQo_CachePicDB;
class TWV_EffectManage;
class TZK_EffectManage;
class TEffectLight;
class Twv_CheckBmp;
class TQo_CloudManage;
class TDrawNumber;
}  // namespace media

namespace media {
enum class TFrameCall : uint8_t;
}

namespace shell {

using media::TFrameCall;

class TFormEffects {
 public:
  explicit TFormEffects(media::TQo_CachePicDB& pictures);
  ~TFormEffects();
  TFormEffects(const TFormEffects&) = delete;
  TFormEffects& operator=(const TFormEffects&) = delete;

  void CreateCheckBmp();
  void CreateWeather();
  void CreateTimedEffects();
  void CreateSceneTitle();
  // The set-up's clouds and number styles (null when not made).
  void Adopt(media::TQo_CloudManage* clouds, media::TDrawNumber* numbers);

  // The frame clock of the frame-sequence effects (also known as FrameTicks).
  void StartFrame(uint32_t frameTicks);
  // RunWeather, DrawClouds, DrawWeather (with the drops), EffectLightsStep
  // (the scene title) and TimedEffectsStep; other steps are not the effects'.
  void Run(TFrameCall call);
  // The fill the weather's run puts over the whole backdrop first (ARGB; 0
  // for none). Told that this frame's backdrop was drawn with it on, the next
  // RunWeather leaves it out.
  uint32_t BackdropTint() const;
  void SetBackdropTinted(bool tinted) { backdropTinted_ = tinted; }

  media::Twv_CheckBmp* CheckBmp() { return checkBmp_.get(); }
  media::TWV_EffectManage* Weather() { return weather_.get(); }
  media::TZK_EffectManage* TimedEffects() { return timedEffects_.get(); }
  media::TEffectLight* SceneTitle() { return sceneTitle_.get(); }

 private:
  media::TQo_CachePicDB& pictures_;
  std::unique_ptr<media::Twv_CheckBmp> checkBmp_;
  std::unique_ptr<media::TWV_EffectManage> weather_;
  std::unique_ptr<media::TZK_EffectManage> timedEffects_;
  std::unique_ptr<media::TEffectLight> sceneTitle_;
  bool backdropTinted_ = false;
};

}  // namespace shell
