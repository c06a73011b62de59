// What the local player draws over itself after the base overhead lines: the
// work bars and the quitting of the work when the player walks away; and the
// bar's arithmetic on its own.
#include <gtest/gtest.h>

#include <string>

#include <filesystem>
#include <fstream>
#include <vector>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "effects_fixture.h"
#include "gamedb/characters/formula_table.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/text/text_writer.h"
#include "net/messages/community/organisation_messages.h"
#include "player/scene/job_bar.h"
#include "testkit/table_writer.h"

namespace player::test {
namespace {

TEST(JobBar, StepsRoundHalfToEvenAndStopAtTwentyTwo) {
  struct Case {
    uint32_t elapsed, duration;
    int32_t step;
  };
  const Case cases[] = {
      {0, 22000, 0},      {11000, 22000, 11}, {500, 22000, 0}, {1500, 22000, 2},     {2500, 22000, 2},
      {22000, 22000, 22}, {90000, 22000, 22}, {5000, 0, 0},    {4294967295u, 1, 22},
  };
  for (const Case& c : cases) EXPECT_EQ(CycleStep(c.elapsed, c.duration), c.step) << c.elapsed << "/" << c.duration;
}

TEST(JobBar, CreditedUnitsCountTwentyTwoStepsPerWholeDuration) {
  // Recruiting lasts an hour: each two-minute unit is 22 x 120,000 / 3,600,000 of the bar.
  struct Case {
    int32_t units;
    uint32_t elapsed, duration;
    int32_t step;
  };
  // Units and elapsed time add up: 15 units make 11 steps, and half of the hour adds 11 more,
  // which fills the bar. Negative units stop at 0, and the largest count still stops at 22.
  const Case cases[] = {
      {0, 0, 3600000, 0},   {15, 0, 3600000, 11}, {15, 1800000, 3600000, 22}, {30, 0, 3600000, 22},
      {-40, 0, 3600000, 0}, {1, 0, 0, 0},         {2147483647, 0, 1, 22},
  };
  for (const Case& c : cases) EXPECT_EQ(CreditedStep(c.units, c.elapsed, c.duration), c.step) << c.units;
}

TEST(JobBar, TheExperienceLineCountsFromTheLevelsTotal) {
  // Levels need 21, 28, 47, ...: level 2 starts at 49 and spans 47.
  EXPECT_EQ(JobExpLine(50, 2), "1/47");
  EXPECT_EQ(JobExpLine(0, 0), "0/21");
  // The difference is signed, so experience below the level's start shows as a negative count.
  EXPECT_EQ(JobExpLine(0, 2), "-49/47");  // a stored level above the experience
  const int64_t top = gamedb::TCalculator::TotalWorkExp(255), next = gamedb::TCalculator::TotalWorkExp(256);
  // The largest 32-bit experience does not fit a signed 32-bit number, so the expected text is
  // worked out in 64 bits.
  EXPECT_EQ(JobExpLine(4294967295u, 255), std::to_string(4294967295ll - top) + "/" + std::to_string(next - top));
}

// These indices follow the order of the strips handed to PlayerTest below; CellPixel looks up the
// expected colours by them.
constexpr int32_t kPlayerOverlayFrameStrip = 0, kFillStrip = 1;

class OverlayTest : public PlayerTest {
 protected:
  OverlayTest() : PlayerTest({{"Bar_Job_1", 1, 66, 11}, {"Bar_Job_2", 1, 66, 11}}) {
    net::RegisterOrganisationMessages(connect_);
    P().ScreenX = 300;
    P().ScreenY = 200;
  }
  // The bar's filled width: fill pixels from its left edge on its first row.
  int32_t Filled() const {
    // The bar starts 15 px left of and 15 px below the player at (300, 200). One step is 3 px
    // wide, so 22 steps make the 66 px.
    int32_t n = 0;
    while (n < 66 && At(285 + n, 215) == testkit::CellPixel(kFillStrip, 0)) ++n;
    return n;
  }
  // This looks at the bar's last column, which a full bar covers with fill, so it tells of the
  // frame only while the bar is not full.
  bool FrameShown() const { return At(285 + 65, 215) == testkit::CellPixel(kPlayerOverlayFrameStrip, 0); }
  // Canvas and text log are emptied first, so a check sees the latest draw alone.
  void Draw() {
    Clear();
    texts_.clear();
    P().DrawInfo(0, 0, 0);
  }
  // The lines written, as "x,y:text" (the nameless player's empty name line
  // of the base left out).
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const media::TTextOutCall& t : texts_)
      if (!t.Text.empty()) out.push_back(std::to_string(t.X) + "," + std::to_string(t.Y) + ":" + t.Text);
    return out;
  }
  std::vector<media::TTextOutCall> texts_;

