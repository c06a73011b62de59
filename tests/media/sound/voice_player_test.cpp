/*
 * Exercises voice playback from the archive lookup down to the decoder. A test writes an archive
 * and hands its directory to the voice player; a request by clip name then looks through the
 * archives in a fixed order, loads the clip into an idle channel and starts it. Channel names,
 * byte positions and the mixed output show what was really played. The last tests leave the player
 * aside and drive the memory callbacks and the decoding stream directly.
 */
#include "media/sound/voice_player.h"

#include <gtest/gtest.h>

#include <map>

#include "media/pictures/archives/pack_directory.h"
#include "media/sound/ogg_stream.h"
#include "sound_fixture.h"
#include "testkit/ogg_writer.h"
#include "testkit/pack_writer.h"

namespace media {
namespace {

constexpr char kClip[] = "1001_bt61.ogg";
constexpr uint32_t kClipFrames = 2205;  // 0.1 s at 22050 Hz

const std::vector<uint8_t>& MonoClip() {
  static const std::vector<uint8_t> clip =
      testkit::EncodeOggClip(testkit::ToneSamples(kClipFrames, 1, 22050, 440.0, 8000), 1, 22050);
  return clip;
}

const std::vector<uint8_t>& StereoClip() {
  // Two channels instead of one, so that the decoded format tells which archive a clip came from.
  static const std::vector<uint8_t> clip =
      testkit::EncodeOggClip(testkit::ToneSamples(kClipFrames, 2, 22050, 330.0, 8000), 2, 22050);
  return clip;
}

class VoiceTest : public SoundFixture {
 protected:
  // Writes an archive and reads its directory as the main form does.
  void WriteArchive(TVoiceArchive archive, const std::vector<testkit::PackMember>& members) {
    const std::string path(VoiceArchivePath(archive));
    // The file has to be written before its directory is read. Replacing the slot destroys the old
    // directory object, so the player gets the full set of pointers afresh each time; entries for
    // archives not written stay null.
    roots.Write(path, testkit::WritePack(members));
    auto& slot = directories[archive];
    slot = std::make_unique<TNB_WmgData>(roots.Files(), path);
    std::array<const TNB_WmgData*, VoiceArchiveCount> all{};
    for (const auto& [which, directory] : directories) all[static_cast<std::size_t>(which)] = directory.get();
    VoicePlayer->SetArchives(all);
  }

  TAudioOggMemStream& Channel(int32_t i) { return *VoicePlayer->Channels[static_cast<std::size_t>(i)]; }
  std::vector<int32_t> PlayingChannels() {
    std::vector<int32_t> playing;
    for (int32_t i = 0; i < VoiceChannelCount; ++i)
      if (Channel(i).Playing()) playing.push_back(i);
    return playing;
  }

