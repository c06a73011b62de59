/*
 * Checks the map's developer overlays and the teleport panel. The overlay tests load one map, draw
 * its grid, exits and sounds, and compare surface pixels and the text calls caught by a hook. The
 * teleport test passes box texts to the holder and looks at the stored target, the notices and the
 * bodies that reach the outgoing sink. The text hook and the connection outlive a test, so both
 * are cleared afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/scene/scene_presence_messages.h"
#include "net/protocol.h"
#include "seams/widgets.h"
#include "testkit/control_form.h"
#include "testkit/notice_boxes.h"
#include "world/map_object.h"
#include "world/teleport_holder.h"
#include "world_fixture.h"

namespace world_test {
namespace {

using testkit::MapDescription;

class DeveloperOverlays : public WorldTest {
 protected:
  DeveloperOverlays() {
    media::SetTextOutHook([this](const media::TTextOutCall& call) { texts.push_back(call); });
  }
  // The hook captures this, so it is cleared before texts goes away.
  ~DeveloperOverlays() override { media::SetTextOutHook({}); }

  // A 2000 x 1500 map over a 100 x 75 grid gives cells of 20 pixels. Cells count from 1 here: cell
  // (3, 1) covers x 40 to 59 and is painted from 42 on.
  world::TMap& LoadOverlayMap() {
    MapDescription d;
    d.Width = 2000;
    d.Height = 1500;
    d.WithGrid(100, 75, 0);
    d.Cell(1, 1) = 1;   // red
    d.Cell(2, 1) = 3;   // no colour of its own: red again
    d.Cell(3, 1) = 8;   // aqua
    d.Cell(4, 1) = 2;   // blue
    d.Cell(5, 1) = 16;  // silver
    d.Exits = {{3, 100, 100, 200, 150}};
    d.Sounds = {{20, 20, 7, 2}};
    world::TMap& m = Load(d);
    m.DebugOverlay = 1;
    return m;
  }
  // Picks out the labels of one area by their left x and keeps them in drawing order.
  std::vector<std::string> TextsAt(int32_t x) const {
    std::vector<std::string> out;
    for (const auto& t : texts)
      if (t.X == x) out.push_back(t.Text);
    return out;
  }

  std::vector<media::TTextOutCall> texts;
};

TEST_F(DeveloperOverlays, OnlyForADeveloperAccountWithTheSwitchOn) {
  world::TMap& m = LoadOverlayMap();
  // The overlay switch is on in this loop, so the account id alone holds the drawing back; id 5
  // passes further down.
  for (uint32_t id : {0u, 31u, 100u}) {
    player.PlayerId = id;
    m.DrawDeveloperOverlays();
  }
  player.PlayerId = 5;
  m.DebugOverlay = 0;
  m.DrawDeveloperOverlays();
  EXPECT_EQ(At(2, 2), 0);
  EXPECT_TRUE(texts.empty());
  m.DebugOverlay = 1;
  m.DrawDeveloperOverlays();
  EXPECT_NE(At(2, 2), 0);
}

TEST_F(DeveloperOverlays, GridCellsByValueInsideTheirCell) {
  world::TMap& m = LoadOverlayMap();
  m.DrawGridOverlay();
  const uint16_t red = Pack565(255, 0, 0);
  EXPECT_EQ(At(2, 2), red);
  EXPECT_EQ(At(19, 19), red);
  EXPECT_EQ(At(1, 2), 0) << "two pixels left open";
  EXPECT_EQ(At(20, 2), 0);
  EXPECT_EQ(At(2, 22), 0) << "open ground is not drawn";
  EXPECT_EQ(At(22, 2), red);
  EXPECT_EQ(At(42, 2), Pack565(0, 255, 255));
  EXPECT_EQ(At(62, 2), Pack565(0, 0, 255));
  EXPECT_EQ(At(82, 2), Pack565(192, 192, 192));
  // Pixels left from the first drawing would spoil the checks for gaps. With the view at 25, cell
  // 3 starts at 40 - 25 = 15 and is painted from 17 to 34; cell 4 starts at 35.
  surface.Clear();
  m.SetViewOrigin(25, 0);  // from cell 2 on, shifted 5 left
  m.DrawGridOverlay();
  EXPECT_EQ(At(15, 2), 0) << "the gap between cells 2 and 3";
  EXPECT_EQ(At(17, 2), Pack565(0, 255, 255)) << "cell 3 at (20 - 5 + 2)";
  EXPECT_EQ(At(34, 2), Pack565(0, 255, 255));
  EXPECT_EQ(At(35, 2), 0);
}

TEST_F(DeveloperOverlays, ExitAreasAndSoundPointsWithTheirLabels) {
  world::TMap& m = LoadOverlayMap();
  m.SetViewOrigin(10, 0);
  m.DrawExitAreas();
  m.DrawSoundPoints();
  const uint16_t yellow = Pack565(255, 255, 0), fuchsia = Pack565(255, 0, 255);
  EXPECT_EQ(At(90, 100), yellow);
  EXPECT_EQ(At(91, 120), yellow) << "two pixels wide";
  EXPECT_EQ(At(92, 120), 0);
  EXPECT_EQ(At(190, 150), yellow);
  EXPECT_EQ(TextsAt(90), std::vector<std::string>{"1-59003"});
  // Cells 18..22 around (20, 20): pixels 360..440, less the view.
  EXPECT_EQ(At(350, 360), fuchsia);
  EXPECT_EQ(At(430, 440), fuchsia);
  // The reach of 2 cells at 20 pixels gives the 40, and the labels stand at the left edge, 400 -
  // 40 - 10 = 350.
  EXPECT_EQ(TextsAt(350),
            (std::vector<std::string>{base::Big5Text("音效編號:1"), base::Big5Text("音效聲音:7"),
                                      base::Big5Text("音效距離:40"), base::Big5Text("聲音名稱:") + m.SoundName(7)}));
}

// Both vectors grow together, so their last elements describe the same notice.
struct RecordingNotices final {
  std::vector<std::string> Shown;
  std::vector<int32_t> Ms;
  void ShowText(const std::string& big5, int32_t ms) {
    Shown.push_back(big5);
    Ms.push_back(ms);
  }
};

TEST_F(WorldTest, TeleportPanelRefusesEmptyBoxesThenFillsTheHolderAndSends) {
  net::TFConnect connect;
  net::SetFConnect(&connect);
  const bool chosen = net::ServerChosen;
  net::ServerChosen = true;
  std::vector<std::pair<int, net::TeleportTarget>> sent;
  world::TQD_Twinkle holder;
  // The party is left and the teleport asked for with typed bodies.
  struct Requests final : net::OutgoingSink {
    std::vector<std::pair<int, net::TeleportTarget>>& Sent;
    explicit Requests(std::vector<std::pair<int, net::TeleportTarget>>& sent) : Sent(sent) {}
    // The first byte is the message number, read through uint8_t because a plain char may be
    // signed. Only a teleport body is decoded; another message keeps a default target, so just its
    // number and its place in the order count.
    void NB_AddSedQueue(std::string body) override {
      net::TeleportTarget target;
      if (static_cast<uint8_t>(body[0]) == net::MsgTeleport) {
        const net::TeleportRequest r = net::TeleportRequest::Decode(net::BodyReader(body));
        target = {r.Scene, r.X, r.Y};
      }
      Sent.emplace_back(uint8_t(body[0]), target);
    }
  } requests{sent};
  connect.SetOutgoingSink(&requests);
  RecordingNotices notices;
  testkit::NoticeBoxes noticeSeam{notices};
  net::ControlFields control;
  testkit::ScopedControl controlScope{control};

  // Each box is stored as it is read: the boxes before an empty one stay.
  struct Case {
    const char *Scene, *X, *Y, *Notice;
    uint16_t StoredScene;
    int32_t StoredX;
  };
  // One holder serves all three cases: 9 with an empty X leaves X at 0, then 8 and 1 replace both
  // before the empty Y stops the call.
  for (const Case c : {Case{"", "1", "2", "請輸入場景編號", 0, 0}, Case{"9", "", "2", "請輸入X座標", 9, 0},
                       Case{"8", "1", "", "請輸入Y座標", 8, 1}}) {
    EXPECT_FALSE(holder.PanelGo(c.Scene, c.X, c.Y));
    EXPECT_EQ(notices.Shown.back(), base::Big5Text(c.Notice));
    EXPECT_EQ(notices.Ms.back(), 2000);
    EXPECT_EQ(holder.Scene, c.StoredScene) << c.Notice;
    EXPECT_EQ(holder.X, c.StoredX) << c.Notice;
  }
  EXPECT_FALSE(holder.PanelGo("7", "x1", "2")) << "not a number";
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(holder.Scene, 7);

  EXPECT_TRUE(holder.PanelGo("10101", "400", "70000"));
  EXPECT_TRUE(sent.empty()) << "not logged in: the holder is filled, nothing sent";
  EXPECT_EQ(holder.Scene, 10101);
  // With InWorld set the call sends as well, and for a player with a team two bodies go out.
  control.InWorld = 1;
  player.Team = 2;
  EXPECT_TRUE(holder.PanelGo("10102", "400", "70000"));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].first, net::MsgTeam) << "the party is left first";
  EXPECT_EQ(sent[1].first, net::MsgTeleport);
  EXPECT_EQ(sent[1].second.Scene, 10102);
  // 70000 does not fit the request's 16-bit coordinate, so 4464 arrives.
  EXPECT_EQ(sent[1].second.Y, 70000 - 65536);
  net::ServerChosen = chosen;
  net::SetFConnect(nullptr);
}

}  // namespace
}  // namespace world_test
