/*
 * Checks the login music loop, the system volume modes, the map's area sounds and the music name
 * table against fakes that need no audio device. The fake player and the fake sound services write
 * down the calls they receive, and the tests compare those lists and their order. A test clock
 * stands in for real time, so the 500 ms limit and the pause inside an area update can be checked
 * to the millisecond. Files come from temporary roots, which lets a test add, replace or delete
 * them between two calls.
 */
#include "shell/sound/login_music.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "base/fault.h"
#include "platform/system/clock.h"
#include "testkit/test_roots.h"

namespace shell {
namespace {

struct FakePlayer : TLoginMediaPlayer {
  std::vector<std::string> calls;
  uint32_t position = 0;
  uint32_t length = 1000;
  bool failOpen = false;

  void Open() override {
    // Logged before the throw, so a failed open still leaves its entry and a test can tell an
    // attempt from no attempt.
    calls.push_back("open " + FileName);
    if (failOpen) throw std::runtime_error("cannot open");
  }
  void Play() override { calls.push_back("play"); }
  void Stop() override { calls.push_back("stop"); }
  uint32_t Position() override { return position; }
  uint32_t Length() override { return length; }
  uint32_t StartPosition() override { return 0; }
  void SetPosition(uint32_t p) override {
    calls.push_back("seek " + std::to_string(p));
    // Moving the position makes the next check find the piece no longer at its end; if it stayed
    // put, each check would rewind again.
    position = p;
  }
};

// The defaults describe a state in which area sounds run: in the world, no fight, scene state 0,
// effects option 1. A test changes just the condition it is about.
struct FakeSound : TLoginSoundServices {
  bool available = true;
  bool waveOutOpens = true;
  std::vector<std::pair<uint16_t, uint16_t>> volumes;
  bool inWorld = true;
  bool fighting = false;
  uint8_t sceneState = 0;
  int32_t soundOn = 1;
  TPoint player{250, 130};
  TPoint origin{};
  std::vector<TSoundArea> areas;
  std::vector<std::string> calls;

  bool SoundAvailable() override { return available; }
  bool SetWaveOutVolume(uint16_t left, uint16_t right) override {
    // A refused write leaves no entry in volumes, so the list holds successful writes only.
    if (!waveOutOpens) return false;
    volumes.emplace_back(left, right);
    return true;
  }
  bool InWorld() override { return inWorld; }
  bool Fighting() override { return fighting; }
  uint8_t SceneState() override { return sceneState; }
  int32_t SoundEffectsOption() override { return soundOn; }
  TPoint PlayerPosition() override { return player; }
  TPoint MapGridOrigin() override { return origin; }
  std::span<const TSoundArea> SoundAreas() override { return areas; }
  void ApplyMusicVolume() override { calls.push_back("music volume"); }
  void ClearVolumePending() override { calls.push_back("volume pending"); }
  void UpdateAmbientSounds(int32_t x, int32_t y) override {
    // The tick in the entry shows on which side of the pause a call was made.
    calls.push_back("update " + std::to_string(x) + "," + std::to_string(y) + " @" + Tick());
  }
  // The source's y comes before its x in the parameters, while the log prints x first.
  void PlayAreaSound(const std::string& file, int32_t px, int32_t py, int32_t radius, int32_t sy, int32_t sx) override {
    calls.push_back("play " + file + " from " + std::to_string(px) + "," + std::to_string(py) + " at " +
                    std::to_string(sx) + "," + std::to_string(sy) + " r" + std::to_string(radius) + " @" + Tick());
  }
  static std::string Tick() { return std::to_string(platform::GetClock().TickCount()); }
};

class LoginSounds : public ::testing::Test {
 protected:
  // The members are built in the order they are declared, not in the order listed here. The clock,
  // the roots and both fakes must therefore stay declared above sounds, which is built from them.
  LoginSounds() : scoped(clock), sounds(roots.Files(), sound, player) {}
  // Four bytes are enough because the fake player never reads the file; only its presence counts.
  void AddMusicFile() { roots.Write(kLoginMusicFile, std::string("RIFF")); }

