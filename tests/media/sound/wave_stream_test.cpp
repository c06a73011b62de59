/*
 * Builds wave files in memory, damages some of them, and checks what the stream parses, converts
 * and serves. PCM must come back byte for byte, while ADPCM is compared with samples that the test
 * encoder decoded itself. A stream has to be opened before it yields data, and its reads then
 * continue from where the last one stopped. The last group loads files by name through temporary
 * roots and checks when a source is kept, dropped or loaded again.
 */
#include "media/sound/wave_stream.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "base/big5_text.h"
#include "media/pictures/archives/byte_source.h"
#include "platform/devices/audio.h"
#include "testkit/bmp_writer.h"
#include "testkit/little_endian.h"
#include "testkit/test_roots.h"
#include "testkit/wave_writer.h"

namespace media {
namespace {

using testkit::WaveChunk;

// A wave stream over bytes in memory.
struct MemoryWave {
  explicit MemoryWave(std::vector<uint8_t> bytes) : Source(MemorySource(std::move(bytes))), Stream(*Source) {}
  // Reads on from the current position until a read returns 0, so after a Seek it yields the rest
  // and not the whole sound. Short reads are fine, as only the bytes reported are appended.
  std::vector<uint8_t> ReadAll(uint32_t readSize) {
    std::vector<uint8_t> out;
    std::vector<uint8_t> buffer(readSize);
    while (uint32_t got = Stream.Read(buffer.data(), readSize))
      out.insert(out.end(), buffer.begin(), buffer.begin() + got);
    return out;
  }
  // Source must stay declared before Stream: members are built in this order and Stream is
  // constructed from *Source, and on destruction Stream goes first, while its source still exists.
  std::unique_ptr<ByteSource> Source;
  Tyk_WaveStream Stream;
};

// Gives back the text of the runtime_error that Open throws. An exception of another type passes
// through and fails the calling test.
std::string OpenError(const std::vector<uint8_t>& bytes) {
  MemoryWave wave(bytes);
  try {
    wave.Stream.Open();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

// Three seconds of a stereo tone at 22050 Hz: several conversion steps.
const testkit::AdpcmClip& WaveStreamStereoClip() {
  // Encoded once and shared by the tests, which is why it is handed out as const; a test that
  // wants to damage the clip copies it first.
  static const testkit::AdpcmClip clip =
      testkit::EncodeMsAdpcm(testkit::ToneSamples(66150, 2, 22050, 440.0, 12000), 2, 22050, 512);
  return clip;
}

std::vector<uint8_t> ReferencePcm(const testkit::AdpcmClip& clip, uint16_t channels) {
  // SampleCount counts samples per channel, so stereo needs twice as many values. Decoded must
  // hold at least that many; values beyond the count are cut off, because ADPCM is coded in whole
  // blocks and can decode to more than the sound's length.
  std::vector<int16_t> samples(clip.Decoded.begin(), clip.Decoded.begin() + clip.SampleCount * channels);
  return testkit::Pcm16Bytes(samples);
}

TEST(WaveStream, PcmIsServedByteForByteFromOddChunksWithoutPadding) {
  const std::vector<uint8_t> data = {1, 2, 3, 4, 5, 6, 7};
  // The chunks before the data are 3 and 1 bytes long around the format. The data is found only if
  // the walk moves on by exactly the stated size, without rounding up to an even one.
  MemoryWave wave(testkit::WriteWave({{"LIST", {9, 9, 9}},
                                      {"fmt ", testkit::PcmFormatRecord(1, 11025, 8)},
                                      {"junk", {0xEE}},
                                      {"data", data},
                                      {"cue ", {1, 2, 3, 4, 5}}}));
  wave.Stream.Open();
  EXPECT_FALSE(wave.Stream.Converting());
  EXPECT_EQ(wave.Stream.GetDataSize(), 7u);
  EXPECT_EQ(wave.Stream.SampleCount(), 7u);
  EXPECT_EQ(wave.Stream.Format().SamplesPerSec, 11025u);
  // Seven bytes in reads of 3 arrive as 3, 3 and 1.
  EXPECT_EQ(wave.ReadAll(3), data);
  EXPECT_EQ(wave.Stream.Seek(2), 2u);
  EXPECT_EQ(wave.ReadAll(100), std::vector<uint8_t>(data.begin() + 2, data.end()));
  // A position past the end is cut to the data size, here from 100 to 7.
  EXPECT_EQ(wave.Stream.Seek(100), 7u);
}

// An editor's file: 8-bit mono, an odd data length, RIFF's pad byte, then
// "LIST". Read without the pad, the chunk after the data runs past the end of
// the file; the walk stops there and the sound plays.
TEST(WaveStream, AChunkRunningPastTheEndAfterTheDataStillPlays) {
  const std::vector<uint8_t> data = {1, 2, 3, 4, 5};
  std::vector<uint8_t> file = testkit::WriteWave({{"fmt ", testkit::PcmFormatRecord(1, 11025, 8)}, {"data", data}});
  // Without the pad the walk takes 0, L, I, S as the tag and T, 4, 0, 0 as the size: 0x54 + 4 x
  // 256 = 1108, with only 5 bytes left in the file.
  const std::vector<uint8_t> padAndList = {0, 'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O'};
  file.insert(file.end(), padAndList.begin(), padAndList.end());
  // The RIFF size at offset 4 counts everything after the first 8 bytes, so it has to be renewed
  // once the extra bytes are in.
  testkit::PutU32(file, 4, static_cast<uint32_t>(file.size() - 8));
  MemoryWave wave(file);
  wave.Stream.Open();
  EXPECT_EQ(wave.Stream.GetDataSize(), 5u);
  EXPECT_EQ(wave.ReadAll(100), data);
  // The smallest overrun: a trailing chunk that states 2 bytes and holds 1.
  MemoryWave listed(testkit::WriteWave(
      {{"fmt ", testkit::PcmFormatRecord(1, 11025, 8)}, {"data", data}, WaveChunk("LIST", {1}).WithSize(2)}));
  listed.Stream.Open();
  EXPECT_EQ(listed.ReadAll(100), data);
}

TEST(WaveStream, OpensOnceAndReadsOnlyWhenOpen) {
  MemoryWave wave(testkit::WritePcmWave(1, 8000, 8, {1, 2}));
  uint8_t byte = 0;
  EXPECT_EQ(wave.Stream.GetDataSize(), 0u);
  EXPECT_EQ(wave.Stream.Read(&byte, 1), 0u);  // nothing before the header is read
  wave.Stream.Open();
  // The inner handler checks the message and throws again, so that EXPECT_THROW still sees the
  // exception and its type.
  EXPECT_THROW(
      {
        try {
          wave.Stream.Open();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "Stream has already been opened");
          throw;
        }
      },
      std::runtime_error);
}

TEST(WaveStream, AdpcmDecodesToTheReferenceInReadsOfAnySize) {
  const testkit::AdpcmClip& clip = WaveStreamStereoClip();
  const std::vector<uint8_t> reference = ReferencePcm(clip, 2);
  // One byte is half a sample and 333 splits a stereo frame, so leftovers must carry over between
  // reads. 66150 frames of 4 bytes make 264600, so 400000 asks for more than the whole sound.
  for (uint32_t readSize : {1u, 333u, 4096u, 100000u, 400000u}) {
    MemoryWave wave(testkit::WriteAdpcmWave(clip));
    wave.Stream.Open();
    ASSERT_TRUE(wave.Stream.Converting());
    EXPECT_EQ(wave.Stream.GetDataSize(), clip.SampleCount * 4);
    EXPECT_EQ(wave.Stream.Format().BitsPerSample, 16);
    EXPECT_EQ(wave.ReadAll(readSize), reference) << readSize;
  }
  // The decoder is close to the tone it was made from.
  const std::vector<int16_t> tone = testkit::ToneSamples(66150, 2, 22050, 440.0, 12000);
  // The odd stride of 997 visits both channels in turn, and the tolerance is an eighth of the
  // tone's amplitude of 12000.
  for (std::size_t i = 0; i < tone.size(); i += 997) EXPECT_NEAR(clip.Decoded[i], tone[i], 1500) << i;
}

TEST(WaveStream, MonoAdpcmWithOddLastBlockDecodesToTheReference) {
  // A mono block of 256 bytes holds 500 samples, so 12345 samples fill 24 blocks and leave 345 for
  // the last one.
  const auto clip = testkit::EncodeMsAdpcm(testkit::ToneSamples(12345, 1, 11025, 300.0, 20000), 1, 11025, 256);
  MemoryWave wave(testkit::WriteAdpcmWave(clip));
  wave.Stream.Open();
  EXPECT_EQ(wave.ReadAll(777), ReferencePcm(clip, 1));
}

TEST(WaveStream, AdpcmPositionZeroRestartsAndOtherPositionsContinue) {
  const testkit::AdpcmClip& clip = WaveStreamStereoClip();
  const std::vector<uint8_t> reference = ReferencePcm(clip, 2);
  MemoryWave wave(testkit::WriteAdpcmWave(clip));
  wave.Stream.Open();
  std::vector<uint8_t> buffer(200000);
  ASSERT_EQ(wave.Stream.Read(buffer.data(), 200000), 200000u);  // past the first step: output is carried
  // Going back to 0 must also drop the converted output still being carried, or the next read
  // would continue at byte 200000.
  wave.Stream.Seek(0);
  ASSERT_EQ(wave.Stream.Read(buffer.data(), 1000), 1000u);
  EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 1000, reference.begin()));
  // Moving the position elsewhere does not move the conversion.
  wave.Stream.Seek(150000);
  ASSERT_EQ(wave.Stream.Read(buffer.data(), 500), 500u);
  EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 500, reference.begin() + 1000));
}

