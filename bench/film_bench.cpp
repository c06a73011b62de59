// A film's frame at its fullest: the main role and 20 extra roles of layered
// bodies, each with five after-images, 30 pictures drawn scaled or
// additively, a map ground wider than the screen with 300 ground objects
// (351 entries sorted every frame), weather and a fade's cover; against the
// same draws issued directly (the map's background and objects, the weather,
// every figure layer and picture through the raster, the cover).
// Target: the film within 1.5 of its draws.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "actors/sprites/frame_render.h"
#include "actors/sprites/sprite_set.h"
#include "bench_roots.h"
#include "events/films/movie.h"
#include "media/effects/weather.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/archives/pack_directory.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/fills.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "ratio_report.h"
#include "testkit/bmp_writer.h"
#include "testkit/jpeg_writer.h"
#include "testkit/map_writer.h"
#include "testkit/pack_writer.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/sprite_writer.h"
#include "testkit/sty_writer.h"
#include "world/map_object.h"

namespace {

// Film's constructor writes a map, object, sprite and script set into the bench roots, plays the
// script through FilmHost, and steps it until it stands in its long, half-faded step. FilmHost and
// FilmWorld answer the film from Film's own members, and time is a plain number that only Step and
// Pause move. FilmFrame then times further Steps, while FilmDirect builds a second Film, copies
// the figures' places from it once and times bare draws at those places. The direct side repeats
// several numbers of the script, so the two must be changed together.
constexpr int32_t kW = 800, kH = 600;
// The film draws 351 entries: 300 objects, 30 pictures, and 21 figures, because kRoles leaves out
// the main role.
constexpr int kRoles = 20, kPictures = 30, kGhosts = 5, kObjects = 300;
// The film's clock counts in days, so a frame of 30 ms is 30 / 86400000 of one.
constexpr double kFrameDays = 30.0 / 86400000.0;

// Lends out sprite sets that the map keeps owning. Screen must be set before MainSurface is
// called, as it is dereferenced unchecked.
class FilmWorld final : public actors::TSpriteWorld {
 public:
  actors::TSpriteTarget MainSurface() override { return {Screen->Pixels(), kW, kH, Screen->Pitch()}; }
  actors::Trole_show* SetNamed(std::string_view name) override {
    // A find rather than operator[], so an unknown name gives null and leaves no empty entry
    // behind.
    const auto set = Sets.find(std::string(name));
    return set == Sets.end() ? nullptr : set->second.get();
  }
  actors::Trole_show* SelectRoleShowOf(int32_t, std::string_view name) override { return SetNamed(name); }
  platform::Surface* Screen = nullptr;
  std::map<std::string, std::unique_ptr<actors::Trole_show>> Sets;
};

// Holds borrowed pointers that Film fills in before Play. ReadScript ignores the path and hands
// back Script, so no sty file has to exist.
class FilmHost final : public events::TMovieHost {
 public:
  double Now() override { return Clock; }
  // Returns at once and moves the clock instead, so a wait in the film costs no measured time.
  void Pause(uint32_t ms) override { Clock += ms / 86400000.0; }
  std::optional<std::vector<uint8_t>> ReadScript(const std::string&) override { return Script; }
  media::TQo_CachePicDB* Pictures() override { return Db; }
  world::TMap* GameMap() override { return Game; }
  actors::THuman* Player() override { return Me; }
  actors::THuman* PartyPerson(int position) override { return position == 1 ? Me : nullptr; }
  media::TWV_EffectManage* Weather() override { return Rain; }
  double Clock = 46000.0;
  std::vector<uint8_t> Script;
  media::TQo_CachePicDB* Db = nullptr;
  world::TMap* Game = nullptr;
  actors::THuman* Me = nullptr;
  media::TWV_EffectManage* Rain = nullptr;
};

// A figure of 16 rows (walking and standing, eight facings) of four frames.
testkit::SpriteShape Figure(int salt) {
  // The rows run from 0 to 15 inclusive, and 16 x 4 gives the 64 frames.
  testkit::SpriteShape shape;
  shape.Name = "figure";
  shape.LastRow = 15;
  for (size_t row = 0; row <= 15; ++row) shape.RowCounts[row] = 4;
  for (uint32_t frame = 0; frame < 16 * 4; ++frame)
    shape.Frames.push_back(testkit::MakeSpriteFrame(80, 120, 9, 12, 62, 96, [frame, salt](uint32_t x, uint32_t y) {
      // One pixel in thirteen or so is 0, the rest lie from 16 to 215 and so fit a byte. The salt
      // keeps layers apart: at x 1, y 0 of frame 0, salt 4000 gives 17 and salt 4100 gives 117.
      return (x * 5 + y * 3 + frame) % 13 == 0 ? 0 : 16 + (x + 2 * y + frame + salt) % 200;
    }));
  return shape;
}

struct Film {
  Film() {
    // Both calls name the screen's own pixels, so pictures land on the surface the figures and the
    // cover are drawn to.
    db.SetBackBuffer(screen.Pixels());
    db.SetDXDraw({screen.Pixels(), kW, kH, screen.Pitch(), {}});
    // Has to come before the two packs below are opened, since it writes their files.
    WriteMapGround();
    groundPack = std::make_unique<media::TNB_WmgData>(roots.Files(), "Data\\Ground.MMG");
    objectPack = std::make_unique<media::TNB_WmgData>(roots.Files(), "Data\\Wem.MMG");
    game = std::make_unique<world::TMap>(
        screen, "", world::TMapResources{&roots.Files(), &db, groundPack.get(), objectPack.get(), nullptr, {}});
    // Glow01 starts on a lit pixel (drawn additively), Leaf01 on black (keyed, scaled).
    testkit::BmpImage glow = testkit::SolidBmp(96, 96, {200, 120, 40});
    testkit::BmpImage leaf = testkit::SolidBmp(64, 64, {40, 160, 60});
    leaf.Pixels[0] = {0, 0, 0};
    db.AddFromStream(testkit::WriteBmp(glow), "Glow01", "", 0, 1);
    db.AddFromStream(testkit::WriteBmp(leaf), "Leaf01", "", 0, 1);
    for (const auto& [name, base] : {std::pair{"004", 4000}, std::pair{"004h", 4100}}) {
      const testkit::SpriteSetFiles files = testkit::WriteSpriteSet({Figure(base)});
      roots.Files().WriteAll(std::string("jma\\") + name + ".jma", files.Jma);
      roots.Files().WriteAll(std::string("jma\\") + name + ".jxa", files.Jxa);
      auto set = std::make_unique<actors::Trole_show>(roots.Files(), name, 0);
      // FilmDirect asks for its frames by these same bases, 4000 for the body and 4100 for the
      // head.
      set->ShapeIdBase = base;
      world.Sets[name] = std::move(set);
    }
    world.Screen = &screen;
    host.Game = game.get();
    actors::SetSpriteWorld(&world);
    // FilmDirect gives its own person the same two values; change them together.
    me.BodyKind = 3;
    me.Kind = 1;
    host.Db = &db;
    host.Me = &me;
    host.Rain = &rain;

    testkit::StyScript s;
    // Three equal steps keep a role at one place whichever step the film is in.
    const auto role = [](int32_t id, int32_t x, int32_t y) {
      testkit::StyRole r;
      r.RoleId = id;
      for (int i = 0; i < 3; ++i) r.Steps.push_back({255, x, y, 4, 0, 0, 1});  // effect 1: the after-images
      return r;
    };
    s.MainRole = role(1, 460, 560);
    for (int i = 0; i < kRoles; ++i) s.ExtraRoles.push_back(role(99909, 260 + 36 * i, 420 + 13 * (i % 7)));
    // Even pictures are Glow and odd ones Leaf. FilmDirect works out the same parity, places and
    // 150 again from i.
    for (int i = 0; i < kPictures; ++i) {
      testkit::StyPicture p;
      p.Name = i % 2 == 0 ? "Glow" : "Leaf";
      for (int k = 0; k < 3; ++k) p.Steps.push_back({200 + 40 * i, 200 + 37 * (i % 11), 4, 0, 0, 0, 150});
      s.Pictures.push_back(p);
    }
    // The ground's point 800, 600 less half the screen gives a view from 400, 300, which is what
    // FilmDirect subtracts from every figure and picture.
    s.Ground = testkit::StyGround{"Map20001", 0, {{800, 600}, {800, 600}, {800, 600}}};
    // The middle step lasts 100000000 ms, over 3.3 million frames of 30 ms, so the film does not
    // run out of it during the timing.
    s.StepMs = {0, 100000000, 0};
    s.Effects = {{3}, {1}, {6}};  // rain from the start, then a fade in
    host.Script = testkit::WriteSty(s).Bytes;
    movie = std::make_unique<events::TMovie>(host, globals);
    movie->Play("sty\\bench.sty");
    // Bounded, so a film that never leaves its first step ends the loop too; FilmFrame then
    // reports it.
    for (int i = 0; i < 5 && movie->CurrentStep < 1; ++i) Step();
    // Every role trails five after-images.
    for (int i = 0; i <= kRoles; ++i) {
      // ExtraRoles is read from index 1, which leaves 0 free to mean the main role here.
      events::Twv_Role& r = i == 0 ? *movie->MainRole : *movie->ExtraRoles[static_cast<size_t>(i)];
      for (int k = 1; k <= kGhosts; ++k) {
        // Trails are counted from 1 as well. For a role at 460, 560 the fifth after-image lies at
        // 430, 550.
        r.TrailX[static_cast<size_t>(k)] = r.Pos.X - 6 * k;
        r.TrailY[static_cast<size_t>(k)] = r.Pos.Y - 2 * k;
      }
    }
  }
  // The world is a member, so the global pointer to it has to go before it does.
  ~Film() { actors::SetSpriteWorld(nullptr); }

