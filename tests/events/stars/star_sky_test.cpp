// The star sky as the server and the player drive it: the star messages go
// through the protocol's own handlers, the frames are drawn into a small
// back buffer, the exit window and the role introduction are the real ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/service.h"
#include "events/books/notebook.h"
#include "events/event_entry.h"
#include "events/event_manage.h"
#include "events/stars/role_intro.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/sound/music.h"
#include "net/messages/partners/partner_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "seams/crafting_tools.h"
#include "seams/housing_leisure.h"
#include "seams/hud.h"
#include "seams/navigation.h"
#include "seams/shell.h"
#include "testkit/bmp_writer.h"
#include "testkit/heard_sounds.h"
#include "testkit/receive.h"
#include "testkit/test_roots.h"
#include "widgets/widget_state.h"

namespace events::test {
namespace {

// The back buffer holds one uint16_t per pixel, so a row is kW * 2 = 1600 bytes. Surfaces take
// that byte pitch, while At indexes in pixels.
constexpr int32_t kW = 800, kH = 600;
// Star pictures: 20 wide, two frames of 120 rows (upper white, lower red).
constexpr int32_t kStarW = 20, kStarH = 120;
// The slot under which the fixture registers npc_. The star show messages name it as their last
// byte, so the two must agree.
constexpr int kStarSkyNpcSlot = 3;

// One object answers for three services. The counters and Modes record what the star code calls,
// while Memory and Maid are inputs that a test sets before the call that reads them.
struct Shell : seams::Hud, seams::MainForm, seams::HousingLeisure {
  void ShowMainHud(uint8_t mode) override { Modes.push_back(mode); }
  void RestoreMessageDialog() override { ++Restored; }
  void HideForEvent() override { ++HiddenForEvent; }
  uint8_t MemoryMode() override { return Memory; }
  bool MaidBusy() override { return Maid; }
  std::vector<uint8_t> Modes;
  int Restored = 0, HiddenForEvent = 0;
  uint8_t Memory = 0;
  bool Maid = false;
};

// The navigation's mini-map rule, counted.
struct StarSkyMiniMaps final : seams::Navigation {
  void HideGameMiniMaps() override { ++Hidden; }
  int Hidden = 0;
};

// Each test gets a fresh star system, clock and set of services. Tests reach the system through
// Stars() or through the free functions such as StarSystemStep, which act on the installed one.
class StarSkyTest : public ::testing::Test {
 protected:
  // Pictures must be in the database before a star message or an opening sky looks them up by
  // name, so they are added here. The seams take lambdas that read the members when called, not
  // copies made now.
  StarSkyTest() {
    pictures_.SetBackBuffer(buffer_.data());
    // The drawing surface points into buffer_, so the vector must never be resized while the
    // fixture lives.
    pictures_.SetDXDraw({buffer_.data(), kW, kH, kW * 2, {}});
    widgets::SetPictureDatabase(&pictures_);
    // These six stars get a picture; a test that expects another star to be drawn has to add its
    // picture here first.
    for (int star : {1, 3, 4, 5, 8, 9}) {
      // The bitmap is 2 * 120 = 240 rows high: rows 0 to 119 are white, rows 120 to 239 red. The
      // different colours let a single pixel tell which frame was drawn.
      testkit::BmpImage picture{kStarW, 2 * kStarH, {}};
      for (int32_t y = 0; y < 2 * kStarH; ++y)
        for (int32_t x = 0; x < kStarW; ++x)
          picture.Pixels.push_back(y < kStarH ? testkit::BmpColor{255, 255, 255} : testkit::BmpColor{255, 0, 0});
      EXPECT_TRUE(pictures_.AddFromStream(testkit::WriteBmp(picture), "Star_" + std::to_string(star), "", 0, 1));
    }
    // The star show starts centred on this point: with a star of 20 by 120 that is 100 - 10 = 90
    // and 140 - 60 = 80.
    npc_.ScreenX = 100, npc_.ScreenY = 140;
    people_.SetEventNpc(kStarSkyNpcSlot, &npc_);
    me_.ScreenX = 400, me_.ScreenY = 300;
    events_ = &InstallEventsSeams(seams_, connect_,
                                  {[this] { return &pictures_; }, nullptr, [this] { return &people_; },
                                   [this]() -> actors::THuman* { return &me_; }, nullptr, nullptr, nullptr, nullptr});
    // Something must already be playing, so that the tests can see this track come back when the
    // sky or a show ends.
    media::PlayMusic("Sound\\Bgm0001.wav", false);
  }
  // The widgets keep a global pointer to pictures_, which dies with the fixture, so it is cleared
  // before the members are destroyed.
  ~StarSkyTest() override { widgets::SetPictureDatabase(nullptr); }