// The length of the converted sound comes from a "fact" chunk that follows the format. Without one
// in that place Open still succeeds, but the sound has zero length.
TEST(WaveStream, AdpcmWithoutFactOrWithFactFirstHasNoData) {
  for (testkit::FactPlace place : {testkit::FactPlace::Missing, testkit::FactPlace::BeforeFormat}) {
    MemoryWave wave(testkit::WriteAdpcmWave(WaveStreamStereoClip(), place));
    wave.Stream.Open();
    EXPECT_EQ(wave.Stream.SampleCount(), 0u);
    EXPECT_EQ(wave.Stream.GetDataSize(), 0u);
  }
}

// A "fact" that promises more than the data holds: the bytes after the data
// chunk are another chunk, never sound.
TEST(WaveStream, BytesAfterTheDataChunkAreNeverDecoded) {
  testkit::AdpcmClip clip = testkit::EncodeMsAdpcm(testkit::ToneSamples(2000, 1, 8000, 200.0, 9000), 1, 8000, 256);
  std::vector<uint8_t> count;
  // The stated count is 5000 above the real one, so the end of the data chunk has to stop the
  // decoder. The result is compared with all of Decoded, since the raised count trims nothing.
  testkit::PutLe32(count, clip.SampleCount + 5000);
  std::vector<uint8_t> garbage(1024, 0x00);  // four blocks of predictor 0 if it were decoded
  MemoryWave wave(testkit::WriteWave({{"fmt ", clip.Format}, {"fact", count}, {"data", clip.Data}, {"LIST", garbage}}));
  wave.Stream.Open();
  const std::vector<uint8_t> heard = wave.ReadAll(4096);
  EXPECT_EQ(heard.size(), clip.Decoded.size() * 2);
  EXPECT_EQ(heard, testkit::Pcm16Bytes(clip.Decoded));
}

