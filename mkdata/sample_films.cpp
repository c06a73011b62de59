#include "sample_films.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "gamedb/table_files/table_format.h"
#include "sample_events.h"
#include "sample_output.h"
#include "sample_tables.h"
#include "testkit/bmp_writer.h"
#include "testkit/jpeg_writer.h"
#include "testkit/picture_archive_writer.h"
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

// Photo 1: a white-framed snapshot of the meadow under a sun.
testkit::BmpImage Photo() {
  testkit::BmpImage image;
  image.Width = image.Height = 128;
  image.Pixels.resize(128 * 128);
  for (int32_t y = 0; y < 128; ++y) {
    for (int32_t x = 0; x < 128; ++x) {
      testkit::BmpColor c{static_cast<uint8_t>(90 + y), static_cast<uint8_t>(150 + y / 2), 235};
      if (y > 84 - (x % 40 < 20 ? x % 40 : 40 - x % 40) / 4)
        c = {70, static_cast<uint8_t>(150 + (x / 16) % 2 * 25), 60};
      if ((x - 90) * (x - 90) + (y - 34) * (y - 34) < 150) c = {255, 220, 80};
      if (x < 6 || y < 6 || x >= 122 || y >= 122) c = {245, 240, 228};
      image.Pixels[static_cast<size_t>(y) * 128 + x] = c;
    }
  }
  return image;
}

// The book's pages: warm paper in a leather edge and a band for the page
// number; whole grid tiles of 128 pixels, the screen its top-left part.
testkit::JpegImage PhotoBookPages() {
  testkit::JpegImage image;
  image.Width = 896;
  image.Height = 640;
  image.Samples.resize(896 * 640 * 3);
  for (int32_t y = 0; y < 640; ++y) {
    for (int32_t x = 0; x < 896; ++x) {
      uint8_t* p = &image.Samples[(static_cast<size_t>(y) * 896 + x) * 3];
      const bool edge = x < 40 || x >= 760 || y < 40 || y >= 570;
      const bool band = y >= 516 && y < 552 && x >= 340 && x < 500;
      p[0] = edge ? 110 : band ? 200 : static_cast<uint8_t>(236 - y / 30);
      p[1] = edge ? 70 : band ? 180 : static_cast<uint8_t>(222 - y / 30);
      p[2] = edge ? 40 : band ? 150 : static_cast<uint8_t>(190 - y / 30);
    }
  }
  return image;
}

// The photo's film: the player walks across the meadow after a fade in.
testkit::StyScript PhotoFilm() {
  testkit::StyScript s;
  s.MainRole = Walk(1, {{300, 420}, {300, 420}, {560, 420}, {560, 420}}, 0);
  s.Ground = testkit::StyGround{"FilmMeadow", 0, {{400, 300}, {400, 300}, {600, 300}, {600, 300}}};
  s.StepMs = {100, 0, 400, 300};
  s.Effects = {{6}, {1}, {6}, {6}};
  return s;
}

// The figure kinds side by side on the meadow, standing still for a while:
// the player, the statue, the armed guard in his first pose (action 18, so
// his blade shows; his record draws him twice the size and lower, the blade
// with him), the trader in the film's giant mode (twice the size) and the
// actor picture.
testkit::StyScript FigureFilm() {
  testkit::StyScript s;
  s.MainRole = Walk(1, {{250, 420}, {250, 420}, {250, 420}}, 0);
  s.ExtraRoles = {Walk(kFilmStatueId, {{400, 420}, {400, 420}, {400, 420}}, 0),
                  Walk(kFilmSwordsmanId, {{540, 420}, {540, 420}, {540, 420}}, 18),
                  Walk(kEventTraderId, {{110, 420}, {110, 420}, {110, 420}}, 0)};
  for (testkit::StyRoleStep& step : s.ExtraRoles[1].Steps) step.FaceMode = 4;
  for (testkit::StyRoleStep& step : s.ExtraRoles[2].Steps) step.Effect = 5;
  testkit::StyPicture actor;
  actor.Name = "Actor0010400.JMA";
  for (int i = 0; i < 3; ++i) actor.Steps.push_back({660, 380});
  s.Pictures = {actor};
  s.Ground = testkit::StyGround{"FilmMeadow", 0, {{400, 300}, {400, 300}, {400, 300}}};
  s.StepMs = {100, 3000, 100};
  return s;
}

