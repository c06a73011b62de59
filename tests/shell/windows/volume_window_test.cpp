/*
 * Drives the volume window through a widget harness: clicks go in at screen points, and the
 * outcome is read back from the levels, the mixer's volumes, the recorded texts, the pixels and
 * the bytes of volsave.dat. A level button changes its level and volume, writes the file, and
 * sounds a click once the write has succeeded, so one press leaves traces in several places. The
 * fixture makes a hidden, registered window, and a test shows it before clicking. A click is
 * counted while its stream plays, so a test that must count one press by itself starts sound
 * afresh with InitSound.
 */
#include "shell/windows/volume_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../media/sound/sound_fixture.h"
#include "../../widgets/skin_expect.h"
#include "base/big5_text.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace shell {
namespace {

using media::FirstEffectStream;
using media::InitSound;
using media::LastEffectStream;
using media::MusicStream;
using media::SoundFixture;
using widgets_test::ExpectedSkinPixel;
using widgets_test::Skin;

constexpr char kClick[] = "sound\\wav0151.wav";
constexpr Skin kFormSkin{200, 180, 64, 38, 44, 14};
constexpr Skin kButtonSkin{70, 25, 4, 4, 4, 4};
// The click points below are offsets from this corner, so it has to match where the window places
// itself. The pixel test pins the same corner with the rectangle 570, 90, 770, 265.
constexpr int32_t kLeft = 570, kTop = 90;

// Screen points inside each button; the switch point avoids the overlap.
constexpr TPoint kMusicDown{kLeft + 40, kTop + 45}, kMusicUp{kLeft + 160, kTop + 45};
// The level buttons stand in two rows 30 apart: kSoundDown is (610, 165), inside the rows 150 to
// 180, while kMusicDown at y 135 falls in 120 to 150.
constexpr TPoint kSoundDown{kLeft + 40, kTop + 75}, kSoundUp{kLeft + 160, kTop + 75};
constexpr TPoint kMusicSwitch{kLeft + 60, kTop + 112}, kSoundSwitch{kLeft + 150, kTop + 112};
// Both switches cover the columns 670 to 680. This point at x 675 lies in that strip, kMusicSwitch
// at 630 is left of it and kSoundSwitch at 720 is right of it.
constexpr TPoint kSwitchOverlap{kLeft + 105, kTop + 112}, kClose{kLeft + 105, kTop + 152};

class VolumeWindowTest : public SoundFixture {
 protected:
  VolumeWindowTest() {
    // The click needs a file to play; without it no effect stream would start and ClicksHeard
    // would stay at 0.
    WriteRamp(kClick, 10);
    // The buttons' own press sounds are left out (no such program directory):
    // only the window's clicks count.
    h.Shell.Dir = "C:\\Game\\";
    // This id is the first line of volsave.dat, ahead of the two levels.
    services.Id = 4711;
    h.AddPicture("form_module", widgets_test::SkinPicture(kFormSkin, 1));
    h.AddPicture("btn_module_1", widgets_test::SkinPicture(kButtonSkin, 3));
    window = MakeWindow();
  }
  void TearDown() override {
    // Faults the harness collected do not stop a test by themselves, so they are turned into
    // failures here.
    for (const std::string& f : h.Faults) ADD_FAILURE() << "swallowed fault: " << f;
  }

  TZJ_sound_vol_Form* MakeWindow() {
    auto* made = new TZJ_sound_vol_Form(roots.Files());
    h.UI.Register(made);
    return made;
  }

  void Click(TPoint at) { h.ClickAt(at.X, at.Y); }
  // Parks the pointer off the window so every button shows its normal look.
  void FrameAway() {
    h.Move(0, 0);
    h.Frame();
    h.Frame();
  }
  std::string SavedFile() {
    // A missing file reads as "(none)", which keeps it apart from an empty one, read as "".
    const auto bytes = roots.Files().ReadAll("volsave.dat");
    return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
  }
  int ClicksHeard() {
    // Counts the effect streams playing at this moment, whatever started them. A click from an
    // earlier press that is still playing is counted too.
    int playing = 0;
    for (int32_t i = FirstEffectStream; i <= LastEffectStream; ++i) playing += Stream(i).Playing() ? 1 : 0;
    return playing;
  }
  // The texts the window drew in the last frame whose text starts with Prefix.
  std::vector<media::TTextOutCall> TextsStarting(const std::string& Prefix) {
    // This filters whatever h.Texts holds, so a test clears h.Texts before the frame it wants to
    // read. Callers take at(0), which throws when nothing matched and so fails the test instead of
    // reading past the end.
    std::vector<media::TTextOutCall> found;
    for (const auto& t : h.Texts)
      if (t.Text.starts_with(Prefix)) found.push_back(t);
    return found;
  }

