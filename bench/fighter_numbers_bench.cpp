// A busy round's numbers and lights: 100 fighters, each with three floating
// numbers, ten hit numbers on their arcs and eleven lights, stepped and drawn
// as the field does every frame, against the same digit and light blits
// issued directly. Prints ours / direct after the runs; the target is 1.30.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "fight/fight_field.h"
#include "fight/field_stage.h"
#include "fight/presentation_set.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/picture_database.h"
#include "platform/surface.h"
#include "fight_bench.h"
#include "ratio_report.h"
#include "testkit/bmp_writer.h"
#include "testkit/motion_pack_writer.h"
#include "fight/skill_motion.h"

namespace {

constexpr int32_t kFighters = 100, kFloating = 3, kLights = 11;
constexpr int32_t kDigitWidth = 10, kDigitHeight = 12;

std::vector<uint8_t> Digits() {
  testkit::BmpImage image{kDigitWidth, kDigitHeight * 10, {}};
  for (int32_t y = 0; y < kDigitHeight * 10; ++y)
    for (int32_t x = 0; x < kDigitWidth; ++x)
      image.Pixels.push_back((x + y) % 3 ? testkit::BmpColor{250, 200, 60} : testkit::BmpColor{0, 0, 0});
  return testkit::WriteBmp(image);
}

std::vector<uint8_t> Burst() {
  testkit::BmpImage image{32, 32, {}};
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 32; ++x)
      image.Pixels.push_back((x - 16) * (x - 16) + (y - 16) * (y - 16) < 200 ? testkit::BmpColor{250, 200, 90}
                                                                               : testkit::BmpColor{8, 8, 8});
  return testkit::WriteBmp(image);
}

// Ten hits whose numbers go up without spreading.
testkit::MotionDesc TenHits() {
  testkit::MotionDesc m = testkit::StraightMotion(1, 2);
  m.HitMode = 2;
  for (int32_t i = 0; i < fight::TFightHum::kHits; ++i) m.Hits.push_back({1, 10});
  return m;
}

struct Busy : bench::FightBench {
  std::vector<uint8_t> pack = testkit::MotionPack({TenHits()});
  fight::KP_TMotionSkill motions;
  std::unique_ptr<fight::TFieldStage> stage;
  std::unique_ptr<media::TDrawNumber> numbers;
  std::vector<fight::TFightHum*> fighters;
  int32_t burst = -1;

  Busy() {
    motions.LoadFromBytes(pack);
    fight::SetMotionSkill(&motions);
    db.AddFromStream(Digits(), "Num_YellowRed10_2", "", 0, 1);
    db.AddFromStream(Digits(), "Num_Blue10_1", "", 0, 1);
    db.AddFromStream(Burst(), "S450101", "", 0, 1);
    burst = db.GetPicIndex("S450101");
    numbers = std::make_unique<media::TDrawNumber>(db);
    numbers->LoadNumberSprites();
    fight::TFightField& field = StartFight();
    stage = std::make_unique<fight::TFieldStage>(field);
    field.CameraX = field.CameraY = 0;
    manager->Ground()->ScrollX = manager->Ground()->ScrollY = 0;
    for (int32_t i = 0; i < kFighters; ++i) {
      uint8_t state = 1;
      const uint8_t slot = field.AddFighterById(30000 + i, 1 + i % 10, 1 + 2 * (i / 10), 0, false, 6, {}, state);
      fight::TFightHum& f = *field.Fighter(slot);
      f.Side = static_cast<uint8_t>(1 + i % 2);
      f.MotionIndex = 1;
      const TPoint at{60 + 70 * (i % 10), 120 + 45 * (i / 10)};
      for (int32_t k = 0; k < kFloating; ++k)
        f.Numbers.Add(std::to_string(10 + k), 3, 8, 0.12, {at.X, at.Y - 10 * k}, {at.X, at.Y - 150}, {});
      fight::TPresentationSet& ps = f.Presentation(1);
      for (int32_t j = 0; j < kLights; ++j) {
        fight::KP_TLight& light = ps.Lights[static_cast<size_t>(j)];
        light.PictureName = "S4501";
        light.Setup(*stage, 1, 1, 1, at.X + 3 * j, at.Y + 2 * j, 255, 0, 100000, 0, 0, 0);
      }
      fighters.push_back(&f);
    }
  }
  ~Busy() { fight::SetMotionSkill(nullptr); }
  // Ten hit numbers per fighter on their arcs, started again once done.
  static void KeepHits(fight::TFightHum& f, int32_t round) {
    for (int32_t i = 1; i <= fight::TFightHum::kHits; ++i) {
      if (f.HitState[static_cast<size_t>(i)] != 0) continue;
      f.HitHp[static_cast<size_t>(i)] = static_cast<uint16_t>(100 + i + round % 7);
      f.StartHitNumber(i, {f.MapX, f.MapY}, 0, 0, true);
      f.HpArc[static_cast<size_t>(i)].Step = 4 * ((i * 3 + round) % 25);
    }
  }
};

