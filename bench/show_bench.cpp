// Fighters on show in a busy frame: 100 fighters with a status animation in
// each of their five status slots, whose lights are drawn as the field does
// every frame, and 20 of them acting with ten after-images each, against the
// same light blits issued directly (target 1.30). Then the screen dimming of
// 800 x 600 against a memset of its 960,000 bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "actors/sprite_world.h"
#include "fight/field/attack.h"
#include "fight/field/fight_field.h"
#include "fight/presentation/presentation_set.h"
#include "fight/presentation/skill_motion.h"
#include "fight/rounds/field_stage.h"
#include "fight/rounds/skill_performer.h"
#include "fight_bench.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "ratio_report.h"
#include "testkit/bmp_writer.h"
#include "testkit/motion_pack_writer.h"
#include "testkit/show_motions.h"
#include "testkit/table_writer.h"

namespace {

// Stages a field of fighters and times its drawing passes against plain blits and a plain memset.
// Show writes two skill rows that name two motions, loads both, places the fighters with their
// statuses and then starts the actions of the first twenty. Every benchmark builds its own Show,
// so none inherits another's screen. The frame, direct and dimming benchmarks first check that
// their pass changes the screen, and report an error instead of a time if it does not.
constexpr int32_t kFighters = 100, kActing = 20, kStatusLights = 4;
// The skill table ties these together: skill 20100 names motion 3001 in Word118, skill 20300 names
// motion 3200 in Word120.
constexpr uint16_t kStatusSkill = 20100, kStatusMotion = 3001, kActSkill = 20300, kActMotion = 3200;

// A bright disc on black: the centre has squared distance 0 and is lit, the corner has 256 + 256 =
// 512, over the limit of 200.
std::vector<uint8_t> Burst() {
  testkit::BmpImage image{32, 32, {}};
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 32; ++x)
      image.Pixels.push_back((x - 16) * (x - 16) + (y - 16) * (y - 16) < 200 ? testkit::BmpColor{250, 200, 90}
                                                                             : testkit::BmpColor{0, 0, 0});
  return testkit::WriteBmp(image);
}

class TablesWorld final : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return &tables; }
  gamedb::TGameTables tables;
};

// The constructor sets the global sprite world and motion table, and the destructor sets both to
// null. Two of these must not overlap, or the first to go would take the globals from the other.
struct Show : bench::FightBench {
  TablesWorld world;
  // Declared before motions, so the bytes outlive the object loaded from them.
  std::vector<uint8_t> pack;
  fight::KP_TMotionSkill motions;
  std::unique_ptr<fight::TFieldStage> stage;
  // Borrowed pointers in the order of placing. The index is not the field slot; that is read from
  // the fighter's Slot.
  std::vector<fight::TFightHum*> fighters;
  fight::TFightField* field = nullptr;
  int32_t burst = -1;

  Show() {
    namespace SkillOff = gamedb::SkillOffset;
    // The file has to exist before LoadFromFile reads the table below.
    WriteData(gamedb::kSkillFormat.Path,
              testkit::TableFile(gamedb::kSkillFormat,
                                 {testkit::TableRow(gamedb::kSkillFormat,
                                                    {{SkillOff::Id, kStatusSkill}, {SkillOff::Word118, kStatusMotion}}),
                                  testkit::TableRow(gamedb::kSkillFormat,
                                                    {{SkillOff::Id, kActSkill}, {SkillOff::Word120, kActMotion}})}));
    world.tables.Skill.LoadFromFile(files);
    actors::SetSpriteWorld(&world);
    testkit::MotionDesc status =
        testkit::StatusMotion(kStatusMotion, 1, {8, 9, 10, 11}, {{0, 0}, {0, -6}, {0, -12}, {0, -6}});
    for (int32_t j = 0; j < kStatusLights; ++j) {
      // The four lights get the offsets (0, 0), (4, -2), (8, -4) and (12, -6), so they overlap
      // without coinciding.
      status.Lights.push_back(testkit::StepLight(4501, 1, 0, {{4 * j, -2 * j}}));
      status.Lights.back().FrameTime = 100000;
    }
    testkit::MotionDesc act = testkit::StraightMotion(kActMotion, 3);
    for (auto& step : act.Steps) step.Duration = 100000;
    pack = testkit::MotionPack({status, act});
    motions.LoadFromBytes(pack);
    // Installed before any fighter gets a status or starts an action, since both name their
    // motions by number.
    fight::SetMotionSkill(&motions);
    db.AddFromStream(Burst(), "S450101", "", 0, 1);
    burst = db.GetPicIndex("S450101");
    field = &StartFight();
    stage = std::make_unique<fight::TFieldStage>(*field);
    for (int32_t i = 0; i < kFighters; ++i) {
      // Declared inside the loop, so every placing starts from 1 whatever the call before did with
      // it.
      uint8_t state = 1;
      // Ten fighters to a row, on every second row: i = 0 stands at (1, 1), i = 10 at (1, 3) and i
      // = 99 at (10, 19).
      const uint8_t slot = field->AddFighterById(30000 + i, 1 + i % 10, 1 + 2 * (i / 10), 0, false, 6, {}, state);
      fight::TFightHum& f = *field->Fighter(slot);
      f.Hp = f.MaxHp = 100;
      // Placing marks a fighter hit until the round reset.
      f.HitFlag = f.HitDone = 0;
      // Statuses count from 1; entry 0 is left alone.
      for (int32_t s = 1; s <= 5; ++s) f.Statuses[static_cast<size_t>(s)] = {1, kStatusSkill, 0};
      f.UpdateStatusAnimations();
      f.UpdateStatusAnimations();
      fighters.push_back(&f);
    }
    // A second loop, because fighter i aims at fighter i + 20, who must already be placed: 0 aims
    // at 20, 19 at 39. The targets themselves do not act.
    for (int32_t i = 0; i < kActing; ++i) {
      fight::TFightHum& f = *fighters[static_cast<size_t>(i)];
      f.ChosenSkill = kActSkill;
      field->Attacks[f.Slot]->StartAction(1, fighters[static_cast<size_t>(i + kActing)]->Slot);
    }
  }
  ~Show() {
    fight::SetMotionSkill(nullptr);
    actors::SetSpriteWorld(nullptr);
  }
  // Pixels that a pass changed on a cleared screen: a side that draws
  // nothing measures nothing.
  template <class Pass>
  int32_t Drawn(Pass pass) {
    // Two bytes a pixel. The clear makes the count below cover this pass alone; a pixel drawn
    // black is not counted.
    std::memset(surface.Pixels(), 0, 800 * 600 * 2);
    pass();
    int32_t n = 0;
    for (int32_t i = 0; i < 800 * 600; ++i) n += surface.Pixels()[i] != 0;
    return n;
  }
  // Ten fresh after-images on each acting fighter.
  void FreshImages() {
    for (int32_t i = 0; i < kActing; ++i) {
      fight::KP_TBattleMotion& m = fighters[static_cast<size_t>(i)]->Presentation(fight::kActionSet).Motion;
      // Entries count from 1, and the first value moves by 5 for each: 105, 110 and so on.
      for (int32_t k = 1; k <= fight::kAfterImages; ++k)
        m.AfterImages[static_cast<size_t>(k)] = {100 + 5 * k, 200, 8, 1, 200, 1, 1};
    }
  }
};

