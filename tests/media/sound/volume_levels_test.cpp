/*
 * Presses the volume buttons on a fixture with a mixer, temporary file roots and a clock, then
 * reads the effect back from the level, the shared sound state, the saved file and the mixer
 * streams. The choice of music follows the fight and town values that a test sets before the
 * click. Checks for silence come before a click has sounded, since Clicked reports what stream 8
 * is doing at that moment.
 */
#include "media/sound/volume_levels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "base/big5_text.h"
#include "sound_fixture.h"

namespace media {
namespace {

constexpr char kClick[] = "sound\\wav0151.wav";

class VolumeLevelsTest : public SoundFixture {
 protected:
  VolumeLevelsTest() {
    WriteRamp(kClick, 10);
    services.Id = 4711;
  }
  // A missing file reads as "(none)", which separates a save that was not written from one with
  // unexpected text.
  std::string SavedFile() {
    const auto bytes = roots.Files().ReadAll("volsave.dat");
    return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
  }
  bool Clicked() { return Stream(8).Playing(); }
  TSoundVolumeLevels levels{roots.Files()};
};

TEST_F(VolumeLevelsTest, StartsAtFullLevelsWhateverTheFileHolds) {
  roots.Write("volsave.dat", "1\r\n3\r\n4\r\n");
  // The fixture has already built one levels object, so both volumes are moved off zero here;
  // otherwise the zeros below would not show that the new object set them.
  Sound().MusicVolume = -3000;
  Sound().EffectVolume = -3000;
  TSoundVolumeLevels fresh(roots.Files());
  EXPECT_EQ(fresh.MusicLevel, 10);
  EXPECT_EQ(fresh.SoundLevel, 10);
  EXPECT_EQ(Sound().MusicVolume, 0);
  EXPECT_EQ(Sound().EffectVolume, 0);
}

TEST_F(VolumeLevelsTest, ClicksStepTheLevelsAndWriteTheFile) {
  struct Case {
    const char* What;
    std::function<void(TSoundVolumeLevels&)> Click;
    bool Music;
    int32_t From, Level, Volume;
  };
  const Case cases[] = {
      {"music up at 10", &TSoundVolumeLevels::MusicUpClick, true, 10, 10, 0},
      {"music up at 9", &TSoundVolumeLevels::MusicUpClick, true, 9, 10, 0},
      {"music down at 5", &TSoundVolumeLevels::MusicDownClick, true, 5, 4, -1200},
      {"music down at 2", &TSoundVolumeLevels::MusicDownClick, true, 2, 1, -1800},
      {"music down at 1", &TSoundVolumeLevels::MusicDownClick, true, 1, 0, -4000},
      {"music down at 0", &TSoundVolumeLevels::MusicDownClick, true, 0, 0, -4000},
      {"sound up at 3", &TSoundVolumeLevels::SoundUpClick, false, 3, 4, -1200},
      {"sound down at 1", &TSoundVolumeLevels::SoundDownClick, false, 1, 0, -4000},
  };
  for (const Case& c : cases) {
    InitSound(&mixer, roots.Files());
    // The level a case leaves alone is parked at 7, so a handler that changes the wrong one shows
    // up in the saved text: music down at 5 must save 4711, 4 and 7.
    levels.MusicLevel = c.Music ? c.From : 7;
    levels.SoundLevel = c.Music ? 7 : c.From;
    c.Click(levels);
    EXPECT_EQ(c.Music ? levels.MusicLevel : levels.SoundLevel, c.Level) << c.What;
    EXPECT_EQ(c.Music ? Sound().MusicVolume : Sound().EffectVolume, c.Volume) << c.What;
    const std::string music = std::to_string(c.Music ? c.Level : 7), sound = std::to_string(c.Music ? 7 : c.Level);
    EXPECT_EQ(SavedFile(), "4711\r\n" + music + "\r\n" + sound + "\r\n") << c.What;
    EXPECT_TRUE(Clicked()) << c.What;
  }
  // A level is worth 200 per step below 10, so level 4 gives (4 - 10) x 200 = -1200.
  EXPECT_EQ(LevelVolume(10), 0);
  EXPECT_EQ(LevelVolume(0), -2000);  // only the down buttons turn it into -4000
}

TEST_F(VolumeLevelsTest, TheSoundSwitchClicksOnlyWhenTurnedOn) {
  levels.SoundToggleClick();
  EXPECT_EQ(Sound().EffectsOff, 1);
  EXPECT_FALSE(Clicked());
  levels.SoundToggleClick();
  EXPECT_EQ(Sound().EffectsOff, 0);
  EXPECT_TRUE(Clicked());
}

TEST_F(VolumeLevelsTest, TheMusicSwitchStopsOrStartsThePlayersMusic) {
  const std::string town = base::Big5Text("Sound\\城內.wav");
  const std::string fight = base::Big5Text("Sound\\戰鬥2.wav");
  WriteRamp(town, 4000);
  WriteRamp(fight, 4000);
  services.Town = 1;
  levels.MusicToggleClick();  // off
  EXPECT_EQ(Sound().MusicOff, 1);
  levels.MusicToggleClick();  // on: the town's music
  EXPECT_EQ(Sound().MusicOff, 0);
  EXPECT_EQ(Stream(MusicStream).FileName(), town);
  EXPECT_TRUE(Stream(MusicStream).Playing());
  // Switching off while music plays takes 50 ticks of the clock before the handler returns.
  const uint32_t before = clock.TickCount();
  levels.MusicToggleClick();
  EXPECT_FALSE(Stream(MusicStream).Playing());
  EXPECT_EQ(clock.TickCount() - before, 50u);
  // Town is still 1 here, so the fight's music wins over the town's.
  services.Fight = 1;
  levels.MusicToggleClick();
  EXPECT_EQ(Stream(MusicStream).FileName(), fight);
  // Music is on at this point, so the first click switches it off and the second on again. With
  // town 5 the switch ends up on while the stream stays silent.
  services.Fight = 0;
  services.Town = 5;
  levels.MusicToggleClick();
  levels.MusicToggleClick();
  EXPECT_EQ(Sound().MusicOff, 0);
  EXPECT_FALSE(Stream(MusicStream).Playing());
}

TEST_F(VolumeLevelsTest, PreviewMusicFollowsTheFightAndTheTown) {
  struct Case {
    uint8_t Fight, Town;
    const char* Utf8;
  };
  const Case cases[] = {{1, 1, "Sound\\戰鬥2.wav"},
                        {0, 0, "Sound\\冒險.wav"},
                        {0, 1, "Sound\\城內.wav"},
                        {0, 2, "Sound\\山洞.wav"},
                        {0, 3, "Sound\\山洞.wav"},
                        {0, 4, "Sound\\片頭.wav"},
                        {0, 5, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(PreviewMusicName(c.Fight, c.Town), base::Big5Text(c.Utf8)) << int{c.Fight} << "," << int{c.Town};
  }
}

TEST_F(VolumeLevelsTest, AFailedWriteKeepsTheLevelAndSkipsTheClick) {
  // A directory with a child in place of volsave.dat makes the write fail. By then the level has
  // gone from 10 to 9 and the volume from 0 to -200; the click would follow the write, so it is
  // skipped.
  std::filesystem::create_directories(roots.Files().UserRoot() / "volsave.dat" / "blocked");
  EXPECT_THROW(levels.MusicDownClick(), std::runtime_error);
  EXPECT_EQ(levels.MusicLevel, 9);
  EXPECT_EQ(Sound().MusicVolume, -200);
  EXPECT_FALSE(Clicked());
}

TEST_F(VolumeLevelsTest, WithoutSoundOnlyTheCloseButtonWorksAndItIsSilent) {
  InitSound(nullptr, roots.Files());
  levels.MusicDownClick();
  levels.SoundToggleClick();
  levels.CloseClick();
  EXPECT_EQ(levels.MusicLevel, 10);
  EXPECT_EQ(SavedFile(), "(none)");
}

}  // namespace
}  // namespace media