  KP_StarSystem& Stars() { return events_->Stars; }
  // Runs one step of the star system on a black buffer. Stars are added onto what is there, so
  // without the clearing earlier frames would shine through. The default mouse lies off the screen
  // and points at no star.
  void Frame(TPoint mouse = {-100, -100}) {
    clock_.Advance(30);
    std::fill(buffer_.begin(), buffer_.end(), 0);
    StarSystemStep(mouse);
  }
  // Rows follow one another, so (799, 599) is 599 * 800 + 799 = 479999, the last element.
  // Coordinates are not checked and must lie inside the buffer.
  uint16_t At(int32_t x, int32_t y) const { return buffer_[static_cast<size_t>(y * kW + x)]; }
  // A star's upper or lower frame added at level 30 on black, as drawn alone.
  uint16_t Drawn(bool lower) {
    // The expected colour comes from the real blitter, drawing into a tiny surface of its own with
    // a pitch of 4 bytes. The big surface must be set again before returning, or the next frame
    // would draw into this dead local array.
    std::array<uint16_t, 4> cell{};
    pictures_.SetDXDraw({cell.data(), 2, 2, 4, {}});
    pictures_.DrawRectAdditive2(pictures_.GetPicIndex("Star_5"), 0, 0,
                                {0, lower ? kStarH : 0, 1, lower ? 2 * kStarH : kStarH}, 30);
    pictures_.SetDXDraw({buffer_.data(), kW, kH, kW * 2, {}});
    return cell[0];
  }
  // The owned stars 5 and 9 and the chosen star 5, the sky open.
  void OpenSky() {
    // The body after 15, 19 is a count of 3 and then the entries 5, 93 and 9. An entry above 88
    // names the chosen star: 93 - 88 = 5. A failed ASSERT leaves this helper, not the calling
    // test.
    ASSERT_TRUE(testkit::Receive(connect_, {15, 19, 3, 5, 93, 9}));
    // Hidden first, so that a visible exit window afterwards is the work of the opening sky.
    exit_.Hide();
    StarBookFromUtensil();
    // Opening from the utensil sets HideScene to 1. Clearing it lets a test that cares about the
    // flag set it and watch who resets it.
    Stars().HideScene = 0;
  }
  // What a cover of alpha a leaves of a white pixel.
  static uint16_t Covered(uint8_t a) {
    // Runs the real fill on one white pixel, so the expected value carries the same 16-bit
    // rounding as the frame. It matches only where the frame was white before the cover.
    uint16_t pixel = 0xFFFF;
    media::FillRectAlpha16(1, 1, &pixel, 2, 0, 0, 1, 1, media::MakeARGB(a, 0, 0, 0), false);
    return pixel;
  }

