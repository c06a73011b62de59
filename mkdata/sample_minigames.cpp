#include "sample_minigames.h"

#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "gamedb/table_files/table_format.h"
#include "sample_canvas.h"
#include "sample_minigame_ids.h"
#include "sample_output.h"
#include "sample_tables.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/wave_writer.h"

namespace mkdata {
namespace {

constexpr Rgb kSampleMinigamesPaper{246, 232, 196}, kSampleMinigamesPaperDark{214, 188, 140}, kWood{150, 100, 50},
    kWoodDark{90, 56, 24};
constexpr Rgb kSampleMinigamesInk{60, 40, 20}, kSampleMinigamesWhite{255, 255, 255}, kSoil{96, 64, 36},
    kHoleDark{30, 20, 12};

}  // namespace

// Normal, hover and pressed looks stacked.
Canvas Button(int32_t w, int32_t h, const char* caption, Rgb colour) {
  Canvas c(w, h * 3);
  for (int32_t row = 0; row < 3; ++row) {
    const Rgb face = row == 1   ? Mix(colour, kSampleMinigamesWhite, 1, 4)
                     : row == 2 ? Mix(colour, Rgb{8, 8, 8}, 1, 3)
                                : colour;
    c.Gradient(0, row * h, w, h, face, Mix(face, Rgb{8, 8, 8}, 1, 3));
    c.Bevel(0, row * h, w, h, Mix(face, kSampleMinigamesWhite, 1, 2), kWoodDark);
    c.TextCentred(0, row * h + (h - 12) / 2, w, caption, 12, kSampleMinigamesWhite);
  }
  return c;
}

// A start window: parchment in a wooden frame, the title and the rules.
Canvas Explanation(int32_t w, int32_t h, const char* title, const std::vector<const char*>& lines) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, kWood);
  c.Bevel(0, 0, w, h, Mix(kWood, kSampleMinigamesWhite, 1, 2), kWoodDark);
  c.Gradient(12, 44, w - 24, h - 100, kSampleMinigamesPaper, kSampleMinigamesPaperDark);
  c.TextCentred(0, 14, w, title, 24, kSampleMinigamesWhite, true);
  int32_t y = 70;
  for (const char* line : lines) {
    c.Text(30, y, line, 16, kSampleMinigamesInk);
    y += 26;
  }
  return c;
}

// A label plate for the time, the score and the lives. Some games centre
// the number only 80 pixels right of the plate's corner and put the first
// heart 75 pixels right of it: a wider plate hides the tens of the time.
Canvas Label(const char* caption, Rgb colour) {
  constexpr int32_t kW = 64;
  Canvas c(kW, 30);
  c.Fill(0, 0, kW, 30, colour);
  c.Bevel(0, 0, kW, 30, Mix(colour, kSampleMinigamesWhite, 1, 2), Mix(colour, Rgb{8, 8, 8}, 1, 2));
  c.TextCentred(0, 7, kW, caption, 16, kSampleMinigamesWhite, true);
  return c;
}

// Ten digits, one below the other.
Canvas SampleMinigamesDigits(int32_t w, int32_t h, int32_t size, Rgb ink) {
  Canvas c(w, 10 * h);
  for (int32_t d = 0; d < 10; ++d)
    c.TextCentred(0, h * d + (h - size) / 2, w, std::string(1, char('0' + d)), size, ink);
  return c;
}

