/*
 * Draws the piano and music centre windows and synthesises their sounds, then saves everything
 * under the data folder. WriteHouseMusic collects the canvases, writes each into both skin
 * folders, and then writes the seven notes and the tracks, counting files as it goes. A note's
 * index ties together its picture name, its pressed key and its pitch, so those lists must stay in
 * the same order.
 */
#include "sample_house_music.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "sample_canvas.h"
#include "sample_output.h"
#include "testkit/bmp_writer.h"
#include "testkit/wave_writer.h"

namespace mkdata {
namespace {

const Rgb kLacquer{30, 24, 28}, kIvory{246, 240, 224}, kEbony{16, 14, 16}, kPressed{170, 210, 250};
const Rgb kSampleHouseMusicGold{250, 220, 120}, kSampleHouseMusicWhite{250, 250, 250}, kSampleHouseMusicInk{24, 20, 16},
    kSheet{236, 230, 214};
constexpr int32_t kPianoW = 317, kPianoH = 197;
// Both bounds are inclusive: 36 to 64 is a key 29 pixels wide. Keyboard and PressedKey both read
// this table, so a moved black key stays aligned in the two pictures.
constexpr struct { int32_t Left, Right; } kBlackKeys[] = {{36, 64}, {77, 105}, {165, 193}, {206, 234}, {247, 277}};
constexpr const char* kNotePictures[] = {"Piano_do",  "Piano_re", "Piano_mi", "Piano_fa",
                                         "Piano_sol", "Piano_la", "Piano_ci"};
constexpr uint32_t kRate = 22050;

Canvas Keyboard() {
  Canvas c(kPianoW, kPianoH);
  c.Fill(0, 0, kPianoW, kPianoH, kLacquer);
  c.Bevel(0, 0, kPianoW, kPianoH, Mix(kLacquer, kSampleHouseMusicWhite, 1, 3), kSampleHouseMusicInk);
  for (int32_t n = 0; n < 7; ++n) {
    // Seven keys of 43 pixels from x 8 end at 309, which leaves the same 8 pixel margin on the
    // right of the 317 pixel board.
    c.Fill(8 + 43 * n, 4, 43, 190, kIvory);
    c.Outline(8 + 43 * n, 4, 43, 190, Mix(kIvory, kSampleHouseMusicInk, 1, 3));
  }
  // The black keys come after the white ones because they overlap them and must cover their
  // outlines.
  for (const auto& k : kBlackKeys) c.Fill(k.Left, 0, k.Right - k.Left + 1, 119, kEbony);
  return c;
}

// The pressed key of note n (from 0), drawn at (9 + 43n, 0): the white key
// lit, the black keys over it left clear.
Canvas PressedKey(int32_t n) {
  // Two pixels narrower than the 43 pixel key, so the outline on both sides stays visible around
  // the lit part.
  Canvas c(41, 194);
  c.Fill(0, 4, 41, 190, kPressed);
  const int32_t left = 9 + 43 * n;
  for (const auto& k : kBlackKeys) {
    // The black key is clipped to this key's 41 columns and then shifted to the picture's own
    // origin. For n = 1, left is 52, so the key at 36 to 64 clears 13 columns from 0 and the one
    // at 77 to 105 clears 16 columns from 25.
    const int32_t from = std::max(k.Left, left), to = std::min(k.Right, left + 40);
    // A black key that does not touch this white key gives from greater than to and is skipped.
    if (from <= to) c.Clear(from - left, 0, to - from + 1, 119);
  }
  return c;
}

Canvas CentreWindow() {
  const Rgb face{70, 50, 90};
  Canvas c(242, 379);
  c.Gradient(0, 0, 242, 379, Mix(face, kSampleHouseMusicWhite, 1, 5), face);
  c.Bevel(0, 0, 242, 379, Mix(face, kSampleHouseMusicWhite, 1, 2), Mix(face, kSampleHouseMusicInk, 1, 2));
  c.TextCentred(0, 18, 242, "音樂盒", 16, kSampleHouseMusicGold, true);
  c.Fill(41, 73, 157, 196, kSheet);
  c.Bevel(39, 71, 161, 200, Mix(face, kSampleHouseMusicInk, 1, 2), Mix(face, kSampleHouseMusicWhite, 1, 2));
  return c;
}

// Three looks of a media button with its sign.
Canvas MediaButton(const char* sign, Rgb back) {
  Canvas c(25, 75);
  const Rgb looks[] = {back, Mix(back, kSampleHouseMusicWhite, 1, 3), Mix(back, kSampleHouseMusicInk, 1, 3)};
  for (int32_t r = 0; r < 3; ++r) {
    c.Fill(0, 25 * r, 25, 25, looks[r]);
    c.Bevel(0, 25 * r, 25, 25, Mix(looks[r], kSampleHouseMusicWhite, 1, 2), Mix(looks[r], kSampleHouseMusicInk, 1, 2));
    const std::string s = sign;
    if (s == "play") c.Triangle(8, 25 * r + 6, 11, 13, Arrow::Right, kSampleHouseMusicWhite);
    if (s == "stop") c.Fill(8, 25 * r + 8, 9, 9, kSampleHouseMusicWhite);
    if (s == "prev") c.Triangle(6, 25 * r + 6, 11, 13, Arrow::Left, kSampleHouseMusicWhite);
    if (s == "next") c.Triangle(8, 25 * r + 6, 11, 13, Arrow::Right, kSampleHouseMusicWhite);
    // The bar sits right at the triangle's tip, at x 17 for prev and 19 for next. It is what tells
    // next from play, whose triangles are the same.
    if (s == "prev" || s == "next") c.Fill(s == "prev" ? 17 : 19, 25 * r + 6, 2, 13, kSampleHouseMusicWhite);
  }
  return c;
}

// A note of the scale, 0.3 s fading out.
std::vector<uint8_t> NoteWave(double hertz) {
  constexpr uint32_t kFrames = kRate * 3 / 10;
  std::vector<int16_t> tone = testkit::ToneSamples(kFrames, 1, kRate, hertz, 6000);
  // A straight fade over 6615 frames, from full volume at the first to 1/6615 at the last. The
  // casts to int32_t matter: kFrames is unsigned, and unsigned arithmetic would turn the negative
  // half of the wave into huge values. The product stays in range, as even 32767 * 6615 is about
  // 217 million.
  for (uint32_t i = 0; i < kFrames; ++i) tone[i] = int16_t(tone[i] * int32_t(kFrames - i) / int32_t(kFrames));
  return testkit::WritePcmWave(1, kRate, 16, testkit::Pcm16Bytes(tone));
}

// A track: a slow phrase of the scale from its first note.
std::vector<uint8_t> TrackWave(double hertz) {
  std::vector<int16_t> samples;
  constexpr uint32_t kNote = kRate / 2;
  // The steps multiply the first note's pitch: from 196 Hz the phrase runs 196, 220.5, 245, 294,
  // 245, 220.5. Six half-second notes make a track of three seconds.
  for (const double step : {1.0, 1.125, 1.25, 1.5, 1.25, 1.125}) {
    const std::vector<int16_t> tone = testkit::ToneSamples(kNote, 1, kRate, hertz * step, 5000);
    samples.insert(samples.end(), tone.begin(), tone.end());
  }
  return testkit::WritePcmWave(1, kRate, 16, testkit::Pcm16Bytes(samples));
}

}  // namespace

int WriteHouseMusic(const std::filesystem::path& dataDir) {
  std::vector<std::pair<std::string, Canvas>> pictures;
  pictures.emplace_back("Piano", Keyboard());
  for (int32_t n = 0; n < 7; ++n) pictures.emplace_back(kNotePictures[n], PressedKey(n));
  pictures.emplace_back("form_MusicCenter", CentreWindow());
  const Rgb media{60, 90, 130};
  pictures.emplace_back("icon_m_Play", MediaButton("play", {70, 150, 90}));
  pictures.emplace_back("btn_m_Play", MediaButton("play", media));
  pictures.emplace_back("btn_m_Stop", MediaButton("stop", media));
  pictures.emplace_back("btn_m_Prev", MediaButton("prev", media));
  pictures.emplace_back("btn_m_Next", MediaButton("next", media));
  int32_t written = 0;
  for (const auto& [name, canvas] : pictures) {
    // Encoded once per picture, as both skins get the same bytes.
    const std::vector<uint8_t> bmp = testkit::WriteBmp(canvas.Bmp());
    for (const char* skin : {"default", "white"}) {
      SaveFile(dataDir / "menu" / "skins" / skin / (name + ".bmp"), bmp);
      ++written;
    }
  }
  const std::filesystem::path sound = dataDir / "sound";
  const double scale[] = {261.6, 293.7, 329.6, 349.2, 392.0, 440.0, 493.9};
  // The note's index is added to 9904, so the files run from WAV9904 to WAV9910 in the order of
  // the scale.
  for (int32_t n = 0; n < 7; ++n, ++written)
    SaveFile(sound / ("WAV" + std::to_string(9904 + n) + ".wav"), NoteWave(scale[n]));
  double first = 196.0;
  for (const char* track : kHouseTracks) {
    SaveFile(sound / (std::string(track) + ".wav"), TrackWave(first));
    // Each track starts a quarter higher in frequency than the one before, 196 Hz and then 245, so
    // that they can be told apart by ear.
    first *= 1.25;
    ++written;
  }
  return written;
}

}  // namespace mkdata
