// A film whose ground is a map: the map's background and ground objects stand
// where the camera shows them, as a picture ground's would.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../world/world_fixture.h"
#include "events/films/movie.h"
#include "media/pictures/database/picture_loading.h"
#include "media/raster/fills.h"
#include "testkit/jpeg_writer.h"
#include "testkit/sty_writer.h"

namespace {

using world_test::Pack565;
using world_test::WorldTest;

constexpr double kFrameDays = 30.0 / 86400000.0;

class MapHost final : public events::TMovieHost {
 public:
  double Now() override { return Clock; }
  void Pause(uint32_t ms) override { Clock += ms / 86400000.0; }
  std::optional<std::vector<uint8_t>> ReadScript(const std::string&) override { return Script; }
  media::TQo_CachePicDB* Pictures() override { return Db; }
  world::TMap* GameMap() override { return Game; }
  double Clock = 46000.0;
  std::vector<uint8_t> Script;
  media::TQo_CachePicDB* Db = nullptr;
  world::TMap* Game = nullptr;
};

class MovieMapGround : public WorldTest {
 protected:
  MovieMapGround() {
    roots.Write("pic\\map.Jmg", testkit::WritePictureArchive({testkit::ArchiveMember(
                                    "7001.jpg", testkit::WriteJpeg(testkit::PatternImage(1600, 1200)))}));
    media::RegisterArchive(pictures.Archives, pictures.Files, "pic\\map.Jmg");
    testkit::WemDescription post;
    post.Picture = 31001;
    post.Width = 40;
    post.Height = 60;
    post.StartFrame = 1;
    // Posts under, among and over the people, for the draw order.
    std::vector<std::pair<std::string, testkit::WemDescription>> wems = {{"31001.wem", post}};
    for (uint8_t layer : {1, 3, 4}) {
      testkit::WemDescription w = post;
      w.Layer = layer;
      wems.push_back({std::to_string(32000 + layer) + ".wem", w});
    }
    WriteWems(wems);
    WritePictures({{"31001", Solid(40, 60, {250, 250, 250})}});
    testkit::MapDescription d;
    d.Width = 1600;
    d.Height = 1200;
    d.Backgrounds = {{7001, 0, 0}};
    d.Objects = {{31001, 500, 400}};
    testkit::MapDescription layered = d;
    layered.Objects = {{32004, 500, 380}, {32003, 500, 410}, {32001, 500, 420}};
    WriteMaps({{"20001.Map", d}, {"20002.Map", layered}});
    host.Db = &pictures;
    host.Game = &MakeMap();
  }

  // Plays a film over map 20001 whose camera travels to show (700, 500) at
  // the screen's centre, and runs it until the view stands there.
  events::TMovie& PlayToView() {
    testkit::StyScript s;
    s.Ground = testkit::StyGround{"Map20001", 0, {{400, 300}, {400, 300}, {700, 500}}};
    s.StepMs = {0, 0, 100000000};
    host.Script = testkit::WriteSty(s).Bytes;
    movie = std::make_unique<events::TMovie>(host, globals);
    movie->Play("sty\\map.sty");
    for (int i = 0; i < 400 && !(movie->MovieGround.View.X == 300 && movie->MovieGround.View.Y == 200); ++i) {
      host.Clock += kFrameDays;
      movie->Update();
    }
    return *movie;
  }

  MapHost host;
  events::TMovieGlobals globals;
  std::unique_ptr<events::TMovie> movie;
};

TEST_F(MovieMapGround, TheMapsBackgroundAndObjectsStandWhereTheCameraShowsThem) {
  events::TMovie& m = PlayToView();
  ASSERT_TRUE(m.Playing);
  ASSERT_NE(m.Map, nullptr);
  ASSERT_EQ(m.MovieGround.View.X, 300);
  ASSERT_EQ(m.MovieGround.View.Y, 200);

  // The expected frame: the background's picture with the view's point at the top-left.
  const int32_t background = m.Map->BackgroundPics[1];
  ASSERT_GE(background, 0);
  surface.Clear();
  pictures.DrawJpgGrid(background, -300, -200, 0);
  std::vector<uint16_t> expected(surface.Pixels(), surface.Pixels() + 800 * 600);

  surface.Clear();
  host.Clock += kFrameDays;
  m.Draw();
  int32_t differing = 0;
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) differing += At(x, y) != expected[static_cast<size_t>(y) * 800 + x] ? 1 : 0;
  EXPECT_EQ(differing, 40 * 60) << "only the post differs from the background at the view";
  // The post at map (500, 400) shows at (200, 200).
  EXPECT_EQ(At(200, 200), Pack565(250, 250, 250));
  EXPECT_EQ(At(239, 259), Pack565(250, 250, 250));
  EXPECT_NE(At(241, 261), Pack565(250, 250, 250));
}

