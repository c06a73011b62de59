#include "sample_films.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "sample_events.h"
#include "sample_output.h"
#include "sample_tables.h"
#include "testkit/bmp_writer.h"
#include "testkit/jpeg_writer.h"
#include "testkit/sty_writer.h"

namespace mkdata {
namespace {

// Green meadow bands with a blue stripe every 200 px, so a scroll shows.
testkit::JpegImage Meadow() {
  testkit::JpegImage image;
  image.Width = kFilmGroundWidth;
  image.Height = kFilmGroundHeight;
  image.Samples.resize(static_cast<size_t>(image.Width) * image.Height * 3);
  for (int32_t y = 0; y < image.Height; ++y) {
    for (int32_t x = 0; x < image.Width; ++x) {
      uint8_t* p = &image.Samples[(static_cast<size_t>(y) * image.Width + x) * 3];
      const bool stripe = x % 200 < 16;
      p[0] = stripe ? 40 : static_cast<uint8_t>(60 + y / 10);
      p[1] = stripe ? 80 : static_cast<uint8_t>(140 + (x / 50) % 2 * 30);
      p[2] = stripe ? 220 : 50;
    }
  }
  return image;
}

// Four flame frames on the key colour (pure green): a diamond that grows and changes hue.
testkit::BmpImage FlameStrip() {
  testkit::BmpImage image;
  image.Width = kFlameFrame;
  image.Height = kFlameFrame * kFlameFrames;
  image.Pixels.assign(static_cast<size_t>(image.Width) * image.Height, {0, 255, 0});  // the key
  static constexpr std::array<testkit::BmpColor, 4> kHues{
      {{255, 60, 0}, {255, 140, 0}, {255, 220, 40}, {255, 100, 20}}};
  for (int32_t f = 0; f < kFlameFrames; ++f) {
    const int32_t radius = 8 + 3 * f;
    for (int32_t y = 0; y < kFlameFrame; ++y) {
      for (int32_t x = 0; x < kFlameFrame; ++x) {
        if (std::abs(x - 20) + std::abs(y - 20) > radius) continue;
        image.Pixels[static_cast<size_t>(f * kFlameFrame + y) * image.Width + x] = kHues[static_cast<size_t>(f)];
      }
    }
  }
  return image;
}

testkit::StyRole Walk(int32_t id, std::vector<std::array<int32_t, 2>> points, int32_t action) {
  testkit::StyRole role;
  role.RoleId = id;
  for (const auto& [x, y] : points) role.Steps.push_back({255, x, y, 4, action});
  return role;
}

// Step 0 sets the scene up, step 1 fades in while the camera starts right,
// steps 2 and 3 walk the two towards each other, the guard speaks after
// step 3, and step 4 is the last picture.
testkit::StyScript DemoFilm() {
  testkit::StyScript s;
  s.MainRole = Walk(1, {{300, 420}, {300, 420}, {520, 420}, {520, 420}}, 0);
  s.ExtraRoles = {Walk(kEventGuardId, {{900, 400}, {900, 400}, {700, 400}, {700, 400}}, 0)};
  testkit::StyPicture flame;
  flame.Name = "Flame.BMP";
  flame.FirstFrame = kFlameFrames;
  flame.LastFrame = 1;
  flame.FrameMs = 120;
  flame.Repeat = 255;
  for (int i = 0; i < 5; ++i) flame.Steps.push_back({610, 330});
  s.Pictures = {flame};
  s.Ground = testkit::StyGround{"FilmMeadow", 0, {{400, 300}, {400, 300}, {800, 300}, {800, 300}}};
  s.Ground->Steps[2].Speed = 5;
  s.StepMs = {100, 0, 300, 300, 600};
  s.Effects = {{6}, {1}, {6}, {6}, {6}};
  s.Talks = {{}, {kEventGuardId, kTalkGreeting, 3, 300}};
  return s;
}

// The camera crosses the first scene's map while the player walks on it.
testkit::StyScript MapFilm() {
  testkit::StyScript s;
  s.MainRole = Walk(1, {{400, 400}, {400, 400}, {600, 400}}, 0);
  s.Ground = testkit::StyGround{"Map" + std::to_string(kFirstSceneId), 0, {{400, 300}, {400, 300}, {700, 500}}};
  s.StepMs = {100, 400, 400};
  return s;
}

}  // namespace

int WriteSampleFilms(const std::filesystem::path& dataDir) {
  SaveFile(dataDir / "sty" / (std::to_string(kDemoFilm) + ".sty"), testkit::WriteSty(DemoFilm()).Bytes);
  SaveFile(dataDir / "sty" / (std::to_string(kMapFilm) + ".sty"), testkit::WriteSty(MapFilm()).Bytes);
  SaveFile(dataDir / "pic" / "FilmMeadow.jpg", testkit::WriteJpeg(Meadow()));
  SaveFile(dataDir / "pic" / "Flame.bmp", testkit::WriteBmp(FlameStrip()));
  return 4;
}

}  // namespace mkdata
