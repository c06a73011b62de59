// fuzz-seeds DIR: writes the saved inputs of the file-reader fuzz targets into
// DIR/<target>/ from the test kit's writers (run it with fuzz/corpus to renew
// them after a writer changes).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "demo/demo_system.h"
#include "media/effects/check_bmp.h"
#include "media/pictures/formats/bmp_writer.h"
#include "net/messages/community/bulletin_messages.h"
#include "testkit/auto_play_files_writer.h"
#include "testkit/battle_org_writer.h"
#include "testkit/bmp_writer.h"
#include "testkit/board_bodies.h"
#include "testkit/book_files_writer.h"
#include "testkit/cg_writer.h"
#include "testkit/chat_files_writer.h"
#include "testkit/client_files_writer.h"
#include "testkit/eve_writer.h"
#include "testkit/jpeg_writer.h"
#include "testkit/little_endian.h"
#include "testkit/mall_bodies.h"
#include "testkit/map_writer.h"
#include "testkit/method_btn_writer.h"
#include "testkit/mission_list_writer.h"
#include "testkit/motion_pack_writer.h"
#include "testkit/ogg_writer.h"
#include "testkit/pack_bodies.h"
#include "testkit/pack_writer.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/scene_doors.h"
#include "testkit/settings_file_writer.h"
#include "testkit/skill_rows.h"
#include "testkit/strategic_map_files.h"
#include "testkit/sty_writer.h"
#include "testkit/wave_writer.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Copies the characters byte for byte and adds no terminating zero, so a reader finds the end only
// by the size of the input. A literal passed here stops at its first zero byte, which is why seeds
// that need zeros inside are given as Bytes lists.
Bytes Text(std::string_view text) { return {text.begin(), text.end()}; }

// Writes the seeds of one target into its own folder.
class SeedFolder {
 public:
  // Makes the target's folder along with any missing parents, and accepts one that is already
  // there. Files from earlier runs stay, so a seed that is renamed in this program leaves its old
  // file behind until somebody deletes it.
  SeedFolder(const fs::path& root, const char* target) : folder_(root / target) { fs::create_directories(folder_); }
  // Replaces an earlier file of the same name, so running the program again renews the seeds in
  // place. Empty bytes are allowed and leave a file of length zero, which the method button seeds
  // rely on.
  void Save(const char* name, const Bytes& bytes) const {
    std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings a failed open, a failed write or a full disk to light while it can
    // still be reported; the stream's destructor would drop the error silently. The exception ends
    // the run through the handler in main.
    if (!out.flush()) throw std::runtime_error("cannot write " + (folder_ / name).string());
  }

 private:
  // DIR/<target>; it exists from construction on, so Save never has to create it.
  fs::path folder_;
};

// Differs by row, so a row order or padding mistake changes the picture.
testkit::BmpImage BmpPattern(int32_t width, int32_t height, size_t colours) {
  // Six entries, so `colours` must lie between 1 and 6: zero would divide by zero below and a
  // larger number would read past the table.
  static const testkit::BmpColor kColours[] = {{0, 255, 0},    {0, 0, 0},       {3, 5, 7},
                                               {250, 100, 10}, {255, 255, 255}, {0, 0, 8}};
  testkit::BmpImage image{width, height, {}};
  // Pixels are appended row after row, so pixel (x, y) lies at y * width + x. With 6 colours row 0
  // starts at table entry 0, row 1 at entry 2 and row 2 at entry 4.
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) image.Pixels.push_back(kColours[(x + 2 * y) % colours]);
  return image;
}

// Saves one small picture per pixel layout, then an old-style header and two damaged files, so
// that the fuzzer starts with an input for each of these branches of the decoder.
void WriteBmpSeeds(const fs::path& root) {
  using testkit::BmpLayout;
  const SeedFolder folder(root, "bmp_decoder");
  // The first string of each pair becomes the file name of the seed, so it has to be unique within
  // the folder.
  const std::pair<const char*, BmpLayout> layouts[] = {
      {"rgb24", BmpLayout::Rgb24},       {"rgb32", BmpLayout::Rgb32},
      {"rgb16", BmpLayout::Rgb16},       {"bitfields16", BmpLayout::Bitfields16},
      {"indexed1", BmpLayout::Indexed1}, {"indexed4", BmpLayout::Indexed4},
      {"indexed8", BmpLayout::Indexed8}, {"rle4", BmpLayout::Rle4},
      {"rle8", BmpLayout::Rle8}};
  for (const auto& [name, layout] : layouts) {
    testkit::BmpOptions o;
    o.Layout = layout;
    // One bit per pixel can tell only two colours apart, so Indexed1 gets two and the other
    // layouts get all six. The odd width of 7 makes row padding matter: a 24-bit row holds 21
    // bytes and is padded to 24.
    folder.Save(name, testkit::WriteBmp(BmpPattern(7, 3, layout == BmpLayout::Indexed1 ? 2 : 6), o));
  }
  testkit::BmpOptions core;
  // 12 is the size of the old BITMAPCOREHEADER, whose width and height are 16-bit fields, so this
  // seed takes a different header path from the 40-byte form.
  core.HeaderSize = 12;
  folder.Save("core24", testkit::WriteBmp(BmpPattern(5, 2, 6), core));
  testkit::BmpOptions rle;
  rle.Layout = BmpLayout::Rle8;
  Bytes cut = testkit::WriteBmp(BmpPattern(9, 4, 6), rle);
  // Drops the last five bytes after the file is built, so the headers still describe the whole
  // picture while the run-length data stops early.
  cut.resize(cut.size() - 5);
  folder.Save("rle8_cut", cut);
  Bytes bogus = testkit::WriteBmp(BmpPattern(3, 3, 6));
  // Byte 10 of a BMP file holds the 32-bit offset of the pixels. 0xFFFFFFF0 is 16 short of
  // wrapping: adding the 36 bytes of three padded 24-bit rows in 32 bits gives 20, which looks
  // like a place inside the file.
  testkit::PutU32(bogus, 10, 0xFFFFFFF0);
  folder.Save("rgb24_bogus_offset", bogus);
}

// Covers baseline, subsampled, progressive, grey and four-channel pictures and one that ends
// early, each built by the test kit's encoder from generated pixels.
void WriteJpegSeeds(const fs::path& root) {
  using testkit::JpegImage;
  using testkit::JpegKind;
  static const testkit::Rgb kFlat[] = {{10, 250, 18}, {250, 10, 130}, {66, 130, 202},
                                       {2, 2, 2},     {170, 42, 90},  {242, 122, 2}};
  const SeedFolder folder(root, "jpeg_decoder");
  testkit::JpegOptions halfChroma;
  halfChroma.FullChroma = false, halfChroma.Quality = 75;
  // Copied after the chroma and quality are set, so the progressive seed inherits both; moved
  // above that line it would fall back to the default options.
  testkit::JpegOptions progressive = halfChroma;
  progressive.Progressive = true;
  folder.Save("flat", testkit::WriteJpeg(testkit::FlatBlocks(3, 2, 8, kFlat)));
  // With chroma halved both ways the picture is coded in 16 by 16 units. Neither side is a
  // multiple of that (70 = 4 * 16 + 6, 140 = 8 * 16 + 12), so the decoder has to crop the units at
  // the edges.
  folder.Save("pattern_420", testkit::WriteJpeg(testkit::PatternImage(70, 140), halfChroma));
  folder.Save("progressive", testkit::WriteJpeg(testkit::PatternImage(40, 72), progressive));
  // Grey takes one byte per pixel, hence 24 * 16 bytes; the CMYK picture below takes four, hence 8
  // * 8 * 4. The buffer has to match the size and kind given beside it.
  folder.Save("grey", testkit::WriteJpeg(JpegImage{24, 16, JpegKind::Grey, Bytes(24 * 16, 120)}));
  Bytes cut = testkit::WriteJpeg(testkit::PatternImage(64, 64), halfChroma);
  // Keeps the first half only, so the data stops without the end marker that closes a JPEG file.
  cut.resize(cut.size() / 2);
  folder.Save("pattern_cut", cut);
  folder.Save("cmyk", testkit::WriteJpeg(JpegImage{8, 8, JpegKind::Cmyk, Bytes(8 * 8 * 4, 50)}));
}