void BM_FighterNumbers(benchmark::State& state) {
  Busy b;
  int32_t round = 0;
  const TPoint view{};
  for (auto _ : state) {
    for (fight::TFightHum* f : b.fighters) {
      Busy::KeepHits(*f, round);
      f->Numbers.Tick(view);
      f->Numbers.Draw(*b.numbers);
      f->DrawHitNumbers(*b.numbers, {}, 0);
      for (fight::KP_TLight& light : f->Presentation(1).Lights) {
        light.Tick(*b.stage, 1);
        light.Draw(*b.stage, 0);
      }
    }
    ++round;
    benchmark::DoNotOptimize(b.surface.Pixels()[1234]);
  }
}
BENCHMARK(BM_FighterNumbers)->Unit(benchmark::kMicrosecond);

void BM_FighterNumbersDirect(benchmark::State& state) {
  Busy b;
  const int32_t w = b.db.GetPicWidth(b.burst), h = b.db.GetPicHeight(b.burst);
  struct Place {
    TPoint at;
    int32_t value;
  };
  std::vector<Place> floating, hits;
  std::vector<TPoint> lights;
  const TPoint camera = b.stage->Camera();
  for (fight::TFightHum* f : b.fighters) {
    for (size_t k = 0; k < f->Numbers.Size(); ++k)
      floating.push_back({f->Numbers.At(k).DrawPoint(), std::stoi(f->Numbers.At(k).Text)});
    Busy::KeepHits(*f, 0);
    for (int32_t i = 1; i <= fight::TFightHum::kHits; ++i) {
      const size_t h = static_cast<size_t>(i);
      const int32_t aside = (f->Side == 2) == (i % 2 == 1) ? 20 : -20;
      hits.push_back({{f->HpStart[h].X + aside, f->HpStart[h].Y - 40}, f->HitHp[h]});
    }
    for (fight::KP_TLight& light : f->Presentation(1).Lights) {
      light.Tick(*b.stage, 1);
      light.Draw(*b.stage, 0);
      lights.push_back({light.Box.X - w / 2 - camera.X, light.Box.Y - h / 2 - camera.Y});
    }
  }
  for (auto _ : state) {
    for (const Place& p : floating) b.numbers->DrawNumberByName(p.at.X, p.at.Y, p.value, "Num_YellowRed10_2", 11, true, true);
    for (const Place& p : hits) b.numbers->DrawNumberByName2(p.at.X, p.at.Y, p.value, "Num_YellowRed10_2", 100, true, true);
    for (const TPoint& at : lights) b.db.DrawScaledAdditive(b.burst, at.X, at.Y, TRect{0, 0, w, h}, 30, 100);
    benchmark::DoNotOptimize(b.surface.Pixels()[1234]);
  }
}
BENCHMARK(BM_FighterNumbersDirect)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv, {{"BM_FighterNumbers", "BM_FighterNumbersDirect", "100 fighters x (3 + 10 numbers, 11 lights)", 1.30}});
}
