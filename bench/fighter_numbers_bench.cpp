// A busy round's numbers and lights: 100 fighters, each with three floating
// numbers, ten hit numbers on their arcs, five statuses playing their
// animations and eleven lights, stepped and drawn as the field does every
// frame, against the same digit and light blits issued directly. The clock
// stands still and the hit numbers are put back on their arcs before each
// frame, so every frame draws the same; the direct side replays that frame's
// blits, in its order, and must leave the same pixels. Prints ours / direct
// after the runs; the target is 1.30.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/sprite_world.h"
#include "fight/field/fight_field.h"
#include "fight/presentation/presentation_set.h"
#include "fight/presentation/skill_motion.h"
#include "fight/rounds/field_stage.h"
#include "fight_bench.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/database/picture_database.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "ratio_report.h"
#include "testkit/bmp_writer.h"
#include "testkit/motion_pack_writer.h"
#include "testkit/show_motions.h"
#include "testkit/table_writer.h"

namespace {

constexpr int32_t kFighters = 100, kFloating = 3, kLights = 11, kStatuses = 5;
constexpr int32_t kDigitWidth = 10, kDigitHeight = 12;
constexpr uint16_t kHitMotion = 1, kStatusMotion = 3001, kStatusSkill = 20100;
constexpr char kDigits[] = "Num_YellowRed10_2";

std::vector<uint8_t> Digits() {
  testkit::BmpImage image{kDigitWidth, kDigitHeight * 10, {}};
  for (int32_t y = 0; y < kDigitHeight * 10; ++y)
    for (int32_t x = 0; x < kDigitWidth; ++x)
      image.Pixels.push_back((x + y) % 3 ? testkit::BmpColor{250, 200, 60} : testkit::BmpColor{0, 0, 0});
  return testkit::WriteBmp(image);
}

// Its corner is not black: drawn additively.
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
  testkit::MotionDesc m = testkit::StraightMotion(kHitMotion, 2);
  m.HitMode = 2;
  for (int32_t i = 0; i < fight::TFightHum::kHits; ++i) m.Hits.push_back({1, 10});
  return m;
}

// A status animation of four poses with one light on the fighter.
testkit::MotionDesc StatusLoop() {
  testkit::MotionDesc m = testkit::StatusMotion(kStatusMotion, 1, {8, 9, 10, 11}, {{0, 0}, {0, -6}, {0, -12}, {0, -6}});
  m.Lights.push_back(testkit::StepLight(4501, 1, 0, {{6, -20}}));
  m.Lights.back().FrameTime = 100000;
  m.Lights.back().Repeats = 0;  // loops for as long as the status lasts
  return m;
}

// The scale of a hit number at arc step `step` of a spreading-free motion.
int32_t HitScale(int32_t step) { return std::max(step < 50 ? 100 : 100 - ((step - 50) * 80) / 100, 60); }

class TablesWorld final : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return &tables; }
  gamedb::TGameTables tables;
};

struct Busy : bench::FightBench {
  platform::TestClock clock{500000};
  platform::ScopedClock clockSeam{clock};
  TablesWorld world;
  std::vector<uint8_t> pack = testkit::MotionPack({TenHits(), StatusLoop()});
  fight::KP_TMotionSkill motions;
  fight::TFightField* field = nullptr;
  std::unique_ptr<fight::TFieldStage> stage;
  std::unique_ptr<media::TDrawNumber> numbers;
  std::vector<fight::TFightHum*> fighters;
  std::vector<TPoint> places;  // where each fighter's numbers start
  int32_t burst = -1;

