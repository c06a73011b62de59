#include "media/sound/music.h"

#include <gtest/gtest.h>

#include "sound_fixture.h"

namespace media {
namespace {

constexpr char kSceneA[] = "Sound\\BGM0001.wav";
constexpr char kSceneB[] = "Sound\\BGM0002.wav";
constexpr char kOpening[] = "Sound\\BGM0005.wav";
constexpr char kFight[] = "Sound\\BGM0009.wav";
constexpr uint16_t kA = 100, kB = 200, kPlain = 50;

class MusicTest : public SoundFixture {
 protected:
  MusicTest() {
    for (const char* name : {kSceneA, kSceneB, kOpening, kFight}) WriteRamp(name, 40000);
    services.SceneFlags = {{kA, 1}, {kB, 2}, {kPlain, 0}};
  }
  // The player enters a scene and its music is asked for.
  void Enter(uint16_t scene, const char* music) {
    services.Scene = scene;
    PlayMusic(music, false);
  }
  Tyk_AudioFileStream& Music() { return Stream(MusicStream); }
};

TEST_F(MusicTest, ResumingScenesStartWhereTheMemorySays) {
  Enter(kPlain, kOpening);
  Hear(300);
  Enter(kA, kSceneA);
  EXPECT_EQ(Music().FileName(), kSceneA);
  EXPECT_EQ(Music().Position(), 0u);
  EXPECT_TRUE(Music().Looped());
  Hear(1000);
  Enter(kB, kSceneB);
  EXPECT_EQ(Music().Position(), 0u);
  Hear(500);
  // Back in A: the second-last position, which is where the opening music
  // was when A's music was asked for.
  Enter(kA, kSceneA);
  EXPECT_EQ(Music().FileName(), kSceneA);
  EXPECT_EQ(Music().Position(), 600u);
  EXPECT_EQ(services.MusicMemory.LastScene, kA);
  EXPECT_EQ(services.MusicMemory.LastPosition, 1000);
  EXPECT_EQ(services.MusicMemory.SecondLastScene, kB);
  EXPECT_EQ(services.MusicMemory.SecondLastPosition, 2000);
  Hear(100);
  Enter(kB, kSceneB);  // B again: where A's music stood when B's was asked for
  EXPECT_EQ(Music().Position(), 2000u);
}

TEST_F(MusicTest, AfterAFightTheSceneMusicResumesWhereTheFightBegan) {
  Enter(kA, kSceneA);
  Hear(1500);
  services.Battle = true;
  PlayMusic(kFight, false);
  EXPECT_EQ(Music().FileName(), kFight);
  EXPECT_EQ(Music().Position(), 0u);
  EXPECT_EQ(services.MusicMemory.LastScene, kA);
  EXPECT_EQ(services.MusicMemory.LastPosition, 3000);
  Hear(4000);
  services.Battle = false;
  Enter(kA, kSceneA);
  EXPECT_EQ(Music().FileName(), kSceneA);
  EXPECT_EQ(Music().Position(), 3000u);
  EXPECT_TRUE(Music().Playing());
}

TEST_F(MusicTest, MiniGamesAndFightStatesStartSceneMusicOverButRotateTheMemory) {
  struct Case {
    const char* What;
    bool MiniGame;
    uint8_t Fight;
  };
  for (const Case& c : {Case{"mini-game", true, 0}, Case{"fight state", false, 3}}) {
    InitSound(&mixer, roots.Files());
    services.MiniGame = false;
    services.Fight = 0;
    Enter(kA, kSceneA);
    Hear(100);
    Enter(kB, kSceneB);
    Hear(100);
    services.MiniGame = c.MiniGame;
    services.Fight = c.Fight;
    Enter(kA, kSceneA);
    EXPECT_EQ(Music().Position(), 0u) << c.What;
    EXPECT_EQ(services.MusicMemory.LastScene, kA) << c.What;
    EXPECT_EQ(services.MusicMemory.SecondLastScene, kB) << c.What;
  }
}

TEST_F(MusicTest, ShortMemoryPlaysNoMusicAndStopsNone) {
  services.Memory = 2;
  PlayMusic(kSceneA, false);
  EXPECT_EQ(Music().FileName(), "");
  EXPECT_EQ(CurrentMusicName, "");
  EXPECT_EQ(Hear(10), std::vector<int16_t>(20, 0));
  services.Memory = 0;
  PlayMusic(kSceneA, false);
  services.Memory = 2;
  StopMusic();
  SetMusicLooped(false);
  EXPECT_TRUE(Music().Playing());
  EXPECT_TRUE(Music().Looped());
}

TEST_F(MusicTest, TheSameFileMovesToTheStartPositionWithoutReloading) {
  Enter(kPlain, kSceneA);
  Hear(2000);
  roots.Write(kSceneA, std::vector<uint8_t>{'x'});  // a reload would fail
  Sound().MusicStartPos = 1234;
  PlayMusic(kSceneA, true);
  EXPECT_TRUE(Music().Playing());
  EXPECT_EQ(Music().Position(), 1234u);
  PlayMusic(kSceneB, true);  // another file with keep: from the start
  EXPECT_EQ(Music().FileName(), kSceneB);
  EXPECT_EQ(Music().Position(), 0u);
}

TEST_F(MusicTest, MissingFilesAndTheMusicSwitchLeaveTheMusicAlone) {
  Enter(kA, kSceneA);
  Hear(100);
  services.Battle = true;
  PlayMusic("Sound\\missing.wav", false);
  EXPECT_EQ(Music().FileName(), kSceneA);  // the fight bookkeeping still happened
  EXPECT_EQ(services.MusicMemory.LastPosition, 200);
  EXPECT_EQ(CurrentMusicName, kSceneA);
  services.Battle = false;
  Sound().MusicOff = 1;
  PlayMusic(kSceneB, false);
  EXPECT_EQ(CurrentMusicName, kSceneB);
  EXPECT_EQ(Music().FileName(), kSceneA);
  services.Music = false;  // the system window's music switch
  Sound().MusicOff = 0;
  StopMusic();
  PlayMusic(kSceneB, false);
  EXPECT_EQ(Music().FileName(), kSceneB);
  EXPECT_FALSE(Music().Playing());
}

TEST_F(MusicTest, MusicNamesMapOnlyInPlayerModeAndOnlyWithAMap) {
  struct Case {
    bool Map;
    uint8_t Mode;
    const char* Name;
    const char* Want;
  };
  const Case cases[] = {
      {true, MusicModePlayer, "Sound\\BGM0003.wav", "Sound\\BGM0014.wav"},
      {true, MusicModePlayer, "Sound\\BGM0004.wav", "Sound\\BGM0004.wav"},
      {true, MusicModePlayer, "sound\\BGM0003.wav", "sound\\BGM0003.wav"},
      {true, MusicModeStream, "Sound\\BGM0003.wav", "Sound\\BGM0003.wav"},
      {false, MusicModeStream, "Sound\\BGM0004.wav", ""},
  };
  for (const Case& c : cases) {
    services.Map = c.Map;
    MusicMode = c.Mode;
    EXPECT_EQ(MapMusicName(c.Name), c.Want) << c.Name;
  }
}

// A session starts in the media player's mode: its first music is mapped as
// that player maps it.
TEST_F(MusicTest, TheFirstMusicOfASessionIsNamedAsThePlayerModeNamesIt) {
  ResetMusicState();
  services.Map = true;
  EXPECT_EQ(MapMusicName("Sound\\BGM0003.wav"), "Sound\\BGM0014.wav");
}

// Whatever the system window's seam does, started music plays on the stream:
// it loops and a pause or volume step reaches it.
TEST_F(MusicTest, StartedMusicLoopsOnTheStream) {
  MusicMode = 0;
  Enter(kPlain, kSceneA);
  EXPECT_EQ(MusicMode, MusicModeStream);
  EXPECT_TRUE(Music().Playing());
  EXPECT_TRUE(Music().Looped());
}

TEST_F(MusicTest, PauseAndResumeOnTheMusicStream) {
  Enter(kPlain, kSceneA);
  Hear(700);
  const uint32_t before = clock.TickCount();
  PauseMusic();
  EXPECT_EQ(clock.TickCount() - before, 100u);
  EXPECT_FALSE(Music().Playing());
  EXPECT_EQ(Sound().SavedMusicPos, 1400);
  EXPECT_EQ(Sound().SavedMusicName, kSceneA);
  Music().SetPosition(0);
  ResumeMusic();
  EXPECT_TRUE(Music().Playing());
  EXPECT_EQ(Music().Position(), 1400u);
}

// A film keeps the position of the music playing on the stream and, ended,
// plays the music again from there, not from its start.
TEST_F(MusicTest, TheMusicPositionIsTheStreamsWhileItPlaysThere) {
  Enter(kPlain, kSceneA);
  Hear(700);
  ASSERT_EQ(MusicMode, MusicModeStream);
  const uint32_t kept = MusicPosition();
  EXPECT_EQ(kept, Music().Position());
  EXPECT_GT(kept, 0u);
  Music().SetPosition(0);
  SetMusicPosition(kept);
  EXPECT_EQ(Music().Position(), kept);
}

TEST_F(MusicTest, TheVolumeStepFollowsTheLogin) {
  Enter(kPlain, kSceneA);
  Sound().MusicVolume = -800;
  ApplyMusicVolume();
  EXPECT_EQ(Music().Volume(), -800);
  services.Logged = false;
  ApplyMusicVolume();
  EXPECT_EQ(Music().Volume(), platform::kVolumeSilent);
}

TEST_F(MusicTest, ThePlayerModeLoopsAndResumesWithItsOwnPlayer) {
  MusicMode = MusicModePlayer;
  CurrentMusicName = kSceneA;
  ResumeMusic();
  ASSERT_TRUE(MediaPlayer2);
  EXPECT_EQ(MediaPlayer2->OpenName(), kSceneA);
  EXPECT_FALSE(Music().Playing());
  SetMusicLooped(true);
  EXPECT_FALSE(Music().Looped());  // the stream is not this mode's
  Hear(40000);
  EXPECT_EQ(MediaPlayer2->Position(), MediaPlayer2->Length());
  ApplyMusicVolume();  // at its end: back to the start and on again
  EXPECT_EQ(MediaPlayer2->Position(), 0u);
  Hear(250);
  PauseMusic();
  EXPECT_EQ(Sound().SavedMusicPos, 500);
  EXPECT_EQ(Hear(1), std::vector<int16_t>(2, 0));
  ResumeMusic();
  EXPECT_EQ(MediaPlayer2->Position(), 500u);
  EXPECT_NE(Hear(1)[0], 0);
  services.OptionMusic = false;
  ResumeMciMusic();
  EXPECT_EQ(Hear(1), std::vector<int16_t>(2, 0));
  services.OptionMusic = true;
  ResumeMciMusic();
  EXPECT_NE(Hear(1)[0], 0);
  services.Logged = false;
  ApplyMusicVolume();
  EXPECT_EQ(Hear(1), std::vector<int16_t>(2, 0));
}

}  // namespace
}  // namespace media