namespace {

// The lawn with its flower dots.
Canvas Board() {
  Canvas c(800, 600);
  c.Gradient(0, 0, 800, 600, {120, 190, 90}, {70, 140, 60});
  for (int32_t i = 0; i < 60; ++i) c.Disc((i * 137) % 800, (i * 89) % 600, 3, {240, 220, 120});
  return c;
}

// The hole: a dark pit with a soil rim, 110 x 60 from the hole's point.
Canvas Hole() {
  Canvas c(110, 60);
  c.Fill(8, 22, 94, 34, kSoil);
  c.Fill(14, 26, 82, 24, kHoleDark);
  return c;
}

// A creature rising in five frames of 80 x 90: its head climbs 12 pixels a
// frame; the hole's rim hides what is below row 80.
Canvas Creature(Rgb fur, bool dazed) {
  Canvas c(80, 90 * 5);
  for (int32_t f = 0; f < 5; ++f) {
    const int32_t top = 90 * f + (dazed ? 14 + 12 * f : 64 - 12 * f);
    const int32_t bottom = 90 * f + 80;
    if (top >= bottom) continue;
    c.Fill(22, top + 10, 36, bottom - top - 10, fur);
    c.Disc(40, top + 14, 14, fur);
    c.Disc(28, top + 2, 6, fur);
    c.Disc(52, top + 2, 6, fur);
    c.Disc(34, top + 12, 2, dazed ? kSampleMinigamesWhite : kHoleDark);
    c.Disc(46, top + 12, 2, dazed ? kSampleMinigamesWhite : kHoleDark);
    if (dazed) c.Disc(40, top - 8, 4, {250, 230, 80});
  }
  return c;
}

// A bomb rising in five frames of 58 x 100.
Canvas Bomb(Rgb shell) {
  Canvas c(58, 100 * 5);
  for (int32_t f = 0; f < 5; ++f) {
    const int32_t top = 100 * f + 74 - 14 * f;
    c.Disc(29, top + 20, 20, shell);
    c.Fill(27, top - 6, 4, 8, kWood);
    c.Disc(29, top - 8, 3, {250, 120, 40});
  }
  return c;
}

// A burst of Frames frames of w x w, growing then fading.
Canvas SampleMinigamesBurst(int32_t w, int32_t frames, Rgb core, Rgb rim) {
  Canvas c(w, w * frames);
  for (int32_t f = 0; f < frames; ++f) {
    const int32_t r = (w / 2 - 2) * (f + 1) / frames;
    c.Disc(w / 2, w * f + w / 2, r, f * 2 < frames ? rim : Mix(rim, core, 1, 2));
    c.Disc(w / 2, w * f + w / 2, r / 2, core);
  }
  return c;
}

// ---- the throwing, tree, lucky, pumpkin and sheep games

constexpr Rgb kSky{150, 200, 240}, kSkyLow{220, 236, 248}, kGrass{96, 160, 70}, kGrassDark{60, 118, 48};
constexpr Rgb kLeaf{50, 130, 60}, kLeafDark{30, 90, 40}, kBark{120, 80, 40}, kNight{40, 40, 90};

// The throwing stage's layers: the sky grid, the far hills and
// the near field, each 1280 wide; the game shows the band 432..1232.
constexpr uint16_t kThrowFront = 59011, kThrowHills = 59012, kThrowSky = 59013;
constexpr int32_t kThrowFrontHeight = 640, kThrowHillsHeight = 432;

Canvas Sky(int32_t w, int32_t h, Rgb top, Rgb bottom) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, top, bottom);
  for (int32_t i = 0; i < 12; ++i) {
    const int32_t x = (i * 211) % w, y = 40 + (i * 67) % (h / 3);
    c.Disc(x, y, 18, kSampleMinigamesWhite);
    c.Disc(x + 22, y + 4, 14, kSampleMinigamesWhite);
  }
  return c;
}

// Rolling hills along the bottom of a w x h layer, transparent above.
Canvas Hills(int32_t w, int32_t h, Rgb colour) {
  Canvas c(w, h);
  for (int32_t x = 0; x < w; ++x) {
    const int32_t top = h / 2 + ((x * 7) % 160 < 80 ? (x * 7) % 80 : 80 - (x * 7) % 80) / 2;
    c.Fill(x, top, 1, h - top, colour);
  }
  return c;
}

// A field of grass with a white line dividing the two sides.
Canvas Field(int32_t w, int32_t h) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, kGrass, kGrassDark);
  c.Fill(432 + 398, 0, 4, h, kSampleMinigamesWhite);
  for (int32_t i = 0; i < 80; ++i) c.Disc((i * 97) % w, (i * 53) % h, 2, Mix(kGrass, kSampleMinigamesWhite, 1, 3));
  return c;
}

// Frames stacked: a ball growing and fading (the splash and the hit).
Canvas Rings(int32_t w, int32_t frames, Rgb colour) {
  Canvas c(w, w * frames);
  for (int32_t f = 0; f < frames; ++f) {
    const int32_t r = 4 + (w / 2 - 6) * f / frames;
    c.Disc(w / 2, w * f + w / 2, r, Mix(colour, kSampleMinigamesWhite, f, frames));
    c.Disc(w / 2, w * f + w / 2, r / 2, Mix(colour, kSampleMinigamesWhite, 1, 2));
  }
  return c;
}

Canvas Ball(int32_t d, Rgb colour) {
  Canvas c(d, d);
  c.Disc(d / 2, d / 2, d / 2 - 1, colour);
  c.Disc(d / 3, d / 3, d / 6, Mix(colour, kSampleMinigamesWhite, 2, 3));
  return c;
}

// The strength bar: its frame on the left half, its filling on the right.
Canvas StrengthBar() {
  Canvas c(12, 30);
  c.Outline(0, 0, 6, 30, kSampleMinigamesInk);
  c.Gradient(6, 0, 6, 30, {240, 60, 40}, {250, 220, 60});
  return c;
}

