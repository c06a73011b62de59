// Writes the saved inputs of the wave file and voice clip fuzz targets from
// the test kit's writers. Runs only when GAME_FUZZ_SEED_DIR names the
// fuzz/corpus folder to write into.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "testkit/little_endian.h"
#include "testkit/ogg_writer.h"
#include "testkit/pack_writer.h"
#include "testkit/wave_writer.h"

namespace {

using testkit::WaveChunk;

// Creates the target folder when needed and overwrites an earlier seed of the same name. A failed
// assertion ends just this function, so the caller goes on to the remaining seeds while the test
// still counts as failed.
void Save(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << file;
}

TEST(SoundFuzzSeeds, WrittenWhenAsked) {
  const char* dir = std::getenv("GAME_FUZZ_SEED_DIR");
  if (!dir) GTEST_SKIP() << "set GAME_FUZZ_SEED_DIR to fuzz/corpus to write the seeds";
  const std::filesystem::path waves = std::filesystem::path(dir) / "wave_file";
  const std::filesystem::path voices = std::filesystem::path(dir) / "voice_clip";

  const auto tone = testkit::ToneSamples(3000, 2, 22050, 440.0, 9000);
  Save(waves / "pcm16_stereo", testkit::WritePcmWave(2, 22050, 16, testkit::Pcm16Bytes(tone)));
  // Chunks of 3, 5 and 1 bytes bring in the RIFF rule that an odd chunk is followed by a pad byte,
  // and the LIST chunk in front makes a reader skip one such chunk before it finds the format.
  Save(waves / "pcm8_odd_chunks", testkit::WriteWave({{"LIST", {1, 2, 3}},
                                                      {"fmt ", testkit::PcmFormatRecord(1, 8000, 8)},
                                                      {"data", {1, 2, 3, 4, 5}},
                                                      {"junk", {9}}}));
  const auto stereo = testkit::EncodeMsAdpcm(tone, 2, 22050, 512);
  Save(waves / "adpcm_stereo", testkit::WriteAdpcmWave(stereo));
  const auto mono = testkit::EncodeMsAdpcm(testkit::ToneSamples(1500, 1, 8000, 300.0, 20000), 1, 8000, 64);
  Save(waves / "adpcm_mono_small_blocks", testkit::WriteAdpcmWave(mono));
  Save(waves / "adpcm_fact_first", testkit::WriteAdpcmWave(mono, testkit::FactPlace::BeforeFormat));
  // The fact chunk claims 1000000 samples where 1500 were encoded. The 300 bytes of LIST after the
  // data mean that the file goes on beyond the data chunk.
  std::vector<uint8_t> bigFact;
  testkit::PutLe32(bigFact, 1000000);
  Save(waves / "adpcm_fact_past_data", testkit::WriteWave({{"fmt ", mono.Format}, {"fact", bigFact}, {"data", mono.Data},
                                                           {"LIST", std::vector<uint8_t>(300, 0x77)}}));
  // Blocks are 64 bytes long, so byte 64 opens the second one. In mono MS ADPCM that byte is the
  // predictor index, and the standard set has seven, 0 to 6; the first block stays valid.
  std::vector<uint8_t> badPredictor = mono.Data;
  badPredictor[64] = 9;
  Save(waves / "adpcm_bad_predictor",
       testkit::WriteAdpcmWave({mono.Format, badPredictor, mono.SampleCount, mono.Decoded}));
  // The data chunk announces 90 bytes and holds 2.
  Save(waves / "data_size_past_end",
       testkit::WriteWave({{"fmt ", testkit::PcmFormatRecord(1, 8000, 8)}, WaveChunk("data", {1, 2}).WithSize(90)}));
  Save(waves / "bad_riff",
       testkit::WriteWave({{"fmt ", testkit::PcmFormatRecord(1, 8000, 8)}, {"data", {1}}}, "RIFX"));

  const auto clip = testkit::EncodeOggClip(testkit::ToneSamples(2205, 1, 22050, 440.0, 8000), 1, 22050);
  // Half the bytes of a good clip: the start is genuine and the stream breaks off midway.
  std::vector<uint8_t> cut(clip.begin(), clip.begin() + static_cast<std::ptrdiff_t>(clip.size() / 2));
  Save(voices / "pack_of_clips", testkit::WritePack({testkit::PackMember("1001_bt61.ogg", clip),
                                                     testkit::PackMember("cut.ogg", cut),
                                                     testkit::PackMember("noise.ogg", std::vector<uint8_t>(64, 0x4F))}));
  // The same target also gets clips without a pack around them.
  Save(voices / "bare_clip", clip);
  Save(voices / "bare_cut_clip", cut);
}

}  // namespace