  std::map<TVoiceArchive, std::unique_ptr<TNB_WmgData>> directories;
};

TEST_F(VoiceTest, AClipPlaysFromTheEarliestArchiveInSearchOrder) {
  // The archives are written out of search order, so the order of writing cannot explain the
  // result; the two-channel format below points to Voice.
  WriteArchive(TVoiceArchive::Odd, {{kClip, MonoClip()}});                // fourth
  WriteArchive(TVoiceArchive::Voice, {{"1001_BT61.OGG", StereoClip()}});  // third, names match in any case
  WriteArchive(TVoiceArchive::OddA02, {{kClip, MonoClip()}});             // sixth
  Sound().EffectVolume = -300;
  PlaySoundEffect(kClip);
  EXPECT_EQ(PlayingChannels(), std::vector<int32_t>{0});
  // The channel keeps the name as it was requested, not as the archive spells it.
  EXPECT_EQ(Channel(0).ClipName, kClip);
  EXPECT_EQ(Channel(0).Stream->Format().Channels, 2);
  // 2205 frames of two 16-bit samples are 8820 bytes.
  EXPECT_EQ(Channel(0).Stream->GetDataSize(), kClipFrames * 4);
  EXPECT_EQ(Channel(0).Volume(), -300);
  PlaySoundEffect(kClip);  // the first channel plays: the next idle one takes it
  EXPECT_EQ(PlayingChannels(), (std::vector<int32_t>{0, 1}));
  EXPECT_TRUE(PlayingStreams().empty());  // no wave stream is used
}

// The widgets and the fight ask for a voice by its name without ".ogg".
TEST_F(VoiceTest, AVoiceAskedForWithoutItsSuffixPlaysItsClip) {
  WriteArchive(TVoiceArchive::VoiceA01, {{kClip, MonoClip()}});
  PlayVoice("1001_bt61");
  EXPECT_EQ(PlayingChannels(), std::vector<int32_t>{0});
  EXPECT_EQ(Channel(0).ClipName, kClip);
}

TEST_F(VoiceTest, TheClipIsHeardAndEndsWithItsData) {
  WriteArchive(TVoiceArchive::VoiceA01, {{kClip, MonoClip()}});
  PlaySoundEffect(kClip);
  // At 44100 Hz the 2205 clip frames last 4410 device frames: 4390 are heard here, and 40 more
  // pass the end.
  const auto out = Hear(2 * kClipFrames - 20);  // the clip at half the device rate
  int32_t peak = 0;
  for (int16_t s : out) peak = std::max(peak, std::abs(int32_t{s}));
  EXPECT_GT(peak, 6000);
  EXPECT_TRUE(Channel(0).Playing());
  Hear(40);
  EXPECT_FALSE(Channel(0).Playing());
}

TEST_F(VoiceTest, SwitchesGateTheVoice) {
  WriteArchive(TVoiceArchive::Voice, {{kClip, MonoClip()}});
  struct Case {
    const char* What;
    bool Voice, Sound;
    uint8_t EffectsOff;
    const char* Loaded;
    bool Plays;
  };
  // The voice switch is asked before loading and the sound switch before starting, which is why
  // the second and third case differ in the loaded name.
  const Case cases[] = {
      {"all on", true, true, 0, kClip, true},
      {"voice switch off: nothing loaded", false, true, 0, "", false},
      {"sound switch off: loaded, not started", true, false, 0, kClip, false},
      {"effects off: nothing", true, true, 1, "", false},
  };
  for (const Case& c : cases) {
    InitSound(&mixer, roots.Files());
    // The new sound system needs the archives handed over again before the request.
    WriteArchive(TVoiceArchive::Voice, {{kClip, MonoClip()}});
    services.Voice = c.Voice;
    services.Sound = c.Sound;
    Sound().EffectsOff = c.EffectsOff;
    PlaySoundEffect(kClip);
    EXPECT_EQ(Channel(0).ClipName, c.Loaded) << c.What;
    EXPECT_EQ(Channel(0).Playing(), c.Plays) << c.What;
  }
}

TEST_F(VoiceTest, ATenthRequestIsDroppedAndNoChannelIsInterrupted) {
  WriteArchive(TVoiceArchive::Voice, {{kClip, MonoClip()}, {"other.ogg", StereoClip()}});
  for (int i = 0; i < VoiceChannelCount; ++i) PlaySoundEffect(kClip);
  Hear(100);
  PlaySoundEffect("other.ogg");
  EXPECT_EQ(PlayingChannels().size(), 9u);
  for (int32_t i = 0; i < VoiceChannelCount; ++i) {
    EXPECT_EQ(Channel(i).ClipName, kClip);
    EXPECT_EQ(Channel(i).Position(), 100u) << i;  // 50 mono frames of the clip went by
  }
}

TEST_F(VoiceTest, AnEmptyMemberExistsButNeverPlays) {
  // OddA01 is searched before Voice. A match with an empty member ends the search, so the playable
  // clip in Voice is not reached.
  WriteArchive(TVoiceArchive::OddA01, {{kClip, {}}});
  WriteArchive(TVoiceArchive::Voice, {{kClip, MonoClip()}});
  EXPECT_TRUE(VoiceClipExists(kClip));
  EXPECT_FALSE(VoiceClipExists("absent.ogg"));
  PlaySoundEffect(kClip);  // the first archive decides, and plays nothing
  EXPECT_TRUE(PlayingChannels().empty());
  EXPECT_EQ(Channel(0).ClipName, "");
}

TEST_F(VoiceTest, AShortOrBrokenClipFailsItsLoadAndLeavesTheChannelEmpty) {
  WriteArchive(TVoiceArchive::Voice, {{kClip, MonoClip()}, {"noise.ogg", std::vector<uint8_t>(500, 0x5A)}});
  // The archive shrinks after its directory was read: the clip cannot be read whole.
  std::vector<uint8_t> cut = testkit::WritePack({{kClip, MonoClip()}});
  // Half the clip's length is left in the file, while the directory in memory still lists the clip
  // at its full size.
  cut.resize(MonoClip().size() / 2);
  roots.Write(std::string(VoiceArchivePath(TVoiceArchive::Voice)), cut);
  testkit::LogCapture log;
  PlaySoundEffect(kClip);
  EXPECT_EQ(Channel(0).ClipName, "");
  EXPECT_FALSE(Channel(0).HasSource());
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines().back().find("short read"), std::string::npos);

