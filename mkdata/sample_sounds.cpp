#include "sample_sounds.h"

#include <array>
#include <string>

#include "sample_events.h"
#include "sample_output.h"
#include "testkit/ogg_writer.h"
#include "testkit/pack_writer.h"
#include "testkit/wave_writer.h"

namespace mkdata {

namespace {

// A pentatonic phrase, in tenths of a hertz so the table stays integral; 0 is a rest.
constexpr std::array<int32_t, 16> kTune{2616, 2937, 3296, 3920, 4400, 3920, 3296, 0,
                                        2937, 3296, 3920, 3296, 2937, 2616, 2616, 0};
constexpr uint32_t kNoteFrames = kLoginMusicRate * 2 / 5;  // 0.4 s a note
constexpr int16_t kPeak = 6000;

// Each note rises over its first 10 ms and fades out over its last quarter, so
// the notes join, and the loop point, without clicks.
int32_t Envelope(uint32_t i) {
  constexpr uint32_t kRise = kLoginMusicRate / 100, kFade = kNoteFrames / 4;
  if (i < kRise) return int32_t(i * 256 / kRise);
  if (i >= kNoteFrames - kFade) return int32_t((kNoteFrames - i) * 256 / kFade);
  return 256;
}

// A short click: a tone that fades out over its 40 ms.
std::vector<uint8_t> ClickWave(double hertz) {
  constexpr uint32_t kFrames = kLoginMusicRate / 25;
  std::vector<int16_t> tone = testkit::ToneSamples(kFrames, 1, kLoginMusicRate, hertz, kPeak);
  for (uint32_t i = 0; i < kFrames; ++i) tone[i] = int16_t(tone[i] * int32_t(kFrames - i) / int32_t(kFrames));
  return testkit::WritePcmWave(1, kLoginMusicRate, 16, testkit::Pcm16Bytes(tone));
}

// Notes a fifth apart, each 0.4 s with the envelope.
std::vector<uint8_t> FightWave(double hertz, int32_t notes) {
  std::vector<int16_t> samples;
  for (int32_t n = 0; n < notes; ++n) {
    const std::vector<int16_t> tone =
        testkit::ToneSamples(kNoteFrames, 1, kLoginMusicRate, hertz * (n % 2 == 0 ? 1.0 : 1.5), kPeak);
    for (uint32_t i = 0; i < kNoteFrames; ++i) samples.push_back(int16_t(tone[i] * Envelope(i) / 256));
  }
  return testkit::WritePcmWave(1, kLoginMusicRate, 16, testkit::Pcm16Bytes(samples));
}

// A short call for the voice pack: two tones, the second higher, as Ogg Vorbis.
std::vector<uint8_t> VoiceCall(double hertz) {
  constexpr uint32_t kHalf = kLoginMusicRate / 8;
  std::vector<int16_t> samples = testkit::ToneSamples(kHalf, 1, kLoginMusicRate, hertz, kPeak);
  const std::vector<int16_t> second = testkit::ToneSamples(kHalf, 1, kLoginMusicRate, hertz * 1.25, kPeak);
  samples.insert(samples.end(), second.begin(), second.end());
  for (uint32_t i = 0; i < samples.size(); ++i)
    samples[i] = int16_t(samples[i] * int32_t(samples.size() - i) / int32_t(samples.size()));
  return testkit::EncodeOggClip(samples, 1, int(kLoginMusicRate));
}

}  // namespace

std::vector<int16_t> LoginMusicSamples() {
  std::vector<int16_t> samples;
  samples.reserve(kTune.size() * kNoteFrames);
  for (const int32_t tenths : kTune) {
    const std::vector<int16_t> tone = tenths == 0
                                          ? std::vector<int16_t>(kNoteFrames, 0)
                                          : testkit::ToneSamples(kNoteFrames, 1, kLoginMusicRate, tenths / 10.0, kPeak);
    for (uint32_t i = 0; i < kNoteFrames; ++i) samples.push_back(int16_t(tone[i] * Envelope(i) / 256));
  }
  return samples;
}

int WriteSampleSounds(const std::filesystem::path& dataDir) {
  const std::filesystem::path sound = dataDir / "sound";
  SaveFile(sound / "BGM0013.wav",
           testkit::WritePcmWave(1, kLoginMusicRate, 16, testkit::Pcm16Bytes(LoginMusicSamples())));
  // The widgets' press and release clicks.
  SaveFile(sound / "wav0151.wav", ClickWave(1200));
  SaveFile(sound / "wav0154.wav", ClickWave(900));
  // The fight's music and its end: two rising notes, then a chord-like tone.
  SaveFile(sound / "BGM0014.wav", FightWave(220.0, 8));
  SaveFile(sound / "test_battleend_1.wav", FightWave(330.0, 2));
  SaveFile(sound / "test_battleend_2.wav", ClickWave(660));
  // An item gained.
  SaveFile(sound / "wav0152.wav", ClickWave(1600));
  // The battle line-up's music.
  SaveFile(sound / "BGM0005.wav", FightWave(262.0, 6));
  // The music an event script asks for (BGM + the step's value 7).
  SaveFile(sound / "BGM0007.wav", FightWave(196.0, 6));
  // The star sky's music and the chime of a star shown.
  SaveFile(sound / "BGM0017.wav", FightWave(294.0, 6));
  SaveFile(sound / "WAV0149.wav", ClickWave(2400));
  // The command countdown's last ten seconds.
  SaveFile(sound / "wav0145.wav", ClickWave(2000));
  // A friend's letter come in.
  SaveFile(sound / "wav0155.wav", ClickWave(1800));
  // The role's battle cries (voice set 01), its automatic-mode call, its two
  // victory calls when its side wins the fight, its word when it is entered
  // from the role list and its three words on leaving (asked, staying,
  // farewell); the guard's greeting, spoken by its talk id.
  SaveFile(dataDir / "Voice" / "Voice.dat",
           testkit::WritePack({{"1001_bt31.ogg", VoiceCall(440.0)},
                               {"1001_bt32.ogg", VoiceCall(520.0)},
                               {"1001_bt21.ogg", VoiceCall(390.0)},
                               {"1001_bta1.ogg", VoiceCall(600.0)},
                               {"1001_bta2.ogg", VoiceCall(660.0)},
                               {"1001_nm01.ogg", VoiceCall(480.0)},
                               {"1001_nm31.ogg", VoiceCall(350.0)},
                               {"1001_nm21.ogg", VoiceCall(370.0)},
                               {"1001_nm11.ogg", VoiceCall(410.0)},
                               {std::to_string(kTalkGreeting) + ".ogg", VoiceCall(330.0)}}));
  // The first line is a heading the reader skips; each further line names a
  // file of the folder.
  SaveText(sound / "soundtabel.txt",
           "soundtabel\r\nBGM0013.wav\r\nwav0151.wav\r\nwav0152.wav\r\nwav0154.wav\r\nBGM0014.wav\r\n"
           "test_battleend_1.wav\r\ntest_battleend_2.wav\r\n");
  return 15;
}

}  // namespace mkdata