void BM_ShowFrame(benchmark::State& state) {
  Show s;
  // The check and the timed loop share this lambda, so what was checked is what is timed.
  // Refilling the images is part of the measured time and gives each pass the same ones to draw.
  const auto frame = [&s] {
    s.FreshImages();
    // Status lights are drawn for fighters not acting; acting ones their images.
    for (int32_t i = 0; i < kActing; ++i) s.fighters[static_cast<size_t>(i)]->DrawAfterImages();
    s.field->DrawStatusLights();
  };
  if (s.Drawn(frame) == 0) {
    // A pass that draws nothing would be very fast and make the ratio look good, so it ends as an
    // error.
    state.SkipWithError("the status lights and after-images draw nothing");
    return;
  }
  for (auto _ : state) {
    frame();
    benchmark::DoNotOptimize(s.surface.Pixels()[1234]);
  }
}
BENCHMARK(BM_ShowFrame)->Unit(benchmark::kMicrosecond);

void BM_ShowFrameDirect(benchmark::State& state) {
  Show s;
  const int32_t w = s.db.GetPicWidth(s.burst), h = s.db.GetPicHeight(s.burst);
  // Positions are gathered before the timing, which leaves only blits in the loop.
  std::vector<TPoint> lights;
  for (fight::TFightHum* f : s.fighters) {
    // With the twenty actors left out, 80 fighters x 5 statuses x 4 lights give 1600 blits.
    if (f->Acting) continue;
    for (int32_t set = 3; set <= 6; ++set)
      for (int32_t j = 1; j <= kStatusLights; ++j) {
        const fight::KP_TLight& light = f->Presentation(set).Lights[static_cast<size_t>(j)];
        // Slots 3 and 4 share a set: its lights are drawn twice.
        for (int32_t times = set == 5 ? 2 : 1; times > 0; --times) lights.push_back({light.ScreenX, light.ScreenY});
      }
  }
  const auto direct = [&] {
    for (const TPoint& at : lights) s.db.DrawScaledAdditive(s.burst, at.X, at.Y, TRect{0, 0, w, h}, 30, 100);
  };
  if (s.Drawn(direct) == 0) {
    state.SkipWithError("the direct blits draw nothing");
    return;
  }
  for (auto _ : state) {
    direct();
    benchmark::DoNotOptimize(s.surface.Pixels()[1234]);
  }
}
BENCHMARK(BM_ShowFrameDirect)->Unit(benchmark::kMicrosecond);

void BM_Dimming(benchmark::State& state) {
  Show s;
  s.field->FlashOn = 1;
  s.field->FlashLevel = 140;
  // Fills every pixel with 0xFFFF, so darkening is bound to show; on a black screen it could not.
  std::memset(s.surface.Pixels(), 0xFF, 800 * 600 * 2);
  s.field->DrawDimming();
  if (s.surface.Pixels()[1234] == 0xFFFF) {
    state.SkipWithError("the dimming changes nothing");
    return;
  }
  // The screen is not refilled between passes: each one dims what the last one left.
  for (auto _ : state) {
    s.field->DrawDimming();
    benchmark::DoNotOptimize(s.surface.Pixels()[1234]);
  }
}
BENCHMARK(BM_Dimming)->Unit(benchmark::kMicrosecond);

void BM_DimmingMemset(benchmark::State& state) {
  Show s;
  for (auto _ : state) {
    std::memset(s.surface.Pixels(), 0x21, 800 * 600 * 2);
    benchmark::DoNotOptimize(s.surface.Pixels()[1234]);
  }
}
BENCHMARK(BM_DimmingMemset)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv,
      {{"BM_ShowFrame", "BM_ShowFrameDirect", "100 fighters x 5 status animations, 20 x 10 after-images", 1.30},
       {"BM_Dimming", "BM_DimmingMemset", "dimming 800 x 600 / memset 960,000 bytes", 0}});
}