Canvas Tree(int32_t w, int32_t h, int32_t crown) {
  Canvas c(w, h);
  c.Fill(w / 2 - 8, h - h / 3, 16, h / 3, kBark);
  c.Disc(w / 2, h / 2 - 4, crown, kLeafDark);
  c.Disc(w / 2 - crown / 3, h / 2, crown * 3 / 4, kLeaf);
  return c;
}

Canvas Felled(int32_t w, int32_t h) {
  Canvas c(w, h);
  c.Fill(w / 2 - 8, h - 20, 16, 20, kBark);
  c.Fill(10, h - 14, w - 20, 12, Mix(kBark, kSampleMinigamesWhite, 1, 4));
  c.Disc(w - 16, h - 8, 7, kLeaf);
  return c;
}

Canvas SampleMinigamesGround(int32_t w, int32_t h, Rgb colour) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, colour, Mix(colour, Rgb{8, 8, 8}, 1, 3));
  return c;
}

// A ghost's picture of 30 x 90 (the escaped one sits at the bottom).
Canvas Ghost(Rgb colour) {
  Canvas c(30, 90);
  c.Disc(15, 20, 14, colour);
  c.Fill(1, 20, 28, 50, colour);
  c.Disc(10, 18, 3, kSampleMinigamesInk);
  c.Disc(20, 18, 3, kSampleMinigamesInk);
  return c;
}

// Two frames stacked: the dream calm, then struck (cracked).
Canvas Dream(const char* word, Rgb colour) {
  Canvas c(230, 240);
  for (int32_t f = 0; f < 2; ++f) {
    c.Disc(115, 120 * f + 60, 55, Mix(colour, kSampleMinigamesWhite, 1, 3));
    c.Disc(70, 120 * f + 70, 35, Mix(colour, kSampleMinigamesWhite, 1, 3));
    c.Disc(160, 120 * f + 70, 35, Mix(colour, kSampleMinigamesWhite, 1, 3));
    c.TextCentred(0, 120 * f + 50, 230, word, 24, colour, true);
    if (f == 1) c.Fill(60, 120 + 60, 110, 4, kSampleMinigamesInk);
  }
  return c;
}

Canvas SleepingChild() {
  Canvas c(120, 120);
  for (int32_t f = 0; f < 2; ++f) {
    c.Fill(0, 60 * f + 30, 120, 28, {240, 240, 250});
    c.Disc(20, 60 * f + 30, 14, {250, 210, 180});
    c.TextCentred(40, 60 * f + 4, 60, f == 0 ? "z" : "zZ", 16, kNight);
  }
  return c;
}

Canvas Hammer() {
  Canvas c(90, 270);
  for (int32_t f = 0; f < 3; ++f) {
    const int32_t lift = 20 * f;
    c.Fill(40, 90 * f + 30 + lift / 2, 10, 55 - lift / 2, kBark);
    c.Fill(15, 90 * f + 10 + lift, 60, 26, {200, 60, 50});
  }
  return c;
}

// Ten frames of a spark for the lucky catch's bad object (S10082 01..10).
Canvas Spark(int32_t frame) {
  Canvas c(60, 60);
  const int32_t r = 6 + frame * 2;
  c.Disc(30, 30, r, Mix({250, 120, 40}, kSampleMinigamesWhite, frame, 10));
  return c;
}

}  // namespace

std::vector<uint8_t> Tone(double hertz, uint32_t ms) {
  constexpr uint32_t kRate = 22050;
  const uint32_t frames = kRate * ms / 1000;
  std::vector<int16_t> tone = testkit::ToneSamples(frames, 1, kRate, hertz, 6000);
  for (uint32_t i = 0; i < frames; ++i) tone[i] = int16_t(tone[i] * int32_t(frames - i) / int32_t(frames));
  return testkit::WritePcmWave(1, kRate, 16, testkit::Pcm16Bytes(tone));
}