 private:
  // The hook writes into texts_ by reference. hook_ is declared after texts_, so it is destroyed
  // first and the hook is taken out before the log goes.
  struct Hook {
    explicit Hook(std::vector<media::TTextOutCall>& log) {
      media::SetTextOutHook([&log](const media::TTextOutCall& call) { log.push_back(call); });
    }
    ~Hook() { media::SetTextOutHook({}); }
  } hook_{texts_};
};

TEST_F(OverlayTest, AVillageJobAtLevelZeroStartsItsBarAgainWhenFull) {
  P().VillageJobKind = 3;
  P().JobDuration = 22000;
  P().JobStartTick = clock_.TickCount();
  Advance(11000);
  Draw();
  EXPECT_EQ(Filled(), 33);
  Advance(11000);
  Draw();
  EXPECT_EQ(Filled(), 66);
  // The draw that shows the full bar also moves the start to the current tick, so the next draw,
  // with no time passed, finds it empty.
  EXPECT_EQ(P().JobStartTick, clock_.TickCount());
  Draw();
  EXPECT_EQ(Filled(), 0);
  EXPECT_TRUE(FrameShown());
}

TEST_F(OverlayTest, AJobShowsItsNameLevelAndExperienceAboveItsBar) {
  P().VillageJobKind = 1;
  P().VillageJobs[1].JobExp = 50;  // level 2 starts at 49
  Draw();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"285,185:" + base::Big5Text("開墾 2"), "285,200:1/47"}));
  P().VillageJobKind = 0;
  P().WorkJobKind = 1;
  // 21 is exactly level 1's total, so the count towards level 2 starts at 0 of 28. The draw
  // derives the level from the experience; none is set here.
  P().WorkJobs[1].JobExp = 21;
  Draw();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"285,185:" + base::Big5Text("徵才1"), "285,200:0/28"}));
}

TEST_F(OverlayTest, AVillageJobAboveLevelZeroKeepsItsBarFull) {
  P().VillageJobKind = 1;
  P().VillageJobs[1].JobExp = 21;  // level 1 reached
  P().JobDuration = 22000;
  const uint32_t start = clock_.TickCount();
  P().JobStartTick = start;
  Advance(30000);
  Draw();
  // The second draw matters: had the first one restarted the bar, this one would show it empty.
  Draw();
  EXPECT_EQ(Filled(), 66);
  EXPECT_EQ(P().JobStartTick, start);
  EXPECT_EQ(P().VillageJobs[1].JobLevel, 1);
}

TEST_F(OverlayTest, TheLevelJumpsToTheHighestReachedAndIsStored) {
  P().WorkJobKind = 2;
  P().WorkJobs[2].JobExp = 325;  // exactly level 5's total
  P().WorkJobs[2].JobLevel = 1;
  P().JobDuration = 10800000;
  Draw();
  EXPECT_EQ(P().WorkJobs[2].JobLevel, 5);
  P().WorkJobs[2].JobExp = 4294967295u;
  Draw();
  // Even the largest experience raises the stored level no further than 200.
  EXPECT_EQ(P().WorkJobs[2].JobLevel, 200);
}

TEST_F(OverlayTest, AJobWithoutADurationShowsAnEmptyBar) {
  P().VillageJobKind = 2;
  P().JobDuration = 0;
  Advance(5000);
  Draw();
  EXPECT_TRUE(FrameShown());
  EXPECT_EQ(Filled(), 0);
}

TEST_F(OverlayTest, AnOpenItemStallHidesTheWorkDisplays) {
  P().VillageJobKind = 2;
  P().JobDuration = 22000;
  P().ItemStallOpen = true;
  Advance(11000);
  Draw();
  EXPECT_FALSE(FrameShown());
  // The stall is closed again, so the missing frame below comes from the unknown kind alone.
  P().ItemStallOpen = false;
  P().VillageJobKind = 6;  // no such job
  Draw();
  EXPECT_FALSE(FrameShown());
}

TEST_F(OverlayTest, FeatherMakingCountsItsCreditedUnits) {
  P().MakingFeather = true;
  P().JobDuration = 3600000;
  P().JobUnits = 15;
  // Starting at the current tick leaves no elapsed time: the 15 units alone give 11 steps, or 33
  // px.
  P().JobStartTick = clock_.TickCount();
  Draw();
  EXPECT_EQ(Filled(), 33);
}

