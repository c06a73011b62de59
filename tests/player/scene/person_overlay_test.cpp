// The per-frame draw of a player-like person, pixel-exact on the test
// canvas: the party and leader signs over its head, the wait sign, the spark
// light, and the bobbing and shade of a swimmer in the water scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "actors/persons/pass_clock.h"
#include "actors/sprite_world.h"
#include "gamedb/rules/rule_predicates.h"
#include "media/pictures/emblems/ensign.h"
#include "media/text/draw_font.h"
#include "media/text/text_writer.h"
#include "player/players.h"
#include "seams/events.h"
#include "seams/guild.h"
#include "seams/hud_settings.h"
#include "testkit/golden_image.h"
#include "testkit/local_player_maker.h"
#include "tests/media/text/text_canvas.h"
#include "tests/player/effects_fixture.h"

namespace player::test {
namespace {

constexpr int32_t kTeam = 0, kLeaderStrip = 1, kWait = 2, kSpark = 3;

class PersonOverlayTest : public PlayerTest {
 protected:
  PersonOverlayTest()
      : PlayerTest({{"Sign_Team", 1, 6, 4}, {"Sign_Leader", 6, 6, 4}, {"Waiteven", 3, 4, 4}, {"L10247", 14}}) {
    local_.Player().SceneNo = 10001;
    // The local moving flag off: the signs take their lower place.
    people_.LocalPlayer().MoveOn = 0;
    other_.ScreenX = 200;
    other_.ScreenY = 300;
    other_.AppearDone = true;
  }
  void Draw() {
    Clear();
    other_.UpdateOverlay();
  }