  // Members are built in this order and destroyed in reverse. The clock scope needs clock_,
  // pictures_ needs roots_, and the scoped services need shell_, so each must stay below what it
  // refers to.
  platform::TestClock clock_{100000};
  platform::ScopedClock clockScope_{clock_};
  testkit::TempRoots roots_;
  testkit::HeardSounds sounds_{{"Sound\\WAV0149.wav", "Sound\\BGM0017.wav", "Sound\\Bgm0001.wav"}};
  media::TQo_CachePicDB pictures_{roots_.Files()};
  std::vector<uint16_t> buffer_ = std::vector<uint16_t>(kW * kH);
  actors::THumManage people_;
  actors::THuman npc_, me_;
  Shell shell_;
  base::ScopedService<seams::Hud> s1_{shell_};
  base::ScopedService<seams::MainForm> s2_{shell_};
  base::ScopedService<seams::HousingLeisure> s3_{shell_};
  net::TFConnect connect_;
  base::ServiceSet seams_;
  // Not owned: it is the address of the manager that InstallEventsSeams returns, and is set in the
  // constructor's body.
  TEventManage* events_ = nullptr;
  KP_StarSysExit exit_;
  TVX_SHowHumInfoForm intro_;
};

TEST_F(StarSkyTest, TheStarListOwnsStarsAndChoosesTheStarAbove88) {
  ASSERT_TRUE(testkit::Receive(connect_, {15, 19, 3, 5, 93, 9}));
  for (int s = 1; s < KP_StarSystem::kStars; ++s) EXPECT_EQ(Stars().OwnedStars[s], s == 5 || s == 9) << s;
  EXPECT_EQ(Stars().ChosenStar, 5);
  EXPECT_EQ(Stars().ChosenPic, pictures_.GetPicIndex("Star_5"));
  EXPECT_GE(Stars().StarPics[9], 0);

  // The cases share one star system and their effects add up: star 4 comes from the first body,
  // where 200 - 88 = 112 is past 28, and star 1 from the second, which ends before its count of 3
  // is met.
  struct Case {
    const char* Name;
    std::vector<int> Body;
    bool Handled;
  } cases[] = {
      {"a chosen star past 28 is refused, the rest read", {15, 19, 2, 200, 4}, true},
      {"a count beyond the body faults after what it read", {15, 19, 3, 1}, false},
      {"a star show of star 29", {15, 20, 29, 0}, true},
      {"a star show from slot 101", {15, 20, 8, 101}, true},
  };
  for (const Case& c : cases) {
    std::string body;
    for (int b : c.Body) body += static_cast<char>(b);
    EXPECT_EQ(connect_.DispatchMsg(body), c.Handled) << c.Name;
  }
  EXPECT_EQ(Stars().ChosenStar, 5) << "the refused chosen star changed nothing";
  EXPECT_EQ(Stars().OwnedStars[4], 1);
  EXPECT_EQ(Stars().OwnedStars[1], 1);
  EXPECT_EQ(Stars().ViewMode, 0) << "no star show started";
  EXPECT_EQ(events_->StarSystemOpen, 0);
}

TEST_F(StarSkyTest, TheSkyShowsItsStarsAtTheirPlacesDriftingTwoPixelsAFrame) {
  OpenSky();
  EXPECT_EQ(Stars().ViewMode, 4);
  EXPECT_TRUE(exit_.Visible) << "the exit window shows with the sky";
  EXPECT_EQ(shell_.HiddenForEvent, 1);
  Frame();
  // Places after one frame, so the drift of 2 is included: star 5 rests at x 220, star 9 at 60 and
  // the chosen star at 300.
  struct Case {
    const char* Name;
    TPoint At;
  } stars[] = {{"star 5", {222, 50}}, {"star 9", {62, 160}}, {"the chosen star", {302, 200}}};
  ASSERT_NE(Drawn(false), 0);
  for (const Case& c : stars) {
    EXPECT_EQ(At(c.At.X, c.At.Y), Drawn(false)) << c.Name;
    EXPECT_EQ(At(c.At.X - 1, c.At.Y), 0) << c.Name << ": nothing left of it";
    // The last pixel of the upper frame: the star is drawn over its full 20 by 120 and takes no
    // row from the lower frame.
    EXPECT_EQ(At(c.At.X + kStarW - 1, c.At.Y + kStarH - 1), Drawn(false)) << c.Name;
  }
  EXPECT_EQ(At(182, 350), 0) << "star 1 is not owned";

  // Leaving the right edge the star comes back in at -600.
  Stars().StarScroll[5].X = 578;
  Frame();
  // Star 5 rests at 220, so a scroll of 578 + 2 = 580 puts it at 800, the width of the screen. The
  // scroll then becomes -820, since 220 - 820 = -600.
  EXPECT_EQ(Stars().StarScroll[5].X, -820);
  Frame();
  EXPECT_EQ(Stars().StarScroll[5].X, -818);
}

TEST_F(StarSkyTest, ThePointedStarIsTheFirstHitInStarOrderTheChosenStarLast) {
  OpenSky();
  // After this frame's drift: star 9 under star 5, the chosen star under star 9.
  const auto place = [this] {
    // With the drift of 2 all three land at x 220: 220 - 2 + 2, 60 + 158 + 2 and 300 - 82 + 2.
    // Their rows are 50 to 170, 160 to 280 and 200 to 320, so y 165 hits stars 5 and 9, and y 250
    // hits star 9 and the chosen one.
    Stars().StarScroll[5].X = -2;
    Stars().StarScroll[9].X = 158;
    Stars().ChosenScroll.X = -82;
  };
  struct Case {
    const char* Name;
    TPoint Mouse;
    uint8_t Hovered;
  } cases[] = {
      {"star 5 over star 9", {225, 165}, 5},
      {"star 9 over the chosen star", {225, 250}, 9},
      {"the chosen star alone", {225, 300}, KP_StarSystem::kChosen},
      {"the inclusive right and bottom edge", {220 + kStarW, 50 + kStarH}, 5},
      {"nothing", {700, 500}, 0},
  };
  for (const Case& c : cases) {
    // Needed before every frame, because the frame itself moves the stars by 2 and the overlaps
    // would slide away from the case's mouse point.
    place();
    Frame(c.Mouse);
    EXPECT_EQ(Stars().Hovered, c.Hovered) << c.Name;
  }
  place();
  Frame({230, 60});
  ASSERT_NE(Drawn(true), Drawn(false));
  // Row 60 is covered by star 5 alone and row 300 by the chosen star alone. Where stars overlap
  // their colours add up and would match neither frame.
  EXPECT_EQ(At(226, 60), Drawn(true)) << "the pointed star draws its lit frame";
  EXPECT_EQ(At(226, 300), Drawn(false)) << "the others their upper frame";
}

TEST_F(StarSkyTest, OnlyTheStarsWithAPageOpenTheIntroduction) {
  OpenSky();
  struct Case {
    uint8_t Star;
    bool Opens;
  } cases[] = {{3, false}, {4, false}, {9, false}, {8, true}, {1, true}, {5, true}, {KP_StarSystem::kChosen, true}};
  for (const Case& c : cases) {
    // The release acts on the star last found under the pointer, so setting Hovered stands in for
    // drawing a frame with the mouse there. kChosen opens a page here because the chosen star is
    // 5, which has one.
    Stars().Hovered = c.Star;
    exit_.Show();
    StarSystemRelease(false);
    EXPECT_EQ(Stars().IntroOpen, c.Opens) << int(c.Star);
    EXPECT_EQ(intro_.Visible, c.Opens) << int(c.Star);
    EXPECT_EQ(exit_.Visible, !c.Opens) << int(c.Star);
    if (!c.Opens) continue;
    // A click over the page does nothing; a right click closes the page, not the sky.
    Stars().Hovered = 3;
    StarSystemRelease(false);
    EXPECT_TRUE(intro_.Visible);
    StarSystemRelease(true);
    EXPECT_FALSE(intro_.Visible) << int(c.Star);
    EXPECT_EQ(Stars().IntroOpen, 0);
    EXPECT_TRUE(exit_.Visible) << "the exit window comes back";
    EXPECT_EQ(Stars().FadeState, 0) << "the sky stays";
  }
}

TEST_F(StarSkyTest, LeavingDarkensTo228OverTwentyFramesThenLightensFrom240) {
  OpenSky();
  // Both flags are set by hand. HideScene must fall with the click itself, while StarSystemOpen
  // must fall by the time the fade has ended.
  Stars().HideScene = 1;
  events_->StarSystemOpen = 1;
  StarSystemRelease(true);
  EXPECT_EQ(Stars().HideScene, 0);
  std::vector<uint16_t> seen;
  for (int frame = 0; frame < 40; ++frame) {
    clock_.Advance(30);
    // White instead of black, since a black cover shows only on something bright. The corner pixel
    // read below lies away from the stars.
    std::fill(buffer_.begin(), buffer_.end(), 0xFFFF);
    StarSystemStep({-100, -100});
    seen.push_back(At(799, 599));
    // The view must stay open through frame 38; the step of frame 39, the fortieth, closes it.
    if (frame < 39) {
      ASSERT_EQ(Stars().ViewMode, 4) << frame;
    }
  }
  EXPECT_EQ(seen[0], Covered(0));
  // The cover grows by 12 a frame: 19 * 12 = 228. It then restarts at 240 and falls by 12, so
  // frame 39 shows 240 - 19 * 12 = 12.
  EXPECT_EQ(seen[19], Covered(228));
  EXPECT_EQ(seen[20], Covered(240)) << "the first light frame";
  EXPECT_EQ(seen[39], Covered(12));
  EXPECT_EQ(Stars().ViewMode, 0);
  EXPECT_EQ(events_->StarSystemOpen, 0) << "a waiting script goes on";
  EXPECT_FALSE(exit_.Visible);
  EXPECT_EQ(shell_.Restored, 1);
  EXPECT_EQ(media::CurrentMusicName, "Sound\\Bgm0001.wav") << "the music before the sky";
}

TEST_F(StarSkyTest, AStarShowTravelsToTheCentreIsCollectedAndFadesOut) {
  ASSERT_TRUE(testkit::Receive(connect_, {15, 20, 8, kStarSkyNpcSlot}));
  EXPECT_EQ(Stars().ViewMode, 3);
  EXPECT_EQ(events_->StarSystemOpen, 1);
  EXPECT_EQ(media::CurrentMusicName, "Sound\\BGM0017.wav");
  EXPECT_EQ(Stars().ShowFromX, 100 - kStarW / 2);
  EXPECT_EQ(Stars().ShowFromY, 140 - kStarH / 2);
  for (int frame = 0; frame < KP_StarSystem::kShowFrames; ++frame) Frame();
  EXPECT_EQ(Stars().ShowX, 416 - kStarW / 2);
  EXPECT_EQ(Stars().ShowY, 300 - kStarH / 2);
  EXPECT_EQ(Stars().OwnedStars[8], 1) << "collected";
  // The bound keeps a fade that never ends from hanging the test; the check of ViewMode then
  // reports it.
  for (int frame = 0; frame < 40 && Stars().ViewMode != 0; ++frame) Frame();
  EXPECT_EQ(Stars().ViewMode, 0);
  EXPECT_EQ(events_->StarSystemOpen, 0);
  EXPECT_EQ(media::CurrentMusicName, "Sound\\Bgm0001.wav");
  ASSERT_FALSE(shell_.Modes.empty());
  EXPECT_EQ(shell_.Modes.front(), 2) << "the panels hide for the show";
  EXPECT_EQ(shell_.Modes.back(), 1) << "and come back";

  // The player's own star becomes the chosen one; in a fight nothing shows.
  ASSERT_TRUE(testkit::Receive(connect_, {15, 20, 4, 0}));
  for (int frame = 0; frame < KP_StarSystem::kShowFrames; ++frame) Frame();
  EXPECT_EQ(Stars().ChosenStar, 4);
  // Lets the fade of this show finish, so that a ViewMode of 0 after the next message means that
  // no show began.
  for (int frame = 0; frame < 40; ++frame) Frame();
  me_.FightState = 1;
  ASSERT_TRUE(testkit::Receive(connect_, {15, 20, 1, 0}));
  EXPECT_EQ(Stars().CurrentStar, 1);
  EXPECT_EQ(Stars().ViewMode, 0);
}

TEST_F(StarSkyTest, AFightStartClosesTheViewAndPutsEverythingBack) {
  ASSERT_TRUE(testkit::Receive(connect_, {15, 20, 8, kStarSkyNpcSlot}));
  // One frame is far from the end of the journey, yet the star must count as collected once the
  // fight closes the show.
  Frame();
  Stars().HideScene = 1;
  exit_.Show();
  SettleStarPoint();
  EXPECT_EQ(Stars().ViewMode, 0);
  EXPECT_EQ(Stars().OwnedStars[8], 1);
  EXPECT_EQ(Stars().FadeState, 0);
  EXPECT_EQ(Stars().HideScene, 0);
  EXPECT_EQ(events_->StarSystemOpen, 0);
  EXPECT_FALSE(exit_.Visible);
  EXPECT_EQ(media::CurrentMusicName, "Sound\\Bgm0001.wav");
  EXPECT_EQ(shell_.Modes.back(), 1);
  // The next sky does not fade out at once.
  OpenSky();
  Frame();
  EXPECT_EQ(Stars().ViewMode, 4);
  EXPECT_EQ(Stars().FadeState, 0);
  // A star's page open at the fight start closes with the sky, and its
  // closing brings no exit window back over the fight.
  Stars().Hovered = 8;
  StarSystemRelease(false);
  ASSERT_TRUE(intro_.Visible);
  SettleStarPoint();
  EXPECT_FALSE(intro_.Visible);
  EXPECT_EQ(Stars().IntroOpen, 0);
  EXPECT_FALSE(exit_.Visible);
}

// A logout forgets the role's stars and closes a view still open, so that
// the next role's world is not covered by the sky or a star show.
TEST_F(StarSkyTest, ALogoutForgetsTheStarsAndClosesTheView) {
  enum Open { Sky, StarShow, StarPage };
  for (const Open show : {Sky, StarShow, StarPage}) {
    // Opened anew in each round, because the reset before it took away the stars and the view that
    // this round must lose again.
    OpenSky();
    Stars().HideScene = 1;
    if (show == StarShow) ASSERT_TRUE(testkit::Receive(connect_, {15, 20, 8, kStarSkyNpcSlot}));
    Frame();
    if (show == StarPage) {
      Stars().Hovered = 8;
      StarSystemRelease(false);
      ASSERT_TRUE(intro_.Visible);
    }
    ASSERT_NE(Stars().ViewMode, 0);
    ResetStars();
    EXPECT_FALSE(intro_.Visible) << show;
    EXPECT_EQ(Stars().IntroOpen, 0) << show;
    EXPECT_EQ(std::count(Stars().OwnedStars.begin(), Stars().OwnedStars.end(), 1), 0) << show;
    EXPECT_EQ(Stars().ChosenStar, 0) << show;
    EXPECT_EQ(Stars().ChosenScroll.X, 0) << show;
    EXPECT_EQ(Stars().ViewMode, 0) << show;
    EXPECT_EQ(Stars().FadeState, 0) << show;
    EXPECT_EQ(Stars().HideScene, 0) << show;
    EXPECT_FALSE(exit_.Visible) << show;
    EXPECT_FALSE(StarDisplayActive()) << show;
    EXPECT_EQ(events_->StarSystemOpen, 0) << show << ": the next role's events go on";
  }
}

TEST_F(StarSkyTest, ShowAllStarsShowsTheUnownedStarsThatHaveAPlace) {
  // The switch as the sky reads it when it opens; stars 1 and 3 are owned by
  // nobody here.
  for (const bool all : {false, true}) {
    SCOPED_TRACE(all);
    // A star system of its own beside the installed one, since the switch comes in through the
    // context. It is drawn directly with DrawSky, so Frame and its clearing do not apply.
    TStarContext context;
    context.Pictures = [this] { return &pictures_; };
    context.ShowAllStars = [all] { return all; };
    KP_StarSystem stars(std::move(context));
    const uint32_t before = clock_.TickCount();
    stars.Open();
    // The wait moves the test clock instead of real time, so its length can be read as a
    // difference of ticks.
    EXPECT_EQ(clock_.TickCount() - before, 50u) << "the sky's music waits on the clock";
    std::fill(buffer_.begin(), buffer_.end(), 0);
    stars.DrawSky({183, 351});
    EXPECT_EQ(At(182, 360), all ? Drawn(true) : 0) << "star 1, lit under the pointer";
    EXPECT_EQ(At(602, 180), all ? Drawn(false) : 0) << "star 3";
    EXPECT_EQ(stars.Hovered, all ? 1 : 0);
    EXPECT_FALSE(stars.Shown(29)) << "no star above 28";
  }
}

TEST_F(StarSkyTest, TheStarChoiceOfAClosingWindowAsksForAnotherStar) {
  struct Sink : net::OutgoingSink {
    void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
    std::vector<std::string> Bodies;
  } sink;
  connect_.SetOutgoingSink(&sink);
  net::SetFConnect(&connect_);
  net::ServerChosen = true;
  // Makes star 5 the chosen one (93 - 88), so that the second case asks for the star the player
  // already has.
  ASSERT_TRUE(testkit::Receive(connect_, {15, 19, 1, 93}));
  struct Case {
    const char* Name;
    uint8_t Memory, Star;
    // The expected body is built from a list of bytes, which keeps its closing zero: {15, 15, 6,
    // 0} is four bytes long. An empty list means nothing was sent.
    std::vector<std::string> Sent;
  } cases[] = {
      {"another star", 0, 6, {std::string{15, 15, 6, 0}}},
      {"the chosen star", 0, 5, {}},
      {"no star", 0, 0, {}},
      {"short memory", 2, 7, {}},
  };
  for (const Case& c : cases) {
    sink.Bodies.clear();
    shell_.Memory = c.Memory;
    CloseWithStarChoice(c.Star);
    EXPECT_EQ(sink.Bodies, c.Sent) << c.Name;
  }
  // The choices were 6, 5, 0 and 7. The 7 came in short memory and was not taken, so the 0 before
  // it remains.
  EXPECT_EQ(Stars().StarChoice, 0) << "the last choice that counted";
  // Both are globals that outlive the fixture; left set, they would reach into later tests, and
  // the pointer would refer to a destroyed connection.
  net::ServerChosen = false;
  net::SetFConnect(nullptr);
}

TEST_F(StarSkyTest, TheMonsterBookTogglesTheCollectionWindow) {
  // Keeps the shown state between calls, because the book has to ask whether the window is open to
  // choose between opening and hiding it.
  struct Collection : seams::CraftingTools {
    void OpenCollection() override { Shown = true; }
    bool CollectionShown() override { return Shown; }
    void HideCollection() override { Shown = false; }
    bool Shown = false;
  } collection;
  base::ScopedService<seams::CraftingTools> scope{collection};
  KP_NoteBook book;
  book.Choose(2);
  EXPECT_TRUE(collection.Shown);
  book.Choose(2);
  EXPECT_FALSE(collection.Shown);
}

// The introduction page hides a visible world mini-map in a world-kind
// scene, as a mini-game's start does, except in short memory, where there
// are no mini-map windows.
TEST_F(StarSkyTest, TheIntroductionPageHidesTheGameMiniMapsOutsideShortMemory) {
  StarSkyMiniMaps maps;
  base::ScopedService<seams::Navigation> installed{maps};
  struct Case {
    uint8_t Memory;
    int Hidden;
  } cases[] = {{0, 1}, {1, 1}, {2, 0}};
  for (const Case& c : cases) {
    shell_.Memory = c.Memory;
    // The count is per case, so it starts at 0 each time and one showing of the page may add at
    // most 1.
    maps.Hidden = 0;
    intro_.Show();
    EXPECT_EQ(maps.Hidden, c.Hidden) << "memory mode " << int(c.Memory);
    intro_.Hide();
  }
}

TEST_F(StarSkyTest, TheStarBookDoesNothingInShortMemoryOrWhileTheMaidIsBusy) {
  struct Case {
    const char* Name;
    uint8_t Memory;
    bool Maid;
    bool Opens;
  } cases[] = {{"short memory", 2, false, false}, {"the maid busy", 0, true, false}, {"half memory", 1, false, true}};
  // The utensil hides the scene only under a sky that opens: a refused one
  // leaves the map's people drawn.
  for (const Case& c : cases) {
    shell_.Memory = c.Memory, shell_.Maid = c.Maid;
    // Closes the view by hand, so that a nonzero ViewMode afterwards can come only from this
    // case's call.
    Stars().ViewMode = 0;
    Stars().HideScene = 0;
    StarBookFromUtensil();
    EXPECT_EQ(Stars().ViewMode != 0, c.Opens) << c.Name;
    EXPECT_EQ(Stars().HideScene, c.Opens ? 1 : 0) << c.Name;
    EXPECT_EQ(events_->StarSkyShown(), c.Opens) << c.Name;
  }
}

}  // namespace
}  // namespace events::test