TEST_F(OverlayTest, WalkingAwayQuitsTheWorkOnceEach) {
  P().VillageJobKind = 4;
  P().WorkJobKind = 1;
  // The first round queues one message per work and sets both kinds to 0; the second finds nothing
  // to quit and queues nothing.
  for (int walk = 0; walk < 2; ++walk) {
    P().QuitVillageJob();
    P().QuitWorkJob();
  }
  EXPECT_EQ(queue_.Pairs(), (std::vector<std::string>{"39/50", "39/51"}));
  EXPECT_EQ(P().VillageJobKind, 0);
  EXPECT_EQ(P().WorkJobKind, 0);
}

class TablesWorld final : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return GameTables; }
  const gamedb::TGameTables* GameTables = nullptr;
};

// The skill table of the three fishing skills, at keys 10..12 of the learned
// table, with their top levels.
class FishingTest : public OverlayTest {
 protected:
  FishingTest() {
    namespace SkillOff = gamedb::SkillOffset;
    // The key is the index into the player's Skills, and Byte105 carries the top level the display
    // compares with.
    auto skill = [](uint16_t id, uint16_t key, uint8_t top, const char* name) {
      return testkit::TableRow(gamedb::kSkillFormat,
                               {{SkillOff::Id, id}, {SkillOff::Key, key}, {SkillOff::Byte105, top}})
          .Text(SkillOff::Name, base::Big5Text(name));
    };
    const auto path = roots_.Files().DataRoot() / "Data/Skill.Dat";
    std::filesystem::create_directories(path.parent_path());
    const std::vector<uint8_t> file = testkit::TableFile(
        gamedb::kSkillFormat, {skill(15993, 10, 10, "釣魚"), skill(15994, 11, 5, "海釣"), skill(15995, 12, 9, "夜釣")});
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the table is loaded from it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    tables_.Skill.LoadFromFile(roots_.Files());
    world_.GameTables = &tables_;
    actors::SetSpriteWorld(&world_);
    P().Fishing = 1;
  }
  // The global pointer must be cleared here, before world_ and tables_ are destroyed with the
  // fixture.
  ~FishingTest() override { actors::SetSpriteWorld(nullptr); }
  // A line centred on the player: 4 px to the left per byte.
  static std::string Centred(int32_t y, const std::string& big5) {
    // The width is counted in Big5 bytes, two per Chinese character: 釣魚 and "Lv 3" make 8 bytes,
    // so the line starts at 300 - 32 = 268.
    return std::to_string(300 - 4 * static_cast<int32_t>(big5.size())) + "," + std::to_string(y) + ":" + big5;
  }
  gamedb::TGameTables tables_;
  TablesWorld world_;
};

TEST_F(FishingTest, TheLastLearnedFishingSkillIsShownWithItsExperience) {
  // Exactly the total of level 3, so progress to the next level is 0.00%.
  const int32_t third = gamedb::TCalculator::TotalSkillExp(3);
  P().Skills[10] = {3, third};
  Draw();
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{Centred(215, base::Big5Text("釣魚") + "Lv 3"), Centred(230, "Exp: 0.00%")}));
  // Skill 10 stays learned, yet the later key is the one shown. At the top level a fixed text
  // replaces the percentage.
  P().Skills[11] = {5, 0};  // at its top level
  Draw();
  EXPECT_EQ(Texts(), (std::vector<std::string>{Centred(215, base::Big5Text("海釣") + "Lv 5"),
                                               Centred(230, "Exp: " + base::Big5Text("達上限"))}));
  // Unlike a job's level, the skill level is not raised from its experience: it stays at 1 and the
  // percentage stops at 100.
  P().Skills[12] = {1, 1000000};  // far past level 2: shown as 100
  Draw();
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{Centred(215, base::Big5Text("夜釣") + "Lv 1"), Centred(230, "Exp: 100.00%")}));
}

TEST_F(FishingTest, NothingIsShownWithoutALearnedFishingSkillOrWhileNotFishing) {
  Draw();
  EXPECT_TRUE(Texts().empty());
  // Now a skill is learned but the player is not fishing, the reverse of the first draw.
  P().Skills[10] = {2, 0};
  P().Fishing = 0;
  Draw();
  EXPECT_TRUE(Texts().empty());
}

}  // namespace
}  // namespace player::test
