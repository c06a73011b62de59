#include "platform/devices/audio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace platform {
namespace {

// PCM bytes in memory, read at the source's position.
class MemoryWave : public WaveSource {
 public:
  MemoryWave(PcmFormat format, std::vector<uint8_t> bytes) : format_(format), bytes_(std::move(bytes)) {}
  PcmFormat Format() const override { return format_; }
  uint32_t GetDataSize() const override { return static_cast<uint32_t>(bytes_.size()); }

 protected:
  uint32_t ReadData(uint8_t* buffer, uint32_t count) override {
    std::memcpy(buffer, bytes_.data() + Position(), count);
    return count;
  }

 private:
  PcmFormat format_;
  std::vector<uint8_t> bytes_;
};

std::vector<uint8_t> Bytes16(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> out;
  for (int16_t s : samples) {
    out.push_back(static_cast<uint8_t>(s));
    out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
  }
  return out;
}

// A stereo 44.1 kHz ramp: left 100 x (i + 1), right -50 x (i + 1).
std::unique_ptr<MemoryWave> StereoRamp(uint32_t frames) {
  std::vector<int16_t> samples;
  for (uint32_t i = 0; i < frames; ++i) {
    samples.push_back(static_cast<int16_t>(100 * (i + 1)));
    samples.push_back(static_cast<int16_t>(-50 * static_cast<int32_t>(i + 1)));
  }
  return std::make_unique<MemoryWave>(PcmFormat{2, kMixRate, 16}, Bytes16(samples));
}

class AudioMix : public ::testing::Test {
 protected:
  Mixer mixer;
  CaptureAudio capture{mixer};
  AudioStream stream{mixer};
};

TEST(AudioLaw, VolumeAndPanFollowTheDecibelLaw) {
  struct Case {
    int32_t Volume;
    double Gain;
  };
  for (const Case& c : {Case{0, 1.0}, Case{-600, 0.501187}, Case{-2000, 0.1}, Case{-4000, 0.01}, Case{-10000, 0.0}}) {
    EXPECT_NEAR(VolumeGain(c.Volume), c.Gain, 1e-6) << c.Volume;
  }
  struct PanCase {
    int32_t Pan;
    double Left, Right;
  };
  for (const PanCase& c :
       {PanCase{0, 1, 1}, PanCase{2000, 0.1, 1}, PanCase{-2000, 1, 0.1}, PanCase{10000, 0, 1}, PanCase{-10000, 1, 0}}) {
    const PanGains gains = PanGainsOf(c.Pan);
    EXPECT_NEAR(gains.Left, c.Left, 1e-9) << c.Pan;
    EXPECT_NEAR(gains.Right, c.Right, 1e-9) << c.Pan;
  }
}

TEST_F(AudioMix, MixCarriesTheSamplesAtVolumeAndPan) {
  auto wave = StereoRamp(64);
  stream.Attach(wave.get());
  stream.SetVolume(-600);
  stream.SetPan(-1000);  // the right side loses another 10 dB
  stream.Play();
  const std::vector<int16_t> out = capture.Pull(64);
  const double gain = std::pow(10.0, -600 / 2000.0), right = std::pow(10.0, -1000 / 2000.0);
  for (uint32_t i = 0; i < 64; ++i) {
    EXPECT_NEAR(out[2 * i], 100.0 * (i + 1) * gain, 1.0) << i;
    EXPECT_NEAR(out[2 * i + 1], -50.0 * (i + 1) * gain * right, 1.0) << i;
  }
}

TEST_F(AudioMix, MonoEightBitAndOtherRatesReachBothSides) {
  // 8-bit unsigned mono at half the device rate: each sample is heard twice.
  MemoryWave wave(PcmFormat{1, kMixRate / 2, 8}, {128 + 10, 128 - 20, 128 + 30});
  stream.Attach(&wave);
  stream.Play();
  const std::vector<int16_t> out = capture.Pull(8);
  const std::vector<int16_t> want = {2560, 2560, 2560, 2560, -5120, -5120, -5120, -5120,
                                     7680, 7680, 7680, 7680, 0,     0,     0,     0};
  EXPECT_EQ(out, want);
  EXPECT_FALSE(stream.Playing());
}

TEST_F(AudioMix, SeveralStreamsAddAndSaturate) {
  MemoryWave loud(PcmFormat{1, kMixRate, 16}, Bytes16({30000, -30000}));
  AudioStream second(mixer);
  MemoryWave other(PcmFormat{1, kMixRate, 16}, Bytes16({10000, -10000}));
  stream.Attach(&loud);
  second.Attach(&other);
  stream.Play();
  second.Play();
  EXPECT_EQ(capture.Pull(2), (std::vector<int16_t>{32767, 32767, -32768, -32768}));
}

TEST_F(AudioMix, OneShotEndsAtItsLastByteAndKeepsItsPosition) {
  auto wave = StereoRamp(10);
  stream.Attach(wave.get());
  stream.Play();
  capture.Pull(4);
  EXPECT_TRUE(stream.Playing());
  EXPECT_EQ(stream.Position(), 16u);
  const std::vector<int16_t> out = capture.Pull(10);
  EXPECT_FALSE(stream.Playing());
  EXPECT_EQ(stream.Position(), 40u);
  EXPECT_EQ(out[2 * 5], 1000);  // the tenth frame
  EXPECT_EQ(out[2 * 6], 0);     // then silence
  // Play from the end: nothing left to hear, the stream ends at once.
  stream.Play();
  capture.Pull(1);
  EXPECT_FALSE(stream.Playing());
}

TEST_F(AudioMix, LoopedWrapsAndUnloopingEndsAfterThePass) {
  auto wave = StereoRamp(4);
  stream.Attach(wave.get());
  stream.SetLooped(true);
  stream.Play();
  std::vector<int16_t> out = capture.Pull(10);
  std::vector<int16_t> left;
  for (uint32_t i = 0; i < 10; ++i) left.push_back(out[2 * i]);
  EXPECT_EQ(left, (std::vector<int16_t>{100, 200, 300, 400, 100, 200, 300, 400, 100, 200}));
  stream.SetLooped(false);
  out = capture.Pull(4);
  EXPECT_EQ(out[0], 300);
  EXPECT_EQ(out[2], 400);
  EXPECT_EQ(out[4], 0);
  EXPECT_FALSE(stream.Playing());
}

TEST_F(AudioMix, PositionClampsRoundsToFramesAndRestartsThere) {
  auto wave = StereoRamp(8);
  stream.Attach(wave.get());
  stream.SetPosition(13);  // inside the fourth frame
  EXPECT_EQ(stream.Position(), 12u);
  stream.Play();
  EXPECT_EQ(capture.Pull(1)[0], 400);
  stream.SetPosition(1000);
  EXPECT_EQ(stream.Position(), 32u);
  stream.SetPosition(4);
  EXPECT_EQ(capture.Pull(1)[0], 200);
}

TEST_F(AudioMix, OutOfRangeValuesAreRefused) {
  struct Case {
    int32_t Value;
    bool Taken;
  };
  for (const Case& c : {Case{-10001, false}, Case{1, false}, Case{-10000, true}, Case{0, true}, Case{-1, true}}) {
    stream.SetVolume(-5000);
    stream.SetVolume(c.Value);
    EXPECT_EQ(stream.Volume(), c.Taken ? c.Value : -5000) << c.Value;
  }
  for (const Case& c : {Case{-10001, false}, Case{10001, false}, Case{10000, true}, Case{-10000, true}}) {
    stream.SetPan(7);
    stream.SetPan(c.Value);
    EXPECT_EQ(stream.Pan(), c.Taken ? c.Value : 7) << c.Value;
  }
}

TEST_F(AudioMix, PlayNeedsASourceAndDataAndAttachRefusesUnplayableFormats) {
  EXPECT_THROW(stream.Play(), std::runtime_error);
  MemoryWave empty(PcmFormat{2, kMixRate, 16}, {});
  stream.Attach(&empty);
  stream.Play();
  EXPECT_FALSE(stream.Playing());
  for (const PcmFormat& format : {PcmFormat{3, kMixRate, 16}, PcmFormat{0, kMixRate, 16}, PcmFormat{2, kMixRate, 24},
                                  PcmFormat{2, 99, 16}, PcmFormat{2, 200001, 16}}) {
    MemoryWave bad(format, std::vector<uint8_t>(64));
    EXPECT_THROW(stream.Attach(&bad), std::runtime_error);
    EXPECT_FALSE(stream.HasSource());
  }
}

TEST_F(AudioMix, WithoutFocusNothingIsHeardButStreamsGoOn) {
  auto wave = StereoRamp(8);
  stream.Attach(wave.get());
  stream.Play();
  mixer.SetFocused(false);
  EXPECT_EQ(capture.Pull(2), std::vector<int16_t>(4, 0));
  EXPECT_EQ(stream.Position(), 8u);
  mixer.SetFocused(true);
  EXPECT_EQ(capture.Pull(1)[0], 300);
}

// A source that fails stops its stream; the others are still heard.
TEST_F(AudioMix, AFailingSourceStopsOnlyItsStream) {
  class Broken : public MemoryWave {
   public:
    Broken() : MemoryWave(PcmFormat{1, kMixRate, 16}, std::vector<uint8_t>(64)) {}

   protected:
    uint32_t ReadData(uint8_t*, uint32_t) override { throw std::runtime_error("Convert data failed !"); }
  } broken;
  MemoryWave good(PcmFormat{1, kMixRate, 16}, Bytes16({1234}));
  AudioStream other(mixer);
  stream.Attach(&broken);
  other.Attach(&good);
  stream.Play();
  other.Play();
  EXPECT_EQ(capture.Pull(1), (std::vector<int16_t>{1234, 1234}));
  EXPECT_FALSE(stream.Playing());
}

// The main thread attaches, repositions and frees sources while a backend
// thread mixes; the sanitizers catch a source read after it was freed.
TEST(AudioThreads, SourcesCanBeSwappedWhileTheMixerRuns) {
  Mixer mixer;
  AudioStream stream(mixer);
  std::atomic<bool> stop{false};
  std::thread mixing([&] {
    std::vector<int16_t> out(512);
    while (!stop) mixer.Mix(out.data(), 256);
  });
  for (int i = 0; i < 300; ++i) {
    auto wave = StereoRamp(300);
    stream.Attach(wave.get());
    stream.SetLooped(i % 2 == 0);
    stream.Play();
    stream.SetPosition(static_cast<uint32_t>(i * 4));
    stream.Attach(nullptr);
  }
  stop = true;
  mixing.join();
}

TEST(AudioBackends, SilentBackendPlaysOneShotsToTheirEnd) {
  Mixer mixer;
  AudioStream stream(mixer);
  auto wave = StereoRamp(441);  // 10 ms
  stream.Attach(wave.get());
  stream.Play();
  auto output = CreateSilentAudio(mixer);
  for (int i = 0; i < 200 && stream.Playing(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(stream.Playing());
}

TEST(AudioBackends, Sdl2BackendOpensOnTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Mixer mixer;
  AudioStream stream(mixer);
  auto wave = StereoRamp(441);
  stream.Attach(wave.get());
  stream.Play();
  auto output = CreateSdl2Audio(mixer);
  for (int i = 0; i < 200 && stream.Playing(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(stream.Playing());
}

}  // namespace
}  // namespace platform