  WriteArchive(TVoiceArchive::Voice, {{kClip, MonoClip()}, {"noise.ogg", std::vector<uint8_t>(500, 0x5A)}});
  // This member is read whole and fails later, when it is opened as Ogg, so a different message is
  // logged.
  PlaySoundEffect("noise.ogg");
  EXPECT_EQ(Channel(0).ClipName, "");
  EXPECT_NE(log.Lines().back().find("Open ogg file failed !"), std::string::npos);
  PlaySoundEffect(kClip);  // the channel is ready for the next request
  EXPECT_EQ(PlayingChannels(), std::vector<int32_t>{0});
}

TEST_F(VoiceTest, AFinishedClipReplaysWithoutReadingTheArchive) {
  WriteArchive(TVoiceArchive::Voice, {{kClip, MonoClip()}});
  PlaySoundEffect(kClip);
  Hear(2 * kClipFrames + 10);
  ASSERT_TRUE(PlayingChannels().empty());
  // One byte is left of the archive, so a second read of the clip would fail; playing proves that
  // channel 0 still holds it.
  roots.Write(std::string(VoiceArchivePath(TVoiceArchive::Voice)), std::vector<uint8_t>{1});
  PlaySoundEffect(kClip);
  EXPECT_EQ(PlayingChannels(), std::vector<int32_t>{0});
  EXPECT_EQ(Channel(0).Position(), 0u);
}

TEST_F(VoiceTest, StopVoicesStopsEveryChannelWithPauses) {
  WriteArchive(TVoiceArchive::Voice, {{kClip, MonoClip()}});
  PlaySoundEffect(kClip);
  PlaySoundEffect(kClip);
  // With effects off StopVoices returns without stopping anything, hence the two channels still
  // play.
  Sound().EffectsOff = 1;
  StopVoices();
  EXPECT_EQ(PlayingChannels().size(), 2u);
  Sound().EffectsOff = 0;
  const uint32_t before = clock.TickCount();
  StopVoices();
  EXPECT_TRUE(PlayingChannels().empty());
  // Two channels stopped, at 100 ms each.
  EXPECT_EQ(clock.TickCount() - before, 200u);
}

TEST_F(VoiceTest, VoiceChannelsTakePartInTheFocusVolumes) {
  WriteArchive(TVoiceArchive::Voice, {{kClip, MonoClip()}});
  Sound().EffectVolume = -200;
  PlaySoundEffect(kClip);
  Sound().NudgeVolumes();
  EXPECT_EQ(Channel(0).Volume(), -201);
  Sound().EffectVolume = -900;
  // Sets the channel straight to EffectVolume; the earlier nudge leaves no trace.
  Sound().ApplyEffectVolume();
  EXPECT_EQ(Channel(0).Volume(), -900);
}

TEST(OggMemoryCallbacks, ReadSeekAndTellStayInsideTheBlock) {
  TOggMemStream stream;
  stream.SetBufferSize(10);
  for (uint8_t i = 0; i < 10; ++i) stream.Block()[i] = i;
  uint8_t out[16] = {};
  EXPECT_EQ(OggMemRead(out, 1, 0, &stream), 0u);
  // Like fread, the callback takes an item size and a count and answers in items: two items of 4
  // move the position by 8.
  EXPECT_EQ(OggMemRead(out, 4, 2, &stream), 2u);
  EXPECT_EQ(OggMemTell(&stream), 8);
  EXPECT_EQ(OggMemRead(out, 1, 16, &stream), 2u);  // the bytes left
  EXPECT_EQ(out[1], 9);
  EXPECT_EQ(OggMemRead(out, 1, 16, &stream), 0u);
  EXPECT_EQ(OggMemSeek(&stream, 3, SEEK_SET), 0);
  // From byte 3 there are 7 of the 12 requested bytes. All 7 are copied and the position reaches
  // 10, but 7 / 4 gives one whole item.
  EXPECT_EQ(OggMemRead(out, 4, 3, &stream), 1u);  // seven bytes copied, one whole item
  EXPECT_EQ(OggMemTell(&stream), 10);
  EXPECT_EQ(OggMemSeek(&stream, -4, SEEK_CUR), 0);
  EXPECT_EQ(OggMemTell(&stream), 6);
  EXPECT_EQ(OggMemSeek(&stream, 0, SEEK_END), 0);
  EXPECT_EQ(OggMemTell(&stream), 10);
  EXPECT_EQ(OggMemRead(out, 1, 1, &stream), 0u);
  EXPECT_EQ(OggMemSeek(&stream, -100, SEEK_SET), 0);  // clamped
  EXPECT_EQ(OggMemTell(&stream), 0);
  // An offset this far beyond 32 bits is refused, as is an unknown origin in the next call, rather
  // than clamped like the -100 above.
  EXPECT_EQ(OggMemSeek(&stream, int64_t{1} << 40, SEEK_SET), -1);
  EXPECT_EQ(OggMemSeek(&stream, 1, 7), -1);
  EXPECT_EQ(OggMemClose(&stream), 0);
  EXPECT_EQ(stream.BlockSize(), 0u);
}

// Reaches the decoder's read beneath the clamping of the stream base.
struct RawOggStream : TOggMemStream {
  uint32_t RawRead(uint8_t* buffer, uint32_t count) { return ReadData(buffer, count); }
};

TEST(OggStreamTest, DecodesFromMemoryAndSeeksBySampleFrames) {
  RawOggStream stream;
  uint8_t raw[4];
  try {
    stream.RawRead(raw, 4);
    ADD_FAILURE() << "read before open";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Stream not opend");
  }
  const std::vector<uint8_t>& clip = StereoClip();
  // The order matters: SetBufferSize makes room for the block, the copy fills it, and OpenBlock
  // then reads the clip's format from it.
  stream.SetBufferSize(static_cast<uint32_t>(clip.size()));
  std::copy(clip.begin(), clip.end(), stream.Block());
  stream.OpenBlock();
  EXPECT_EQ(stream.Format().SamplesPerSec, 22050u);
  EXPECT_EQ(stream.GetDataSize(), kClipFrames * 4);
  EXPECT_THROW(stream.OpenBlock(), std::runtime_error);
  // The buffer is 100 bytes larger than the decoded clip, so the read has to stop by itself at
  // 8820.
  std::vector<uint8_t> all(kClipFrames * 4 + 100);
  EXPECT_EQ(stream.Read(all.data(), static_cast<uint32_t>(all.size())), kClipFrames * 4);
  // A stereo 16-bit frame is 4 bytes, and 1002 / 4 = 250 with 2 left over: a position between two
  // frames.
  EXPECT_EQ(stream.Seek(1002), 1002u);
  std::vector<uint8_t> again(400);
  ASSERT_EQ(stream.Read(again.data(), 400), 400u);
  // The decoder went to frame 250 (byte 1000); the clamped position says 1002.
  EXPECT_TRUE(std::equal(again.begin(), again.end(), all.begin() + 1000));
}

}  // namespace
}  // namespace media