  // Map 20001: a 1600 x 1200 background and 300 posts over it, half of them
  // two-frame strips, at seeded places.
  void WriteMapGround() {
    roots.Files().WriteAll("pic\\map.Jmg", testkit::WritePictureArchive({testkit::ArchiveMember(
                                               "7001.jpg", testkit::WriteJpeg(testkit::PatternImage(1600, 1200)))}));
    media::RegisterArchive(db.Archives, db.Files, "pic\\map.Jmg");
    testkit::MapDescription map;
    map.Width = 1600;
    map.Height = 1200;
    map.Backgrounds = {{7001, 0, 0}};
    // The fixed seed gives both Films the same places. The standard fixes this generator's
    // sequence, and braces evaluate left to right, so x is always taken before y. A 48 x 96 post
    // with its corner at the largest place, 1499, 1099, still ends inside the map.
    std::mt19937 rng(5);
    for (int k = 0; k < kObjects; ++k)
      map.Objects.push_back({31001 + k % 2, int16_t(rng() % 1500), int16_t(rng() % 1100)});
    roots.Files().WriteAll("Data\\Ground.MMG",
                           testkit::WritePack({testkit::PackMember("20001.Map", testkit::WriteMap(map))}));
    std::vector<testkit::PackMember> wems;
    for (int k = 0; k < 2; ++k) {
      testkit::WemDescription wem;
      // Objects alternate between pictures 31001 and 31002, so 150 use each; the wem file and the
      // picture added below share that number.
      wem.Picture = 31001 + k;
      wem.FrameCount = static_cast<uint8_t>(1 + k);
      wem.FrameInterval = 100;
      wem.Width = 48;
      wem.Height = 96;
      wem.StartFrame = 1;
      wems.emplace_back(std::to_string(31001 + k) + ".wem", testkit::WriteWem(wem));
      db.AddFromStream(testkit::WriteBmp(testkit::SolidBmp(48, 96, {uint8_t(60 + 90 * k), 120, 50})),
                       std::to_string(31001 + k), "", 0, 1);
    }
    roots.Files().WriteAll("Data\\Wem.MMG", testkit::WritePack(wems));
  }