  testkit::WidgetHarness h{800, 600};
  // The harness keeps a registration for this window. A test that replaces it must unregister it
  // before the delete, or the UI would be left with a dangling pointer.
  TZJ_sound_vol_Form* window = nullptr;
};

TEST_F(VolumeWindowTest, IsMadeHiddenWithItsButtonsInOrder) {
  EXPECT_EQ(window->Visible, 0);
  h.Frame();
  EXPECT_TRUE(h.Texts.empty());
  // Sampling every seventh pixel is enough: a drawn window of 200 by 175 would cover at least 28
  // sampled columns and 25 sampled rows.
  for (int32_t y = 0; y < h.Main.Height(); y += 7)
    for (int32_t x = 0; x < h.Main.Width(); x += 7) ASSERT_EQ(h.Main.At(x, y), 0) << x << "," << y;

  struct Expected {
    widgets::TQo_Button* Button;
    const char* Caption;
    TRect Screen;
  };
  // The order matters, because an earlier child lies on top of a later one for painting and for
  // clicks. The rectangles are in screen coordinates: MusicUpBtn at 710, 120 stands 140 right of
  // and 30 below the window's corner.
  const Expected buttons[] = {
      {window->MusicUpBtn, ">", {710, 120, 750, 150}},        {window->SoundUpBtn, ">", {710, 150, 750, 180}},
      {window->MusicSwitchBtn, "音樂", {610, 190, 680, 215}}, {window->MusicDownBtn, "<", {590, 120, 630, 150}},
      {window->SoundDownBtn, "<", {590, 150, 630, 180}},      {window->SoundSwitchBtn, "音效", {670, 190, 740, 215}},
      {window->CloseBtn, "關閉", {640, 230, 710, 255}},
  };
  ASSERT_EQ(window->Children.size(), std::size(buttons));
  for (size_t i = 0; i < std::size(buttons); ++i) {
    const Expected& e = buttons[i];
    EXPECT_EQ(window->Children[i], e.Button) << i;
    EXPECT_EQ(e.Button->Caption, base::Big5Text(e.Caption)) << i;
    EXPECT_EQ(e.Button->GetScreenRect(), e.Screen) << i;
    EXPECT_EQ(e.Button->Color, 0xFFFFu) << i;
    EXPECT_EQ(e.Button->PicIndex, h.Pictures().GetPicIndex("btn_module_1")) << i;
  }
}

TEST_F(VolumeWindowTest, DrawsTheSkinsPixelExactAndThenTheLevels) {
  window->Show();
  FrameAway();
  EXPECT_EQ(window->GetScreenRect(), (TRect{570, 90, 770, 265}));

  // Bottom to top: the window, then its buttons from the last to the first,
  // so the music switch covers the sound switch where they overlap.
  struct Placed {
    const Skin* Look;
    TRect At;
  };
  std::vector<Placed> layers{{&kFormSkin, window->GetScreenRect()}};
  // The test in the loop head decrements after comparing, so the unsigned index runs from 6 down
  // to 0 for seven children and does not wrap inside the body.
  for (size_t i = window->Children.size(); i-- > 0;)
    layers.push_back({&kButtonSkin, window->Children[i]->GetScreenRect()});
  int mismatches = 0;
  for (int32_t y = 0; y < h.Main.Height(); ++y) {
    for (int32_t x = 0; x < h.Main.Width(); ++x) {
      // Starts as the empty background, and a later layer replaces it wherever its skin has a
      // pixel. At (675, 200) the sound switch is child 5 and is applied first, then the music
      // switch, child 2, overrides it. Where ExpectedSkinPixel returns false, the value from below
      // stays.
      uint16_t want = 0;
      for (const Placed& p : layers) {
        uint16_t pixel = 0;
        const int32_t w = p.At.Right - p.At.Left, hh = p.At.Bottom - p.At.Top;
        if (x >= p.At.Left && x < p.At.Right && y >= p.At.Top && y < p.At.Bottom &&
            ExpectedSkinPixel(*p.Look, w, hh, 0, x - p.At.Left, y - p.At.Top, pixel))
          want = pixel;
      }
      // Counting goes on for the whole screen, but the first five differences alone are reported,
      // so a shifted skin does not flood the log.
      if (h.Main.At(x, y) != want && ++mismatches <= 5)
        ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << h.Main.At(x, y) << " instead of " << want;
    }
  }
  EXPECT_EQ(mismatches, 0);

  // The last frame's texts: the two levels first, before any caption.
  h.Texts.clear();
  h.Frame();
  ASSERT_GE(h.Texts.size(), 2u);
  const struct {
    std::string Text;
    int32_t Y;
  } levels[] = {{"music:10", 125}, {"sound:10", 157}};
  // The positions follow the window's corner: x 640 is 70 right of 570, and the rows 125 and 157
  // are 35 and 67 below 90.
  for (size_t i = 0; i < 2; ++i) {
    const media::TTextOutCall& t = h.Texts[i];
    EXPECT_EQ(t.Text, levels[i].Text);
    EXPECT_EQ(t.Size, 16);
    EXPECT_EQ(t.X, 640);
    EXPECT_EQ(t.Y, levels[i].Y);
    EXPECT_EQ(t.Effect, 0);
    EXPECT_EQ(t.TextColor, 0xFF0000u);
    EXPECT_EQ(t.EffectColor, 0u);
    EXPECT_EQ(t.WrapWidth, 180);
    EXPECT_EQ(t.LineHeight, 15);
    EXPECT_EQ(t.Surface, h.Main.Target().Pixels);
  }
}

TEST_F(VolumeWindowTest, TheLevelButtonsStepTheLevelsAndWriteTheFile) {
  struct Case {
    const char* What;
    TPoint At;
    int32_t Music, Sound;  // before
    int32_t MusicAfter, SoundAfter;
    int32_t MusicVolume, EffectVolume;
  };
  // The volumes drop by 200 for each level below 10: level 9 gives -200, 5 gives -1000 and 3 gives
  // -1400. Level 0 is a special case at -4000, where the same step would give -2000.
  const Case cases[] = {
      {"music < at 1", kMusicDown, 1, 10, 0, 10, -4000, 0}, {"music < at 0", kMusicDown, 0, 10, 0, 10, -4000, 0},
      {"music > at 10", kMusicUp, 10, 10, 10, 10, 0, 0},    {"music > at 4", kMusicUp, 4, 7, 5, 7, -1000, 0},
      {"sound < at 10", kSoundDown, 3, 10, 3, 9, 0, -200},  {"sound < at 1", kSoundDown, 10, 1, 10, 0, 0, -4000},
      {"sound > at 10", kSoundUp, 6, 10, 6, 10, 0, 0},      {"sound > at 2", kSoundUp, 6, 2, 6, 3, 0, -1400},
  };
  window->Show();
  for (const Case& c : cases) {
    // Brings both volumes back to 0 and drops the clicks of the case before, so ClicksHeard can
    // expect exactly 1.
    InitSound(&mixer, roots.Files());
    roots.Files().Delete("volsave.dat");
    // Sets the levels without touching the mixer. In "sound < at 10" the music level is 3 and
    // MusicVolume is still expected to be 0, because a button applies the level it changes and
    // leaves the other alone.
    window->Levels().MusicLevel = c.Music;
    window->Levels().SoundLevel = c.Sound;
    Click(c.At);
    EXPECT_EQ(window->Levels().MusicLevel, c.MusicAfter) << c.What;
    EXPECT_EQ(window->Levels().SoundLevel, c.SoundAfter) << c.What;
    EXPECT_EQ(Sound().MusicVolume, c.MusicVolume) << c.What;
    EXPECT_EQ(Sound().EffectVolume, c.EffectVolume) << c.What;
    // A press at the end of the range still writes: "<" at music level 0 keeps 0 and saves 4711, 0
    // and 10.
    EXPECT_EQ(SavedFile(), "4711\r\n" + std::to_string(c.MusicAfter) + "\r\n" + std::to_string(c.SoundAfter) + "\r\n")
        << c.What;
    EXPECT_EQ(ClicksHeard(), 1) << c.What;
    h.Texts.clear();
    h.Frame();
    EXPECT_EQ(TextsStarting("music:").at(0).Text, "music:" + std::to_string(c.MusicAfter)) << c.What;
    EXPECT_EQ(TextsStarting("sound:").at(0).Text, "sound:" + std::to_string(c.SoundAfter)) << c.What;
  }
}

TEST_F(VolumeWindowTest, TheSoundSwitchIsSilentWhenItTurnsEffectsOff) {
  window->Show();
  Click(kSoundSwitch);
  EXPECT_EQ(Sound().EffectsOff, 1);
  // The switch takes effect before its own click would sound, so turning effects off is silent and
  // turning them on is heard.
  EXPECT_EQ(ClicksHeard(), 0);
  Click(kSoundSwitch);
  EXPECT_EQ(Sound().EffectsOff, 0);
  EXPECT_EQ(ClicksHeard(), 1);
  // Where the switches overlap, the music switch takes the click.
  Click(kSwitchOverlap);
  EXPECT_EQ(Sound().MusicOff, 1);
  EXPECT_EQ(Sound().EffectsOff, 0);
}

TEST_F(VolumeWindowTest, TheMusicSwitchStartsTheTownsMusicOrNone) {
  const std::string town = base::Big5Text("Sound\\城內.wav");
  WriteRamp(town, 4000);
  struct Case {
    uint8_t InTown;
    bool Starts;
  };
  window->Show();
  // Two clicks switch the music off and on again, so MusicOff is back at 0 for the second case. In
  // town 5 the second click still clears MusicOff but starts no stream.
  for (const Case c : {Case{1, true}, Case{5, false}}) {
    services.Town = c.InTown;
    Click(kMusicSwitch);
    EXPECT_EQ(Sound().MusicOff, 1) << int{c.InTown};
    EXPECT_FALSE(Stream(MusicStream).Playing()) << int{c.InTown};
    Click(kMusicSwitch);
    EXPECT_EQ(Sound().MusicOff, 0) << int{c.InTown};
    EXPECT_EQ(Stream(MusicStream).Playing(), c.Starts) << int{c.InTown};
    if (c.Starts) {
      EXPECT_EQ(Stream(MusicStream).FileName(), town);
    }
  }
}

TEST_F(VolumeWindowTest, CloseHidesTheWindowWithAClick) {
  struct Case {
    const char* What;
    bool SoundAvailable;
    int Clicks;
  };
  for (const Case c : {Case{"with sound", true, 1}, Case{"without sound", false, 0}}) {
    InitSound(c.SoundAvailable ? &mixer : nullptr, roots.Files());
    window->Show();
    Click(kMusicDown);  // does nothing without sound
    // Starting sound again discards the click of the level button, so the count below belongs to
    // the close button alone.
    InitSound(c.SoundAvailable ? &mixer : nullptr, roots.Files());
    Click(kClose);
    EXPECT_EQ(window->Visible, 0) << c.What;
    EXPECT_EQ(window->Levels().MusicLevel, c.SoundAvailable ? 9 : 10) << c.What;
    if (c.SoundAvailable) {
      EXPECT_EQ(ClicksHeard(), c.Clicks) << c.What;
    }
    // The second case must start from 10 again, or its expected 10 could not show that the press
    // without sound changed nothing.
    window->Levels().MusicLevel = 10;
  }
  const std::string before = SavedFile();
  Click(kMusicDown);  // hidden: no button takes it
  EXPECT_EQ(window->Levels().MusicLevel, 10);
  EXPECT_EQ(SavedFile(), before);
}

TEST_F(VolumeWindowTest, AFailedWriteIsLoggedAndTheLevelStays) {
  testkit::LogCapture log;
  // A directory with something in it now stands where the file belongs, so the write cannot
  // succeed.
  std::filesystem::create_directories(roots.Files().UserRoot() / "volsave.dat" / "blocked");
  window->Show();
  Click(kMusicDown);
  EXPECT_EQ(window->Levels().MusicLevel, 9);
  EXPECT_EQ(Sound().MusicVolume, -200);
  // The level and volume have already changed when the write fails; the click is what the failure
  // skips.
  EXPECT_EQ(ClicksHeard(), 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("volsave.dat"), std::string::npos) << log.Lines()[0];
  h.Texts.clear();
  h.Frame();
  EXPECT_EQ(TextsStarting("music:").at(0).Text, "music:9");
}

TEST_F(VolumeWindowTest, ARestartShowsFullLevelsWhateverTheFileHolds) {
  window->Show();
  Click(kMusicDown);
  Click(kSoundDown);
  Click(kSoundDown);
  // Proves that lowered levels really are on disk before the restart, so the full levels below
  // cannot come from a file that was missing.
  ASSERT_EQ(SavedFile(), "4711\r\n9\r\n8\r\n");
  h.UI.Unregister(window);
  delete window;

  window = MakeWindow();
  // Checked before Show: making the window is enough to put both volumes back to 0.
  EXPECT_EQ(Sound().MusicVolume, 0);
  EXPECT_EQ(Sound().EffectVolume, 0);
  window->Show();
  h.Texts.clear();
  h.Frame();
  EXPECT_EQ(TextsStarting("music:").at(0).Text, "music:10");
  EXPECT_EQ(TextsStarting("sound:").at(0).Text, "sound:10");
}

}  // namespace
}  // namespace shell