  platform::TestClock clock{1000};
  platform::ScopedClock scoped;
  testkit::TempRoots roots;
  FakeSound sound;
  FakePlayer player;
  TLoginSounds sounds;
};

TEST_F(LoginSounds, LoginMusicStartsOnlyWithSoundAndItsFile) {
  sounds.StartLoginMusic();  // no file yet
  EXPECT_EQ(sounds.MusicStarted, 0);
  EXPECT_FALSE(player.Enabled);
  AddMusicFile();
  sounds.CheckStartMusic();  // never started: nothing to keep going
  EXPECT_TRUE(player.calls.empty());

  sounds.StartLoginMusic();
  EXPECT_EQ(sounds.MusicStarted, 1);
  EXPECT_TRUE(player.Enabled);
  EXPECT_EQ(player.calls, (std::vector<std::string>{"open Sound\\BGM0013.wav", "play"}));

  // Without sound nothing is kept going, even at the end of the piece.
  sound.available = false;
  // At the end of the piece a check would normally rewind, so the empty call list can only come
  // from the missing sound.
  player.position = player.length;
  player.calls.clear();
  sounds.CheckStartMusic();
  EXPECT_TRUE(player.calls.empty());
}

TEST_F(LoginSounds, LoginMusicLoops) {
  AddMusicFile();
  sounds.StartLoginMusic();
  player.calls.clear();
  player.position = 400;
  sounds.CheckStartMusic();
  EXPECT_TRUE(player.calls.empty());
  for (int round = 0; round < 2; ++round) {
    player.position = player.length;
    sounds.CheckStartMusic();
    EXPECT_EQ(player.calls, (std::vector<std::string>{"seek 0", "play"}));
    player.calls.clear();
    sounds.CheckStartMusic();  // rewound: playing again
    EXPECT_TRUE(player.calls.empty());
  }
}

TEST_F(LoginSounds, FailedOpenDisablesThePlayerAndTheNextFrameRetries) {
  AddMusicFile();
  sounds.StartLoginMusic();
  // MusicStarted stays 1 here, so the check still wants the music and opens the file again instead
  // of seeking, although the position is at the end.
  player.Enabled = false;  // the scene entry stopped it
  player.failOpen = true;
  player.position = player.length;
  player.calls.clear();
  sounds.CheckStartMusic();
  EXPECT_FALSE(player.Enabled);
  EXPECT_EQ(player.calls, (std::vector<std::string>{"open Sound\\BGM0013.wav"}));
  player.failOpen = false;
  player.position = 0;
  player.calls.clear();
  sounds.CheckStartMusic();
  EXPECT_TRUE(player.Enabled);
  EXPECT_EQ(player.calls, (std::vector<std::string>{"open Sound\\BGM0013.wav", "play"}));
}

TEST_F(LoginSounds, WaveOutVolumeIsWrittenOncePerChange) {
  struct Step {
    uint8_t mode;
    bool writes;
    uint16_t value;
  };
  // Modes 1 and 2 share a value, yet changing between them writes again: the mode is compared, not
  // the value. Modes 0 and 4 write nothing and leave mode 3 remembered, which is why the last 3 is
  // no change.
  const Step steps[] = {
      {1, true, 0xCCCC}, {1, false, 0}, {2, true, 0xCCCC}, {2, false, 0}, {1, true, 0xCCCC},
      {3, true, 0xFFFF}, {0, false, 0}, {4, false, 0},     {3, false, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(static_cast<int>(s.mode));
    sound.volumes.clear();
    sounds.SetSystemVolume(s.mode);
    if (s.writes) {
      ASSERT_EQ(sound.volumes.size(), 1u);
      EXPECT_EQ(sound.volumes[0], std::make_pair(s.value, s.value));
    } else {
      EXPECT_TRUE(sound.volumes.empty());
    }
  }
  EXPECT_EQ(sounds.VolumeMode, 3);
}

TEST_F(LoginSounds, WaveOutDeviceThatDoesNotOpenIsTriedAgain) {
  sound.waveOutOpens = false;
  sounds.SetSystemVolume(2);
  // The mode is remembered only after a successful write. If it were stored anyway, the second
  // call with 2 would look like no change and the volume would never be set.
  EXPECT_EQ(sounds.VolumeMode, 0);
  sound.waveOutOpens = true;
  sounds.SetSystemVolume(2);
  EXPECT_EQ(sounds.VolumeMode, 2);
  EXPECT_EQ(sound.volumes.size(), 1u);
}

TEST_F(LoginSounds, AreaSoundsAtMostEvery500Ms) {
  sounds.AboutSound();
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"music volume", "volume pending", "update 250,130 @1000"}));
  EXPECT_EQ(clock.TickCount(), 1050u);  // the pause between stopping and starting
  sound.calls.clear();
  // The interval counts from the tick before the 50 ms pause: 1050 + 449 = 1499 is 499 after 1000,
  // and one more millisecond reaches the limit.
  clock.Advance(449);  // 499 ms since the update
  sounds.AboutSound();
  EXPECT_TRUE(sound.calls.empty());
  clock.Advance(1);
  sounds.AboutSound();
  EXPECT_EQ(sound.calls.size(), 3u);
}