  Busy() {
    namespace SkillOff = gamedb::SkillOffset;
    const testkit::TableRow status =
        testkit::TableRow(gamedb::kSkillFormat, {{SkillOff::Id, kStatusSkill}, {SkillOff::Word118, kStatusMotion}});
    WriteData(gamedb::kSkillFormat.Path, testkit::TableFile(gamedb::kSkillFormat, {status}));
    world.tables.Skill.LoadFromFile(files);
    actors::SetSpriteWorld(&world);
    motions.LoadFromBytes(pack);
    fight::SetMotionSkill(&motions);
    db.AddFromStream(Digits(), kDigits, "", 0, 1);
    db.AddFromStream(Digits(), "Num_Blue10_1", "", 0, 1);
    db.AddFromStream(Burst(), "S450101", "", 0, 1);
    burst = db.GetPicIndex("S450101");
    numbers = std::make_unique<media::TDrawNumber>(db);
    numbers->LoadNumberSprites();
    field = &StartFight();
    stage = std::make_unique<fight::TFieldStage>(*field);
    field->CameraX = field->CameraY = 0;
    manager->Ground()->ScrollX = manager->Ground()->ScrollY = 0;
    const uint16_t hitIndex = motions.IndexOfMotion(kHitMotion);
    for (int32_t i = 0; i < kFighters; ++i) {
      uint8_t state = 1;
      const uint8_t slot = field->AddFighterById(30000 + i, 1 + i % 10, 1 + 2 * (i / 10), 0, false, 6, {}, state);
      fight::TFightHum& f = *field->Fighter(slot);
      f.Side = static_cast<uint8_t>(1 + i % 2);
      f.MotionIndex = hitIndex;
      f.Hp = f.MaxHp = 100;
      // Placing marks a fighter hit until the round reset.
      f.HitFlag = f.HitDone = 0;
      const TPoint at{60 + 70 * (i % 10), 120 + 45 * (i / 10)};
      places.push_back(at);
      for (int32_t k = 0; k < kFloating; ++k)
        f.Numbers.Add(std::to_string(10 + k), 3, 8, 0.12, {at.X, at.Y - 10 * k}, {at.X, at.Y - 150}, {});
      fight::TPresentationSet& ps = f.Presentation(fight::kActionSet);
      for (int32_t j = 0; j < kLights; ++j) {
        fight::KP_TLight& light = ps.Lights[static_cast<size_t>(j)];
        light.PictureName = "S4501";
        light.Setup(*stage, 1, 1, 1, at.X + 3 * j, at.Y + 2 * j, 255, 0, 100000, 0, 0, 0);
        light.SetPath({{}, {at.X + 3 * j, at.Y + 2 * j}}, 1, {});
      }
      for (int32_t s = 1; s <= kStatuses; ++s) f.Statuses[static_cast<size_t>(s)] = {1, kStatusSkill, 0};
      fighters.push_back(&f);
    }
    // Past the statuses' set-up frame and their lights' start.
    for (int32_t n = 0; n < 2; ++n) Frame();
  }
  ~Busy() {
    fight::SetMotionSkill(nullptr);
    actors::SetSpriteWorld(nullptr);
  }

  // Ten hit numbers per fighter back on their arcs, spread from step 20 to 92.
  static void KeepHits(fight::TFightHum& f, TPoint at) {
    for (int32_t i = 1; i <= fight::TFightHum::kHits; ++i) {
      const size_t h = static_cast<size_t>(i);
      f.HitHp[h] = static_cast<uint16_t>(100 + 7 * i);
      f.StartHitNumber(i, at, 0, 0, true);
      const int32_t step = 20 + 8 * (i - 1);
      f.HpArc[h] = {step, fight::TFightHum::NumberArcHeight({step - 4, 0})};
    }
  }

  // One frame in the field's order: the fighters' steps, then status lights,
  // skill lights, floating numbers and hit numbers.
  void Frame() {
    const TPoint view{};
    for (size_t i = 0; i < fighters.size(); ++i) {
      fighters[i]->UpdateStatusAnimations();
      fighters[i]->Numbers.Tick(view);
      KeepHits(*fighters[i], places[i]);
    }
    field->DrawStatusLights();
    for (fight::TFightHum* f : fighters)
      for (fight::KP_TLight& light : f->Presentation(fight::kActionSet).Lights) {
        light.Tick(*stage, 1);
        light.Draw(*stage, 0);
      }
    for (fight::TFightHum* f : fighters) f->Numbers.Draw(*numbers);
    for (fight::TFightHum* f : fighters) f->DrawHitNumbers(*numbers, {}, 0);
  }

  std::vector<uint16_t> Drawn(const std::function<void()>& pass) {
    std::memset(surface.Pixels(), 0, 800 * 600 * 2);
    pass();
    return {surface.Pixels(), surface.Pixels() + 800 * 600};
  }
};

// The blits of one steady frame, read off the fighters after it.
struct Blits {
  struct Number {
    TPoint at;
    int32_t value, scale;
  };
  std::vector<TPoint> lights;  // status lights, then skill lights
  std::vector<Number> floating, hits;
  int32_t w = 0, h = 0;

