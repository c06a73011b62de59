/*
 * Keeps up to 30 animated lights and draws those in view. AddLight fills the slots in turn, Clear
 * frees them, and Tick hands each visible light to its Draw, which paints a frame and then moves
 * the animation on when its interval is over. A light out of view, or any light during a mini
 * game, stands still.
 */
#include "world/doors.h"

#include "base/semantics.h"
#include "base/service.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/clock.h"
#include "seams/minigames.h"
#include "world/map_object.h"

namespace world {

namespace {

constexpr double kMsPerDay = 86400000.0;

bool MsElapsedSince(double ms, double stamp) {
  return base::Round((platform::GetClock().Now() - stamp) * kMsPerDay) >= ms;
}

}  // namespace

void TNB_DoorLight::Setup(media::TQo_CachePicDB* pictures, const std::string& picture, int32_t x, int32_t y,
                          uint8_t level, int32_t interval, uint8_t frames) {
  PicIndex = pictures ? pictures->GetPicIndex(picture) : -1;
  FrameWidth = pictures ? pictures->GetPicWidth(PicIndex) : 0;
  // Frames are stacked top to bottom in one picture: 240 pixels with 8 frames give 30 each. The
  // frames test also keeps the division from zero.
  FrameHeight = pictures && frames > 0 ? pictures->GetPicHeight(PicIndex) / frames : 0;
  X = x;
  Y = y;
  Level = level;
  Interval = interval;
  FrameCount = frames;
}

void TNB_DoorLight::Draw(media::TQo_CachePicDB* pictures, TPoint view) {
  if (pictures && PicIndex >= 0) {
    const TRect src{0, Frame * FrameHeight, FrameWidth, (Frame + 1) * FrameHeight};
    const int32_t x = X - view.X - FrameWidth / 2;
    // A 40 pixel frame starts 30 above the anchor and ends 10 below it.
    const int32_t y = Y - view.Y - FrameHeight + FrameHeight / 4;
    pictures->DrawRectAdditive(PicIndex, x, y, Level, src);
  }
  if (MsElapsedSince(Interval, LastFrameTime)) {
    // One step at most per draw, with no catching up; a count of 0 or 1 stays on frame 0.
    Frame = Frame + 1 >= FrameCount ? 0 : static_cast<uint8_t>(Frame + 1);
    LastFrameTime = platform::GetClock().Now();
  }
}

void TNB_Door::Clear() {
  count_ = 0;
  for (auto& light : lights_) light.reset();
}

void TNB_Door::AddLight(const std::string& picture, int32_t x, int32_t y, uint8_t level, int32_t interval,
                        uint8_t frames) {
  if (count_ >= kMaxLights) return;
  // Counting first puts the lights in slots 1 to 30; slot 0 stays empty, hence the array's extra
  // place.
  ++count_;
  auto light = std::make_unique<TNB_DoorLight>();
  light->Setup(pictures_, picture, x, y, level, interval, frames);
  lights_[count_] = std::move(light);
}

void TNB_Door::Tick(const TMap& map) {
  seams::MiniGames& games = base::Service<seams::MiniGames>();
  if (games.MiniGameRunning() || games.ConundrumShown()) return;
  const TPoint view{map.ViewX, map.ViewY};
  const int32_t w = map.ScreenWidth(), h = map.ScreenHeight();
  for (int32_t slot = 1; slot <= kMaxLights; ++slot) {
    TNB_DoorLight* light = lights_[static_cast<size_t>(slot)].get();
    if (!light) continue;
    if (light->X >= view.X && light->X <= view.X + w && light->Y >= view.Y && light->Y <= view.Y + h) {
      light->Draw(pictures_, view);
    }
  }
}

}  // namespace world