int WriteMiniGamePictures(const std::filesystem::path& dataDir) {
  std::vector<std::pair<std::string, Canvas>> pictures;
  const auto add = [&pictures](std::string name, Canvas c) { pictures.emplace_back(std::move(name), std::move(c)); };
  const Rgb green{70, 130, 60}, red{160, 60, 50}, blue{50, 90, 160};
  // The start window's Start (as game 3 and the centred windows use it);
  // its Leave and its cross are the skins' own.
  add("btn_Start_1", Button(67, 25, "開始", green));
  add("MiniGame_Explan_Form", Explanation(409, 525, "小遊戲", {"按下開始，遊戲開始。"}));
  add("HitMouse_Exp_Form", Explanation(388, 512, "打地鼠",
                                       {"地鼠會從七個洞裡冒出來，", "用槌子敲牠一下得一分，", "敲到炸彈扣三分。",
                                        "四十秒內得到三十分就贏了！"}));
  add("HitMouse_Exit_Btn", Button(67, 25, "離開", red));
  add("MiniGame_Time_1", Label("時間", blue));
  add("MiniGame_Score_1", Label("分數", green));
  add("Num_White5_1", SampleMinigamesDigits(18, 20, 16, kSampleMinigamesWhite));
  add("HitMouse", Board());
  add("Hole", Hole());
  add("Mouse_1", Creature({150, 140, 130}, false));
  add("Mouse_2", Creature({150, 140, 130}, true));
  add("Bomb_1", Bomb({40, 40, 48}));
  add("Bomb_2", SampleMinigamesBurst(100, 4, {250, 240, 160}, {240, 120, 40}));
  add("S10416", SampleMinigamesBurst(60, 9, kSampleMinigamesWhite, {250, 220, 90}));
  // The play music, the count-in's ticks and "Go", the strike and the bomb.
  const std::filesystem::path sound = dataDir / "sound";
  SaveFile(sound / "BGM0019.wav", Tone(392.0, 4000));
  SaveFile(sound / "Wav1605.wav", Tone(880.0, 120));
  SaveFile(sound / "Wav1610.wav", Tone(1320.0, 300));
  SaveFile(sound / "Wav1611.wav", Tone(1760.0, 80));
  SaveFile(sound / "SEB0008.wav", Tone(110.0, 300));
  // The timed games.
  add("Throw_Exp_Form", Explanation(388, 507, "丟球大戰",
                                    {"按住自己的人物蓄力，放開就丟球，", "按自己的場地就走過去。", "被球打中少一顆心，",
                                     "把對手全部打倒就贏了！"}));
  add("ThrowGame_Exit_Btn", Button(67, 25, "離開", red));
  add("MiniGame_Exit_Btn", Button(67, 25, "離開", red));
  add("S10203", Rings(50, 7, {250, 200, 60}));
  add("S10004", Rings(60, 12, {140, 200, 250}));
  add("Str_Bar", StrengthBar());
  add("JSTEST_Exp_Form", Explanation(388, 512, "砍樹",
                                     {"按住滑鼠蓄力，放開就揮斧。", "小樹一揮就倒，得一分；", "大樹要蓄滿力，得兩分。",
                                      "三十秒內得到十五分就贏了！"}));
  add("Treebotton", SampleMinigamesGround(180, 20, kSoil));
  add("TreeRoot", SampleMinigamesGround(40, 16, kBark));
  add("smallTree", Tree(100, 90, 34));
  add("bigTree", Tree(160, 100, 46));
  add("Ktree", Felled(100, 90));
  add("Ktree2", Felled(160, 100));
  add("MiniGame_Lucky_Form", Explanation(388, 512, "接福袋",
                                         {"福神在上面走來走去丟東西，", "移動滑鼠去接，接到一個得一分，",
                                          "接到炸彈少一條命。", "三十秒內得到三十分就贏了！"}));
  add("MiniGame_Life_1", Label("生命", red));
  add("2302", Ball(30, {240, 200, 60}));
  add("1932", Ball(30, {240, 120, 160}));
  add("S10428L01", Ball(30, {50, 50, 60}));
  for (int32_t f = 1; f <= 10; ++f) add("S10082" + std::string(f < 10 ? "0" : "") + std::to_string(f), Spark(f));
  add("MiniGame_Pumpkin_Form",
      Explanation(409, 525, "南瓜大戰",
                  {"鬼魂會搶走金幣，", "按一下就順著箭頭丟南瓜，", "打中鬼魂得一分。", "五十秒內得到三十分就贏了！"}));
  add("1290", Ball(24, {250, 210, 60}));
  add("Sheep_Exp_Form",
      Explanation(409, 507, "羊咩咩的夢",
                  {"小朋友在作夢，", "惡夢出現時用槌子敲掉它，", "美夢可不要敲。", "撐過三十秒就贏了！"}));
  add("Pig_Exp_Form", Explanation(409, 507, "小豬的夢", {"惡夢出現時用槌子敲掉它，", "美夢可不要敲。"}));
  add("SheepGameBG_2", SampleMinigamesGround(400, 300, {90, 80, 140}));
  add("S10151", Rings(80, 5, {250, 240, 160}));
  add("sheepDreamLife", Ball(66, {250, 160, 190}));
  add("Sleepbabo", SleepingChild());
  // The odd pictures are the nightmares: the game counts a strike on them.
  for (int32_t n = 2; n <= 5; ++n)
    add("SheepDream_" + std::to_string(n), Dream(n % 2 ? "惡夢" : "美夢", n % 2 ? red : green));
  add("Hammer_1", Hammer());
  // The backgrounds named by number come from the picture archives.
  std::vector<testkit::ArchiveMember> numbered;
  const auto member = [&numbered](const std::string& name, const Canvas& c) {
    numbered.emplace_back(name + ".bmp", testkit::WriteBmp(c.Bmp()));
  };
  member(std::to_string(kThrowFront), Field(1280, 220));
  member(std::to_string(kThrowHills), Hills(1280, 300, {110, 150, 110}));
  member("49016", Sky(800, 420, kSky, kSkyLow));
  member("49083", SampleMinigamesGround(800, 180, kGrass));
  member("59028", Sky(1300, 660, kNight, {90, 70, 120}));
  member("59027", SampleMinigamesGround(1140, 341, {70, 60, 50}));
  member("59087", SampleMinigamesGround(900, 470, {60, 50, 110}));
  member("59090", Sky(900, 230, kNight, {70, 70, 130}));
  SaveFile(dataDir / "pic" / "item2_a01.Bmg", testkit::WritePictureArchive(numbered));
  // The tiled backgrounds.
  std::vector<testkit::ArchiveMember> grids;
  for (const auto& [name, canvas] : {std::pair{std::to_string(kThrowSky), Sky(1280, 896, kSky, kSkyLow)},
                                     std::pair{std::string("59158"), Sky(896, 768, kSky, kSkyLow)},
                                     std::pair{std::string("59102"), Sky(896, 768, kNight, {60, 60, 120})}})
    grids.emplace_back(name + ".jpg", testkit::WriteJpeg(canvas.Jpeg()));
  SaveFile(dataDir / "pic" / "jpeg_01.Jmg", testkit::WritePictureArchive(grids));
  // The pumpkin and the ghosts are pictures of the "pic\" folder.
  for (const auto& [name, canvas] :
       {std::pair{"1268", Ball(36, {240, 140, 40})}, std::pair{"icon_QK_GhostF", Ghost({230, 230, 250})},
        std::pair{"icon_QK_GhostB", Ghost({200, 200, 230})}, std::pair{"icon_QK_GhostG", Ghost({160, 160, 180})}})
    SaveFile(dataDir / "pic" / (std::string(name) + ".bmp"), testkit::WriteBmp(canvas.Bmp()));
  SaveFile(sound / "BGM0018.wav", Tone(330.0, 4000));
  SaveFile(sound / "Wav1608.wav", Tone(660.0, 90));
  SaveFile(sound / "SEB0051.wav", Tone(220.0, 150));
  SaveFile(sound / "SEB0036.wav", Tone(150.0, 200));
  SaveFile(sound / "SEB0027.wav", Tone(180.0, 120));
  int written = 5 + 2 + 4 + 5;
  for (const char* skin : {"default", "white"}) {
    for (const auto& [name, canvas] : pictures) {
      SaveFile(dataDir / "menu" / "skins" / skin / (name + ".bmp"), testkit::WriteBmp(canvas.Bmp()));
      ++written;
    }
  }
  return written;
}