TEST(WaveStream, BadHeadersAndFormatsAreInvalid) {
  const std::vector<uint8_t> pcm16 = testkit::PcmFormatRecord(2, 44100, 16);
  const std::vector<uint8_t> data(16, 1);
  // Each helper starts from a valid record and changes only what the case names, so a rejection
  // points at that field.
  auto withPcm = [&](std::function<void(std::vector<uint8_t>&)> spoil) {
    std::vector<uint8_t> record = pcm16;
    spoil(record);
    return testkit::WriteWave({{"fmt ", record}, {"data", data}});
  };
  // Writes a 16-bit value low byte first. The record has the tag at 0, channels at 2, rate at 4,
  // bytes per second at 8, block align at 12 and bits at 14. Writing 50 at offset 4 is enough to
  // change the rate, because the high half of 44100 is already 0.
  auto put16 = [](std::vector<uint8_t>& r, std::size_t at, uint16_t v) {
    r[at] = static_cast<uint8_t>(v);
    r[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  auto withAdpcm = [&](std::function<void(std::vector<uint8_t>&)> spoil) {
    testkit::AdpcmClip clip = WaveStreamStereoClip();
    spoil(clip.Format);
    return testkit::WriteAdpcmWave(clip);
  };
  std::vector<uint8_t> hugeFact;
  // 0x20000000 stereo frames of 4 bytes come to 2147483648 bytes, one more than a signed 32-bit
  // size can hold.
  testkit::PutLe32(hugeFact, 0x20000000);
  struct Case {
    const char* What;
    std::vector<uint8_t> File;
  };
  // The limits are probed closely where possible: 16 data bytes are stated as 17, and 511 bytes
  // per second is one less than the 512-byte block. A high half of 2 at offset 10 makes 131072
  // bytes per second.
  const Case cases[] = {
      {"RIFF tag", testkit::WriteWave({{"fmt ", pcm16}, {"data", data}}, "RIFX")},
      {"WAVE tag", testkit::WriteWave({{"fmt ", pcm16}, {"data", data}}, "RIFF", "AVI ")},
      {"shorter than the RIFF header", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A'}},
      {"data size past the end", testkit::WriteWave({{"fmt ", pcm16}, WaveChunk("data", data).WithSize(17)})},
      {"fmt size past the end", testkit::WriteWave({WaveChunk("fmt ", pcm16).WithSize(0x7FFFFFF0)})},
      {"no fmt", testkit::WriteWave({{"data", data}})},
      {"fmt of 14 bytes", testkit::WriteWave({{"fmt ", {pcm16.begin(), pcm16.begin() + 14}}, {"data", data}})},
      {"float samples", withPcm([&](auto& r) { put16(r, 0, 3); })},
      {"extensible tag", withPcm([&](auto& r) { put16(r, 0, 0xFFFE); })},
      {"no channels", withPcm([&](auto& r) { put16(r, 2, 0); })},
      {"three channels", withPcm([&](auto& r) { put16(r, 2, 3); })},
      {"12 bits", withPcm([&](auto& r) { put16(r, 14, 12); })},
      {"block align 0", withPcm([&](auto& r) { put16(r, 12, 0); })},
      {"block align 3", withPcm([&](auto& r) { put16(r, 12, 3); })},
      {"rate 50", withPcm([&](auto& r) { put16(r, 4, 50); })},
      {"ADPCM block align 0", withAdpcm([&](auto& r) { put16(r, 12, 0); })},
      {"ADPCM second smaller than a block", withAdpcm([&](auto& r) { put16(r, 8, 511), put16(r, 10, 0); })},
      {"ADPCM second over the step buffer", withAdpcm([&](auto& r) { put16(r, 8, 0), put16(r, 10, 2); })},
      {"ADPCM 16 bits", withAdpcm([&](auto& r) { put16(r, 14, 16); })},
      {"ADPCM output past 2 GiB",
       testkit::WriteWave({{"fmt ", WaveStreamStereoClip().Format}, {"fact", hugeFact}, {"data", data}})},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenError(c.File), "Wave is invalid") << c.What;
}

class AudioFileStreamTest : public ::testing::Test {
 protected:
  testkit::TempRoots roots;
  platform::Mixer mixer;
  // Declared last because it is built from the mixer and the roots, and so it is also destroyed
  // before them.
  Tyk_AudioFileStream stream{mixer, roots.Files()};
};

TEST_F(AudioFileStreamTest, TheLoadedNameIsNotReopened) {
  roots.Write("sound\\a.wav", testkit::WritePcmWave(1, 44100, 16, {1, 0, 2, 0}));
  stream.SetFileName("sound\\a.wav");
  EXPECT_EQ(stream.DataSize(), 4u);
  // The file is now unreadable as a wave, so the second call with the same name would throw if it
  // opened the file again.
  roots.Write("sound\\a.wav", std::vector<uint8_t>{'b', 'a', 'd'});
  stream.SetFileName("sound\\a.wav");
  EXPECT_TRUE(stream.HasSource());
  EXPECT_EQ(stream.FileName(), "sound\\a.wav");
  stream.SetFileName("");
  EXPECT_FALSE(stream.HasSource());
  EXPECT_EQ(stream.FileName(), "");
}

TEST_F(AudioFileStreamTest, AFailedLoadLeavesNothingAndMayBeTriedAgain) {
  // A failed load must not leave its name behind. If it did, the later call with the same name
  // would count as already loaded, and the repaired file would not be read.
  roots.Write("sound\\b.wav", testkit::WriteWave({{"fmt ", testkit::PcmFormatRecord(1, 44100, 16)}}, "RIFX"));
  EXPECT_THROW(stream.SetFileName("sound\\b.wav"), std::runtime_error);
  EXPECT_FALSE(stream.HasSource());
  EXPECT_EQ(stream.FileName(), "");
  EXPECT_THROW(stream.SetFileName("sound\\missing.wav"), std::runtime_error);
  EXPECT_EQ(stream.FileName(), "");
  roots.Write("sound\\b.wav", testkit::WritePcmWave(1, 44100, 16, {1, 0}));
  stream.SetFileName("sound\\b.wav");
  EXPECT_TRUE(stream.HasSource());
}

TEST_F(AudioFileStreamTest, Big5NamesGoThroughTheFileLayer) {
  const std::string name = base::Big5Text("Sound\\戰鬥2.wav");
  roots.Write(name, testkit::WritePcmWave(2, 22050, 16, std::vector<uint8_t>(40)));
  // The case differs from the name written above in both the folder and the extension. Second
  // bytes in Big5 can fall in the ASCII letter range, so names need comparing character by
  // character rather than byte by byte.
  stream.SetFileName(base::Big5Text("sound\\戰鬥2.WAV"));
  EXPECT_EQ(stream.DataSize(), 40u);
}

}  // namespace
}  // namespace media
