#pragma once
// The full-screen picture animation shown in the middle of the screen (a
// place's title picture, the developer panel's test pictures): one light,
// made on first use and kept to the end; a new effect replaces the running
// one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "crafting/crafting_entry.h"

namespace media {
class TLight;
class TQo_CachePicDB;
}  // namespace media

namespace crafting {

class TScreenEffect {
 public:
  // The picture database may not exist yet when the effect is made.
  explicit TScreenEffect(std::function<media::TQo_CachePicDB*()> pictures);
  ~TScreenEffect();
  TScreenEffect(const TScreenEffect&) = delete;
  TScreenEffect& operator=(const TScreenEffect&) = delete;

  // Alpha 255 draws keyed, any other level additive.
  void Play(const std::string& picture, uint8_t alpha);
  void Draw();
  void Stop();
  // Started and neither stopped nor past its last frame.
  bool Running() const;
  const media::TLight* Light() const { return light_.get(); }

 private:
  std::function<media::TQo_CachePicDB*()> pictures_;
  std::unique_ptr<media::TLight> light_;
  bool active_ = false;
};

// The procedures over the effect made last (PlayScreenEffect is in
// crafting_entry.h).
void DrawScreenEffect();  // once per frame, into the back buffer
// Also hides the pulsing scene title.
void StopScreenEffect();

}  // namespace crafting
