#pragma once
// An action game drawn for real: the game fixture with a picture database
// over an 800 x 600 back buffer, the frame clock of the effects stepped with
// the virtual clock, the main form's pointer, and pictures of one colour
// made on the spot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "media/effects/frame_clock.h"
#include "media/pictures/database/picture_database.h"
#include "testkit/bmp_writer.h"
#include "testkit/test_roots.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"

namespace minigames {

class ActionFixture : public GameFixture {
 protected:
  static constexpr int32_t kW = 800, kH = 600;
  ActionFixture() {
    pictures_.SetBackBuffer(buffer_.data());
    pictures_.SetDXDraw({buffer_.data(), kW, kH, kW * 2, {}});
    widgets::SetPictureDatabase(&pictures_);
    previousMouse_ = widgets::SetMouseInfo(&mouse_);
    media::SetFrameClock(clock_.TickCount());
  }
  ~ActionFixture() override {
    manager_.EndGame();
    widgets::SetMouseInfo(previousMouse_);
    widgets::SetPictureDatabase(nullptr);
  }

  // A picture of one colour (never the colour key).
  int32_t AddPicture(const std::string& name, int32_t w, int32_t h, testkit::BmpColor colour = {200, 40, 40}) {
    EXPECT_TRUE(pictures_.AddFromStream(testkit::WriteBmp(testkit::SolidBmp(w, h, colour)), name, "", 0, 1)) << name;
    return pictures_.GetPicIndex(name);
  }
  uint16_t Pixel(int32_t x, int32_t y) const { return buffer_[static_cast<size_t>(y * kW + x)]; }
  void ClearScreen() { std::fill(buffer_.begin(), buffer_.end(), 0); }
  // One frame of 30 ms: the logic step, then the drawing on a cleared screen.
  void Frame(uint32_t ms = 30) {
    clock_.Advance(ms);
    media::SetFrameClock(clock_.TickCount());
    manager_.Update();
    ClearScreen();
    manager_.Draw();
  }
  void Frames(int n, uint32_t ms = 30) {
    for (int i = 0; i < n; ++i) Frame(ms);
  }
  void PointAt(int32_t x, int32_t y) {
    mouse_.X = x;
    mouse_.Y = y;
    manager_.MouseMove(0, x, y);
  }

  testkit::TempRoots roots_;
  media::TQo_CachePicDB pictures_{roots_.Files()};
  std::vector<uint16_t> buffer_ = std::vector<uint16_t>(kW * kH);
  widgets::TMouseInfo mouse_;
  widgets::TMouseInfo* previousMouse_ = nullptr;
};

}  // namespace minigames