TEST_F(LoginSounds, AreaSoundsOnlyInTheWorldOutsideFightsAndCutScenes) {
  struct Case {
    bool inWorld, fighting;
    uint8_t sceneState;
    int32_t soundOn;
    bool runs;
  };
  const Case cases[] = {
      {true, false, 0, 1, true},  {true, false, 2, 1, true},  {false, false, 0, 1, false},
      {true, true, 0, 1, false},  {true, false, 1, 1, false}, {true, false, 3, 1, false},
      {true, false, 4, 1, false}, {true, false, 0, 0, false}, {true, false, 0, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.inWorld << c.fighting << int{c.sceneState} << c.soundOn);
    sound.inWorld = c.inWorld;
    sound.fighting = c.fighting;
    sound.sceneState = c.sceneState;
    sound.soundOn = c.soundOn;
    sound.calls.clear();
    // Longer than the 500 ms limit, so a silent case is due to its conditions and not to the time.
    clock.Advance(1000);
    sounds.AboutSound();
    EXPECT_EQ(!sound.calls.empty(), c.runs);
  }
}

TEST_F(LoginSounds, FirstAreaHoldingThePlayersCellIsHeard) {
  // Player (250, 130) with the grid origin 40 pixels right: cell (10, 6).
  sound.origin = {40, 0};
  // With cells of 20 pixels, (250 - 40) / 20 gives column 10 and 130 / 20 row 6. The first area
  // covers columns 11 to 13 and misses; the second covers 8 to 10 and rows 6 to 8. The third
  // matches too but comes later.
  sound.areas = {{12, 6, 12, 1}, {9, 7, 123, 1}, {10, 6, 7, 0}};
  sounds.AboutSound();
  ASSERT_EQ(sound.calls.size(), 4u);
  // The source is the area's centre cell times 20, (9 * 20, 7 * 20), without the grid origin, and
  // the radius is the half size times 20. Tick 1050 places the start after the pause, while the
  // update ran at 1000.
  EXPECT_EQ(sound.calls[3], "play sound\\wav0123.wav from 250,130 at 180,140 r20 @1050");

  sound.areas = {{12, 6, 12, 1}};
  sound.calls.clear();
  clock.Advance(500);
  sounds.AboutSound();
  EXPECT_EQ(sound.calls.size(), 3u);  // the left sources still stop
}

