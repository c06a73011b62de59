/*
 * Drives the sound entry points and then looks at numbered streams and at the mix. Stream 0
 * carries music, streams 2 to 7 ambient loops and streams 8 to 15 effects, and a new effect or
 * loop takes the lowest idle stream of its range. Loading and starting are separate steps, so a
 * stream can hold a file name and still be silent; several cases tell the two apart. Expected
 * volumes are in hundredths of a decibel, and expected pauses are read off the test clock, which
 * the code under test moves while it waits.
 */
#include "media/sound/sound_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sound_fixture.h"

namespace media {
namespace {

using SoundSystemTest = SoundFixture;

constexpr char kEffect[] = "sound\\wav0001.wav";
constexpr char kOther[] = "sound\\wav0002.wav";

// Turns hundredths of a decibel into a sample factor: -600 gives 10 to the power -0.3, about 0.5,
// and 0 gives 1.
double Gain(int32_t volume) { return std::pow(10.0, volume / 2000.0); }

TEST_F(SoundSystemTest, AnEffectIsHeardAtTheEffectVolume) {
  const auto samples = WriteRamp(kEffect, 100);
  Sound().EffectVolume = -600;
  PlaySoundEffect(kEffect);
  EXPECT_EQ(PlayingStreams(), std::vector<int32_t>{8});
  EXPECT_EQ(Stream(8).Volume(), -600);
  const auto out = Hear(100);
  // The mix is interleaved left and right, so mono frame i appears at 2 * i and 2 * i + 1. The
  // margin of 1 absorbs rounding to whole samples.
  for (uint32_t i = 0; i < 100; ++i) {
    EXPECT_NEAR(out[2 * i], samples[i] * Gain(-600), 1.0) << i;
    EXPECT_NEAR(out[2 * i + 1], samples[i] * Gain(-600), 1.0) << i;
  }
  EXPECT_FALSE(Stream(8).Playing());  // a one-shot ends with its data
}

TEST_F(SoundSystemTest, ANinthEffectIsDroppedAndTheEightGoOn) {
  WriteRamp(kEffect, 1000);
  WriteRamp(kOther, 1000);
  for (int i = 0; i < 8; ++i) PlaySoundEffect(kEffect);
  Hear(10);
  PlaySoundEffect(kOther);
  EXPECT_EQ(PlayingStreams(), (std::vector<int32_t>{8, 9, 10, 11, 12, 13, 14, 15}));
  for (int32_t i = 8; i <= 15; ++i) {
    EXPECT_EQ(Stream(i).FileName(), kEffect);
    // Ten mono 16-bit frames are 20 bytes; a restarted stream would stand at 0.
    EXPECT_EQ(Stream(i).Position(), 20u);
  }
}

TEST_F(SoundSystemTest, MissingOrBrokenFilesOccupyNoStream) {
  // The first file has three channels; the second announces 4000 data bytes and holds 2.
  roots.Write("sound\\bad.wav",
              testkit::WriteWave({{"fmt ", testkit::PcmFormatRecord(3, 44100, 16)}, {"data", {0, 0}}}));
  roots.Write("sound\\cut.wav", testkit::WriteWave({{"fmt ", testkit::PcmFormatRecord(1, 44100, 16)},
                                                    testkit::WaveChunk("data", {1, 2}).WithSize(4000)}));
  PlaySoundEffect("sound\\missing.wav");
  PlaySoundEffect("sound\\bad.wav");
  PlaySoundEffect("sound\\cut.wav");
  EXPECT_TRUE(PlayingStreams().empty());
  EXPECT_EQ(Stream(8).FileName(), "");
  EXPECT_EQ(Hear(4), std::vector<int16_t>(8, 0));
  WriteRamp(kEffect, 10);
  PlaySoundEffect(kEffect);
  EXPECT_EQ(PlayingStreams(), std::vector<int32_t>{8});
}

TEST_F(SoundSystemTest, SwitchesAndReadinessGateTheStart) {
  WriteRamp(kEffect, 10);
  struct Case {
    const char* What;
    bool SoundOn;
    uint8_t Ready, EffectsOff;
    const char* Loaded;  // on stream 8
    bool Plays;
  };
  const Case cases[] = {
      {"all on", true, 1, 0, kEffect, true},
      {"window without focus: loaded, not started", true, 0, 0, kEffect, false},
      {"system window's sound switch off: loaded, not started", false, 1, 0, kEffect, false},
      {"effects off in the volume window: nothing", true, 1, 1, "", false},
  };
  for (const Case& c : cases) {
    // Ready and EffectsOff belong to the sound system, so they are set after it is made anew. The
    // restart also empties stream 8, without which the last case would still find the earlier file
    // name there.
    InitSound(&mixer, roots.Files());
    services.Sound = c.SoundOn;
    Sound().Ready = c.Ready;
    Sound().EffectsOff = c.EffectsOff;
    PlaySoundEffect(kEffect);
    EXPECT_EQ(Stream(8).FileName(), c.Loaded) << c.What;
    EXPECT_EQ(Stream(8).Playing(), c.Plays) << c.What;
  }
  // The idle stream that was loaded is taken again by the next request.
  services.Sound = true;
  Sound().EffectsOff = 0;
  PlaySoundEffect(kEffect);
  EXPECT_EQ(PlayingStreams(), std::vector<int32_t>{8});
}

TEST_F(SoundSystemTest, OnlyALowerCaseOggSuffixIsAVoice) {
  WriteRamp("sound\\x.OGG", 10);
  PlaySoundEffect("sound\\x.OGG");
  EXPECT_EQ(PlayingStreams(), std::vector<int32_t>{8});
}

TEST_F(SoundSystemTest, LoopedEffectsReplaceTheirPreviousOne) {
  WriteRamp(kEffect, 10);
  WriteRamp("sound\\music.wav", 10);
  // The last argument is the stream of the loop to be replaced; -1 names none.
  const int32_t first = PlayLoopedEffect(kEffect, 0, -1);
  EXPECT_EQ(first, 8);
  EXPECT_TRUE(Stream(8).Looped());
  Hear(25);  // wraps twice
  EXPECT_TRUE(Stream(8).Playing());
  // Stream 8 is stopped before an idle one is looked for; in the other order the answer would be
  // 9.
  EXPECT_EQ(PlayLoopedEffect(kEffect, 0, first), 8);  // stopped, so idle again

  Stream(0).SetFileName("sound\\music.wav");
  Stream(0).Play();
  // The previous stream is stopped even though the new file cannot be loaded, and 0 is the answer
  // when nothing was loaded.
  EXPECT_EQ(PlayLoopedEffect("sound\\missing.wav", 0, 0), 0);
  EXPECT_FALSE(Stream(0).Playing());  // previous 0 names the music stream
  EXPECT_EQ(PlayLoopedEffect("sound\\missing.wav", 0, 99), 0);

  Sound().Ready = 0;
  EXPECT_EQ(PlayLoopedEffect(kEffect, 0, -1), 9);  // loaded, not started, still answered
  EXPECT_FALSE(Stream(9).Playing());
  EXPECT_FALSE(Stream(9).Looped());
  Sound().Ready = 1;
  // Stream 9 is idle although loaded, so these seven take 9 to 15 and join the loop on 8.
  for (int i = 0; i < 7; ++i) PlayLoopedEffect(kEffect, 0, -1);
  EXPECT_EQ(PlayLoopedEffect(kEffect, 0, -1), 0);  // all eight play
}

// A loop stopped by the scene's stop of every effect (a film cut short) does
// not make the next effect on its stream a loop.
TEST_F(SoundSystemTest, AnEffectOnAStoppedLoopsStreamPlaysOnce) {
  WriteRamp(kEffect, 10);
  ASSERT_EQ(PlayLoopedEffect(kEffect, 0, -1), 8);
  StopSoundEffects();
  PlaySoundEffect(kEffect);
  EXPECT_TRUE(Stream(8).Playing());
  EXPECT_FALSE(Stream(8).Looped());
  Hear(25);
  EXPECT_FALSE(Stream(8).Playing());
}

TEST_F(SoundSystemTest, StopSoundEffectsPausesAfterEachStop) {
  WriteRamp(kEffect, 1000);
  for (int i = 0; i < 3; ++i) PlaySoundEffect(kEffect);
  const uint32_t before = clock.TickCount();
  StopSoundEffects();
  EXPECT_TRUE(PlayingStreams().empty());
  EXPECT_EQ(clock.TickCount() - before, 150u);
}

// ---- Ambient loops

constexpr char kWind[] = "sound\\wav0300.wav";
constexpr char kRiver[] = "sound\\wav0301.wav";

class AmbientTest : public SoundFixture {
 protected:
  AmbientTest() {
    samples = WriteRamp(kWind, 2000);
    WriteRamp(kRiver, 2000);
    Sound().EffectVolume = -200;
  }
  std::vector<int16_t> samples;
};

TEST_F(AmbientTest, ANewSourceInReachStartsALoopPannedByItsSide) {
  // The numbers are the listener's place, the source's place and the radius. Pan is ten times the
  // horizontal offset, 10 * 30 = 300, and the loss is three per unit of distance, 3 * 50 = 150.
  PlayAmbientSound(kWind, 100, 0, 130, 40, 100);  // d = 50, 30 pixels to the right
  EXPECT_EQ(PlayingStreams(), std::vector<int32_t>{2});
  EXPECT_TRUE(Stream(2).Looped());
  EXPECT_EQ(Stream(2).Pan(), 300);
  EXPECT_EQ(Stream(2).Volume(), -200 - 150);
  EXPECT_EQ(AmbientSources[2].X, 130);
  EXPECT_EQ(AmbientSources[2].Y, 40);
  EXPECT_EQ(AmbientSources[2].Radius, 100);
  const auto out = Hear(50);
  for (uint32_t i = 0; i < 50; ++i) {
    EXPECT_NEAR(out[2 * i], samples[i] * Gain(-350) * Gain(-300), 1.0) << i;
    EXPECT_NEAR(out[2 * i + 1], samples[i] * Gain(-350), 1.0) << i;
  }
}

TEST_F(AmbientTest, AKnownSourceIsAdjustedWhateverItsFile) {
  PlayAmbientSound(kWind, 0, 0, 30, 40, 100);
  // A source is recognised by its place, so the other file is not loaded. The offset is 30 - 60 =
  // -30 and the distance 30, giving pan -300 and a loss of 90.
  PlayAmbientSound(kRiver, 60, 40, 30, 40, 500);  // same place, listener 30 to the right
  EXPECT_EQ(PlayingStreams(), std::vector<int32_t>{2});
  EXPECT_EQ(Stream(2).FileName(), kWind);
  EXPECT_EQ(Stream(2).Pan(), -300);
  EXPECT_EQ(Stream(2).Volume(), -200 - 90);
  EXPECT_EQ(AmbientSources[2].Radius, 100);  // the stored radius stays
}

TEST_F(AmbientTest, TheRadiusItselfIsOutOfReach) {
  PlayAmbientSound(kWind, 0, 0, 30, 40, 50);  // d = 50 = radius
  EXPECT_TRUE(PlayingStreams().empty());
  PlayAmbientSound(kWind, 0, 0, 30, 40, 51);
  // Out of reach, the loop flag is cleared and the stream plays on to the end of its 2000 frames
  // instead of breaking off.
  PlayAmbientSound(kWind, 0, 0, 30, 40, 50);  // known now: unlooped, not stopped
  EXPECT_EQ(PlayingStreams(), std::vector<int32_t>{2});
  EXPECT_FALSE(Stream(2).Looped());
  Hear(2000);  // the pass ends
  EXPECT_TRUE(PlayingStreams().empty());
}

TEST_F(AmbientTest, ASeventhSourceIsDroppedAndHalvesRoundToEven) {
  // Seven different places, so each call is a new source; six find a stream and the one at x = 7
  // finds none.
  for (int32_t x = 1; x <= 7; ++x) PlayAmbientSound(kWind, 0, 0, x, 0, 100);
  EXPECT_EQ(PlayingStreams(), (std::vector<int32_t>{2, 3, 4, 5, 6, 7}));
  for (int32_t i = 2; i <= 7; ++i) EXPECT_EQ(AmbientSources[static_cast<std::size_t>(i)].X, i - 1);
  struct Case {
    int32_t X, Y;
    int64_t D;
  };
  // The exact distances are 5, about 1.41, 2.24 and 7.07, and 100000. The last one squares to
  // 10000000000, beyond 32 bits, so the sum needs a wider type.
  for (const Case& c : {Case{3, 4, 5}, Case{1, 1, 1}, Case{2, 1, 2}, Case{5, 5, 7}, Case{-100000, 0, 100000}}) {
    EXPECT_EQ(RoundedDistance(0, 0, c.X, c.Y), c.D) << c.X << "," << c.Y;
  }
}

TEST_F(AmbientTest, SwitchesSilenceOrStopTheLoops) {
  services.OptionSound = false;
  PlayAmbientSound(kWind, 0, 0, 30, 40, 100);
  EXPECT_EQ(Stream(2).Volume(), platform::kVolumeSilent);
  services.OptionSound = true;
  PlayAmbientSound(kWind, 0, 0, 30, 40, 100);
  EXPECT_EQ(Stream(2).Volume(), -350);
  // A far source: the volume leaves the range and the stream keeps the last one.
  PlayAmbientSound(kWind, 0, 0, 30, 4000, 100000);
  EXPECT_EQ(Stream(2).Volume(), -350);
  // With effects off the call does more than return: it stops the loops that are running.
  Sound().EffectsOff = 1;
  PlayAmbientSound(kWind, 0, 0, 30, 40, 100);
  EXPECT_TRUE(PlayingStreams().empty());
}

TEST_F(AmbientTest, LeavingSourcesBehindUnloopsThem) {
  // Seen from (-100, 0) these sources are 150, 50 and about 135 away, against a radius of 100.
  PlayAmbientSound(kWind, 0, 0, 50, 0, 100);
  PlayAmbientSound(kRiver, 0, 0, -50, 0, 100);
  PlayAmbientSound(kRiver, 0, 0, 0, 90, 100);
  // Stream 2 is out of reach, stream 3 in reach: the pass ends there, and
  // stream 4, out of reach too, waits for the next pass.
  UpdateAmbientSounds(-100, 0);
  EXPECT_FALSE(Stream(2).Looped());
  EXPECT_TRUE(Stream(3).Looped());
  EXPECT_TRUE(Stream(4).Looped());
  // At (5000, 5000) no source is in reach, so the pass gets through all three, and with the sound
  // switch off it silences them too.
  services.Sound = false;
  UpdateAmbientSounds(5000, 5000);
  for (int32_t i = 2; i <= 4; ++i) {
    EXPECT_FALSE(Stream(i).Looped()) << i;
    EXPECT_EQ(Stream(i).Volume(), platform::kVolumeSilent) << i;
  }
}

TEST_F(AmbientTest, MinusOneStopsEveryLoopWithPausesAroundEachStop) {
  PlayAmbientSound(kWind, 0, 0, 10, 0, 100);
  PlayAmbientSound(kWind, 0, 0, 20, 0, 100);
  const uint32_t before = clock.TickCount();
  // The pair (-1, -1) is a command to stop, not a place to measure from. Two loops at 100 ms each
  // make the 200.
  UpdateAmbientSounds(-1, -1);
  EXPECT_TRUE(PlayingStreams().empty());
  EXPECT_EQ(clock.TickCount() - before, 200u);
  PlayAmbientSound(kWind, 0, 0, 10, 0, 100);
  StopAmbientLoops();
  EXPECT_FALSE(Stream(2).Looped());
  EXPECT_TRUE(Stream(2).Playing());
}

// ---- Focus and volumes

TEST_F(SoundSystemTest, NudgingAlternatesVolumesAndLeavesSilenceAlone) {
  WriteRamp(kEffect, 5000);
  struct Case {
    int32_t Start;
    std::vector<int32_t> Then;
  };
  // From -300 the steps go down and back, from -550 they go up twice, and -10000 does not move, so
  // neither a fixed direction nor a plain down-and-up toggle fits all cases.
  const Case cases[] = {{0, {-1, 0, -1}}, {-10000, {-10000, -10000}}, {-550, {-549, -548}}, {-300, {-301, -300}}};
  for (const Case& c : cases) {
    InitSound(&mixer, roots.Files());
    Sound().EffectVolume = c.Start;
    PlaySoundEffect(kEffect);
    for (int32_t want : c.Then) {
      Sound().NudgeVolumes();
      EXPECT_EQ(Stream(8).Volume(), want) << c.Start;
    }
  }
}

TEST_F(SoundSystemTest, FocusLossHoldsNewEffectsUntilHalfASecondAfterItReturns) {
  WriteRamp(kEffect, 5000);
  Sound().EffectVolume = -700;
  SoundFocusStep(true);
  EXPECT_EQ(Sound().ActivatedAt, 1000.0);
  PlaySoundEffect(kEffect);
  Stream(8).SetVolume(-100);
  SoundFocusStep(false);
  EXPECT_EQ(Stream(8).Volume(), -700);
  EXPECT_EQ(Sound().Ready, 0);
  clock.Advance(1000);
  SoundFocusStep(true);
  EXPECT_EQ(Sound().ActivatedAt, 2000.0);
  PlaySoundEffect(kEffect);
  EXPECT_EQ(PlayingStreams(), std::vector<int32_t>{8});  // the new one waits on stream 9
  EXPECT_EQ(Stream(9).FileName(), kEffect);
  // Exactly 500 ms after ActivatedAt is still too early; 501 is enough.
  clock.Advance(500);
  SoundFocusStep(true);
  EXPECT_EQ(Sound().Ready, 0);
  clock.Advance(1);
  SoundFocusStep(true);
  EXPECT_EQ(Sound().Ready, 1);
}

TEST_F(SoundSystemTest, ReadinessSurvivesTheTickCountWrapping) {
  clock.SetTick(0xFFFFFF00u);
  SoundFocusStep(false);
  SoundFocusStep(true);
  // The tick runs over zero to 501, and 256 + 501 = 757 ms have passed. A plain difference of the
  // two readings would be hugely negative and hold effects back; it has to be taken modulo 2 to
  // the power 32.
  clock.Advance(0x100 + 501);  // past zero
  SoundFocusStep(true);
  EXPECT_EQ(Sound().Ready, 1);
}

TEST_F(SoundSystemTest, WithoutADeviceSoundIsUnavailableAndEveryEntryPointIsInert) {
  // This replaces the system the fixture made. From here SoundSystem is null, so the helpers
  // Sound() and Stream() must not be called.
  InitSound(nullptr, roots.Files());
  EXPECT_EQ(SoundAvailable, 0);
  EXPECT_EQ(SoundSystem, nullptr);
  WriteRamp(kEffect, 10);
  PlaySoundEffect(kEffect);
  EXPECT_EQ(PlayLoopedEffect(kEffect, 0, 0), 0);
  PlayAmbientSound(kEffect, 0, 0, 1, 1, 100);
  UpdateAmbientSounds(-1, -1);
  StopSoundEffects();
  PlayMusic(kEffect, false);
  StopVoices();
  EXPECT_EQ(Hear(4), std::vector<int16_t>(8, 0));
}

}  // namespace
}  // namespace media