// Saves archives with awkward names and with counts and entries that contradict their contents,
// plus a plain name list that the same target takes.
void WriteArchiveSeeds(const fs::path& root) {
  using testkit::ArchiveMember;
  const SeedFolder folder(root, "picture_archive");
  // The first two names differ only in letter case, so a lookup that ignores case meets a
  // duplicate. The second byte of the Big5 character in the third name is 0x5C, the backslash,
  // which code that splits paths byte by byte would take for a separator.
  const std::vector<ArchiveMember> members = {
      ArchiveMember("Btn_Close_1.bmp", Text("BM one")), ArchiveMember("btn_close_1.BMP", Text("BM dup")),
      ArchiveMember("\xA5\x5C.jpg", Text("JPEG")), ArchiveMember("12045.bmp", Text("BM two"))};
  folder.Save("archive_mixed", testkit::WritePictureArchive(members));
  folder.Save("archive_count0", testkit::WritePictureArchive({}));
  // Writes the same four members but states 40, so a reader that trusts the count runs out of
  // entries.
  folder.Save("archive_count_past_end", testkit::WritePictureArchive(members, 40));
  // One bad field per entry: an offset just below 2^32, a size equal to the largest signed 32-bit
  // number, and a name length of 200 for a name of five characters. Keeping them in separate
  // entries lets each check be reached on its own.
  folder.Save("archive_bogus_entries",
              testkit::WritePictureArchive({ArchiveMember("A.bmp", Text("a")).WithOffset(0xFFFFFFF0),
                                            ArchiveMember("B.bmp", Text("b")).WithSize(0x7FFFFFFF),
                                            ArchiveMember("C.bmp", Text("c")).WithNameLength(200)}));
  folder.Save("name_list", Text(testkit::WriteNameList({"Btn_Close_1", "\xA5\x5C", "12045"})));
}

// Follows the same plan as the archive seeds for the pack's directory: a mixed pack, an empty one,
// a false count and false entries.
void WritePackSeeds(const fs::path& root) {
  using testkit::PackMember;
  const SeedFolder folder(root, "pack_directory");
  // The first and last names are equal apart from letter case but hold different contents, so it
  // shows which of the two a lookup returns.
  const std::vector<PackMember> members = {PackMember("10000.MAP", Text("map")),
                                           PackMember("\xA5\x5C.ogg", Text("OggS")),
                                           PackMember("10000.map", Text("dup"))};
  folder.Save("pack_mixed", testkit::WritePack(members));
  folder.Save("pack_count0", testkit::WritePack({}));
  folder.Save("pack_count_past_start", testkit::WritePack(members, 500));
  // The size 0x80000000 turns negative when it is read as a signed 32-bit number, unlike the
  // archive's 0x7FFFFFFF, which stays positive. The offset is again 16 short of 2^32.
  folder.Save("pack_bogus_entries", testkit::WritePack({PackMember("A.map", Text("a")).WithOffset(0xFFFFFFF0),
                                                        PackMember("B.map", Text("b")).WithSize(0x80000000),
                                                        PackMember("C.map", Text("c")).WithNameLength(21)}));
}

// Covers PCM and Microsoft ADPCM sound, chunks in unusual places and orders, and headers whose
// figures disagree with the data.
void WriteWaveSeeds(const fs::path& root) {
  using testkit::WaveChunk;
  const SeedFolder folder(root, "wave_file");
  // Both stereo seeds are made from these samples, so the PCM and the ADPCM file carry the same
  // sound.
  const auto tone = testkit::ToneSamples(3000, 2, 22050, 440.0, 9000);
  folder.Save("pcm16_stereo", testkit::WritePcmWave(2, 22050, 16, testkit::Pcm16Bytes(tone)));
  // RIFF pads a chunk of odd length to an even one without counting the extra byte. The LIST chunk
  // of 3 bytes comes before the format, so a reader that forgets the pad byte misses "fmt " and
  // everything behind it. The data chunk of 5 bytes does the same to "junk".
  folder.Save("pcm8_odd_chunks", testkit::WriteWave({{"LIST", {1, 2, 3}},
                                                     {"fmt ", testkit::PcmFormatRecord(1, 8000, 8)},
                                                     {"data", {1, 2, 3, 4, 5}},
                                                     {"junk", {9}}}));
  folder.Save("adpcm_stereo", testkit::WriteAdpcmWave(testkit::EncodeMsAdpcm(tone, 2, 22050, 512)));
  // Blocks of only 64 bytes give many block headers in a short sound. Four of the seeds below
  // reuse this encoding, so they differ only in what is changed around or inside it.
  const auto mono = testkit::EncodeMsAdpcm(testkit::ToneSamples(1500, 1, 8000, 300.0, 20000), 1, 8000, 64);
  folder.Save("adpcm_mono_small_blocks", testkit::WriteAdpcmWave(mono));
  folder.Save("adpcm_fact_first", testkit::WriteAdpcmWave(mono, testkit::FactPlace::BeforeFormat));
  Bytes bigFact;
  // States 1,000,000 samples for a sound of 1500. The LIST chunk of 300 bytes behind the data
  // gives a reader that runs too far real bytes to decode, where it would otherwise just hit the
  // end of the file.
  testkit::PutLe32(bigFact, 1000000);
  folder.Save(
      "adpcm_fact_past_data",
      testkit::WriteWave({{"fmt ", mono.Format}, {"fact", bigFact}, {"data", mono.Data}, {"LIST", Bytes(300, 0x77)}}));
  Bytes badPredictor = mono.Data;
  // Each mono block opens with the number of its predictor, so index 64 is the first byte of the
  // second block. The standard table has seven predictors, 0 to 6, which makes 9 invalid. The
  // first block stays good, so decoding begins normally and meets the fault later.
  badPredictor[64] = 9;
  folder.Save("adpcm_bad_predictor",
              testkit::WriteAdpcmWave({mono.Format, badPredictor, mono.SampleCount, mono.Decoded}));
  // The data chunk holds two bytes and claims 90, so its stated end lies past the end of the file.
  folder.Save("data_size_past_end", testkit::WriteWave({{"fmt ", testkit::PcmFormatRecord(1, 8000, 8)},
                                                        WaveChunk("data", {1, 2}).WithSize(90)}));
  // Only the four-letter tag at the start is wrong; the chunks behind it are well formed, so a
  // refusal can come only from the tag.
  folder.Save("bad_riff", testkit::WriteWave({{"fmt ", testkit::PcmFormatRecord(1, 8000, 8)}, {"data", {1}}}, "RIFX"));
}

// Gives the target Ogg clips both inside a pack and bare, whole and cut in the middle.
void WriteVoiceSeeds(const fs::path& root) {
  const SeedFolder folder(root, "voice_clip");
  const Bytes clip = testkit::EncodeOggClip(testkit::ToneSamples(2205, 1, 22050, 440.0, 8000), 1, 22050);
  // The first half of the clip: the stream opens correctly and then stops, so the failure comes
  // during decoding and not when the clip is opened.
  const Bytes cut(clip.begin(), clip.begin() + static_cast<std::ptrdiff_t>(clip.size() / 2));
  // The noise member is 64 times 0x4F, the letter 'O'. Its first byte therefore agrees with the
  // "OggS" mark and its second does not.
  folder.Save("pack_of_clips",
              testkit::WritePack({testkit::PackMember("1001_bt61.ogg", clip), testkit::PackMember("cut.ogg", cut),
                                  testkit::PackMember("noise.ogg", Bytes(64, 0x4F))}));
  folder.Save("bare_clip", clip);
  folder.Save("bare_cut_clip", cut);
}