TEST(SoundAreaTest, FilesAndLookUp) {
  const std::pair<uint8_t, const char*> files[] = {{7, "sound\\wav0007.wav"},
                                                   {12, "sound\\wav0012.wav"},
                                                   {123, "sound\\wav0123.wav"},
                                                   {255, "sound\\wav0255.wav"},
                                                   {0, "sound\\wav0000.wav"}};
  for (const auto& [number, name] : files) EXPECT_EQ(AreaSoundFile(number), name);

  const std::vector<TSoundArea> areas = {{5, 5, 1, 2}, {-3, 4, 2, 0}};
  struct Case {
    int32_t x, y, found;
  };
  // The first area reaches two cells each way, 3 to 7 with both ends included; half size 0 covers
  // the centre cell alone. The result is an index, or -1 for none. INT32_MIN minus a centre of 5
  // does not fit in 32 bits and must still count as outside.
  const Case cases[] = {{3, 3, 0}, {7, 7, 0}, {8, 5, -1}, {5, 2, -1}, {-3, 4, 1}, {-3, 5, -1}, {INT32_MIN, 5, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(FindSoundArea(areas, c.x, c.y), c.found) << c.x << "," << c.y;
  }
}

class MusicTableTest : public ::testing::Test {
 protected:
  void Load() {
    LoadMusicTable(roots.Files(), table, [&](const std::string& m) { messages.push_back(m); });
  }
  testkit::TempRoots roots;
  // The table outlives a single Load, so a test can load twice and see which entries the second
  // list left alone.
  TMusicTable table;
  std::vector<std::string> messages;
};

TEST_F(MusicTableTest, HeaderDroppedAndNamesStoredFromEntryOne) {
  // Any line end; a Big5 name whose trail byte is a backslash stays whole.
  roots.Write("Sound\\SoundTabel.txt", std::string("header\r\nBGM0001.wav\nBGM0002.wav\r\xA5\x5C.wav"));
  Load();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(table.Name(1), "BGM0001.wav");
  EXPECT_EQ(table.Name(2), "BGM0002.wav");
  EXPECT_EQ(table.Name(3), "\xA5\x5C.wav");
  EXPECT_EQ(table.Name(4), "");

  // A shorter list overwrites its entries and leaves the rest; a list with
  // only its header reads nothing.
  roots.Write("Sound\\SoundTabel.txt", std::string("header\r\nnew1\r\n"));
  Load();
  EXPECT_EQ(table.Name(1), "new1");
  EXPECT_EQ(table.Name(2), "BGM0002.wav");
  roots.Write("Sound\\SoundTabel.txt", std::string("header only\r\n"));
  Load();
  EXPECT_EQ(table.Name(1), "new1");
}

TEST_F(MusicTableTest, MissingFileShowsTheMessageAndKeepsTheTable) {
  roots.Write("sound\\soundtabel.txt", std::string("h\nkept\n"));
  Load();
  ASSERT_TRUE(roots.Files().Delete("sound\\soundtabel.txt"));
  Load();
  // One message for two loads: the first found its file and reported nothing.
  EXPECT_EQ(messages, (std::vector<std::string>{base::Big5Text("音樂檔案表不存在")}));
  EXPECT_EQ(table.Name(1), "kept");
}

TEST_F(MusicTableTest, StopsAtThousandNames) {
  std::string text = "header\n";
  // Five names more than the table holds; the surplus is dropped without a fault, whereas asking
  // for an entry outside 1 to 1000 throws.
  for (int i = 1; i <= 1005; ++i) text += "m" + std::to_string(i) + "\n";
  roots.Write("sound\\soundtabel.txt", text);
  Load();
  EXPECT_EQ(table.Name(1), "m1");
  EXPECT_EQ(table.Name(1000), "m1000");
  EXPECT_THROW(table.Name(1001), RangeFault);
  EXPECT_THROW(table.Name(0), RangeFault);
}

}  // namespace
}  // namespace shell