std::vector<testkit::TableRow> MiniGameNpcRows() {
  // The people stand in the person figure, the ghosts in the fox cub's.
  constexpr uint16_t kPerson = 1002, kCreature = 1004;
  const auto npc = SampleNpcRow;
  return {npc(testkit::kDemoThrowNpc, kPerson, "丟球手"),
          npc(testkit::kDemoDropperNpc, kPerson, "福神"),
          npc(15544, kCreature, "小鬼"),
          npc(17371, kPerson, "小羊"),
          npc(17400, kPerson, "小豬"),
          npc(17195, kPerson, "牧羊人")};
}

std::vector<testkit::TableRow> MiniGameSceneRows() {
  namespace SceneOff = gamedb::SceneOffset;
  testkit::TableRow stage(gamedb::kSceneFormat, {{SceneOff::Id, 59000 + testkit::kDemoThrowStage},
                                                 {SceneOff::Word101, kThrowFront},
                                                 {SceneOff::Word103, kThrowHills},
                                                 {SceneOff::Word105, kThrowSky},
                                                 {SceneOff::Word107, kThrowFrontHeight},
                                                 {SceneOff::Word109, kThrowHillsHeight}});
  stage.Text(SceneOff::Name, base::Big5Text("丟球場"));
  return {stage};
}

}  // namespace mkdata
