#pragma once
// A harness large enough for the boxes, one test clock that drives the frame
// clock, the date-time and the tick count together, and a recording fake of
// the talk seam.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/clock.h"
#include "seams/actors_people.h"
#include "seams/events.h"
#include "seams/gamedb_tables.h"
#include "seams/guild.h"
#include "seams/items.h"
#include "seams/player_values.h"
#include "testkit/widget_harness.h"
#include "widgets/widget_state.h"

namespace widgets_test {

// What the boxes read of the player, the city, the cut-scenes, the ground
// items, the persons, the NPC table and the voices, each installed as its own
// seam; sound effects still reach the harness's recording.
class FakeTalk {
 public:
  std::string Name, Holder = "Lions";
  bool Fight = false, CutTalk = false, GroundItems = false, Garment = false, SelfOk = false;
  int32_t FigW = 0, FigH = 0;
  seams::TNpcTalkLook Look;
  std::vector<std::string> Calls;

 private:
  struct Player : seams::PlayerValues {
    explicit Player(FakeTalk& t) : t(t) {}
    std::string PlayerName() override { return t.Name; }
    bool PlayerInFight() override { return t.Fight; }
    bool PlayerCanTalkToSelf() override { return t.SelfOk; }
    FakeTalk& t;
  };
  struct Castle : seams::Guild {
    explicit Castle(FakeTalk& t) : t(t) {}
    std::string CastleHolderName() override { return t.Holder; }
    FakeTalk& t;
  };
  struct CutScenes : seams::Events {
    explicit CutScenes(FakeTalk& t) : t(t) {}
    bool CutSceneTalk() override { return t.CutTalk; }
    void ClearCutSceneTalk() override { t.CutTalk = false; }
    FakeTalk& t;
  };
  struct Ground : seams::Items {
    explicit Ground(FakeTalk& t) : t(t) {}
    bool IsGroundItem(const widgets::TQo_GrBasic&) override { return t.GroundItems; }
    FakeTalk& t;
  };
  struct Persons : seams::People {
    explicit Persons(FakeTalk& t) : t(t) {}
    bool WearsStartGarment(const seams::TTalkPerson&) override { return t.Garment; }
    int32_t FigureWidth(const seams::TTalkPerson&) override { return t.FigW; }
    int32_t FigureHeight(const seams::TTalkPerson&) override { return t.FigH; }
    void DrawFigure(const seams::TTalkPerson& p, int32_t x, int32_t y) override {
      t.Calls.push_back("figure " + std::to_string(p.Id) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void DrawPortrait(const seams::TTalkPerson& p, int32_t x, int32_t y, uint8_t face, uint8_t blink,
                      bool second) override {
      t.Calls.push_back("portrait " + std::to_string(p.Id) + " " + std::to_string(x) + "," + std::to_string(y) +
                        " face " + std::to_string(face) + " blink " + std::to_string(blink) +
                        (second ? " second" : ""));
    }
    FakeTalk& t;
  };
  struct Npcs : seams::TableLookups {
    explicit Npcs(FakeTalk& t) : t(t) {}
    seams::TNpcTalkLook NpcTalkLook(uint16_t) override { return t.Look; }
    std::string NpcName(uint16_t id) override { return id == 0 ? std::string() : "Npc" + std::to_string(id); }
    FakeTalk& t;
  };
  Player player_{*this};
  Castle castle_{*this};
  CutScenes cutScenes_{*this};
  Ground ground_{*this};
  Persons persons_{*this};
  Npcs npcs_{*this};
  base::ScopedService<seams::PlayerValues> usePlayer_{player_};
  base::ScopedService<seams::Guild> useCastle_{castle_};
  base::ScopedService<seams::Events> useCutScenes_{cutScenes_};
  base::ScopedService<seams::Items> useGround_{ground_};
  base::ScopedService<seams::People> usePersons_{persons_};
  base::ScopedService<seams::TableLookups> useNpcs_{npcs_};
};

class MessageBoxTest : public ::testing::Test {
 protected:
  MessageBoxTest() { widgets::SetFrameTime(clock.TickCount()); }
  ~MessageBoxTest() override { widgets::SetFrameTime(0); }
  void TearDown() override {
    std::string all;
    for (const std::string& f : h.Faults) all += f + "\n";
    EXPECT_TRUE(h.Faults.empty()) << all;
  }
  // Moves every clock on by Ms and runs one frame.
  void FrameAfter(uint32_t Ms) {
    clock.Advance(Ms);
    widgets::SetFrameTime(clock.TickCount());
    h.Frame();
  }
  // Frames 30 ms apart until Ms have passed.
  void FramesFor(uint32_t Ms) {
    for (uint32_t t = 0; t < Ms; t += 30) FrameAfter(30);
  }
  // The text outputs of the frames since the last call.
  std::vector<media::TTextOutCall> TakeTexts() {
    std::vector<media::TTextOutCall> t = std::move(h.Texts);
    h.Texts.clear();
    return t;
  }

  platform::TestClock clock{1000, 46000.0};
  platform::ScopedClock clockScope{clock};
  testkit::WidgetHarness h{400, 240};
  FakeTalk talk;
};

}  // namespace widgets_test