  // One frame of the main form's film steps, held mid-fade.
  void Step() {
    host.Clock += kFrameDays;
    // Written again before each Update, so the fade cannot progress and every frame pays for the
    // same cover.
    movie->FadeBusy = movie->CurrentStep >= 1;
    movie->Globals().FadeLevel = 128;
    movie->Update();
    movie->Draw();
    movie->Layout();
  }

  // The order matters: db is built on roots, and rain on db. Destruction runs backwards, so the
  // movie goes before the host, map and pictures it uses.
  bench::BenchRoots roots{"bench_film"};
  platform::Surface screen{kW, kH};
  media::TQo_CachePicDB db{roots.Files()};
  std::unique_ptr<media::TNB_WmgData> groundPack, objectPack;
  std::unique_ptr<world::TMap> game;
  media::TWV_EffectManage rain{db};
  FilmWorld world;
  actors::THuman me{-2};
  FilmHost host;
  events::TMovieGlobals globals;
  std::unique_ptr<events::TMovie> movie;
};

void FilmFrame(benchmark::State& state) {
  Film film;
  if (film.movie->CurrentStep != 1 || !film.movie->FadeBusy) state.SkipWithError("the film is not in its faded step");
  // Map is tested for null first. An error set here, before the loop, keeps the loop from running.
  if (!film.movie->Map || film.movie->Map->ObjectCount != kObjects || film.movie->DrawCount != 351)
    state.SkipWithError("the film's map ground did not load its 300 objects");
  for (auto _ : state) {
    film.Step();
    benchmark::DoNotOptimize(film.screen.Pixels()[0]);
  }
}

// The same visible work by the shortest path: the buffer cleared, the map's
// background and its objects, the weather's two layers, each figure's body and head for its five
// after-images and itself, each picture scaled and additive, the cover.
void FilmDirect(benchmark::State& state) {
  Film film;
  actors::Trole_show& body = *film.world.Sets["004"];
  actors::Trole_show& head = *film.world.Sets["004h"];
  world::TMap& map = *film.movie->Map;
  // Backgrounds count from 1, so this is the map's single one.
  const int32_t ground = map.BackgroundPics[1];
  const int32_t glow = film.db.GetPicIndex("Glow01"), leaf = film.db.GetPicIndex("Leaf01");
  struct Drawn {
    int32_t X, Y;
    uint8_t Mode, Alpha;
  };
  // 21 figures of six draws each make 126 entries, oldest after-image first, so that nearer ones
  // and then the role itself paint over it.
  std::vector<Drawn> figures;
  // Indexed by k from 1 to 5, so the nearest after-image gets 200 and the farthest 40; entry 0 is
  // not read.
  static constexpr uint8_t kGhostAlpha[6] = {255, 200, 160, 120, 80, 40};
  for (int i = 0; i <= kRoles; ++i) {
    const events::Twv_Role& r = i == 0 ? *film.movie->MainRole : *film.movie->ExtraRoles[static_cast<size_t>(i)];
    for (int k = kGhosts; k >= 1; --k)
      figures.push_back(
          {r.TrailX[static_cast<size_t>(k)] - 400, r.TrailY[static_cast<size_t>(k)] - 300, 3, kGhostAlpha[k]});
    figures.push_back({r.Pos.X - 400, r.Pos.Y - 300, 1, 0});
  }
  actors::THuman person{-2};
  person.BodyKind = 3;
  person.Kind = 1;
  const TRect gate{0, 0, kW, kH};
  for (auto _ : state) {
    media::FillRectAlpha16(kW, kH, film.screen.Pixels(), film.screen.Pitch(), 0, 0, kW, kH, 0xFF000000u, false);
    // The view's corner is negated to shift the big picture under the screen: a view from 400, 300
    // draws it at -400, -300.
    film.db.DrawJpgGrid(ground, -map.ViewX, -map.ViewY, 0);
    for (int32_t k = 1; k <= map.ObjectCount; ++k) {
      world::TGroundObj& o = map.Object(k);
      film.db.DrawRectTo(o.PicIndex, o.MapX - map.ViewX, o.MapY - map.ViewY, o.FrameRect(), nullptr);
    }
    // The weather is split round the figures: this part goes under them, DrawEffects after the
    // pictures goes over.
    film.rain.RunEffects(1);
    for (const Drawn& d : figures) {
      person.ScreenX = d.X, person.ScreenY = d.Y;
      // Frame information is loaded for each layer anew, so a pass bears 252 loads and 252
      // renders.
      body.LoadFrameInfo(4000, 0, 12);
      actors::RenderFrame(body, 4000, &person, 1, d.Mode, d.Alpha, 0, 0, 0, 0);
      head.LoadFrameInfo(4100, 0, 12);
      actors::RenderFrame(head, 4100, &person, 1, d.Mode, d.Alpha, 0, 0, 0, 0);
    }
    for (int i = 0; i < kPictures; ++i) {
      const bool lit = i % 2 == 0;
      // The pictures are square, so w serves for the height too. Picture 10 is 96 wide and stands
      // at 600, 570, so its corner falls at 152, 222 on the screen.
      const int32_t w = lit ? 96 : 64;
      film.db.DrawScaledAdditive(lit ? glow : leaf, 200 + 40 * i - w / 2 - 400, 200 + 37 * (i % 11) - w / 2 - 300, gate,
                                 30, 150);
    }
    film.rain.DrawEffects(1);
    // Alpha is the top byte: 127 of 255 is black at about half strength. It must come last to dim
    // everything; it is the counterpart of the FadeLevel 128 held in Step.
    media::FillRectAlpha16(kW, kH, film.screen.Pixels(), film.screen.Pitch(), 0, 0, kW, kH, 127u << 24, false);
    benchmark::DoNotOptimize(film.screen.Pixels()[0]);
  }
}

// main pairs the results by these exact names.
BENCHMARK(FilmFrame)->Name("film/frame");
BENCHMARK(FilmDirect)->Name("film/its draws issued directly");

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"film/frame", "film/its draws issued directly", "film frame vs its draws", 1.5}});
}