// Puts the choosing byte in front of the input. Calls can be nested, and the outermost byte comes
// first: Picked(2, Picked(3, x)) gives 2, 3 and then x.
Bytes Picked(uint8_t which, const Bytes& rest) {
  Bytes out{which};
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

// For text inputs; a literal passed here ends at its first zero byte, so inputs with zeros go
// through the overload above.
Bytes Picked(uint8_t which, std::string_view rest) { return Picked(which, Text(rest)); }

// A length byte and the text, as the fuzz inputs' pieces are read.
void PutPiece(Bytes& out, std::string_view text) {
  // One byte holds lengths up to 255. A longer text would still be copied whole while its length
  // wrapped, 256 becoming 0, and all the pieces after it would be read from the wrong place. The
  // longest text passed here has 13 characters.
  out.push_back(static_cast<uint8_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

// The small files of the client's folders, each target's first byte picking
// the file or the round trip.
void WriteClientFileSeeds(const fs::path& root) {
  // Inputs starting with 0 hold the binary form, with 1 the text form and with 2 the material for
  // a round trip.
  const SeedFolder agreement(root, "agreement_file");
  // The second byte of all three Big5 characters is 0x5C, the backslash, so they show up code that
  // handles the text byte by byte. The empty string gives a line of length zero between two full
  // ones.
  agreement.Save("dat_lines", Picked(0, testkit::AgreementDat({"first", "", base::Big5Text("許功蓋")})));
  Bytes cut = testkit::AgreementDat({"abc"});
  cut.pop_back();
  agreement.Save("dat_cut", Picked(0, cut));
  // Mixes the three kinds of line end, with an empty line and a last line that has no end at all.
  agreement.Save("txt_line_ends", Picked(1, "traditional\r\nsecond\rthird\n\nlast"));
  // After the choosing byte and the 3 come three pieces, each behind its length: 5 with "abcde", 0
  // with nothing, and 2 with one Big5 character.
  agreement.Save("round_trip", Picked(2, Bytes{3, 5, 'a', 'b', 'c', 'd', 'e', 0, 2, 0xA5, 0x5C}));

  const SeedFolder music(root, "music_tables");
  music.Save("login_set_on", Picked(0, testkit::CrLfLines({"1", "ignored"})));
  music.Save("login_set_text", Picked(0, "on\r\n"));
  music.Save("music_list", Picked(1, testkit::CrLfLines({"soundtabel", "BGM0013.wav", "", "wav0151.wav"})));
  // The file ends right after a carriage return, so a reader that looks at the next byte for a
  // line feed has none to look at.
  music.Save("music_list_cr_at_end", Picked(1, "soundtabel\nBGM0013.wav\r"));
  music.Save("round_trip", Picked(2, Bytes{3, 0, 4, 'a', '.', 'w', 'v', 0, 2, 0xB3, 0x5C}));

  Bytes settings;
  const std::string file = testkit::CrLfLines({"[System]", "soundOn=1", "musicOn=0", "[Developer]", "DeveloperMode=1"});
  // The length in front tells the target where the settings file ends and the pieces begin. It has
  // 16 bits, so the file must stay below 65536 bytes.
  testkit::PutLe16(settings, static_cast<uint16_t>(file.size()));
  settings.insert(settings.end(), file.begin(), file.end());
  // The names are spelled in other letter case than in the file ("system" for "[System]",
  // "MusicOn" for "musicOn"), so finding them depends on case being ignored.
  for (const char* piece : {"system", "MusicOn", "1", "Developer", "developermode"}) PutPiece(settings, piece);
  SeedFolder(root, "user_settings").Save("two_sections", settings);

  const SeedFolder system(root, "settings_files");
  const std::vector<std::string> lines = testkit::SystemSettingsLines(4242);
  // The five seeds in this folder share the choosing byte 5, so they take the same branch and
  // differ only in line ends and in the keys present.
  system.Save("system_whole", Picked(5, testkit::SettingsFileText(lines)));
  system.Save("system_lf_only", Picked(5, testkit::SettingsFileText(lines, "\n")));
  system.Save("system_cr_only", Picked(5, testkit::SettingsFileText(lines, "\r")));
  system.Save("system_talk_only", Picked(5, testkit::SettingsFileText({"[Talk]", "User=4242", "FormMode=2"})));
  // Here a key stands before any section, the user number is not the 4242 of the other seeds, and
  // one key appears twice in different letter case with different values.
  system.Save("system_foreign", Picked(5, testkit::SettingsFileText({"User=7", "[System]", "MUSICON=2", "musicOn=1"})));

  const SeedFolder emblems(root, "emblem_files");
  constexpr size_t kEmblem = 288;  // bytes of one emblem
  // The list starts with its count, 3, followed by three bytes for each emblem: a 16-bit id, low
  // byte first, and a version. Both the cache seed and the round trip begin with this list.
  Bytes versions{3};
  for (const auto& [id, version] : {std::pair{10, 1}, {20, 1}, {33, 2}}) {
    testkit::PutLe16(versions, static_cast<uint16_t>(id));
    versions.push_back(static_cast<uint8_t>(version));
  }
  // Against the list, 10 agrees, 20 carries 2 where the list says 1, and 99 is not listed. 33 is
  // listed but has no record. Together they cover a match, an old entry, a stranger and a gap.
  testkit::EmblemCacheRecord ten{10, {}, 1}, twenty{20, {}, 2}, other{99, {}, 1};
  ten.Emblem.fill(0xCC), twenty.Emblem.fill(0x11);
  Bytes cache = versions;
  // The record of 10 is repeated at the end, and the 5 shortens the written file, so the second
  // copy is the one that is cut.
  const Bytes records = testkit::EmblemCache({ten, twenty, other, ten}, 5);
  cache.insert(cache.end(), records.begin(), records.end());
  emblems.Save("cache_cut_last_record", Picked(0, cache));
  Bytes written = versions;
  written.insert(written.end(), 2 * kEmblem, 0x5A);
  emblems.Save("round_trip", Picked(1, written));
  emblems.Save("stock", Picked(2, Picked(3, Bytes(kEmblem, 0x21))));
  // 100 bytes are less than one emblem of 288, so the reader has to notice the shortage.
  emblems.Save("stock_short", Picked(2, Picked(12, Bytes(100, 0x21))));

  const SeedFolder sounds(root, "skill_sounds");
  // Id 1 appears twice; further lines hold a word where a number belongs, a lone number without
  // the other columns, and 256, one more than a byte can hold, against the accepted-looking 255 in
  // the first line.
  sounds.Save("lines", Picked(0, testkit::CrLfLines({"heading", testkit::SkillSoundLine("1", "w0151ab", "-1234", "255"),
                                                     testkit::SkillSoundLine("1", "w0152ab", "5", "5"),
                                                     testkit::SkillSoundLine("2", "w0000ab", "5", "5"),
                                                     testkit::SkillSoundLine("3", "wMISSIN", "1", "1"),
                                                     testkit::SkillSoundLine("4", "w0152ab", "x", "1"), "705",
                                                     testkit::SkillSoundLine("6", "w0152ab", "7", "256")})));
  sounds.Save("round_trip", Picked(1, Bytes{4, 1, 0, 0, 10, 0, 7, 2, 0, 1, 0, 0, 9, 1, 0, 3, 0, 3, 1, 0, 0}));

  // In the first seed the two bytes after the choosing 0 are the wanted code with its low byte
  // first: 305 is 0x131, so 0x31 and then 0x01. Server 5 appears under group 2 as well, so the
  // search has to keep to the right section.
  const SeedFolder servers(root, "gm_server_list");
  // Server 5 of group 3 (code 305); "\xA4]" is a Big5 character, not a section's end.
  servers.Save("sections",
               Picked(0, Picked(0x31, Picked(0x01,
                                             "[Group]2\r\n5(x)*Two-five\r\n[x\xA4]3\r\n5(z)*Trail\r\n"
                                             "[Group]3\r\n" +
                                                 base::Big5Text("三之五") + "5(b)*x*y\r\n6(c) no mark\r\n"))));
  servers.Save("round_trip", Picked(1, Bytes{2, 3, 2, 5, 1, 'a', 0, 4, 1, 'b', 0, 3, 5, 3, 4, 2, 2}));

  const SeedFolder check(root, "check_bmp");
  // Three bytes for each pixel of a 5 by 3 picture, without row padding.
  Bytes bgr(5 * 3 * 3);
  // The product is cut to a byte, so i = 7 gives 259 - 256 = 3. Since 37 is odd, values repeat
  // only after 256 steps and all 45 bytes differ, which makes a swapped byte visible.
  for (size_t i = 0; i < bgr.size(); ++i) bgr[i] = static_cast<uint8_t>(i * 37);
  media::Twv_CheckBmp record;
  record.PlayerId = 5001;
  // The sums come from the same pixels that are encoded below, with the same width and height, so
  // the record and the picture belong together. Changing one without the other would turn this
  // into a seed of a mismatch.
  record.Sums = media::CheckBmpSums(5, 3, bgr);
  Bytes layout = record.Layout();
  // Scrambles the bytes in place, so it has to run after the record is laid out and before it is
  // copied into the seed.
  media::ScrambleCheckBmp(layout);
  const Bytes bmp = media::EncodeBmp24(5, 3, bgr);
  Bytes pair;
  // The picture's length goes first so that the target can tell where the picture stops and the
  // record starts.
  testkit::PutLe16(pair, static_cast<uint16_t>(bmp.size()));
  pair.insert(pair.end(), bmp.begin(), bmp.end());
  pair.insert(pair.end(), layout.begin(), layout.begin() + 100);
  check.Save("written_pair", Picked(0, pair));
  // A 4 by 2 picture needs 4 * 2 * 3 = 24 bytes, exactly what is taken from the pixels above.
  Bytes small{4, 2};
  small.insert(small.end(), bgr.begin(), bgr.begin() + 24);
  check.Save("round_trip", Picked(1, small));

  const std::string row(net::GalaxyRanking::kRowBytes, 'r');
  const std::string ranking = net::GalaxyRanking{3, 1, {row, std::string(72, 's')}, false}.Encode();
  const SeedFolder galaxy(root, "galaxy_ranking");
  // Leaves out the first two bytes, the group and sub-code, because the target takes the body
  // behind them.
  galaxy.Save("two_rows", Text(std::string_view(ranking).substr(2)));
  std::string more = ranking;
  // Index 4 counts from the start of the whole message, so it becomes the third byte of the saved
  // seed. The message now claims three rows and holds two.
  more[4] = 3;
  // The length of size - 10, counted from byte 2, also drops the last 8 bytes, so the body is both
  // miscounted and short.
  galaxy.Save("count_past_the_rows", Text(std::string_view(more).substr(2, more.size() - 10)));

  const SeedFolder reset(root, "round_reset");
  // Five bytes head a record, and the fifth counts entries of eight bytes. The first record has
  // one entry, the eight nines; the second starts at 3, 4 and has none. The next seed claims two
  // entries, 16 bytes, and supplies three bytes.
  reset.Save("two_records", Bytes{1, 2, 0, 0, 1, 9, 9, 9, 9, 9, 9, 9, 9, 3, 4, 0, 0, 0});
  reset.Save("cut_entry", Bytes{1, 2, 0, 0, 2, 9, 9, 9});

  const SeedFolder page(root, "announcement_page");
  testkit::HtmlPageParts parts;
  parts.Title = base::Big5Text("公告");
  parts.Style = "p { color: red }";
  // The script holds a paragraph tag inside a string and a bare '<', so a reader that treats
  // scripts as markup would show "no" or lose its place. The paragraph inside the comment below
  // tests the same for comments.
  parts.Script = "document.write('<p>no</p>'); if (a < b) {}";
  parts.Comment = " <p>hidden</p> ";
  parts.Paragraphs = {{base::Big5Text("範例世界公告")}, {base::Big5Text("功能說明 & more"), "a < b", "1&nbsp;2"}};
  // Adds decimal, hexadecimal and named character references. 128512 lies above 0xFFFF, so it
  // needs a surrogate pair in UTF-16 and four bytes in UTF-8. The "pre" part has spaces and a line
  // break that matter.
  page.Save("big5_page", Picked(0, testkit::HtmlPage(parts) + "&#25353;&#x4E0B; &eacute; &#128512;<pre> a\n b</pre>"));
  // The four bytes are the title word of the Big5 page written in GB encoding, so decoding with
  // the wrong table gives other characters. The table cells are left unclosed, which HTML allows.
  page.Save("gb_page", Picked(1, "<p>\xB9\xAB\xB8\xE6</p>&#20320;<table><tr><td>a<td>b</table>"));
  // Has a tag opened inside another tag, end tags that match nothing and a comment that runs to
  // the end of the input.
  page.Save("broken_markup", Picked(0, "<p>unclosed <b <div><li>x</ul></p></p><!-- never closed"));
  page.Save("round_trip", Picked(2, Bytes{3, 1, 4, 2, 3, 0xA5, 0x5C, 'x', 1, 2, 2, 0xB3, 0xA1, 7, 9}));

  const SeedFolder endpoint(root, "server_endpoint");
  // The bracketed form has colons inside the host, so the port cannot be found by looking for the
  // first colon. The last two cover a missing port and port 0.
  for (const auto& [name, text] : {std::pair{"host_port", "127.0.0.1:4000"},
                                   {"bracketed", "[::1]:7000"},
                                   {"bare_host", "localhost"},
                                   {"port_zero", "a:0"}})
    endpoint.Save(name, Text(text));
}
}  // namespace

// Map members: a whole one with every section and a tile layer, one cut in
// its grid, one with counts above their limits; ground objects of 21 and 22
// bytes and a cut one.
void WriteMapSeeds(const fs::path& root) {
  // This one description is the base of the whole, the cut and the over-limit map, so a section
  // added here reaches all three.
  testkit::MapDescription map;
  map.Width = 700;
  map.Height = 500;
  map.Backgrounds = {{7001, 0, 0}, {10003, 5, 5}};
  map.WithGrid(4, 3, 0);
  map.Cell(2, 3) = 16;
  map.Sounds = {{2, 2, 1, 3}};
  map.Objects = {{20001, -10, 40}};
  map.Exits = {{1, 0, 0, 40, 40}};
  map.Name = "map";
  map.Tiles = testkit::MapTileLayer{
      1, 2, 2, {{100, 10100, 1, 0, 1, 80}, {101, 0, 2, 0, 0, 0}, {100, 0, 1, 0, 0, 0}, {0, 200, 0, 17, 2, 120}}};
  const SeedFolder maps(root, "map_member");
  const Bytes whole = testkit::WriteMap(map);
  maps.Save("map_whole", whole);
  // Ends the file five bytes into the section with index 7, the grid. Taking the place from the
  // description keeps the cut there when earlier sections change length.
  maps.Save("map_cut_grid",
            Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(testkit::MapSectionStarts(map)[7] + 5)));
  // Works on a copy and changes only the stated figures: 901 columns for a grid made with 4, and a
  // name length of 200 for the three letters of "map".
  testkit::MapDescription over = map;
  over.ColumnsField = 901;
  over.NameLengthField = 200;
  maps.Save("map_over_limits", testkit::WriteMap(over));
  const SeedFolder wems(root, "wem_member");
  testkit::WemDescription wem{20001, 0, 2, 3, 200, 24, 144, 255, 3, std::nullopt};
  wems.Save("wem_21", testkit::WriteWem(wem));
  // The start frame was absent until now. Setting it adds the one byte that separates the 21-byte
  // and the 22-byte form, even though the rest stays equal.
  wem.StartFrame = 2;
  wems.Save("wem_22", testkit::WriteWem(wem));
  // Still carries the start frame, so the full record has 22 bytes; the seed keeps 17 of them and
  // combines a frame count of zero with a short file.
  wem.FrameCount = 0;
  const Bytes zero = testkit::WriteWem(wem);
  wems.Save("wem_zero_frames_cut", Bytes(zero.begin(), zero.begin() + 17));
  const SeedFolder swms(root, "swm_member");
  testkit::SwmDescription swm;
  swm.Picture = 20460;
  swm.Cells = {{0, 0}, {1, -1}};
  swm.Slices = {{0, 40}, {50, 60}};
  swms.Save("swm_whole", testkit::WriteSwm(swm));
  const Bytes swmWhole = testkit::WriteSwm(swm);
  swms.Save("swm_cut_after_cells", Bytes(swmWhole.begin(), swmWhole.begin() + 33));
  // Set only after the whole and the cut seed are written, as the same description serves all
  // three. Two slices are present and 31 are stated.
  swm.SliceCountField = 31;
  swms.Save("swm_slices_over_30", testkit::WriteSwm(swm));
}

void WriteMotionSeeds(const fs::path& root) {
  const SeedFolder folder(root, "motion_pack");
  // The motion that has something in each optional block; the cut seeds below reuse it, because a
  // cut inside the lights needs lights to be there.
  testkit::MotionDesc full = testkit::StraightMotion(1001, 3);
  testkit::MotionLightDesc light;
  light.Picture = 4501;
  // Every facing gets the same two points, so no facing is left with an empty path.
  for (auto& facing : light.Paths) facing = {{10, -20}, {40, -20}};
  full.Lights = {light};
  full.HitMarks = {0, 1};
  full.Sounds = {{10042, 2}};
  full.Cameras = {{{30, 40}, 0.2, 3, 2}};
  full.ShadowPoints = {{1, 2}};
  full.ShadowSegments = {{1, 2}};
  full.Events = {{1, 2, 300}};
  testkit::MotionDesc standing = testkit::StraightMotion(1002, 1);
  standing.PathPointCount = 4;
  folder.Save("two_motions", testkit::MotionPack(std::vector<testkit::MotionDesc>{full, standing}));
  // Two zero bytes are a 16-bit count of zero, a directory without entries.
  folder.Save("empty_directory", Bytes{0, 0});
  const Bytes blob = testkit::MotionBlob(full);
  // Id 7 is listed twice with the same contents. Entries 8 and 9 replace a figure that would
  // follow from the contents by 1048576 and by 0xFFFFFFF0, both far past the end of this small
  // file.
  folder.Save(
      "repeated_id_and_past_the_file",
      testkit::MotionPack({{7, blob, {}, {}}, {7, blob, {}, {}}, {8, blob, 1 << 20, {}}, {9, blob, {}, 0xFFFFFFF0u}}));
  folder.Save("cut_in_the_lights",
              testkit::MotionPack({{5, testkit::CutMotionBlob(full, testkit::MotionBlock::Lights), {}, {}}}));
  folder.Save("cut_in_the_tail",
              testkit::MotionPack({{5, testkit::CutMotionBlob(full, testkit::MotionBlock::Tail), {}, {}}}));
}

// The line-up's settings file: whole with a locked entry, cut inside the
// support and the partner parts, and longer than it should be.
void WriteOrganSeeds(const fs::path& root) {
  const SeedFolder folder(root, "organ_file");
  testkit::BattleOrgFile file;
  // The third value marks the locked entry; the next one leaves it at its default. The partners
  // fill slots 0 and 3, so empty slots lie between used ones.
  file.Supports[0] = {0x4E85, 1, true};
  file.Supports[1] = {0x4E87, 1};
  file.Partners[0] = {0x4E86, 1, 1};
  file.Partners[3] = {0x4E88, 0, 1};
  folder.Save("whole", file.Bytes());
  // 17 bytes end within the support entries and 45 within the partner entries. Both numbers depend
  // on the file's layout, so they have to move if the layout does.
  folder.Save("cut_supports", file.Bytes(17));
  folder.Save("cut_partners", file.Bytes(45));
  Bytes longer = file.Bytes();
  // Appends filler up to 300 bytes. It lengthens the file only while the real one is shorter than
  // that; a longer one would be cut instead. 0xEE differs from zero, so filler read as data stands
  // out.
  longer.resize(300, 0xEE);
  folder.Save("longer", longer);
}

// Saves whole files, files with fewer records than the full set, one cut inside a record, one too
// long and one with no bytes at all.
void WriteMethodButtonSeeds(const fs::path& root) {
  const SeedFolder folder(root, "method_buttons");
  testkit::MethodBtnHomes homes{};
  // The index is converted to a signed number before 200 is taken off; in size_t the first five
  // values would wrap. Entry 0 gives -200, entry 5 gives 0. The other coordinate alternates
  // between the smallest 32-bit number and 510. That number is written as a subtraction because
  // 2147483648 does not fit an int.
  for (size_t i = 0; i < homes.size(); ++i)
    homes[i] = {static_cast<int32_t>(40 * i) - 200, i % 2 ? 510 : -2147483647 - 1};
  folder.Save("whole", testkit::MethodBtnFile(2, homes));
  folder.Save("three_records", testkit::MethodBtnFile(1, homes, 3));
  Bytes cut = testkit::MethodBtnFile(2, homes, 2);
  // Three bytes go from the end of a file with two records, so the first is complete and the
  // second is not.
  cut.resize(cut.size() - 3);
  folder.Save("cut_record", cut);
  Bytes longer = testkit::MethodBtnFile(0, homes);
  longer.resize(300, 0xEE);
  folder.Save("past_113", longer);
  folder.Save("empty", {});
}

// Varies how the five skill places of a partner are filled, then the file's length, then the ids
// themselves.
void WriteSkillMemSeeds(const fs::path& root) {
  const SeedFolder folder(root, "npc_skill_mem");
  folder.Save("two_partners",
              testkit::NpcSkillMemFile({{31001, {20201, 20203, 0, 0, 0}}, {31003, {20201, 0, 0, 0, 0}}}));
  // Empty places stand before and between the skills, so a reader that stops at the first zero
  // finds none of them.
  folder.Save("holes", testkit::NpcSkillMemFile({{31001, {0, 0, 20201, 0, 20203}}}));
  folder.Save("fifth_skill", testkit::NpcSkillMemFile({{31001, {20201, 20203, 20205, 20207, 20209}}}));
  // The last argument sets the length in bytes: 20 stops inside the contents and 300, in the next
  // seed, runs past the 140 the file should have.
  folder.Save("cut", testkit::NpcSkillMemFile({{31001, {20201, 20203, 0, 0, 0}}}, 20));
  folder.Save("past_140", testkit::NpcSkillMemFile({{31001, {20201, 0, 0, 0, 0}}}, 300));
  folder.Save("unknown_ids",
              testkit::NpcSkillMemFile({{31002, {20201, 0, 0, 0, 0}}, {31001, {20202, 20203, 0, 0, 0}, 7}}));
}

// Builds one good file of each of the two kinds, then damages one thing at a time, either in the
// items or in the version.
void WriteAutoPlaySeeds(const fs::path& root) {
  testkit::SdFile sd;
  sd.OptionMask = 0x405;
  sd.Values = {40, 30, 20, 10, 5, 6, 300, 2, 40};
  sd.ThrowIds = {24001, 0, 0, 0, 0};
  for (testkit::SdFile::Plan& plan : sd.Plans)
    plan = {1, {10001, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 0, 1, 0, 0, 1}};
  const SeedFolder sdFolder(root, "auto_play_sd_file");
  sdFolder.Save("whole", sd.Bytes());
  sdFolder.Save("cut_after_item_40", sd.Bytes(41));
  std::vector<testkit::SdItem> items = sd.Items();
  // The items are a copy of what `sd` holds, so the wrong length does not reach `sd`. Fetching
  // them again below restores it, and the 256 in the next seed is then the only fault.
  items[3].Length = 3;
  sdFolder.Save("length_3", testkit::SdItemBytes(items));
  items = sd.Items();
  items[25].Value = 256;  // the player's first target option, a byte
  sdFolder.Save("byte_256", testkit::SdItemBytes(items));
  // Changed last, because `sd` is reused by all the seeds above and would carry the old version
  // into them.
  sd.Version = 3006;
  sdFolder.Save("old_version", sd.Bytes());

  testkit::AdvFile adv;
  for (size_t k = 0; k < adv.Roles.size(); ++k) {
    testkit::AdvRole& r = adv.Roles[k];
    // Role 0 has no partner id; the others count up from 31001, so each role can be told apart by
    // its id.
    r.PartnerId = k == 0 ? 0 : 31000 + static_cast<uint32_t>(k);
    r.Options = {1, 0, 1, 0, 0, 0, 0};
    r.DefaultAction = {10001, 0};
    r.ProcAction = {20101, 0, 0};
    r.ProcTarget = {1, 1, 1};
    r.ProcKind = {2, 0, 0};
    r.Heals = {{{50, 1, 24001, 4}, {50, 1, 24001, 4}, {0, 2, 20103, 0}}};
    r.TargetMode = r.StandMode = 1;
  }
  const SeedFolder advFolder(root, "auto_play_adv_file");
  advFolder.Save("whole", adv.Bytes());
  advFolder.Save("short", adv.Bytes(300));
  adv.Version = 7;
  advFolder.Save("version_7", adv.Bytes());
}

// The chat's files: the blocked list whole and with each damaged line, and
// the "[Talk]" keys whole and with each fault, then the numbers set.
void WriteChatFileSeeds(const fs::path& root) {
  using testkit::ChatFileFault;
  // Shared by the blocked list and the talk settings, so a fault added here gives a new seed in
  // both folders under the same name.
  const std::pair<const char*, ChatFileFault> faults[] = {{"whole", ChatFileFault::None},
                                                          {"foreign_user", ChatFileFault::ForeignUser},
                                                          {"missing_key", ChatFileFault::MissingKey},
                                                          {"bad_number", ChatFileFault::BadNumber},
                                                          {"no_equals", ChatFileFault::NoEquals}};
  const SeedFolder blocked(root, "blocked_list");
  for (const auto& [name, fault] : faults) {
    // The names include a Big5 one and the ids a negative one, so the list is not limited to plain
    // entries even when it has no fault.
    const Bytes file = testkit::BlockedListFile(
        testkit::BlockedLines({{"Moon", 5002}, {base::Big5Text("月影"), 5003}, {"Sun", -7}}, fault));
    Bytes seed;
    // The file's length comes first because the unblocks follow directly behind the file in the
    // same input.
    testkit::PutLe16(seed, static_cast<uint16_t>(file.size()));
    seed.insert(seed.end(), file.begin(), file.end());
    // Two unblocks: row 0 scrolled by 1, then row 5 past the list.
    seed.insert(seed.end(), {2, 1, 0, 0, 5});
    blocked.Save(name, seed);
  }
  const SeedFolder talk(root, "talk_settings");
  for (const auto& [name, fault] : faults) {
    // A second section follows the talk keys, so a reader or writer of those keys has to leave it
    // alone.
    const std::string file =
        testkit::TalkSettingsFile(4242, testkit::TalkValues{}, fault) + testkit::CrLfLines({"[System]", "soundOn=1"});
    Bytes seed;
    testkit::PutLe16(seed, static_cast<uint16_t>(file.size()));
    seed.insert(seed.end(), file.begin(), file.end());
    // Nine numbers of four bytes each, low byte first, so 36 bytes follow the file.
    for (int32_t value : {0, 0, 477, 512, 98, 2, 2, 496, 0}) testkit::PutLe32(seed, static_cast<uint32_t>(value));
    talk.Save(name, seed);
  }
}

// A scene event member with a record in every section, the empty member, one
// of another version and one cut inside a result; a package of two members
// and scene names behind the last.
void WriteEventSeeds(const fs::path& root) {
  testkit::EveMember m;
  testkit::EveNpc npc;
  npc.Index = 3, npc.NpcId = 38010, npc.MoveKind = 3, npc.Points = {{10, 0, 1}, {40, 30, 0}};
  npc.Head.Events = {1};
  testkit::EveRoute route;
  route.Points = {{100, 200}, {140, 200}};
  npc.Routes = {route};
  m.Npcs = {npc};
  m.Doors = {{1, {"door", 5, 3, 4, {2}, {}, 0}, 3, 4, 3, 10, 10, 7}};
  m.Mines = {{1, {"mine", 5, 6, 6, {}, {}, 0}, 7, 7, 1, 33}};
  m.Goods = {{1}};
  // The same event goes into the scene's list and the lead's list, so both sections hold a
  // condition with a result.
  testkit::EveEvent event{1, 3, "talk", {{{1, 2, 1, 1, 0, 0, 0, 1, 0, 0}, {{1, 4, 1, 1, 0, 0, 0, 0, 0, 0}}}}};
  m.Events = {event, {2, 1, "door", {}}};
  m.Groups = {{1, "group", 0, 0, 0, 0, {{1, 1}}}};
  m.Conveys = {{1}};
  m.Interacts = {{1, "talk", 1, 0, {{0, 1, 1, 1}, {0, 2, 1, 3}}}};
  m.Battles = {{1}};
  m.LeadEvents = {event};
  m.LeadGroups = {{1}};
  // The marked writer also remembers where each part begins. CutAt uses those names, so the cut
  // below stays in the same result when earlier sections grow.
  const testkit::EveWritten whole = testkit::WriteEveMemberMarked(m);
  const SeedFolder members(root, "eve_member");
  members.Save("eve_every_section", whole.Bytes);
  members.Save("eve_empty", testkit::EmptyEveMember());
  members.Save("eve_version_117", testkit::EmptyEveMember(117));
  // The numbers in the name count from 1: the first result of the first condition of the first
  // event. The cut falls 9 bytes into it, after the sections before it have been read whole.
  members.Save("eve_cut_in_result", whole.CutAt("Eve#1.Cdn#1.Result#1", 9));

  // The member order 1, 0 is the reverse of the entries, so the members do not lie in the file in
  // the order in which the directory names them. Scene names cover both members, with two for the
  // first.
  testkit::EmgPackage package;
  package.Entries = {{11034, whole.Bytes}, {12003, testkit::EmptyEveMember()}};
  package.MemberOrder = {1, 0};
  package.Names = {{11034, 1, "village"}, {11034, 2, "field"}, {12003, 1, "road"}};
  const SeedFolder packages(root, "eve_package");
  packages.Save("emg_two_members", testkit::WriteEveEmg(package));
  package.Entries[0].OffsetField = 0xFFFFFF00u;
  // Only the first entry's offset has changed since the good package was saved, to 256 short of
  // 2^32; the second entry can still be read.
  packages.Save("emg_entry_outside", testkit::WriteEveEmg(package));
}

// A picture-story scene with a lump, a head list, an event with a result and
// a choice surface; one of another version and one cut inside a result; a
// hot-spot file of two records and one cut inside a spot.
void WriteStorySeeds(const fs::path& root) {
  testkit::CgMember m;
  m.SceneName = "story";
  m.Lumps = {{1, {"well", 100, 100, {1}}, 200, 200}};
  m.Head = {"head", 0, 0, {1}};
  m.Events = {{1, 0, "talk", {{{0, 0, 0, 0, 0, 0, 0, 1, 0, 0}, {{0, 2, 1, 601, 0, 0, 0, 0, 0, 0}}}}}};
  m.Interacts = {{3, "choice", 1, 0, {{0, 602, 1, 1}, {0, 605, 1, 3}, {0, 606, 1, 3}}}};
  const testkit::EveWritten whole = testkit::WriteCgMemberMarked(m);
  const SeedFolder scenes(root, "cg_scene");
  scenes.Save("cg_every_section", whole.Bytes);
  // The copy changes nothing but the version, so a difference in how the two scenes are read comes
  // from that alone.
  testkit::CgMember old = m;
  old.Version = 2;
  scenes.Save("cg_version_2", testkit::WriteCgMember(old));
  scenes.Save("cg_cut_in_result", whole.CutAt("Eve#1.Cdn#1.Result#1", 9));

  const std::string spots = testkit::WriteHelpSpots({{11000, 1, 500, 600, 0, 1, {{132, 140, 40, 20, 9}}},
                                                     {11000, 2, 0, 0, 1, 5, {{10, 10, 5, 5, 1}, {0, 0, 1, 1, 2}}}});
  const SeedFolder files(root, "cg_spots");
  files.Save("two_records", std::vector<uint8_t>(spots.begin(), spots.end()));
  // 30 bytes end inside the first record's spot, so the record's head can be read and its list
  // cannot.
  files.Save("cut_in_a_spot", std::vector<uint8_t>(spots.begin(), spots.begin() + 30));
}

// The boards' answers as the boards target reads them: the line's place in
// its table, the length, the bytes after the group and sub-code.
void WriteBoardSeeds(const fs::path& root) {
  // Seeds store a line's position in this table and not its two codes, so the order is part of the
  // input format. It has to match the target's table; inserting a line in the middle would turn
  // every later number into another message.
  static constexpr uint8_t kLines[][2] = {{14, 13}, {14, 14}, {36, 1},  {36, 2},  {36, 3},  {36, 4}, {36, 5},
                                          {36, 6},  {36, 7},  {82, 1},  {82, 2},  {82, 3},  {82, 4}, {82, 8},
                                          {82, 9},  {82, 11}, {82, 12}, {82, 13}, {82, 14}, {82, 15}};
  auto run = [](std::initializer_list<std::string> bodies) {
    Bytes out;
    for (const std::string& body : bodies) {
      uint8_t line = 0;
      while (kLines[line][0] != uint8_t(body[0]) || kLines[line][1] != uint8_t(body[1])) ++line;
      out.push_back(line);
      // Counts the bytes after the two codes and has room for 255, so a body may have at most 257
      // bytes in all.
      out.push_back(static_cast<uint8_t>(body.size() - 2));
      out.insert(out.end(), body.begin() + 2, body.end());
    }
    return out;
  };
  using namespace testkit;
  const SeedFolder boards(root, "boards");
  // 20 and 21 entries differ by one, so the pair shows what happens on either side of a full list.
  boards.Save("black_list_20", run({BlackListBody(3, NumberedBlackEntries(20))}));
  boards.Save("black_list_21", run({BlackListBody(3, NumberedBlackEntries(21))}));
  boards.Save("black_list_game_master", run({BlackListBody(0, NumberedBlackEntries(5, 150)), BlackRefusalBody(4)}));
  // Takes two bytes off the end, leaving the last entry incomplete while the stated figures stay
  // as they were.
  boards.Save("black_list_cut", run({ShortenBody(BlackListBody(3, NumberedBlackEntries(3)), 2)}));
  boards.Save("notice_rows_and_text",
              run({BoardSignal(82, 9), NoticePageBody(4, 11, 2), NoticeRowsBody(1, {{"abc", "hi", 5001, 7}}),
                   NoticeTextBody(2, "hi", "text", 5001), NoticePageBody(3, 11, 3)}));
  boards.Save("notice_cut", run({ShortenBody(NoticeRowsBody(1, {{"abc", "hi", 5001, 7}}), 5),
                                 ShortenBody(NoticeTextBody(2, "hi", "text", 5001), 3)}));
  boards.Save("org_notices", run({NoticePageBody(14, 7, 1), NoticeRowsBody(11, {{"abc", "hi", 5001, 7}}),
                                  NoticeTextBody(12, "hi", "x", 5001), NoticePageBody(13, 7, 2),
                                  NoticeDeletedBody("abc", "hi"), ShortenBody(NoticeDeletedBody("abc", "hi"), 3)}));
  boards.Save("leave_words",
              run({BoardSignal(36, 3), LeaveWordsBody({"abc", "xyz", "bar"}), LeaveWordAddedBody(9999, "who"),
                   LeaveWordRemovedBody(1), LeaveWordRemovedBody(40), LeaveWordDoneBody(1, 7)}));
  boards.Save("leave_words_cut",
              run({ShortenBody(LeaveWordsBody({"abc", "xyz"}), 4), ShortenBody(LeaveWordAddedBody(1, ""), 6),
                   ShortenBody(LeaveWordRemovedBody(1), 1), ShortenBody(LeaveWordDoneBody(1, 7), 2)}));
  boards.Save("announcement", run({AnnouncementTextBody("news"), BoardSignal(36, 1)}));
}

// The guide-name file of the 26 maps, one with a bad line in the middle and
// one with a 27th line.
void WriteGuideNameSeeds(const fs::path& root) {
  const SeedFolder guide(root, "guide_names");
  std::vector<testkit::GuideNameLine> lines = testkit::GuideNameLines();
  guide.Save("whole", testkit::GuideNameFile(lines));
  // A copy, so that the good list is still intact when the extra line is added to it further down.
  std::vector<testkit::GuideNameLine> bad = lines;
  // Index 12 is the 13th line; its number is empty while its name is valid, and good lines follow
  // on both sides.
  bad[12] = {"", base::Big5Text("無名")};
  guide.Save("bad_line", testkit::GuideNameFile(bad));
  lines.push_back({"27", "Extra"});
  guide.Save("too_long", testkit::GuideNameFile(lines));
}

// The mission flow chart's files: a whole line, one with prerequisites and a
// link, one ending after its tenth column, one with a bad number.
void WriteMissionListSeeds(const fs::path& root) {
  const SeedFolder list(root, "mission_list");
  // Fields that are not named keep their defaults, so the line states only what differs from an
  // ordinary one. The page has a word after its number, which shows how the reader treats trailing
  // text.
  testkit::MissionListLine linked{.MarkId = "20000", .Page = "2 later", .Column = "3", .Row = "9", .Link = "77"};
  linked.Prerequisites[0] = "20002";
  // Slots 0 and 3 are set and the two between them are not. The second value is all zeros, so it
  // can be compared with a slot that was left alone.
  linked.Prerequisites[3] = "00000";
  list.Save("whole", testkit::MissionListFile(std::vector<testkit::MissionListLine>{{.MarkId = "20002"}, linked}));
  testkit::MissionListLine cut{.MarkId = "12001", .Level = "5"};
  cut.EleventhColumn = false;
  // A default line follows the short one, so a reader that goes on looking for the eleventh column
  // would run into the next line.
  list.Save("tenth_column_last", testkit::MissionListFile(std::vector<testkit::MissionListLine>{cut, {}}));
  // 70000 is more than the 65535 a 16-bit number can hold. The line is given as raw text so that
  // it reaches the file as it stands.
  list.Save("bad_number", testkit::MissionListFile(std::vector<std::string>{"70000\t1\t1\t1\t0\t0\t0\t0\t0\t0\t"}));
}

// A film with every section, one cut inside its second role, one whose
// counts pass their tables.
void WriteFilmSeeds(const fs::path& root) {
  testkit::StyScript s;
  s.ScriptKind = 2;
  s.MainRole = testkit::StyRole{1, 0, 4, {{255, 400, 300}, {255, 500, 300, 3, 16}}, {}, 0};
  s.ExtraRoles = {{10001, 0, 4, {{255, 300, 300}, {4, 300, 350}}, {}, -2}, {99901, 1, 2, {{255, 0, 0}}, {}, 5}};
  s.Pictures = {{"Fire", 0, 0, 255, 1, 4, 100, 255, {{400, 300}, {420, 300}}, 1},
                {"Strip.BMP", 0, 0, 120, 4, 1, 100, 2, {{100, 100}}, 0}};
  s.Ground = testkit::StyGround{"Meadow", 0, {{400, 300}, {900, 400}}};
  s.StepMs = {0, 300, 100};
  s.Effects = {{1}, {6, 1, 2, 17}, {2, 0, 0, 0, 0, 10, 20, 30}};
  s.Talks = {{0, 0, 0, 0}, {10001, 501, 1, 800}};
  s.StepGroundNames = {"Meadow", "Map10001"};
  s.Equip = {{1, 2, 3, 4, 5, 6, 7}, {}};
  // Written before the two counts are changed below, so both this seed and the cut one have true
  // counts.
  const testkit::StyWritten whole = testkit::WriteSty(s);
  const SeedFolder films(root, "sty_script");
  films.Save("sty_every_section", whole.Bytes);
  // Index 1 is the second extra role. The cut falls 30 bytes behind its start, so the main role
  // and the first extra role are complete.
  films.Save("sty_cut_in_role", Bytes(whole.Bytes.begin(), whole.Bytes.begin() + whole.ExtraRoleStarts[1] + 30));
  // The film holds two extra roles and two talks; the stated 40 and 500 send a reader past what is
  // there.
  s.ExtraRoleCountField = 40;
  s.TalkLastField = 500;
  films.Save("sty_counts_beyond", testkit::WriteSty(s).Bytes);
}

// Two door files as the target takes them (each after its 16-bit length),
// then searches as (from, to) pairs.
void WriteSceneDoorSeeds(const fs::path& root) {
  const SeedFolder folder(root, "scene_door_files");
  // Both files go in even when one is broken, each with its own length, so the searches behind
  // them are always found.
  const auto seed = [](std::string_view first, std::string_view second, std::initializer_list<uint16_t> pairs) {
    Bytes out;
    for (std::string_view file : {first, second}) {
      testkit::PutLe16(out, static_cast<uint16_t>(file.size()));
      out.insert(out.end(), file.begin(), file.end());
    }
    // The number of pairs is half the number of scenes, so the list must have an even length; an
    // odd one would add a scene that no pair counts.
    out.push_back(static_cast<uint8_t>(pairs.size() / 2));
    for (uint16_t scene : pairs) testkit::PutLe16(out, scene);
    return out;
  };
  // Scene 1 leads to 2 and to 3, and both lead on to 4, whose door leads to 0. From 1 to 4 there
  // are thus two routes of equal length.
  const std::string chain = testkit::SceneDoorsText({{1, 1, 10, 11, 2, 5, 6},
                                                     {1, 2, 20, 21, 3, 0, 0},
                                                     {2, 1, 30, 31, 4, 0, 0},
                                                     {3, 1, 40, 41, 4, 0, 0},
                                                     {4, 1, 50, 51, 0, 0, 0}});
  // Adds a way back from 3 to 1, so the search from 3 to 2 can succeed only with both files
  // loaded: 3, 1, 2. The third search, from 4 to 4, starts where it ends.
  const std::string second = testkit::SceneDoors2Text({{3, 0, 7, 8, 1, 0, 0}, {850, 0, 9, 9, 1, 0, 0}});
  folder.Save("chain", seed(chain, second, {1, 4, 3, 2, 4, 4}));
  // The faults are an empty number, two doors on one line, a letter in place of a number, and a
  // scene of 70000, which does not fit 16 bits.
  folder.Save("bad_lines", seed("1,2,(1,,3|2,0,0)(1,2,3|2,0,0)\r\n2,1,(x,1,1|1,0,0)\r\n70000,1,(1,1,1|1,0,0)\r\n",
                                "scene,x,y,to\r\n1,,1,2|\r\n", {1, 2}));
}

// The strategic map's files after the byte that picks the reader (even the
// terrain, odd the obstacles): cut inside a tile of each part, and a grid
// whole and cut.
void WriteStrategicMapSeeds(const fs::path& root) {
  const SeedFolder folder(root, "strategic_map_files");
  // Takes the file by value, so the byte is put in front of its own copy.
  const auto picked = [](uint8_t which, Bytes file) {
    file.insert(file.begin(), which);
    return file;
  };
  // Gives neighbouring points different colours, 1 at (0, 0), 4 at (1, 0) and 8 at (0, 1), so
  // swapped axes or a shifted row change the result.
  const auto colour = [](int32_t x, int32_t y) { return static_cast<uint16_t>(x * 3 + y * 7 + 1); };
  folder.Save("terrain_overview_cut", picked(0, testkit::TerrainFileBytes(colour, 32 * 3 + 5)));
  folder.Save("terrain_map_cut", picked(0, testkit::TerrainFileBytes(colour, 100800 + 8192 + 300)));
  folder.Save("obstacles_whole", picked(1, testkit::ObstacleFileBytes({{1, 2}, {2, 1}, {50, 50}})));
  // The same kind of grid with only 51 bytes kept; the choosing byte is added afterwards and does
  // not count towards them.
  folder.Save("obstacles_cut", picked(1, testkit::ObstacleFileBytes({{1, 1}, {2, 1}}, 51)));
}

// The server question's body after its group and sub-code.
void WriteQuestionSeeds(const fs::path& root) {
  const SeedFolder question(root, "server_question");
  // Needs a body of at least two bytes, the codes that it leaves out.
  const auto after = [](const std::string& body) { return Bytes(body.begin() + 2, body.end()); };
  question.Save("demo", after(testkit::DemoServerQuestion()));
  // Each text stands behind its length: the question "Q" and the answers "a", "b" and "c". The
  // input stops there, exactly between two texts, where the next length is due.
  question.Save("cut_after_third", Bytes{1, 1, 'Q', 1, 'a', 1, 'b', 1, 'c'});
  question.Save("fight_with_breaks", Bytes{199, 0, 2, 'x', '\r', 1, '\n', 0, 'd', '\t'});
}

// The mall catalogue's input: a byte choosing the load (even) or the update
// (odd), then the body after its group and sub-code.
void WriteMallSeeds(const fs::path& root) {
  const SeedFolder mall(root, "mall_catalogue");
  // The body must have at least the two code bytes, which are left out because the choosing byte
  // already tells the target which message it is.
  const auto input = [](uint8_t pick, const std::string& body) {
    Bytes bytes{pick};
    bytes.insert(bytes.end(), body.begin() + 2, body.end());
    return bytes;
  };
  std::vector<testkit::MallRow> rows;
  // The fields repeat at different intervals, so many combinations occur. Row 7 gets item 2,
  // featured 1, category 3 and gold price 1. Only three item ids are used, so the same item comes
  // up many times.
  for (uint16_t n = 0; n < 45; ++n)
    rows.push_back({.ItemId = static_cast<uint16_t>(1 + n % 3),
                    .PointsPrice = 5,
                    .Featured = static_cast<uint8_t>(n % 3),
                    .Category = static_cast<uint8_t>(n % 5 + 1),
                    .GoldPrice = static_cast<uint16_t>(n % 2)});
  mall.Save("load", input(0, testkit::MallCatalogueBody(1, rows)));
  mall.Save("update", input(1, testkit::MallCatalogueBody(2, rows)));
  // One row is present and nine are stated.
  mall.Save("count_past_the_end", input(0, testkit::MallCatalogueBody(1, {{.ItemId = 2, .PointsPrice = 1}}, 9)));
}

// The item pack's input: the unlocked rows, then per body its sub-code less
// one, its length and its bytes after the group and sub-code.
void WriteItemPackSeeds(const fs::path& root) {
  constexpr uint16_t kPotion = 30001, kArmour = 11001, kStaff = 11004;
  const auto run = [](uint8_t rows, std::initializer_list<std::string> bodies) {
    Bytes out{rows};
    for (const std::string& body : bodies) {
      // Sub-code 1 is stored as 0. For example the body 68, 2, 10, 11, 5 becomes 1, 3, 10, 11, 5:
      // the sub-code less one, three bytes of content, then those bytes. The first byte, the
      // group, is not stored.
      out.push_back(static_cast<uint8_t>(uint8_t(body[1]) - 1));
      out.push_back(static_cast<uint8_t>(body.size() - 2));
      out.insert(out.end(), body.begin() + 2, body.end());
    }
    return out;
  };
  const auto body = [](std::initializer_list<int> bytes) {
    std::string b;
    // Values above 127 may turn negative as a char but keep their bits, so 200 reaches the seed as
    // the byte 200.
    for (int v : bytes) b.push_back(static_cast<char>(v));
    return b;
  };
  using testkit::PackListBody;
  const SeedFolder pack(root, "item_pack");
  pack.Save("list", run(5, {PackListBody({{1, kArmour, 1}, {10, kPotion, 12}, {4, kStaff, 1}})}));
  // Cells 0, 26 and 200 lie outside a pack with two unlocked rows, while the last entry has a good
  // cell and a count of 60.
  pack.Save("list_cells_outside",
            run(2, {PackListBody({{0, kPotion, 1}, {26, kPotion, 1}, {200, kArmour, 1}, {3, kPotion, 60}}, 20)}));
  pack.Save("list_overlapping", run(5, {PackListBody({{1, kArmour, 1}, {2, kArmour, 1}, {6, kStaff, 1}})}));
  // The list comes first because the moves need items to act on; the bodies are handled in the
  // order given here.
  pack.Save("moves", run(3, {PackListBody({{1, kArmour, 1}, {10, kPotion, 12}}), body({68, 2, 10, 11, 5}),
                             body({68, 2, 1, 2, 1}), body({68, 1, 10, 0, 7}), body({68, 3, 1, 12, 20}),
                             body({68, 10, 11}), body({68, 10, 40})}));
  // The pack holds 10 potions in cell 3, and the bodies ask for 200 and then 50, more than there
  // are.
  pack.Save("moves_too_many", run(1, {PackListBody({{3, kPotion, 10}}), body({68, 1, 3, 9, 200}),
                                      body({68, 2, 3, 4, 50}), body({68, 3, 2, 5, 1})}));
  // Most of these bodies end before their fields do; the one with only 68 and 9 is stored with
  // length 0.
  pack.Save("cut", run(5, {body({68, 1, 10}), body({68, 2}), body({68, 3, 1, 3}), PackListBody({{2, kPotion, 1}}, 26),
                           body({68, 9}), body({68, 6, 1, 2, 3})}));
}

// The readers of small settings and data files, and the command line.
void WriteSmallReaderSeeds(const fs::path& root) {
  const SeedFolder commands(root, "command_line");
  const auto args = [](std::initializer_list<std::string_view> list) {
    Bytes out;
    for (std::string_view a : list) {
      // The zero goes between arguments and not after the last one. The test looks at the bytes so
      // far, so the first argument must not be empty or the separator behind it would be missing.
      if (!out.empty()) out.push_back(0);
      out.insert(out.end(), a.begin(), a.end());
    }
    return out;
  };
  commands.Save("headless_frames", args({"--headless", "--frames", "150", "--user", "/tmp/x"}));
  // The value has a space in front of its minus sign, so it neither begins with a dash like an
  // option nor is a plain number.
  commands.Save("frames_minus_one", args({"--frames", " -1"}));
  commands.Save("three_values", args({"2", "2", "0", "--scale", "smooth"}));
  commands.Save("no_value", args({"--data"}));

  const SeedFolder mix(root, "mix_table");
  // A 16-bit count of 2, then nine bytes per entry, low bytes first: key 1, item 0x3039 = 12345
  // and the shares 50, 30 and 20, then key 2, item 12346 and 100, 0, 0. Both sets of shares add up
  // to 100.
  mix.Save("two_entries", Bytes{2, 0, 1, 0, 0x39, 0x30, 0, 0, 50, 30, 20, 2, 0, 0x3A, 0x30, 0, 0, 100, 0, 0});
  // Nine entries are stated, and the bytes stop in the middle of the first one's item number.
  mix.Save("count_past_the_bytes", Bytes{9, 0, 1, 0, 0x39, 0x30});

  const SeedFolder tips(root, "tips_files");
  Bytes tipFiles = Text("001 first\r\n003 second\r\nxx no digits\r\n");
  // A zero byte parts the two files, so neither text may contain one.
  tipFiles.push_back(0);
  const Bytes lines = Text("1234line one\r\n1234line two\r\n1234line three\r\n");
  tipFiles.insert(tipFiles.end(), lines.begin(), lines.end());
  tips.Save("two_topics", tipFiles);

  const SeedFolder top(root, "server_top_line");
  top.Save("with_other_lines", Text("[Server]\r\nTopLine=12\r\nOther=3\r\n"));
  top.Save("no_number", Text("TopLine=\r\n"));

  const SeedFolder skin(root, "msg_skin_file");
  // Has spaces around the digit and a line end, whereas the next seed is a bare digit at the very
  // end of the file.
  skin.Save("two", Text(" 2 \r\n"));
  skin.Save("three", Text("3"));

  const SeedFolder track(root, "music_track_file");
  track.Save("track", Text("4\r\n"));
  // A minus sign without digits: it looks like the start of a number and is none.
  track.Save("not_a_number", Text("-\r\n"));
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
    // 2 stands for a wrong call and 1, below, for a run that failed, so a script can tell them
    // apart.
    return 2;
  }
  const fs::path root(argv[1]);
  // The first failure ends the run. Folders finished by then keep their new seeds and the later
  // ones are not touched, so after an error the whole program has to be run again.
  try {
    // The calls share nothing but the root, and each fills folders of its own, so their order does
    // not matter. A new function of this kind writes nothing until it is called here.
    WriteBmpSeeds(root);
    WriteMallSeeds(root);
    WriteJpegSeeds(root);
    WriteArchiveSeeds(root);
    WritePackSeeds(root);
    WriteWaveSeeds(root);
    WriteVoiceSeeds(root);
    WriteMapSeeds(root);
    WriteMotionSeeds(root);
    WriteOrganSeeds(root);
    WriteMethodButtonSeeds(root);
    WriteSkillMemSeeds(root);
    WriteAutoPlaySeeds(root);
    WriteClientFileSeeds(root);
    WriteChatFileSeeds(root);
    WriteEventSeeds(root);
    WriteFilmSeeds(root);
    WriteStorySeeds(root);
    WriteBoardSeeds(root);
    WriteQuestionSeeds(root);
    WriteGuideNameSeeds(root);
    WriteMissionListSeeds(root);
    WriteSceneDoorSeeds(root);
    WriteItemPackSeeds(root);
    WriteStrategicMapSeeds(root);
    WriteSmallReaderSeeds(root);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fuzz-seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