  actors::THumManage people_;
  // The local player: the scene he is in, and him being in the water.
  testkit::LocalPlayerMaker local_{people_};
  TPlayers other_{5, &db_};
};

// Moving flag off: both signs 45 + 20 px above a player of plate height 90, the
// party sign 10 px left of him, the leader's strip 7 px left and a frame
// further every 200 ms.
TEST_F(PersonOverlayTest, PartyAndLeaderSignsStandOverTheHead) {
  other_.TeamSignOn = true;
  other_.TeamState = 1;
  Draw();
  EXPECT_EQ(FrameAt(kTeam, 190, 235), 1);
  EXPECT_EQ(FrameAt(kTeam, 190, 234), 0);
  EXPECT_EQ(FrameAt(kLeaderStrip, 198, 235), 1);
  const int32_t frames[] = {1, 2, 3, 4, 5, 6, 1};
  for (int32_t expected : frames) {
    Draw();
    EXPECT_EQ(FrameAt(kLeaderStrip, 198, 238), expected);
    Advance(200);
  }
  // A member on water shows no party sign; a plain member no leader strip.
  other_.TeamState = 2;
  other_.Terrain = 2;
  Draw();
  EXPECT_EQ(FrameAt(kTeam, 190, 235), 0);
  EXPECT_EQ(FrameAt(kLeaderStrip, 198, 235), 0);
}

// The local player's moving flag (not his walking) lifts both signs to a
// whole plate height + 17 and puts the leader's strip 10 px left.
TEST_F(PersonOverlayTest, TheSignsRiseWithTheLocalMovingFlag) {
  people_.LocalPlayer().MoveOn = 1;
  people_.LocalPlayer().Standing = 1;
  other_.TeamSignOn = true;
  Draw();
  EXPECT_EQ(FrameAt(kTeam, 190, 300 - 90 - 17), 1);
  EXPECT_EQ(FrameAt(kTeam, 190, 235), 0);
  other_.TeamState = 1;
  Draw();
  EXPECT_EQ(FrameAt(kLeaderStrip, 190, 300 - 90 - 17), 1);
  EXPECT_EQ(FrameAt(kLeaderStrip, 196, 300 - 90 - 17), 0);
  // A walking local player without the flag leaves them low.
  people_.LocalPlayer().MoveOn = 0;
  people_.LocalPlayer().Standing = 0;
  Draw();
  EXPECT_EQ(FrameAt(kLeaderStrip, 198, 235), 1);
}

class InfoPanel final : public seams::Events {
 public:
  bool PlayerInfoPanelShown() override { return Shown; }
  bool Shown = false;
};

// The info panel and the local player's hidden scene are read once a pass:
// shown or hidden between two passes, the next one draws as they now stand.
TEST_F(PersonOverlayTest, WhatHidesTheOverlayShowsInTheNextPass) {
  InfoPanel panel;
  const base::ScopedService<seams::Events> panelScope(panel);
  other_.TeamSignOn = true;
  const auto drawnInAPass = [this] {
    const actors::TPeoplePass pass;
    Draw();
    return FrameAt(kTeam, 190, 235) == 1;
  };
  ASSERT_TRUE(drawnInAPass());
  panel.Shown = true;
  EXPECT_FALSE(drawnInAPass());
  panel.Shown = false;
  EXPECT_TRUE(drawnInAPass());
  local_.Player().SceneHidden = true;
  EXPECT_FALSE(drawnInAPass());
  local_.Player().SceneHidden = false;
  EXPECT_TRUE(drawnInAPass());
}

// A staff member of ids 100..350 walks unseen, and so does his name plate;
// the staff of other ids and the players keep theirs.
TEST_F(PersonOverlayTest, AnUnseenStaffMemberShowsNoNamePlate) {
  std::vector<std::string> written;
  media::SetTextOutHook([&written](const media::TTextOutCall& call) {
    if (!call.Text.empty()) written.push_back(call.Text);
  });
  other_.Name = "gm";
  for (const auto& [id, shown] :
       std::vector<std::pair<int32_t, bool>>{{150, false}, {300, false}, {400, true}, {5000, true}}) {
    SCOPED_TRACE(id);
    other_.Id = id;
    written.clear();
    const actors::TPeoplePass pass;
    Clear();
    other_.DrawInfo(0, 0, 0);
    EXPECT_EQ(std::count(written.begin(), written.end(), "gm") > 0, shown);
  }
  media::SetTextOutHook({});
}

TEST_F(PersonOverlayTest, TheWaitSignTurnsEveryHalfSecondOutsideFights) {
  other_.ShowWaitSign();
  for (int32_t expected : {1, 2, 3, 1}) {
    Draw();
    EXPECT_EQ(FrameAt(kWait, 215, 200), expected);
    Advance(501);
  }
  other_.FightState = 1;
  Draw();
  EXPECT_EQ(FrameAt(kWait, 215, 200), 0);
  other_.FightState = 0;
  other_.HideWaitSign();
  Draw();
  EXPECT_EQ(FrameAt(kWait, 215, 200), 0);
}

TEST_F(PersonOverlayTest, TheSparkLightShinesNinePixelsRightOfThePerson) {
  other_.StartSparkLight();
  Draw();
  EXPECT_EQ(FrameAt(kSpark, 200 + 9 - 2, 300 - 4), 1);
  EXPECT_EQ(FrameAt(kSpark, 200 + 9 - 3, 300 - 4), 0);
}

// Everything over one player at once: the party sign and the leader's strip
// over the head, the wait sign higher up and right, the spark light at the
// feet (the golden image is the 64 x 128 pixels around them).
TEST_F(PersonOverlayTest, TheSignsAndLightsOverAPlayerAsOnePicture) {
  other_.TeamSignOn = true;
  other_.TeamState = 1;
  other_.ShowWaitSign();
  other_.StartSparkLight();
  Advance(201);
  Draw();
  constexpr int32_t kLeft = 180, kTop = 190, kW = 64, kH = 128;
  std::vector<uint16_t> around(kW * kH);
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x) around[static_cast<size_t>(y * kW + x)] = At(kLeft + x, kTop + y);
  EXPECT_EQ(testkit::CompareWithGolden("player_signs", around.data(), kW, kH), "");
}

// In the bath scene a swimmer bobs 3 px every 50 ms, turning past 15; the
// local player out of the water (or the receive hold) keeps it still at
// shade 100. In the tilted scene another person's shade is 35 + y / 5.
TEST_F(PersonOverlayTest, SwimmersBobAndTakeTheirShadeInTheWaterScenes) {
  local_.Player().SceneNo = 11099;
  other_.Swimming = 1;
  people_.LocalPlayer().Swimming = 1;
  std::vector<int32_t> offsets;
  for (int i = 0; i < 14; ++i) {
    Advance(51);
    Draw();
    offsets.push_back(other_.FloatOffset);
  }
  EXPECT_EQ(offsets, (std::vector<int32_t>{3, 6, 9, 12, 15, 18, 15, 12, 9, 6, 3, 0, -3, -6}));
  people_.LocalPlayer().Swimming = 0;
  Advance(51);
  Draw();
  EXPECT_EQ(other_.FloatOffset, -6);
  EXPECT_EQ(other_.DrawScale, 100);

  people_.LocalPlayer().Swimming = 1;
  local_.Player().SceneNo = 58002;
  Draw();
  EXPECT_EQ(other_.DrawScale, gamedb::PerspectivePoint({200, 300}).Y / 5 + 35);
  EXPECT_EQ(other_.ScreenY, 300) << "the screen point is put back";
  form_.Fields.RecvHold = 1;
  Draw();
  EXPECT_EQ(other_.DrawScale, 100);
}

// A player walking in from past the screen's edge, drawn each frame with the
// off-view shortcut and, beside him, his twin drawn in full: each frame shows
// the same pixels and leaves the same sign frames, whatever is over him, from
// the start or from a frame while he is still out of view.
TEST_F(PersonOverlayTest, APlayerWalkingIntoViewShowsAsIfDrawnAllAlong) {
  const struct {
    const char* What;
    std::function<void(TPlayers&)> Set;
  } cases[] = {
      {"nothing over him", [](TPlayers&) {}},
      {"the party sign", [](TPlayers& p) { p.TeamSignOn = true; }},
      {"the leader's strip", [](TPlayers& p) { p.TeamState = 1; }},
      {"the wait sign", [](TPlayers& p) { p.ShowWaitSign(); }},
      {"the spark light", [](TPlayers& p) { p.StartSparkLight(); }},
      {"in deep water", [](TPlayers& p) { p.Terrain = 8; }},
      {"hidden", [](TPlayers& p) { p.Shown = 0; }},
  };
  const struct {
    int32_t X0, Y0, Dx, Dy;
  } walks[] = {{-400, 300, 20, 0}, {1200, 300, -20, 0}, {200, -300, 0, 15}, {200, 1000, 0, -15}};
  for (const auto& c : cases) {
    for (const auto& w : walks) {
      for (const auto& [depth, setAt] : {std::pair{7, 0}, std::pair{0, 3}}) {
        TPlayers shortcut{6, &db_}, full{7, &db_};
        for (TPlayers* p : {&shortcut, &full}) {
          p->Kind = 2;
          p->AppearDone = true;
        }
        for (int32_t frame = 0; frame < 40; ++frame) {
          std::vector<uint16_t> drawn[2];
          int i = 0;
          for (TPlayers* p : {&shortcut, &full}) {
            if (frame == setAt) c.Set(*p);
            actors::SetOffViewShortcut(p == &shortcut);
            p->ScreenX = w.X0 + w.Dx * frame, p->ScreenY = w.Y0 + w.Dy * frame;
            p->DeepWater = static_cast<uint8_t>(depth);
            Clear();
            p->UpdateOverlay();
            drawn[i++] = canvas_;
          }
          actors::SetOffViewShortcut(true);
          const std::string at = std::string(c.What) + " at " + std::to_string(shortcut.ScreenX) + "," +
                                 std::to_string(shortcut.ScreenY) + ", depth " + std::to_string(depth) +
                                 ", set at frame " + std::to_string(setAt);
          ASSERT_TRUE(drawn[0] == drawn[1]) << at;
          ASSERT_EQ(shortcut.DeepWater, full.DeepWater) << at;
          ASSERT_EQ(shortcut.LeaderSignFrame, full.LeaderSignFrame) << at;
          ASSERT_EQ(shortcut.WaitSignFrame, full.WaitSignFrame) << at;
          ASSERT_EQ(!shortcut.SparkLight, !full.SparkLight) << at;
          Advance(30);
        }
      }
    }
  }
}

// A player past the screen's edge is quiet, left out of the scene's draws,
// only while nothing of him can show and nothing over him keeps time: each of
// these keeps him drawn, and the same player without it is quiet.
TEST_F(PersonOverlayTest, OnlyAPlayerWithNothingOverHimIsQuietOutOfView) {
  texttest::FontFolder folder;
  const std::unique_ptr<media::TDrawFont> font = texttest::LoadTwoBarFont(folder, true);
  std::vector<uint16_t> screen(size_t{800} * 600);
  font->SetTarget(800, 600, screen.data());
  media::DrawFont = font.get();
  const actors::TPeoplePass pass;
  const actors::TOverheadPass lines;
  actors::TQuietView view;
  view.Possible = true, view.Width = 800, view.Height = 600;
  const struct {
    const char* What;
    std::function<void(TPlayers&)> Set;
  } cases[] = {
      {"in view", [](TPlayers& p) { p.ScreenX = 700; }},
      {"his long name reaching in", [](TPlayers& p) { p.ScreenX = 905, p.Name = std::string(30, 'A'); }},
      {"a bubble", [](TPlayers& p) { p.BubbleText = "hi"; }},
      {"an emotion", [](TPlayers& p) { p.EmotionNo = 3; }},
      {"an organisation's emblem", [](TPlayers& p) { p.EmblemIndex = 2; }},
      {"an open stall", [](TPlayers& p) { p.ItemStallOpen = true; }},
      {"the party sign", [](TPlayers& p) { p.TeamSignOn = true; }},
      {"the spark light", [](TPlayers& p) { p.StartSparkLight(); }},
      {"a floating word", [](TPlayers& p) { p.FloatWord = "x"; }},
      {"a fight", [](TPlayers& p) { p.FightState = 1; }},
      {"a vehicle", [](TPlayers& p) { p.VehicleState = 2; }},
      {"a contest score", [](TPlayers& p) { p.TeamPkScore = 5; }},
  };
  const auto player = [&](const std::function<void(TPlayers&)>& set) {
    auto p = std::make_unique<TPlayers>(6, &db_);
    p->Kind = 2, p->AppearDone = true, p->Name = "AB";
    p->ScreenX = 1000, p->ScreenY = 300;
    set(*p);
    return p;
  };
  EXPECT_TRUE(player([](TPlayers&) {})->QuietOffView(view));
  for (const auto& c : cases) EXPECT_FALSE(player(c.Set)->QuietOffView(view)) << c.What;
  // Something over the whole scene (a window, a fight, the path drawn).
  view.Possible = false;
  EXPECT_FALSE(player([](TPlayers&) {})->QuietOffView(view));
  media::DrawFont = nullptr;
}

// The store's emblem 0: a red outline 24 px square, transparent inside.
media::TEnsign RingEmblem() {
  media::TEnsign e;
  e.fill(0xFF);
  for (int32_t n = 0; n < 576; ++n) {
    const int32_t x = n / 24, y = n % 24;
    if (x == 0 || y == 0 || x == 23 || y == 23) {
      uint8_t& byte = e[static_cast<size_t>(n / 2)];
      byte = n % 2 == 0 ? static_cast<uint8_t>((byte & 0x0F) | 0x10) : static_cast<uint8_t>((byte & 0xF0) | 0x01);
    }
  }
  return e;
}

class EmblemStore final : public seams::Guild {
 public:
  const media::TEnsign* OrgEmblem(int32_t index) override { return index == 0 ? &Emblem : nullptr; }
  media::TEnsign Emblem = RingEmblem();
};

class NameMode final : public seams::HudSettings {
 public:
  uint8_t PlayerNameMode() override { return Mode; }
  uint8_t Mode = 1;
};

class Boxes final : public seams::MainForm {
 public:
  net::ControlFields* Control() override { return &Fields; }
  bool WindowShown(std::string_view name) override { return QuestionShown && name == "TQo_TalkMsgFormPlus"; }
  net::ControlFields Fields;
  bool QuestionShown = false;
};

class InfoSwitches final : public actors::TSpriteWorld {
 public:
  bool ShowsInfo(TInfoBox box) override { return box != Off; }
  bool MarkedAttackable(int32_t id) override { return id == Attackable; }
  actors::TSpritePerson* MountedPartner(const actors::TSpritePerson&) override { return Mount; }
  std::span<const uint8_t> NpcRecord(int32_t) override { return Record; }
  TInfoBox Off = TInfoBox::OwnStars;
  int32_t Attackable = 0;
  actors::TSpritePerson* Mount = nullptr;
  std::array<uint8_t, 179> Record{};
};

class EmblemTest : public PersonOverlayTest {
 protected:
  EmblemTest() {
    actors::SetSpriteWorld(&world_);
    other_.Id = 5001;
    other_.Kind = 2;
    other_.Name = "abc";
    other_.EmblemIndex = 0;
    other_.Standing = 1;
    people_.LocalPlayer().MoveOn = 1;
  }
  ~EmblemTest() override { actors::SetSpriteWorld(nullptr); }
  // The emblem's top left corner when drawn: left of the 3-byte name, over the plate.
  bool DrawnAt(int32_t x, int32_t y) {
    Clear();
    other_.DrawEmblem();
    return At(x, y) == 0xF800 && At(x + 23, y + 23) == 0xF800 && At(x - 1, y) == kBlank && At(x, y - 1) == kBlank &&
           At(x + 1, y + 1) == kBlank;
  }
  bool Drawn() {
    Clear();
    other_.DrawEmblem();
    return std::any_of(canvas_.begin(), canvas_.end(), [](uint16_t v) { return v != kBlank; });
  }