// The draw order of a map ground: objects under the people before every
// role, those among them by their own Y, those over them after every role.
TEST_F(MovieMapGround, GroundObjectsSortByTheirLayer) {
  testkit::StyScript s;
  s.Ground = testkit::StyGround{"Map20002", 0, {{400, 300}, {400, 300}}};
  testkit::StyRole role;
  role.RoleId = 10001;
  role.Steps = {{255, 500, 400}, {255, 500, 400}};
  s.ExtraRoles = {role};
  s.StepMs = {0, 100000000};
  host.Script = testkit::WriteSty(s).Bytes;
  movie = std::make_unique<events::TMovie>(host, globals);
  movie->Play("sty\\map.sty");
  ASSERT_NE(movie->Map, nullptr);
  ASSERT_EQ(movie->Map->ObjectCount, 3);
  movie->Layout();
  ASSERT_EQ(movie->DrawCount, 4);
  std::vector<std::pair<int32_t, int32_t>> order;
  for (int i = 1; i <= movie->DrawCount; ++i) order.push_back({movie->DrawList[i].Kind, movie->DrawList[i].Index});
  // Layer 1 at y 420, the role at 400, layer 3 at 410, layer 4 at 380.
  EXPECT_EQ(order, (std::vector<std::pair<int32_t, int32_t>>{{4, 3}, {2, 1}, {4, 2}, {4, 1}}));
}

// A picture ground: while a fade runs it darkens under black before the
// roles, and the fade's tint covers the whole frame after them; a film
// without a ground of its own shows the default ground when it is loaded.
TEST_F(MovieMapGround, APictureGroundFadesUnderBlackAndATintedCover) {
  roots.Write("pic\\default.Jmg", testkit::WritePictureArchive({testkit::ArchiveMember(
                                      "50041.jpg", testkit::WriteJpeg(testkit::PatternImage(800, 600)))}));
  media::RegisterArchive(pictures.Archives, pictures.Files, "pic\\default.Jmg");
  const auto frame = [&] { return std::vector<uint16_t>(surface.Pixels(), surface.Pixels() + 800 * 600); };
  struct Case {
    const char* picture;
    std::optional<testkit::StyGround> ground;
  };
  const std::vector<Case> cases = {{"7001", testkit::StyGround{"7001", 0, {{700, 500}, {700, 500}}}},
                                   {"50041", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    media::LoadPicture(pictures, c.picture, 1, 0, 0);
    const int32_t grid = pictures.IndexOfJpg(c.picture);
    ASSERT_GE(grid, 0);
    testkit::StyScript s;
    s.Ground = c.ground;
    s.StepMs = {0, 100000000};
    s.Effects = {{6}, {1, 0, 0, 0, 0, 200, 0, 0}};
    host.Script = testkit::WriteSty(s).Bytes;
    movie = std::make_unique<events::TMovie>(host, globals);
    movie->Play("sty\\fade.sty");
    for (int i = 0; i < 40 && !(movie->FadeBusy && globals.FadeLevel >= 100); ++i) {
      host.Clock += kFrameDays;
      movie->Update();
    }
    ASSERT_TRUE(movie->FadeBusy);
    const uint32_t alpha = 255u - globals.FadeLevel;
    surface.Clear();
    pictures.DrawJpgGrid(grid, -movie->MovieGround.View.X, -movie->MovieGround.View.Y, 0);
    media::FillRectAlpha16(800, 600, surface.Pixels(), surface.Pitch(), 0, 0, 800, 600, alpha << 24, false);
    media::FillRectAlpha16(800, 600, surface.Pixels(), surface.Pitch(), 0, 0, 800, 600, alpha << 24 | 200u << 16,
                           false);
    const std::vector<uint16_t> expected = frame();
    surface.Clear();
    movie->Draw();
    EXPECT_TRUE(frame() == expected);
    EXPECT_NE(At(400, 300), 0) << "the ground shows through";
  }
}

}  // namespace
