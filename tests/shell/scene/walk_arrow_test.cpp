#include "shell/scene/walk_arrow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "base/service.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "net/control_fields.h"
#include "net/messages/fight/fight_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "seams/shell.h"
#include "shell/frame/input_routing.h"
#include "testkit/bmp_writer.h"
#include "testkit/own_fight_start.h"
#include "testkit/test_roots.h"

namespace shell {
namespace {

constexpr int32_t kW = 320, kH = 240;
constexpr uint16_t kUntouched = 0x1234;

constexpr testkit::BmpColor kFrames[] = {{0, 0, 0}, {200, 0, 0}, {0, 200, 0}, {0, 0, 200}, {200, 200, 0}};

class WalkArrowTest : public ::testing::Test {
 protected:
  WalkArrowTest() {
    db.SetDXDraw(media::TDrawTarget{frame.data(), kW, kH, kW * 2, std::nullopt});
    // Frames 2 to 4 exist; frame 1 never shows. Each is larger than the
    // 64 x 64 that is drawn of it.
    for (int n = 2; n <= 4; ++n) {
      const std::string name = "Arrow" + std::to_string(n);
      roots.Write("pic\\" + name + ".bmp", testkit::WriteBmp(testkit::SolidBmp(70, 70, kFrames[n])));
      media::LoadPictureFile(db, "pic\\", name, 0, 1);
    }
  }
  void Click(int32_t x, int32_t y) {
    input.ClickTargetX = x, input.ClickTargetY = y;
    input.ClickArrowShown = true;
    input.ArrowFrame = 1;
  }
  // One frame: the buffer cleared, one step drawn with the view at (1000, 2000).
  void Step() {
    std::fill(frame.begin(), frame.end(), kUntouched);
    MouseArrowPlay(input, arrow, db, TPoint{1000, 2000});
  }
  uint16_t At(int32_t x, int32_t y) const { return frame[static_cast<size_t>(y * kW + x)]; }

  testkit::TempRoots roots;
  platform::TestClock clock{50000};
  platform::ScopedClock useClock{clock};
  media::TQo_CachePicDB db{roots.Files(), 0};
  std::vector<uint16_t> frame = std::vector<uint16_t>(kW * kH, kUntouched);
  TInputFields input;
  TWalkArrow arrow;
};

// Frames 2, 3 and 4 about 120 ms each, centred on the spot, then nothing.
TEST_F(WalkArrowTest, ShowsFramesTwoToFourThenEnds) {
  Click(1100, 2100);  // screen (100, 100)
  for (int n = 2; n <= 4; ++n) {
    SCOPED_TRACE(n);
    Step();
    EXPECT_EQ(input.ArrowFrame, n);
    EXPECT_EQ(At(68, 68), testkit::Pack565(kFrames[n]));
    EXPECT_EQ(At(131, 131), testkit::Pack565(kFrames[n]));
    EXPECT_EQ(At(67, 100), kUntouched);
    EXPECT_EQ(At(132, 100), kUntouched);
    clock.Advance(60);
    Step();  // the same frame until 120 ms have passed
    EXPECT_EQ(input.ArrowFrame, n);
    EXPECT_EQ(At(100, 100), testkit::Pack565(kFrames[n]));
    clock.Advance(60);
  }
  Step();
  EXPECT_FALSE(input.ClickArrowShown);
  EXPECT_EQ(input.ArrowFrame, 1);
  EXPECT_EQ(At(100, 100), kUntouched);
  Step();
  EXPECT_EQ(At(100, 100), kUntouched);
}

TEST_F(WalkArrowTest, ANewClickMovesAndRestartsTheArrow) {
  Click(1100, 2100);
  Step();
  clock.Advance(120);
  Step();
  EXPECT_EQ(input.ArrowFrame, 3);
  Click(1200, 2150);
  clock.Advance(120);
  Step();
  EXPECT_EQ(input.ArrowFrame, 2);
  EXPECT_EQ(At(200, 150), testkit::Pack565(kFrames[2]));
  EXPECT_EQ(At(100, 100), kUntouched);
}

TEST_F(WalkArrowTest, AMissingPictureDrawsNothingAndStillEnds) {
  media::TQo_CachePicDB empty{roots.Files(), 0};
  empty.SetDXDraw(media::TDrawTarget{frame.data(), kW, kH, kW * 2, std::nullopt});
  Click(1100, 2100);
  for (int step = 0; step < 4; ++step) {
    std::fill(frame.begin(), frame.end(), kUntouched);
    MouseArrowPlay(input, arrow, empty, TPoint{1000, 2000});
    EXPECT_EQ(At(100, 100), kUntouched);
    clock.Advance(120);
  }
  EXPECT_FALSE(input.ClickArrowShown);
}

// The program's fight manager with a field standing: the own player's fight
// has started, its camera at (100, 20) and cell (3, 5) one level high. The
// fight start reads the main form's control block.
struct StandingField final : seams::MainForm {
  StandingField() {
    people.LocalPlayer().Id = kOwnId;
    people.LocalPlayer().Kind = 1;
    const std::string body = testkit::OwnFightStartBody(kOwnId);
    manager.StartFight(net::BodyReader(body));
    fight::TFightField& field = *manager.Field();
    field.View.CameraX = 100, field.View.CameraY = 20;
    field.Grid.Cells[3][5].Height = 1;
    fight::SetFightManage(&manager);
  }
  ~StandingField() override { fight::SetFightManage(nullptr); }
  net::ControlFields* Control() override { return &fields; }
  static constexpr uint32_t kOwnId = 5001;
  net::ControlFields fields;
  base::ScopedService<seams::MainForm> useForm{*this};
  actors::THumManage people;
  fight::TFightManage manager{fight::TFightContext{{}, [this] { return &people; }, nullptr, {}, {}}};
};

// Cell (3, 5) is the grid point (200, 100), 50 pixels high: the arrow's
// picture sits at (200 - 100 + 19, 100 - 20 - 50 - 8) in the fight view.
TEST_F(WalkArrowTest, TheBattleArrowCyclesOverItsCellInTheFightView) {
  StandingField field;
  ASSERT_NE(field.manager.Field(), nullptr);
  TBattleArrow battle;
  auto step = [&] {
    std::fill(frame.begin(), frame.end(), kUntouched);
    BattleArrowPlay(battle, db);
  };
  step();
  EXPECT_EQ(At(150, 50), kUntouched);  // not shown: nothing drawn

  battle.Shown = true, battle.Column = 3, battle.Row = 5;
  for (int n : {2, 3, 4, 1, 2}) {
    SCOPED_TRACE(n);
    step();
    EXPECT_EQ(battle.Frame, n);
    const uint16_t want = n == 1 ? kUntouched : testkit::Pack565(kFrames[n]);  // frame 1 has no picture here
    EXPECT_EQ(At(119, 22), want);
    EXPECT_EQ(At(182, 85), want);
    EXPECT_EQ(At(118, 22), kUntouched);
    EXPECT_EQ(At(183, 85), kUntouched);
    clock.Advance(120);
  }
}

}  // namespace
}  // namespace shell