// The player's party of two: the leader and the first member.
testkit::StyScript PartyFilm() {
  testkit::StyScript s;
  s.MainRole = Walk(1, {{250, 420}, {250, 420}, {250, 420}}, 0);
  s.ExtraRoles = {Walk(99901, {{420, 420}, {420, 420}, {420, 420}}, 0),
                  Walk(99902, {{560, 420}, {560, 420}, {560, 420}}, 0)};
  s.Ground = testkit::StyGround{"FilmMeadow", 0, {{400, 300}, {400, 300}, {400, 300}}};
  s.StepMs = {100, 3000, 100};
  return s;
}

}  // namespace

std::vector<testkit::TableRow> FilmNpcRows() {
  const auto npc = SampleNpcRow;
  return {npc(kFilmStatueId, kFilmStatueFigure, "石像"), npc(kFilmSwordsmanId, kFilmSwordsmanFigure, "劍士")
                                                             .Set(gamedb::NpcOffset::Byte35, 3)
                                                             .Set(gamedb::NpcOffset::Word90, kFilmBladeWord)
                                                             .Set(gamedb::NpcOffset::Byte56, 1)};
}

std::vector<testkit::TableRow> PhotoMarkRows() {
  testkit::TableRow row(gamedb::kMarkFormat);
  row.Set(gamedb::MarkOffset::Id, kDemoPhotoMark).Set(gamedb::MarkOffset::Key, kDemoPhotoFlag);
  row.Text(gamedb::MarkOffset::Name, base::Big5Text("晨霧鎮的草原")).Set(gamedb::MarkOffset::Hidden, 1);
  row.Set(gamedb::MarkOffset::PhotoSlot, 1);
  return {row};
}

int WriteSampleFilms(const std::filesystem::path& dataDir) {
  SaveFile(dataDir / "sty" / (std::to_string(kDemoFilm) + ".sty"), testkit::WriteSty(DemoFilm()).Bytes);
  SaveFile(dataDir / "sty" / (std::to_string(kMapFilm) + ".sty"), testkit::WriteSty(MapFilm()).Bytes);
  SaveFile(dataDir / "sty" / (std::to_string(kFigureFilm) + ".sty"), testkit::WriteSty(FigureFilm()).Bytes);
  SaveFile(dataDir / "sty" / (std::to_string(kPartyFilm) + ".sty"), testkit::WriteSty(PartyFilm()).Bytes);
  // The debug menu's script field starts at "001".
  SaveFile(dataDir / "sty" / "001.sty", testkit::WriteSty(DemoFilm()).Bytes);
  SaveFile(dataDir / "pic" / "FilmMeadow.jpg", testkit::WriteJpeg(Meadow()));
  SaveFile(dataDir / "pic" / "Flame.bmp", testkit::WriteBmp(FlameStrip()));
  for (const char* film : {"M10001", "W10001"})
    SaveFile(dataDir / "sty" / (std::string(film) + ".sty"), testkit::WriteSty(PhotoFilm()).Bytes);
  SaveFile(dataDir / "pic" / "item4.Bmg",
           testkit::WritePictureArchive({testkit::ArchiveMember("P10001.bmp", testkit::WriteBmp(Photo()))}));
  SaveFile(dataDir / "menu" / "skins" / "white" / "PhotoBook.jpg", testkit::WriteJpeg(PhotoBookPages()));
  return 11;
}

}  // namespace mkdata