  explicit Blits(Busy& b) : w(b.db.GetPicWidth(b.burst)), h(b.db.GetPicHeight(b.burst)) {
    b.Frame();
    const TPoint camera = b.stage->Camera();
    auto place = [&](const fight::KP_TLight& light, int32_t shiftY) {
      lights.push_back({light.Box.X - w / 2 - camera.X, light.Box.Y - h / 2 - camera.Y + shiftY});
    };
    for (fight::TFightHum* f : b.fighters)
      for (int32_t s = 1; s <= kStatuses; ++s)
        place(f->Presentation(fight::StatusSetOf(s)).Lights[1], f->CellHeightOffset());
    for (fight::TFightHum* f : b.fighters)
      for (const fight::KP_TLight& light : f->Presentation(fight::kActionSet).Lights) place(light, 0);
    for (fight::TFightHum* f : b.fighters)
      for (size_t k = 0; k < f->Numbers.Size(); ++k)
        floating.push_back({f->Numbers.At(k).DrawPoint(), std::stoi(f->Numbers.At(k).Text), 0});
    for (fight::TFightHum* f : b.fighters)
      for (int32_t i = 1; i <= fight::TFightHum::kHits; ++i) {
        const size_t k = static_cast<size_t>(i);
        const int32_t step = f->HpArc[k].Step;
        const int32_t aside = (f->Side == 2) == (i % 2 == 1) ? step : -step;
        hits.push_back({{f->HpStart[k].X + aside, f->HpNumberY[k]}, f->HitHp[k], HitScale(step)});
      }
  }

  void Draw(Busy& b) const {
    for (const TPoint& at : lights) b.db.DrawScaledAdditive(b.burst, at.X, at.Y, TRect{0, 0, w, h}, 30, 100);
    for (const Number& n : floating) b.numbers->DrawNumberByName(n.at.X, n.at.Y, n.value, kDigits, 11, true, true);
    for (const Number& n : hits)
      b.numbers->DrawNumberByName2(n.at.X, n.at.Y, n.value, kDigits, static_cast<uint16_t>(n.scale), true, true);
  }
};

// Frame after frame the same pixels, the direct side's too, and some drawn.
// One fight at a time: fighters reach their field through the fight manager
// in charge.
bool SameFrame(benchmark::State& state) {
  std::vector<uint16_t> ours, direct;
  {
    Busy b;
    ours = b.Drawn([&] { b.Frame(); });
    for (int32_t n = 0; n < 5; ++n)
      if (b.Drawn([&] { b.Frame(); }) != ours) {
        state.SkipWithError("the frames are not steady");
        return false;
      }
  }
  {
    Busy b;
    const Blits blits(b);
    direct = b.Drawn([&] { blits.Draw(b); });
  }
  if (ours != direct) {
    state.SkipWithError("the direct blits differ from the frame's");
    return false;
  }
  if (std::all_of(ours.begin(), ours.end(), [](uint16_t p) { return p == 0; })) {
    state.SkipWithError("the frame draws nothing");
    return false;
  }
  return true;
}

// The measured work, kept out of line so an instruction count can name it.
[[gnu::noinline]] void OurFrame(Busy& b) { b.Frame(); }
[[gnu::noinline]] void DirectFrame(const Blits& blits, Busy& b) { blits.Draw(b); }

void BM_FighterNumbers(benchmark::State& state) {
  if (!SameFrame(state)) return;
  Busy b;
  for (auto _ : state) {
    OurFrame(b);
    benchmark::DoNotOptimize(b.surface.Pixels()[1234]);
  }
}
BENCHMARK(BM_FighterNumbers)->Unit(benchmark::kMicrosecond);

void BM_FighterNumbersDirect(benchmark::State& state) {
  if (!SameFrame(state)) return;
  Busy b;
  const Blits blits(b);
  for (auto _ : state) {
    DirectFrame(blits, b);
    benchmark::DoNotOptimize(b.surface.Pixels()[1234]);
  }
}
BENCHMARK(BM_FighterNumbersDirect)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_FighterNumbers", "BM_FighterNumbersDirect",
                                "100 fighters x (3 + 10 numbers, 5 statuses, 11 lights)", 1.30}});
}