  EmblemStore store_;
  NameMode mode_;
  Boxes boxes_;
  InfoSwitches world_;
  base::ScopedService<seams::Guild> storeScope_{store_};
  base::ScopedService<seams::HudSettings> modeScope_{mode_};
  base::ScopedService<seams::MainForm> boxesScope_{boxes_};
};

// x = screen x - 4 x name bytes - 25; y = screen y - plate height - 55 while
// the local player's moving flag is set, - 17 without it.
TEST_F(EmblemTest, TheEmblemStandsLeftOfTheNameOverThePlate) {
  EXPECT_TRUE(DrawnAt(200 - 12 - 25, 300 - 90 - 55));
  people_.LocalPlayer().MoveOn = 0;
  EXPECT_TRUE(DrawnAt(200 - 12 - 25, 300 - 90 - 17));
}

TEST_F(EmblemTest, WhatHidesTheEmblem) {
  using Box = actors::TSpriteWorld::TInfoBox;
  struct Case {
    const char* Name;
    std::function<void()> Set;
    bool Shown;
  };
  const Case cases[] = {
      {"no organisation", [this] { other_.EmblemIndex = -1; }, false},
      {"an index the store lacks", [this] { other_.EmblemIndex = 3; }, false},
      {"others' organisation box off", [this] { world_.Off = Box::OtherOrgans; }, false},
      {"only the own box off", [this] { world_.Off = Box::OwnOrgan; }, true},
      {"the own emblem with the own box off",
       [this] {
         other_.Kind = 1;
         world_.Off = Box::OwnOrgan;
       },
       false},
      {"attackable in the siege", [this] { world_.Attackable = 5001; }, false},
      {"a question box shown", [this] { boxes_.QuestionShown = true; }, false},
      {"hidden", [this] { other_.Shown = 0; }, false},
      {"a walking party member",
       [this] {
         other_.TeamState = 2;
         other_.Standing = 0;
       },
       false},
      {"a party member in a fight",
       [this] {
         other_.TeamState = 2;
         other_.FightState = 1;
       },
       false},
      {"a standing party member", [this] { other_.TeamState = 2; }, true},
      {"name mode 2: another player", [this] { mode_.Mode = 2; }, false},
      {"name mode 2: under the pointer",
       [this] {
         mode_.Mode = 2;
         other_.UnderPointer = 1;
       },
       true},
      {"name mode 2: the local player's own",
       [this] {
         mode_.Mode = 2;
         other_.Kind = 1;
       },
       true},
      {"name mode 4: the same party",
       [this] {
         mode_.Mode = 4;
         other_.LeaderId = 77;
         people_.LocalPlayer().LeaderId = 77;
       },
       true},
      {"name mode 4: no party", [this] { mode_.Mode = 4; }, false},
      {"name mode 5: a party leader",
       [this] {
         mode_.Mode = 5;
         other_.LeaderId = 5001;
       },
       true},
      {"name mode 5: a member",
       [this] {
         mode_.Mode = 5;
         other_.LeaderId = 77;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    other_.EmblemIndex = 0;
    other_.Kind = 2;
    other_.Shown = 1;
    other_.TeamState = 0;
    other_.Standing = 1;
    other_.FightState = 0;
    other_.UnderPointer = 0;
    other_.LeaderId = 0;
    people_.LocalPlayer().LeaderId = 0;
    world_.Off = Box::OwnStars;
    world_.Attackable = 0;
    mode_.Mode = 1;
    boxes_.QuestionShown = false;
    c.Set();
    EXPECT_EQ(Drawn(), c.Shown);
  }
}

// On a ridden partner the emblem drops by 30 (98 for a partner whose record
// byte 93 is 1) less the ride height.
TEST_F(EmblemTest, ARiderOnAPartnerTakesThePartnersLift) {
  actors::THuman mount(0, nullptr);
  world_.Mount = &mount;
  other_.RidePartner = 1;
  other_.MountLift = 40;
  EXPECT_TRUE(DrawnAt(163, 155 + 30 - 40));
  world_.Record[93] = 1;
  EXPECT_TRUE(DrawnAt(163, 155 + 98 - 40));
}

// In the tilted water scene another player shows his emblem only while he
// and the local player are both in the water or both out of it.
TEST_F(EmblemTest, InTheWaterSceneSwimmersAndWalkersSeeOnlyTheirOwnKind) {
  local_.Player().SceneNo = 58002;
  ASSERT_TRUE(gamedb::IsListedSceneUsable(58002, true, true));
  EXPECT_TRUE(Drawn());
  other_.Swimming = 1;
  EXPECT_FALSE(Drawn());
  people_.LocalPlayer().Swimming = 1;
  EXPECT_TRUE(Drawn());
}

// What the emblems of a pass ask of the windows, the settings and the local
// player is read once a pass: changed between two passes, the next one
// draws as it now stands, for every player of it.
TEST_F(EmblemTest, AChangeBetweenTwoPassesShowsInTheNext) {
  using Box = actors::TSpriteWorld::TInfoBox;
  TPlayers second{6, &db_};
  second.Id = 5002;
  second.Kind = 2;
  second.Name = "abc";
  second.EmblemIndex = 0;
  second.Standing = 1;
  second.ScreenX = 500;
  second.ScreenY = 300;
  // Both players' emblems in one pass: each one's own corner.
  const auto drawnInAPass = [&] {
    Clear();
    const actors::TPeoplePass pass;
    other_.DrawEmblem();
    second.DrawEmblem();
    return std::pair{At(163, 155) == 0xF800, At(463, 155) == 0xF800};
  };
  struct Case {
    const char* Name;
    std::function<void()> Setup, Change;
  };
  const Case cases[] = {
      {"a question box shown", [] {}, [&] { boxes_.QuestionShown = true; }},
      {"the organisation box off", [] {}, [&] { world_.Off = Box::OtherOrgans; }},
      {"the name mode", [] {}, [&] { mode_.Mode = 4; }},
      {"the water scene entered by a swimmer", [&] { people_.LocalPlayer().Swimming = 1; },
       [&] { local_.Player().SceneNo = 58002; }},
      {"the local player swimming in the water scene", [&] { local_.Player().SceneNo = 58002; },
       [&] { people_.LocalPlayer().Swimming = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    boxes_.QuestionShown = false;
    world_.Off = Box::OwnStars;
    mode_.Mode = 1;
    local_.Player().SceneNo = 10001;
    people_.LocalPlayer().Swimming = 0;
    c.Setup();
    ASSERT_EQ(drawnInAPass(), std::pair(true, true));
    c.Change();
    EXPECT_EQ(drawnInAPass(), std::pair(false, false));
  }
}

}  // namespace
}  // namespace player::test
